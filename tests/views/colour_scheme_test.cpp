/*
 * Tests the colour scheme pieces: the role colours of the day, night and custom schemes, the
 * scheme chosen at start by the hour, the fix colour, the scheme commands that load a background
 * image through an ImageStore, and the custom-colour and background dialogs. Each dialog test
 * first queues a script on the scripted FakeUi that clicks and types on the FakeDialog, then runs
 * the edit call. It checks both the edited value and what the store callback or the XML document
 * received. Stored values are read back with ReadAllSettings to show that the next start sees
 * them.
 */
#include "views/colour_scheme.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "gps/gps_types.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "support/fake_platform.h"
#include "views/background.h"
#include "views/background_options_dialog.h"
#include "views/colour_options_dialog.h"
#include "views/scheme_commands.h"
#include "xml/xml_document.h"

namespace norvane {
namespace {

TEST(ColourScheme, RolesOfTheThreeSchemes) {
  // Custom colours are given in role order, Info first and Zone last, each with distinct channel
  // values so a colour taken from the wrong slot shows at once.
  const CustomColours custom{Rgb(1, 2, 3),    Rgb(4, 5, 6),    Rgb(7, 8, 9),   Rgb(10, 11, 12),
                             Rgb(13, 14, 15), Rgb(16, 17, 18), Rgb(19, 20, 21)};
  // One role with the colour expected in each of the three schemes.
  struct Row {
    SchemeRole role;
    Colour day, night, custom;
  } rows[] = {
      {SchemeRole::Info, Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(1, 2, 3)},
      {SchemeRole::Bk, Rgb(233, 233, 233), Rgb(0, 0, 0), Rgb(4, 5, 6)},
      {SchemeRole::OK, Rgb(0, 0, 255), Rgb(0, 255, 0), Rgb(7, 8, 9)},
      {SchemeRole::Err, Rgb(255, 0, 0), Rgb(255, 255, 0), Rgb(10, 11, 12)},
      {SchemeRole::Gray, Rgb(150, 150, 150), Rgb(0, 128, 0), Rgb(13, 14, 15)},
      {SchemeRole::LtGray, Rgb(190, 190, 190), Rgb(90, 90, 90), Rgb(16, 17, 18)},
      {SchemeRole::Zone, Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(19, 20, 21)},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(SchemeRoleColour(r.role, kSchemeDay, custom), r.day);
    EXPECT_EQ(SchemeRoleColour(r.role, kSchemeNight, custom), r.night);
    EXPECT_EQ(SchemeRoleColour(r.role, kSchemeCustom, custom), r.custom);
    // A scheme number outside the three known ones falls back to the day colours.
    EXPECT_EQ(SchemeRoleColour(r.role, 7, custom), r.day);
    // The stored defaults of cfg\cc are the day colours.
    EXPECT_EQ(SchemeRoleColour(r.role, kSchemeCustom, CustomColours{}), r.day);
    // CustomSlot picks one role out of a full colour set, so the built-in night set must give back
    // each night colour.
    EXPECT_EQ(CustomSlot(BuiltInColours(kSchemeNight), r.role), r.night);
  }
  EXPECT_EQ(Rgb(0, 0, 255), 16711680u);  // blue is stored as 16711680, red in the lowest byte
}

TEST(ColourScheme, StartsByTheLocalHour) {
  // Hours 20 through 5 start the night scheme and 6 through 19 the day scheme; the pairs sit on
  // both edges of each range.
  const std::pair<int, int> hours[] = {{19, kSchemeDay},  {20, kSchemeNight}, {23, kSchemeNight}, {0, kSchemeNight},
                                       {5, kSchemeNight}, {6, kSchemeDay},    {12, kSchemeDay}};
  for (auto [hour, scheme] : hours) EXPECT_EQ(StartingScheme(hour), scheme) << hour;
}

TEST(ColourScheme, FixColourAndSchemeRange) {
  // Night scheme, so OK is green and Err is yellow.
  ColourScheme scheme(kSchemeNight);
  GPS_CURRENT fix;
  fix.fixStatus = 1;
  EXPECT_EQ(scheme.FixColour(fix), Rgb(0, 255, 0));
  fix.fixStatus = 0;
  // With status 0 the fix is drawn in the Err colour, yellow at night.
  EXPECT_EQ(scheme.FixColour(fix), Rgb(255, 255, 0));
  fix.fixStatus = 2;
  // Any status other than 1 gets Err; here the status is 2.
  EXPECT_EQ(scheme.FixColour(fix), scheme.Err());
  // An out-of-range scheme number is kept as the day scheme.
  scheme.SetScheme(9);
  EXPECT_EQ(scheme.Scheme(), kSchemeDay);
}

// An image store that hands out placeholder images for the paths it knows.
class FakeImageStore : public ImageStore {
 public:
  // Placeholder image that remembers the path it was loaded for; its size is always 1 by 1.
  struct Picture : Image {
    std::string path;
    Size GetSize() const override { return {1, 1}; }
  };
  std::vector<std::string> known, asked;
  // Records every path asked for; a path not in known fails with an error text and a null image.
  std::unique_ptr<Image> Load(const std::string& path, std::string& error) override {
    asked.push_back(path);
    if (std::find(known.begin(), known.end(), path) == known.end()) {
      error = "not an image";
      return nullptr;
    }
    auto p = std::make_unique<Picture>();
    p->path = path;
    return p;
  }
};

std::string LoadedPath(const ColourScheme& scheme) {
  // Empty when the scheme holds no background or holds an image that is not a Picture.
  auto* p = dynamic_cast<const FakeImageStore::Picture*>(scheme.Background());
  return p ? p->path : "";
}

TEST(ColourScheme, SchemeCommandsLoadTheirBackgroundImage) {
  FakeImageStore store;
  store.known = {"day.png", "night.jpg"};
  const BackgroundImages images{"day.png", "night.jpg", "broken.gif"};
  ColourScheme scheme;
  // Neither 320 nor 324 is taken as a scheme command: both return false and no image is asked for.
  EXPECT_FALSE(SelectSchemeCommand(320, scheme, store, images));
  EXPECT_FALSE(SelectSchemeCommand(324, scheme, store, images));
  EXPECT_TRUE(store.asked.empty());

  EXPECT_TRUE(SelectSchemeCommand(kCmdSchemeNight, scheme, store, images));
  EXPECT_EQ(scheme.Scheme(), kSchemeNight);
  EXPECT_EQ(LoadedPath(scheme), "night.jpg");
  // An image that does not load leaves none loaded.
  EXPECT_TRUE(SelectSchemeCommand(kCmdSchemeCustom, scheme, store, images));
  EXPECT_EQ(scheme.Scheme(), kSchemeCustom);
  EXPECT_FALSE(scheme.HasBackground());
  EXPECT_TRUE(SelectSchemeCommand(kCmdSchemeDay, scheme, store, images));
  EXPECT_EQ(LoadedPath(scheme), "day.png");
  // An empty path asks for nothing and drops the old image.
  store.asked.clear();
  // A default BackgroundImages has empty paths for all three schemes.
  LoadSchemeBackground(scheme, store, BackgroundImages{});
  EXPECT_FALSE(scheme.HasBackground());
  EXPECT_TRUE(store.asked.empty());
}

// FakeUi with the colour chooser's initial colours recorded.
class ColourUi : public test::FakeUi {
 public:
  std::vector<Colour> initial;
  // Records the colour each chooser opens on, then lets FakeUi answer from colourAnswers in turn.
  std::optional<Colour> ChooseColour(Colour start) override {
    initial.push_back(start);
    return FakeUi::ChooseColour(start);
  }
};

TEST(CustomColoursDialog, ChoosersEditTheRolesInTableOrderAndOkStores) {
  ColourUi ui;
  CustomColours colours;  // the day colours
  // The answers go to the choosers in click order: OK, then Zone (cancelled), then Info.
  ui.colourAnswers = {Rgb(1, 2, 3), std::nullopt, Rgb(40, 50, 60)};
  ui.dialogScripts.push_back([](test::FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "Custom Colors");
    // The value fields follow role order from kColourValueFirst, so +1 shows Bk's day colour.
    EXPECT_EQ(d.At(kColourValueFirst + 1).text, "233, 233, 233");
    d.Click(203);  // OK Color: blue -> (1, 2, 3)
    EXPECT_EQ(d.At(kColourValueFirst + 2).text, "1, 2, 3");
    d.Click(207);  // Zone: chooser cancelled
    d.Click(201);  // Info
    d.Ok();
  });
  CustomColours storedColours;
  int stores = 0;
  ASSERT_TRUE(EditCustomColours(ui, colours, [&](const CustomColours& c) {
    storedColours = c;
    ++stores;
  }));
  // Each chooser opens on the role's current colour: OK blue, Zone magenta, Info black.
  EXPECT_EQ(ui.initial, (std::vector<Colour>{Rgb(0, 0, 255), Rgb(255, 0, 255), Rgb(0, 0, 0)}));
  EXPECT_EQ(colours.ok, Rgb(1, 2, 3));
  // The cancelled chooser leaves Zone at its day colour.
  EXPECT_EQ(colours.zone, Rgb(255, 0, 255));
  EXPECT_EQ(colours.info, Rgb(40, 50, 60));
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(storedColours, colours);

  // Stored as decimal colour references and read back at the next start.
  XMLDocument document;
  StoreCustomColours(colours, document);
  // c3 is the third slot, OK; Rgb(1, 2, 3) with red in the lowest byte is 1 + 2*256 + 3*65536 =
  // 197121.
  EXPECT_EQ(GetSettingString("cfg\\cc", "c3", "", document), "197121");
  EXPECT_EQ(ReadAllSettings(document).cc, colours);

  // Cancel keeps everything, even a colour chosen on the way.
  ui.colourAnswers = {Rgb(9, 9, 9)};
  ui.dialogScripts.push_back([](test::FakeDialog& d) {
    d.Click(202);
    d.Cancel();
  });
  const CustomColours before = colours;
  // Cancel makes the editor return false without calling the store callback, so stores stays at 1.
  EXPECT_FALSE(EditCustomColours(ui, colours, [&](const CustomColours&) { ++stores; }));
  EXPECT_EQ(colours, before);
  EXPECT_EQ(stores, 1);
}

TEST(BackgroundDialog, BrowseFillsTheSchemesPathAndOkStores) {
  test::FakeUi ui;
  BackgroundImages images{"/pics/day.png", "", ""};
  // The night Browse takes the first answer; the custom Browse gets nullopt, which counts as
  // cancelled.
  ui.fileAnswers = {std::string("/pics/night one.jpg"), std::nullopt};
  ui.dialogScripts.push_back([](test::FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "BG Options");
    EXPECT_EQ(d.At(kBackgroundDayEdit).text, "/pics/day.png");
    d.Click(kBackgroundNightBrowse);
    d.Click(kBackgroundCustomBrowse);  // cancelled: stays empty
    d.Type(kBackgroundDayEdit, "  ");  // blanks only: no image
    d.Ok();
  });
  BackgroundImages stored;
  ASSERT_TRUE(EditBackgroundImages(ui, images, [&](const BackgroundImages& b) { stored = b; }));
  // Day was cleared by the blanks, night got the chosen file and custom stayed empty.
  EXPECT_EQ(images, (BackgroundImages{"", "/pics/night one.jpg", ""}));
  EXPECT_EQ(stored, images);

  XMLDocument document;
  StoreBackgroundImages(images, document);
  // Round trip through the document: BackgroundImagesOf on the read settings gives the same paths.
  EXPECT_EQ(BackgroundImagesOf(ReadAllSettings(document)), images);

  ui.dialogScripts.push_back([](test::FakeDialog& d) {
    d.Type(kBackgroundCustomEdit, "x.png");
    d.Cancel();
  });
  // Called without a store callback; cancel drops the typed path.
  EXPECT_FALSE(EditBackgroundImages(ui, images));
  EXPECT_EQ(images.custom, "");
}

TEST(SchemeCommands, DialogsChangeTheSchemeAndTheStore) {
  test::FakeUi ui;
  XMLDocument document;
  // The custom scheme is the one in use, so new custom colours and the custom background reach it
  // at once.
  ColourScheme scheme(kSchemeCustom);
  ui.colourAnswers = {Rgb(12, 34, 56)};
  ui.dialogScripts.push_back([](test::FakeDialog& d) {
    d.Click(202);  // Bk
    d.Ok();
  });
  // Click 202 picks a new Bk; OK writes it into both the scheme and the document.
  ASSERT_TRUE(CustomColoursCommand(ui, document, scheme));
  EXPECT_EQ(scheme.Bk(), Rgb(12, 34, 56));
  EXPECT_EQ(ReadAllSettings(document).cc.background, Rgb(12, 34, 56));
  // A second run with no new script ends cancelled: false, and Bk keeps the colour from before.
  EXPECT_FALSE(CustomColoursCommand(ui, document, scheme));  // cancelled
  EXPECT_EQ(scheme.Bk(), Rgb(12, 34, 56));

  FakeImageStore store;
  store.known = {"c.png"};
  BackgroundImages images;
  ui.dialogScripts.push_back([](test::FakeDialog& d) {
    d.Type(kBackgroundCustomEdit, "c.png");
    d.Ok();
  });
  // OK stores the path in images and in the document, and loads c.png into the scheme through the
  // store.
  ASSERT_TRUE(BackgroundsCommand(ui, store, document, images, scheme));
  EXPECT_EQ(images.custom, "c.png");
  EXPECT_EQ(LoadedPath(scheme), "c.png");
  EXPECT_EQ(ReadAllSettings(document).backgroundCustom, "c.png");
  ui.dialogScripts.push_back([](test::FakeDialog& d) {
    d.Type(kBackgroundCustomEdit, "");
    d.Ok();
  });
  // Clearing the path and pressing OK drops the loaded background.
  ASSERT_TRUE(BackgroundsCommand(ui, store, document, images, scheme));
  EXPECT_FALSE(scheme.HasBackground());
}

}  // namespace
}  // namespace norvane

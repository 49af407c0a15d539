/*
 * Drives the three options dialogs through a fake UI. Each test queues a script that FakeUi runs
 * when a dialog opens; the script checks the controls against the incoming options, then clicks,
 * types and closes. The Edit functions return true on Ok, write the dialog's values back into the
 * options and pass them to the store callback once. On Cancel they return false and change
 * nothing. FakeUi records the name of each dialog it ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/distance_options_dialog.h"
#include "core/dialogs/norv_options_dialog.h"
#include "core/dialogs/speed_options_dialog.h"
#include "support/fake_platform.h"

namespace norvane {
namespace {

using test::FakeDialog;
using test::FakeUi;

TEST(SpeedOptionsDialog, OpensWithTheValuesAndStoresAllOnOk) {
  FakeUi ui;
  SpeedOptions options;  // defaults: km/h, no warning, 200, acceleration drawn
  ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "Speed Options");
    // Control 101 is the unit list, and its selection is the index stored as speedUnit.
    EXPECT_EQ(d.At(101).items, (std::vector<std::string>{"Km/H", "Knots", "m/s", "MpH"}));
    EXPECT_EQ(d.GetSelection(101), 0);
    EXPECT_FALSE(d.IsChecked(203));
    EXPECT_EQ(d.GetText(102), "200");
    EXPECT_TRUE(d.IsChecked(204));
    // Each Click toggles a check box, so 203 goes on and 204 goes off. Type replaces the field
    // text.
    d.Choose(101, 3);
    d.Click(203);
    d.Type(102, "160");
    d.Click(204);
    d.Ok();
  });
  std::vector<SpeedOptions> stored;
  // The store callback receives the options as stored, so its copy must hold the new unit and
  // maximum as well.
  EXPECT_TRUE(EditSpeedOptions(ui, options, [&](const SpeedOptions& o) { stored.push_back(o); }));
  EXPECT_EQ(ui.dialogsRun, std::vector<std::string>{"DIALOG_SPDOPTIONS"});
  EXPECT_EQ(options.speedUnit, 3);
  EXPECT_TRUE(options.speedWarning);
  EXPECT_EQ(options.speedometerMax, 160);
  EXPECT_FALSE(options.drawAcceleration);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].speedUnit, 3);
  EXPECT_EQ(stored[0].speedometerMax, 160);
}

TEST(SpeedOptionsDialog, CancelChangesNothing) {
  FakeUi ui;
  SpeedOptions options{2, true, 120, false};
  ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.GetSelection(101), 2);
    EXPECT_TRUE(d.IsChecked(203));
    EXPECT_EQ(d.GetText(102), "120");
    EXPECT_FALSE(d.IsChecked(204));
    d.Choose(101, 0);
    d.Type(102, "300");
    d.Cancel();
  });
  int storedCalls = 0;
  EXPECT_FALSE(EditSpeedOptions(ui, options, [&](const SpeedOptions&) { ++storedCalls; }));
  EXPECT_EQ(options.speedUnit, 2);
  EXPECT_EQ(options.speedometerMax, 120);
  EXPECT_TRUE(options.speedWarning);
  EXPECT_EQ(storedCalls, 0);
}

TEST(SpeedOptionsDialog, AMaximumThatIsNoPositiveNumberKeepsTheOldOne) {
  // Empty text, zero, non-numeric text and a value past the int range all leave the old maximum of
  // 200.
  for (const char* typed : {"", "0", "abc", "99999999999"}) {
    FakeUi ui;
    SpeedOptions options;
    ui.dialogScripts.push_back([typed](FakeDialog& d) {
      d.Type(102, typed);
      d.Ok();
    });
    EXPECT_TRUE(EditSpeedOptions(ui, options));
    EXPECT_EQ(options.speedometerMax, 200) << typed;
  }
  FakeUi ui;
  SpeedOptions options{9, false, 200, true};  // a unit out of range shows and stores the first
  ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.GetSelection(101), 0);
    // A leading space still reads as a number. Ok stores the first unit that the list shows, so
    // the out-of-range 9 becomes 0.
    d.Type(102, " 250");
    d.Ok();
  });
  EXPECT_TRUE(EditSpeedOptions(ui, options));
  EXPECT_EQ(options.speedUnit, 0);
  EXPECT_EQ(options.speedometerMax, 250);
}

TEST(DistanceOptionsDialog, UnitNamesFromTheTextTableAndStoreOnOk) {
  FakeUi ui;
  TextTable texts;
  DistanceOptions options{1, 2};
  ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "Distance Options");
    // Both lists take their names from the TextTable passed in: the long unit fills 101 and the
    // short unit fills 102.
    EXPECT_EQ(d.At(101).items, (std::vector<std::string>{"Kilometers", "Statute Miles", "Nautical Miles"}));
    EXPECT_EQ(d.At(102).items, (std::vector<std::string>{"Meters", "Inches", "Feet"}));
    EXPECT_EQ(d.GetSelection(101), 1);
    EXPECT_EQ(d.GetSelection(102), 2);
    d.Choose(101, 2);
    d.Choose(102, 0);
    d.Ok();
  });
  std::vector<DistanceOptions> stored;
  EXPECT_TRUE(EditDistanceOptions(ui, texts, options, [&](const DistanceOptions& o) { stored.push_back(o); }));
  EXPECT_EQ(ui.dialogsRun, std::vector<std::string>{"DIALOG_DSTOPTIONS"});
  EXPECT_EQ(options.longUnit, 2);
  EXPECT_EQ(options.shortUnit, 0);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].longUnit, 2);
}

TEST(DistanceOptionsDialog, CancelChangesNothing) {
  FakeUi ui;
  TextTable texts;
  DistanceOptions options{1, 1};
  ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Choose(101, 0);
    d.Cancel();
  });
  bool stored = false;
  // Choosing a list entry before Cancel must reach neither field nor the callback.
  EXPECT_FALSE(EditDistanceOptions(ui, texts, options, [&](const DistanceOptions&) { stored = true; }));
  EXPECT_EQ(options.longUnit, 1);
  EXPECT_EQ(options.shortUnit, 1);
  EXPECT_FALSE(stored);
}

TEST(NorvOptionsDialog, OpensWithTheValuesAndStoresAllOnOk) {
  FakeUi ui;
  NorvOptions options;
  options.utmType = 23;
  ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "NORV Options");
    EXPECT_FALSE(d.IsChecked(201));  // auto connect
    // Default NorvOptions show these six boxes checked and 206 unchecked.
    for (int id : {202, 203, 204, 205, 207, 208}) EXPECT_TRUE(d.IsChecked(id)) << id;
    EXPECT_FALSE(d.IsChecked(206));
    EXPECT_FALSE(d.IsChecked(209));          // the LED font is off until the dialog turns it on
    ASSERT_EQ(d.At(401).items.size(), 24u);  // the ellipsoids in table order
    EXPECT_EQ(d.At(401).items[0], "Placeholder");
    // The list selection is utmType itself, so 23 selects the last of the 24 entries.
    EXPECT_EQ(d.GetSelection(401), 23);
    EXPECT_EQ(d.GetText(101), "1");
    EXPECT_EQ(d.GetText(102), "0");
    d.Click(201);
    d.Click(203);
    d.Click(209);
    d.Choose(401, 5);
    // The factor and frame skip are read back from text, so 1.5 and 3 must parse to 1.5f and 3.
    d.Type(101, "1.5");
    d.Type(102, "3");
    d.Ok();
  });
  std::vector<NorvOptions> stored;
  EXPECT_TRUE(EditNorvOptions(ui, options, [&](const NorvOptions& o) { stored.push_back(o); }));
  EXPECT_EQ(ui.dialogsRun, std::vector<std::string>{"DIALOG_NORVOPTIONS"});
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(options.autoConnect);
  EXPECT_FALSE(options.compassLetters);
  EXPECT_TRUE(options.solidCompass);
  EXPECT_TRUE(options.ledFont);
  EXPECT_EQ(options.utmType, 5);
  EXPECT_FLOAT_EQ(options.fontSizeFactor, 1.5f);
  EXPECT_EQ(options.frameSkip, 3);
  EXPECT_EQ(stored[0].utmType, 5);
}

TEST(NorvOptionsDialog, NumbersAreRepairedOrKeptAndCancelChangesNothing) {
  struct Case {
    const char* factor;
    const char* skip;
    float wantFactor;
    int wantSkip;
  };
  // Out-of-range text sets the defaults 1.0 and 0, unreadable text keeps the preset 2.0 and 4, and
  // spaces around a number are accepted.
  const Case cases[] = {
      {"7", "11", 1.0f, 0},       // out of range: repaired as the start-up read repairs them
      {"0", "-1", 1.0f, 0},       //
      {"abc", "", 2.0f, 4},       // no number: the old values stay
      {" 2.5 ", "10", 2.5f, 10},  //
  };
  for (const Case& c : cases) {
    FakeUi ui;
    NorvOptions options;
    options.fontSizeFactor = 2.0f, options.frameSkip = 4;
    // The script captures the case by reference. It runs inside EditNorvOptions, before this loop
    // iteration ends.
    ui.dialogScripts.push_back([&c](FakeDialog& d) {
      d.Type(101, c.factor);
      d.Type(102, c.skip);
      d.Ok();
    });
    EXPECT_TRUE(EditNorvOptions(ui, options));
    EXPECT_FLOAT_EQ(options.fontSizeFactor, c.wantFactor) << c.factor;
    EXPECT_EQ(options.frameSkip, c.wantSkip) << c.skip;
  }
  FakeUi ui;
  NorvOptions options;
  ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Click(201);
    d.Type(101, "3");
    d.Cancel();
  });
  int storedCalls = 0;
  // Without Ok, the toggled auto connect and the typed factor are dropped, and the callback is
  // never called.
  EXPECT_FALSE(EditNorvOptions(ui, options, [&](const NorvOptions&) { ++storedCalls; }));
  EXPECT_FALSE(options.autoConnect);
  EXPECT_FLOAT_EQ(options.fontSizeFactor, 1.0f);
  EXPECT_EQ(storedCalls, 0);
}

}  // namespace
}  // namespace norvane

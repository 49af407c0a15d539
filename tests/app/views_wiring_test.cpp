// The views area in the window: the views paint the receiver's fix with the program's one colour
// scheme, the lists fill, sport timing drives timer 2, and the user-screen commands edit and save
// the screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/feature_wiring.h"
#include "app/maps_wiring.h"
#include "app_fixture.h"
#include "platform/image_store.h"
#include "views/views_area.h"

namespace norvane::test {
namespace {

GpsMessage Rmc() {
  GpsMessage m;
  m.sentence = "$GPRMC,1";
  m.kind = kKindRmc;
  return m;
}

bool Has(const RecordingCanvas& canvas, const std::string& text) {
  return std::find(canvas.texts.begin(), canvas.texts.end(), text) != canvas.texts.end();
}

struct ViewsFixture : AppFixture {
  ViewsFixture(const std::string& xml = {}) : AppFixture(xml), area(InstallViews(*program, W())) {
    area.Start();
    program->receiver->Update([](GPS_CURRENT& fix, GPS_SATELLITES& table) {
      fix.fixStatus = 1;
      fix.x = 11.5, fix.y = 48.125, fix.z = 545.4;
      fix.course = 84.4;
      SetSpeedsFromKnots(fix, 22.4f);
      table.usedCount = 3;
      table.pdop = 1.8f;
    });
  }
  RecordingCanvas Paint() {
    RecordingCanvas canvas;
    W().OnPaint(canvas);
    return canvas;
  }
  ViewsArea& area;
};

TEST(ViewsWiring, TheWindowStartsOnTheGpsViewOfTheLiveFix) {
  ViewsFixture f;
  ASSERT_EQ(f.W().CurrentView(), 0);
  RecordingCanvas start = f.Paint();
  EXPECT_TRUE(Has(start, "X: 11 30' 0.000''E")) << start.texts.size();
  EXPECT_TRUE(Has(start, "Y: 48 7' 30.000''N"));
  EXPECT_TRUE(Has(start, "Sat: 3 (1.80)"));
  EXPECT_TRUE(Has(start, "41.48"));
  EXPECT_FALSE(Has(start, "NORV DEBUG"));  // the title stand-in is gone

  // a new fix: the GPS view repaints and shows it
  const int before = f.host.Repaints();
  f.program->receiver->Update([](GPS_CURRENT& fix, GPS_SATELLITES&) { fix.x = 11.75; });
  f.platform.clock.Advance(1000);
  f.W().OnGpsData(Rmc());
  EXPECT_GT(f.host.Repaints(), before);
  EXPECT_TRUE(Has(f.Paint(), "X: 11 45' 0.000''E"));
}

TEST(ViewsWiring, EveryPaintedViewDrawsAndTheSchemeIsTheProgramsOne) {
  ViewsFixture f;
  for (int command : {201, 205, 211, 212, 213, 214, 215, 219, 229, 232}) {
    f.W().OnCommand(command, 0);
    RecordingCanvas canvas = f.Paint();
    EXPECT_FALSE(canvas.texts.empty() && canvas.fills.size() <= 1) << command;
    EXPECT_FALSE(Has(canvas, f.W().Title()) && f.W().Title() != "") << command;  // no title stand-in
  }
  f.W().OnCommand(322, 0);  // night
  f.W().OnCommand(201, 0);
  RecordingCanvas night = f.Paint();
  EXPECT_EQ(night.fills[0].second, Rgb(0, 0, 0));
  EXPECT_NE(std::find(night.textColours.begin(), night.textColours.end(), Rgb(0, 255, 0)), night.textColours.end());
  EXPECT_EQ(f.program->scheme.Scheme(), 1);
}

TEST(ViewsWiring, StatisticsAndSportLists) {
  ViewsFixture f;
  f.program->times.up = 3725;
  f.W().OnCommand(209, 0);
  ASSERT_EQ(f.platform.list.rows.size(), 16u);
  EXPECT_EQ(f.platform.list.rows[0], (std::vector<std::string>{"Up time", "01:02:05"}));
  EXPECT_EQ(f.platform.list.rows[15][0], "Magnetic Variation");

  f.W().OnCommand(231, 0);
  ASSERT_EQ(f.platform.list.rows.size(), 13u);
  f.W().OnCommand(1521, 0);  // Start: timer 2 at 1 s
  EXPECT_EQ(f.platform.timers.running[2], 1000u);
  EXPECT_TRUE(f.area.SportTimingRuns());
  for (int i = 0; i < 3; ++i) f.W().OnTimer(2);
  EXPECT_EQ(f.platform.list.rows[9][1], "00:00:03");
  EXPECT_EQ(f.program->times.up, 3725u + 3);  // the window counts seconds while sport times
  f.W().OnGpsData(Rmc());
  EXPECT_EQ(f.platform.list.rows[1][1], "41.48");
  f.W().OnCommand(1523, 0);  // Stop: timer 2 back at 5 s
  EXPECT_EQ(f.platform.timers.running[2], 5000u);
  f.W().OnCommand(1511, 0);  // Reset
  EXPECT_EQ(f.platform.list.rows[9][1], "00:00:00");
  EXPECT_EQ(f.area.OnCommand(1512, 0), 0);  // "Save" has no handler
}

TEST(ViewsWiring, UserScreensAreMadeEditedAndSaved) {
  ViewsFixture f;
  f.platform.ui.textAnswers.push_back("Trip");
  f.W().OnCommand(4999, 0);
  EXPECT_EQ(f.W().CurrentView(), 9999);
  EXPECT_EQ(f.W().Title(), "Trip");
  ASSERT_EQ(f.platform.ui.prompts.size(), 1u);
  EXPECT_EQ(f.platform.ui.prompts[0].title, "Screen");
  EXPECT_EQ(f.platform.ui.prompts[0].prompt, "Enter name:");

  f.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Choose(kUserItemList, 0);  // Longitude, at half the width in percent
    d.Ok();
  });
  f.W().OnCommand(4991, 0);
  ASSERT_EQ(f.area.Screens().screens[0].items.size(), 1u);
  EXPECT_TRUE(Has(f.Paint(), "X: 11 30' 0.000''E"));
  EXPECT_NE(f.home.Read("norv.xml").find(R"(<s n="Trip")"), std::string::npos);
  EXPECT_NE(f.home.Read("norv.xml").find(R"(n="Longitude" t="1" x="0" y="0" w="50" h="0" perc="1")"), std::string::npos)
      << f.home.Read("norv.xml");

  // a second screen, then back to the first by "Select"
  f.platform.ui.textAnswers.push_back("Empty");
  f.W().OnCommand(4999, 0);
  EXPECT_TRUE(f.Paint().texts.empty());
  f.platform.ui.popupAnswers.push_back(1);
  f.W().OnCommand(4998, 0);
  EXPECT_EQ(f.W().Title(), "Trip");
  EXPECT_TRUE(Has(f.Paint(), "X: 11 30' 0.000''E"));

  f.platform.ui.popupAnswers.push_back(1);
  f.W().OnCommand(4993, 0);  // delete the item
  EXPECT_TRUE(f.area.Screens().screens[0].items.empty());

  f.platform.ui.popupAnswers.push_back(2);
  f.platform.ui.messageAnswers.push_back(IDNO);
  f.W().OnCommand(4997, 0);  // not sure: kept
  EXPECT_EQ(f.area.Screens().screens.size(), 2u);
  f.platform.ui.popupAnswers.push_back(2);
  f.platform.ui.messageAnswers.push_back(IDYES);
  f.W().OnCommand(4997, 0);
  ASSERT_EQ(f.area.Screens().screens.size(), 1u);
  EXPECT_EQ(f.home.Read("norv.xml").find(R"(<s n="Empty")"), std::string::npos);
}

// Links that report a high speed limit and a played-back route.
struct LimitLinks : ViewsLinks {
  int MainTrackState() const override { return 3; }
  int HighSpeedLimit() const override { return 30; }
  NavigationStatus Navigation(const GPS_CURRENT&) const override { return {true, 11.52, 48.13, 7, 40, 1.2, 9.75}; }
};

TEST(ViewsWiring, SpeedWarningAndPlaybackStatusComeThroughTheLinks) {
  AppFixture f(R"(<?xml version="1.0"?><root><cfg><norv slw="1"/></cfg></root>)");
  ViewsArea& area = InstallViews(*f.program, f.W(), nullptr, std::make_unique<LimitLinks>());
  f.program->receiver->Update([](GPS_CURRENT& fix, GPS_SATELLITES&) {
    fix.fixStatus = 1;
    SetSpeedsFromKnots(fix, 22.4f);  // 41.48 km/h, above 30
  });
  RecordingCanvas gps;
  f.W().OnPaint(gps);
  EXPECT_EQ(f.platform.sound.played, std::vector<std::string>{"cue:SPD"});
  EXPECT_NE(std::find(gps.textColours.begin(), gps.textColours.end(), Rgb(255, 0, 0)), gps.textColours.end());

  f.W().OnCommand(213, 0);
  RecordingCanvas path;
  f.W().OnPaint(path);
  EXPECT_EQ(area.PlaybackText().substr(0, 6), "7/40\r\n");
  EXPECT_EQ(f.program->features.views->PlaybackText(), area.PlaybackText());  // what the Today record reads
}

// Counts the images drawn.
struct ImageCanvas : RecordingCanvas {
  int images = 0;
  void DrawImage(const Image&, const Rect&, const Rect&) override { ++images; }
};

struct Picture : Image {
  Size GetSize() const override { return {240, 320}; }
};

class NoImageFiles : public ImageStore {
 public:
  std::unique_ptr<Image> Load(const std::string&, std::string& error) override {
    error = "no decoder";
    return nullptr;
  }
};

// The scheme's background image lies under the GPS view only while the map is flat and
// cartesian: the views ask the installed maps area for its mode.
TEST(ViewsWiring, TheBackgroundImageFollowsTheMapsMode) {
  AppFixture f;
  NoImageFiles files;
  InstallMaps(*f.program, f.W(), files);
  InstallViews(*f.program, f.W());
  f.program->scheme.SetBackground(std::make_unique<Picture>());
  struct Step {
    int command;
    int images;
  };
  const Step steps[] = {{201, 1}, {342, 0}, {341, 1}, {350, 0}, {204, 1}};  // polar, back, 3D, Map view
  for (const Step& step : steps) {
    f.W().OnCommand(step.command, 0);
    f.W().OnCommand(201, 0);  // the GPS view
    ImageCanvas canvas;
    f.W().OnPaint(canvas);
    EXPECT_EQ(canvas.images, step.images) << step.command;
    if (step.command == 350) {
      EXPECT_TRUE(f.program->features.maps->Is3D()) << "the menu's 3D mode reaches the map";
    }
  }
  ShutdownProgram(*f.program);
}

TEST(ViewsWiring, ScreensLoadAtStart) {
  ViewsFixture f(
      R"(<?xml version="1.0"?><root><Screens><s n="A"><i n="Altitude" t="3" x="0" y="0" w="100" h="0" perc="1" cl="0" dcl="0" c="-1"/></s></Screens></root>)");
  ASSERT_EQ(f.area.Screens().screens.size(), 1u);
  f.W().ShowUserScreen("A");
  EXPECT_TRUE(Has(f.Paint(), "Z: 545.40m"));
}

}  // namespace
}  // namespace norvane::test

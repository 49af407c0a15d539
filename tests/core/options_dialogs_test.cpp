#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/distance_options_dialog.h"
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
    EXPECT_EQ(d.At(101).items, (std::vector<std::string>{"Km/H", "Knots", "m/s", "MpH"}));
    EXPECT_EQ(d.GetSelection(101), 0);
    EXPECT_FALSE(d.IsChecked(203));
    EXPECT_EQ(d.GetText(102), "200");
    EXPECT_TRUE(d.IsChecked(204));
    d.Choose(101, 3);
    d.Click(203);
    d.Type(102, "160");
    d.Click(204);
    d.Ok();
  });
  std::vector<SpeedOptions> stored;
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
  EXPECT_FALSE(EditDistanceOptions(ui, texts, options, [&](const DistanceOptions&) { stored = true; }));
  EXPECT_EQ(options.longUnit, 1);
  EXPECT_EQ(options.shortUnit, 1);
  EXPECT_FALSE(stored);
}

}  // namespace
}  // namespace norvane

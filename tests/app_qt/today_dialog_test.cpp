/*
 * Drives the Today options dialog logic through a scripted FakeDialog and checks what is saved to
 * settings. TodayDialog edits the options it was given only when OK is pressed; Cancel leaves them
 * as they were. RunTodayOptionsDialog runs the dialog through a fake UI, writes the choices as
 * setting keys and returns whether it ended with OK. LoadTodayFlags reads those keys back into
 * line flags, with the enable and automatic keys taking precedence over the single lines.
 */
#include "app/today_dialog.h"

#include <gtest/gtest.h>

#include "app/today_record.h"
#include "settings/settings_store.h"
#include "support/fake_platform.h"
#include "xml/xml_document.h"

namespace norvane {
namespace {

using test::FakeDialog;

TEST(TodayDialog, ShowsTheStoredChoicesAndGraysWhatCannotApply) {
  TodayOptions options{.enabled = true, .automatic = false, .lines = kTodayPosition | kTodayNearest | kTodayCellId};
  TodayDialog logic(options);
  FakeDialog dialog(TodayDialogTemplate(), logic);
  logic.OnInit(dialog);
  EXPECT_EQ(dialog.Template().name, "DIALOG_TD");
  EXPECT_EQ(dialog.Template().caption, "Today Plugin");
  for (int id = kTodayLineFirst; id <= kTodayLineLast; ++id) {
    // The checked boxes match the three stored line flags.
    EXPECT_EQ(dialog.At(id).checked, id == 301 || id == 303 || id == 307) << id;
    EXPECT_TRUE(dialog.At(id).enabled) << id;
  }
  // The button for the current state is grayed, so only the opposite choice can be clicked.
  EXPECT_FALSE(dialog.At(kTodayEnable).enabled);
  EXPECT_TRUE(dialog.At(kTodayDisable).enabled);

  dialog.Click(kTodayDisable);
  EXPECT_TRUE(dialog.At(kTodayEnable).enabled);
  EXPECT_FALSE(dialog.At(kTodayDisable).enabled);
  dialog.Click(kTodayAuto);
  // Choosing automatic grays the single line boxes.
  EXPECT_FALSE(dialog.At(302).enabled);
  EXPECT_TRUE(options.enabled);  // nothing changes before OK

  dialog.Ok();
  EXPECT_TRUE(dialog.Ended());
  EXPECT_FALSE(options.enabled);
  EXPECT_TRUE(options.automatic);
  // No line box was clicked, so the stored lines come back unchanged.
  EXPECT_EQ(options.lines, uint32_t(kTodayPosition | kTodayNearest | kTodayCellId));
}

TEST(TodayDialog, CancelKeepsTheChoices) {
  TodayOptions options{.enabled = false, .automatic = false, .lines = kTodaySpeed};
  TodayDialog logic(options);
  FakeDialog dialog(TodayDialogTemplate(), logic);
  logic.OnInit(dialog);
  dialog.Click(kTodayEnable);
  dialog.Click(301);
  dialog.Cancel();
  EXPECT_EQ(dialog.Result(), IDCANCEL);
  EXPECT_FALSE(options.enabled);
  EXPECT_EQ(options.lines, uint32_t(kTodaySpeed));
}

TEST(TodayOptions, TheDialogStoresWhatTheFeedSends) {
  XMLDocument document;
  EXPECT_EQ(LoadTodayFlags(document), 0u);  // nothing stored: the display shows no lines

  test::FakeUi ui;
  ui.dialogScripts.push_back([](FakeDialog& dialog) {
    dialog.Click(kTodayEnable);
    dialog.Click(301);
    dialog.Click(305);
    dialog.Click(306);
    dialog.Ok();
  });
  ASSERT_TRUE(RunTodayOptionsDialog(ui, document));
  // Enabling goes under cfg\norv, each line box is a cN key under cfg\tdp, and boxes left unticked
  // are saved as 0.
  EXPECT_EQ(GetSettingString("cfg\\norv", "tde", "", document), "1");
  EXPECT_EQ(GetSettingString("cfg\\tdp", "c1", "", document), "1");
  EXPECT_EQ(GetSettingString("cfg\\tdp", "c2", "", document), "0");
  EXPECT_EQ(GetSettingString("cfg\\tdp", "c6", "", document), "1");
  EXPECT_EQ(LoadTodayFlags(document), uint32_t(kTodayPosition | kTodaySatellites | kTodayAltitudeBearing));

  // the options grid writes the same keys
  SetSettingString("cfg\\tdp", "c2", "1", document);
  EXPECT_EQ(LoadTodayFlags(document) & kTodaySpeed, uint32_t(kTodaySpeed));
  SetSettingString("cfg\\tdp", "auto", "1", document);
  // With auto set, every line is sent whatever the single keys say.
  EXPECT_EQ(LoadTodayFlags(document), uint32_t(kTodayAllLines));
  SetSettingString("cfg\\norv", "tde", "0", document);
  // Turning tde off makes the feed send no lines, even with auto still set.
  EXPECT_EQ(LoadTodayFlags(document), 0u);

  ui.dialogScripts.push_back([](FakeDialog& dialog) { dialog.Cancel(); });
  EXPECT_FALSE(RunTodayOptionsDialog(ui, document));
  // Both runs used the same dialog template, and the cancelled one reported false.
  EXPECT_EQ(ui.dialogsRun, (std::vector<std::string>{"DIALOG_TD", "DIALOG_TD"}));
}

}  // namespace
}  // namespace norvane

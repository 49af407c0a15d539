/*
 * Drives EnterXYZ through FakeUi, whose queued dialogScripts play the user one dialog at a time.
 * Each script inspects edits 101 to 103 and labels 701 to 703, types text, and presses OK or
 * Cancel. The tests cover how present values are shown and how decimal or degree-minute-second
 * text is read back. They also cover hiding of absent values, the space caption and labels, the
 * 100-character read limit and the dialog template.
 */
#include "core/dialogs/xyz_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_platform.h"

namespace norvane {
namespace {

using test::FakeDialog;
using test::FakeUi;

TEST(EnterXYZ, ShowsPresentValuesAndReadsTheTypedOnes) {
  FakeUi ui;
  double x = 12.3456789, y = -0.5, z = 100;
  ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "XYZ");
    // Present values are shown with seven decimals.
    EXPECT_EQ(d.At(101).text, "12.3456789");
    EXPECT_EQ(d.At(102).text, "-0.5000000");
    EXPECT_EQ(d.At(103).text, "100.0000000");
    EXPECT_EQ(d.At(701).text, "X:");
    EXPECT_EQ(d.At(702).text, "Y:");
    EXPECT_EQ(d.At(703).text, "Z:");
    // Two space-separated numbers are read as degrees and minutes, so 10 + 30/60 = 10.5. In "
    // -45.25" the leading space is skipped.
    d.Type(101, "10 30");
    d.Type(102, " -45.25");
    d.Type(103, "1234.5");
    d.Ok();
  });
  EXPECT_TRUE(EnterXYZ(ui, &x, &y, &z, false));
  EXPECT_EQ(ui.dialogsRun, std::vector<std::string>{"DIALOG_XYZ"});
  EXPECT_DOUBLE_EQ(x, 10.5);
  EXPECT_DOUBLE_EQ(y, -45.25);
  EXPECT_DOUBLE_EQ(z, 1234.5);
}

TEST(EnterXYZ, CancelLeavesTheValuesUnchanged) {
  FakeUi ui;
  double x = 1.25, y = 2.5, z = 3.75;
  ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(101, "10 30");
    d.Type(103, "99");
    d.Cancel();
  });
  EXPECT_FALSE(EnterXYZ(ui, &x, &y, &z, false));
  // On Cancel none of the typed text reaches the values.
  EXPECT_EQ(x, 1.25);
  EXPECT_EQ(y, 2.5);
  EXPECT_EQ(z, 3.75);
  // closing the window without a script is a Cancel as well
  EXPECT_FALSE(EnterXYZ(ui, &x, &y, &z, false));
  EXPECT_EQ(x, 1.25);
}

TEST(EnterXYZ, AbsentValuesAreHiddenAndUntouched) {
  FakeUi ui;
  double x = 0, y = 0;
  ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_TRUE(d.At(101).visible);
    EXPECT_TRUE(d.At(701).visible);
    EXPECT_TRUE(d.At(102).visible);
    EXPECT_FALSE(d.At(103).visible);
    EXPECT_FALSE(d.At(703).visible);
    EXPECT_EQ(d.At(103).text, "");
    // Three numbers are degrees, minutes and seconds: 0.425 / 3600 is about 0.000118.
    d.Type(101, "0 0 0.425");
    d.Type(102, "7");
    d.Ok();
  });
  // A null pointer hides that edit and its label, and that value is never written.
  EXPECT_TRUE(EnterXYZ(ui, &x, &y, nullptr, false));
  EXPECT_NEAR(x, 0.000118, 1e-6);
  EXPECT_EQ(y, 7);

  ui.dialogScripts.push_back([](FakeDialog& d) {
    for (int id : {101, 102, 701, 702}) EXPECT_FALSE(d.At(id).visible) << id;
    EXPECT_TRUE(d.At(103).visible);
    d.Type(103, "-3.5");
    d.Ok();
  });
  double z = 0;
  EXPECT_TRUE(EnterXYZ(ui, nullptr, nullptr, &z, false));
  EXPECT_EQ(z, -3.5);
}

TEST(EnterXYZ, SpaceVariantLabels) {
  FakeUi ui;
  double x = 0, y = 0, z = 0;
  ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "Space XYZ");
    EXPECT_EQ(d.At(701).text, "Declination:");
    EXPECT_EQ(d.At(702).text, "Right Asc.");
    EXPECT_EQ(d.At(703).text, "Distance:");
    d.Type(101, "-10 30 0");
    d.Type(103, "42");
    d.Ok();
  });
  EXPECT_TRUE(EnterXYZ(ui, &x, &y, &z, true));
  EXPECT_EQ(ui.dialogsRun, std::vector<std::string>{"DIALOG_AXYZ"});
  EXPECT_DOUBLE_EQ(x, -10.5);  // the minus holds for the minutes too
  // Y was shown as 0 and not retyped, so it reads back as 0.
  EXPECT_EQ(y, 0);
  EXPECT_EQ(z, 42);
}

TEST(EnterXYZ, ReadsAtMostAHundredCharacters) {
  FakeUi ui;
  double x = 5, z = 5;
  ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(101, std::string(100, ' ') + "7");  // the 7 lies beyond what is read
    d.Type(103, std::string(99, ' ') + "8");
    d.Ok();
  });
  // Only the first 100 characters of an edit are read. One hundred spaces leave nothing, which
  // reads as 0, while 99 spaces plus the 8 still fit.
  EXPECT_TRUE(EnterXYZ(ui, &x, nullptr, &z, false));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(z, 8);
}

TEST(EnterXYZ, TemplatesHoldTheHintAndButtons) {
  for (bool space : {false, true}) {
    DialogTemplate t = XyzDialogTemplate(space);
    bool hint = false;
    for (const auto& c : t.controls)
      hint |= c.text == "You can use decimal (ex. 1.021) or\r\n H D M format (ex. 0 0 0.425)";
    // Both the plain and the space template carry the same format hint, the edits 101 to 103, and
    // OK and Cancel buttons.
    EXPECT_TRUE(hint);
    for (int id : {101, 102, 103}) ASSERT_NE(t.Find(id), nullptr);
    EXPECT_EQ(t.Find(101)->kind, ControlKind::Edit);
    EXPECT_NE(t.Find(IDOK), nullptr);
    EXPECT_NE(t.Find(IDCANCEL), nullptr);
  }
}

}  // namespace
}  // namespace norvane

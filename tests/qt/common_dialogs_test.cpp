/*
 * Tests the text-prompt and list-choice dialogs: first their templates' names and control IDs,
 * then their results against FakeUi. Scripts pushed onto ui.dialogScripts play the user on a
 * FakeDialog by reading controls, typing, choosing and pressing OK or Cancel. The tests check what
 * the Run functions prefill, what they return, and what they write back.
 */
#include "platform/common_dialogs.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace norvane {
namespace {

using test::FakeDialog;
using test::FakeUi;

TEST(AskTextDialog, TemplateAndAnswers) {
  DialogTemplate t = AskTextTemplate("Rename", "New name:");
  // In this template, control 101 holds the prompt and 102 is the edit field limited to 1000
  // characters.
  EXPECT_EQ(t.name, "AT_DIALOG_EN");
  EXPECT_EQ(t.caption, "Rename");
  ASSERT_TRUE(t.Find(101) && t.Find(102) && t.Find(IDOK) && t.Find(IDCANCEL));
  EXPECT_EQ(t.Find(101)->text, "New name:");
  EXPECT_EQ(t.Find(102)->maxLength, 1000);

  FakeUi ui;
  std::string text = "Track 1";
  std::string seen;
  // The script records the prefilled text and checks that focus starts on the edit field before
  // typing.
  ui.dialogScripts.push_back([&](FakeDialog& d) {
    seen = d.GetText(102);
    EXPECT_EQ(d.Focus(), 102);
    d.Type(102, "Morning ride");
    d.Ok();
  });
  EXPECT_TRUE(RunAskText(ui, "Rename", "New name:", text));
  EXPECT_EQ(seen, "Track 1");
  EXPECT_EQ(text, "Morning ride");

  ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(102, "ignored");
    d.Cancel();
  });
  // Cancel returns false and leaves text as it was, even though something was typed.
  EXPECT_FALSE(RunAskText(ui, "Rename", "New name:", text));
  EXPECT_EQ(text, "Morning ride");
  EXPECT_EQ(ui.dialogsRun, (std::vector<std::string>{"AT_DIALOG_EN", "AT_DIALOG_EN"}));
}

TEST(AskTextDialog, KeepsAtMostAThousandCharacters) {
  FakeUi ui;
  std::string text(1200, 'a');
  std::string prefilled;
  ui.dialogScripts.push_back([&](FakeDialog& d) {
    prefilled = d.GetText(102);
    // 999 ASCII characters plus two two-byte ones make 1001 characters in 1003 bytes. The limit
    // keeps 1000 characters, so only one é survives.
    d.Type(102, std::string(999, 'b') + "\xC3\xA9\xC3\xA9");  // 1001 characters, the last two two-byte
    d.Ok();
  });
  EXPECT_TRUE(RunAskText(ui, "T", "P", text));
  // The 1200-character starting text is cut to 1000 before the dialog shows it.
  EXPECT_EQ(prefilled.size(), 1000u);
  EXPECT_EQ(text, std::string(999, 'b') + "\xC3\xA9");
  // LimitCharacters counts characters, not bytes: a limit of 1 keeps the two-byte é whole.
  EXPECT_EQ(LimitCharacters("\xC3\xA9z", 1), "\xC3\xA9");
}

TEST(ChooseFromListDialog, SingleChoiceStartsOnTheMarkedItem) {
  DialogTemplate t = ChooseFromListTemplate("Tracks", "Choose one:", {"a", "b"}, false);
  EXPECT_EQ(t.name, "ATL1_DIALOG_EN");
  // Single-choice lists have no "All" button (201).
  EXPECT_EQ(t.Find(201), nullptr);
  EXPECT_FALSE(t.Find(102)->multipleSelection);

  FakeUi ui;
  std::vector<std::string> items{"North", "South", "East"};
  // The marks are shorter than the items. After the run, they are sized to match the items.
  std::vector<bool> marked{false, true};
  int initial = -1;
  ui.dialogScripts.push_back([&](FakeDialog& d) {
    initial = d.GetSelection(102);
    d.Choose(102, 2);
    d.Ok();
  });
  EXPECT_TRUE(RunChooseFromList(ui, "Tracks", "Choose one:", items, marked, false));
  // The list starts on the first marked item, index 1.
  EXPECT_EQ(initial, 1);
  EXPECT_EQ(marked, (std::vector<bool>{false, false, true}));

  // without marks the first item is chosen
  std::vector<bool> none;
  ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
  EXPECT_TRUE(RunChooseFromList(ui, "Tracks", "Choose one:", items, none, false));
  // With no marks, OK chooses the first item.
  EXPECT_EQ(none, (std::vector<bool>{true, false, false}));
}

TEST(ChooseFromListDialog, MultipleChoiceWithAll) {
  DialogTemplate t = ChooseFromListTemplate("Export", "Choose:", {"a"}, true);
  EXPECT_EQ(t.name, "ATL_DIALOG_EN");
  ASSERT_TRUE(t.Find(201));
  EXPECT_EQ(t.Find(201)->text, "All");
  EXPECT_TRUE(t.Find(102)->multipleSelection);

  FakeUi ui;
  std::vector<std::string> items{"a", "b", "c", "d"};
  std::vector<bool> marked{false, true, false, true};
  std::vector<int> initial;
  ui.dialogScripts.push_back([&](FakeDialog& d) {
    initial = d.GetSelections(102);
    d.Click(201);
    d.Ok();
  });
  EXPECT_TRUE(RunChooseFromList(ui, "Export", "Choose:", items, marked, true));
  // The initial selection holds the indices of the marked items.
  EXPECT_EQ(initial, (std::vector<int>{1, 3}));
  EXPECT_EQ(marked, std::vector<bool>(4, true));

  ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Click(201);
    d.Cancel();
  });
  std::vector<bool> kept{true};
  // Cancel leaves the marks untouched, including their length of one.
  EXPECT_FALSE(RunChooseFromList(ui, "Export", "Choose:", items, kept, true));
  EXPECT_EQ(kept, std::vector<bool>{true});
}

}  // namespace
}  // namespace norvane

/*
 * Drives QtDialogHost through real Qt widgets. Each test builds a DialogTemplate from
 * ControlTemplate rows, gives it to the host together with a RecordingLogic, and checks what comes
 * back through DialogControls. The interactive tests queue their clicks and keystrokes with
 * test::WhenModal before calling RunSafely, because Run blocks in the dialog's own event loop; the
 * queued callback fires only once the dialog is modal and visible. RecordingLogic logs every
 * OnCommand, so the counts after Run show which user actions the host forwarded. Changes the logic
 * makes itself, in OnInit or by direct calls, must leave that log empty.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "platform/qt/qt_dialog_host.h"
#include "qt_test_support.h"

namespace norvane {
namespace {

// Control ids shared by TestTemplate and the tests; the static label uses -1 and the buttons use
// IDOK and IDCANCEL, so none of these may collide with them.
enum { kEdit = 10, kCheck = 11, kCombo = 12, kList = 13, kRadioA = 14, kRadioB = 15, kNames = 16 };

// Builds one control row; x, y, w and h are in dialog units, which the host converts to pixels
// through its DialogUnits.
ControlTemplate Control(int id, ControlKind kind, std::string text, int x, int y, int w, int h,
                        std::vector<std::string> items = {}) {
  ControlTemplate c;
  c.id = id, c.kind = kind, c.text = std::move(text), c.x = x, c.y = y, c.width = w, c.height = h;
  c.items = std::move(items);
  return c;
}

// The order of controls matters: the tests below reach into t.controls by index.
DialogTemplate TestTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_TEST";
  t.caption = "Test dialog";
  t.width = 220, t.height = 200;
  t.controls = {Control(-1, ControlKind::Static, "Name:", 7, 7, 40, 8),
                Control(kEdit, ControlKind::Edit, "", 50, 5, 100, 14),
                Control(kCheck, ControlKind::CheckBox, "Loud", 7, 24, 60, 10),
                Control(kCombo, ControlKind::ComboBox, "", 7, 38, 80, 60, {"km/h", "knots", "m/s"}),
                Control(kList, ControlKind::ListView, "", 7, 56, 200, 80),
                Control(kRadioA, ControlKind::RadioButton, "A", 7, 140, 30, 10),
                Control(kRadioB, ControlKind::RadioButton, "B", 40, 140, 30, 10),
                Control(kNames, ControlKind::ListBox, "", 100, 140, 60, 30, {"x", "y", "z"}),
                Control(IDOK, ControlKind::DefaultButton, "OK", 110, 180, 50, 14),
                Control(IDCANCEL, ControlKind::Button, "Cancel", 165, 180, 50, 14)};
  // Index 7 is the kNames list box; multiple selection lets ButtonsRadioGroupsAndMultipleLists
  // select rows 0 and 2 together and read both back with GetSelections.
  t.controls[7].multipleSelection = true;
  return t;
}

// Records every command and answers IDOK and IDCANCEL as told.
struct RecordingLogic : DialogLogic {
  // Every OnCommand in arrival order, including those for IDOK and IDCANCEL, so Count can check
  // how often each (id, event) pair arrived.
  std::vector<std::pair<int, ControlEvent>> commands;
  std::function<void(DialogControls&)> onInit;
  std::function<void(DialogControls&)> onOk;
  // How many cancel requests to refuse before one ends the dialog.
  int cancelsToIgnore = 0;

  void OnInit(DialogControls& c) override {
    if (onInit) onInit(c);
  }
  void OnCommand(DialogControls& c, int id, ControlEvent event) override {
    commands.emplace_back(id, event);
    // OK always ends the dialog after onOk has read the controls. Cancel uses a post-decrement:
    // with cancelsToIgnore = 1, the first cancel sees 1 <= 0, refuses and leaves 0; the second
    // sees 0 <= 0 and ends with IDCANCEL.
    if (id == IDOK) {
      if (onOk) onOk(c);
      c.End(IDOK);
    } else if (id == IDCANCEL && cancelsToIgnore-- <= 0) {
      c.End(IDCANCEL);
    }
  }
  int Count(int id, ControlEvent event) const { return int(std::ranges::count(commands, std::pair{id, event})); }
};

// Looks up a control's widget as the Qt class the test expects; a wrong class or an unknown id
// yields null and a failed expectation naming the id.
template <typename W>
W* Get(QtDialogHost& host, int id) {
  W* w = qobject_cast<W*>(host.Widget(id));
  EXPECT_TRUE(w) << "control " << id;
  return w;
}

int RunSafely(QtDialogHost& host) {
  // A guard: if the queued actions never close the dialog, it ends itself after sixty seconds with
  // -99, so Run returns instead of hanging the test run.
  QTimer::singleShot(60000, &host.Dialog(), [&host] { host.End(-99); });
  return host.Run();
}

TEST(QtDialogHost, ForwardsUserActionsAndEndsWithTheLogicsResult) {
  RecordingLogic logic;
  // These calls come from the logic, so the host must not report them back as commands; the modal
  // callback checks that the log is still empty.
  logic.onInit = [](DialogControls& c) {
    c.SetText(kEdit, "start");
    c.SetColumns(kList, {"Name", "Dist"});
    c.SetRows(kList, {{"Home", "1.5"}, {"Work", "12.0"}});
    c.SetSelection(kList, 0);
    c.SetSelection(kCombo, 0);
    c.SetFocus(kEdit);
  };
  std::string text, comboText, cell;
  bool checked = false;
  int row = -1, combo = -1;
  // Reads every control while the dialog is still open, before End(IDOK) in RecordingLogic closes
  // it.
  logic.onOk = [&](DialogControls& c) {
    text = c.GetText(kEdit);
    checked = c.IsChecked(kCheck);
    combo = c.GetSelection(kCombo);
    comboText = c.GetText(kCombo);
    row = c.GetSelection(kList);
    cell = c.CellText(kList, row, 1);
  };
  QtDialogHost host(TestTemplate(), logic);
  EXPECT_EQ(host.Dialog().windowTitle(), "Test dialog");
  test::WhenModal([&](QWidget*) {
    EXPECT_TRUE(logic.commands.empty());  // the logic's own changes send nothing
    QLineEdit* edit = Get<QLineEdit>(host, kEdit);
    edit->setFocus();
    // Moves the cursor to the end so the two typed letters turn "start" into "started".
    edit->end(false);
    // Two keystrokes give two TextChanged commands; the text set in OnInit gave none.
    QTest::keyClicks(edit, "ed");
    QTest::mouseClick(Get<QCheckBox>(host, kCheck), Qt::LeftButton, {}, QPoint(5, 5));
    // Moves the combo from index 0 (set in OnInit) to 1, "knots", giving one SelectionChanged.
    QTest::keyClick(Get<QComboBox>(host, kCombo), Qt::Key_Down);
    QTreeWidget* tree = Get<QTreeWidget>(host, kList);
    QRect second = tree->visualItemRect(tree->topLevelItem(1));
    // A click and then a double-click on row 1; the clicks may report a selection change more than
    // once, hence the EXPECT_GE below.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, second.center());
    // Return in the edit presses the default OK button, which is the only way this test ends the
    // dialog.
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_EQ(RunSafely(host), IDOK);
  EXPECT_EQ(logic.Count(kEdit, ControlEvent::TextChanged), 2);
  EXPECT_EQ(logic.Count(kCheck, ControlEvent::Clicked), 1);
  EXPECT_EQ(logic.Count(kCombo, ControlEvent::SelectionChanged), 1);
  EXPECT_GE(logic.Count(kList, ControlEvent::SelectionChanged), 1);
  EXPECT_EQ(logic.Count(kList, ControlEvent::DoubleClicked), 1);
  EXPECT_EQ(logic.Count(IDOK, ControlEvent::Clicked), 1);
  EXPECT_EQ(text, "started");
  EXPECT_TRUE(checked);
  EXPECT_EQ(combo, 1);
  EXPECT_EQ(comboText, "knots");
  EXPECT_EQ(row, 1);
  EXPECT_EQ(cell, "12.0");
}

TEST(QtDialogHost, EscapeAndCloseAskTheLogicWhichMayRefuse) {
  RecordingLogic logic;
  // The Escape key is refused and the close request is accepted, giving two cancel commands in
  // all.
  logic.cancelsToIgnore = 1;
  QtDialogHost host(TestTemplate(), logic);
  test::WhenModal([&](QWidget* w) {
    QTest::keyClick(w, Qt::Key_Escape);  // refused: the dialog stays
    EXPECT_TRUE(host.Dialog().isVisible());
    // Closing the window counts as a second cancel request, and this time RecordingLogic ends the
    // dialog.
    host.Dialog().close();
  });
  EXPECT_EQ(RunSafely(host), IDCANCEL);
  EXPECT_EQ(logic.Count(IDCANCEL, ControlEvent::Clicked), 2);
}

TEST(QtDialogHost, ButtonsRadioGroupsAndMultipleLists) {
  RecordingLogic logic;
  std::vector<int> names;
  bool a = true, b = false;
  logic.onInit = [](DialogControls& c) {
    // Only A is checked at the start; clicking B has to uncheck it through the radio group.
    c.SetCheck(kRadioA, true);
    c.SetSelection(kNames, 0);
    c.SetSelection(kNames, 2);
  };
  logic.onOk = [&](DialogControls& c) {
    names = c.GetSelections(kNames);
    a = c.IsChecked(kRadioA);
    b = c.IsChecked(kRadioB);
  };
  QtDialogHost host(TestTemplate(), logic);
  test::WhenModal([&](QWidget*) {
    // Each click reaches the logic, so the count below is 2 even though the second click changes
    // nothing.
    QTest::mouseClick(Get<QRadioButton>(host, kRadioB), Qt::LeftButton);
    QTest::mouseClick(Get<QRadioButton>(host, kRadioB), Qt::LeftButton);  // stays set
    // A programmatic click on OK takes the same path as the user's and runs onOk.
    Get<QPushButton>(host, IDOK)->click();
  });
  EXPECT_EQ(RunSafely(host), IDOK);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_EQ(names, (std::vector<int>{0, 2}));
  EXPECT_EQ(logic.Count(kRadioB, ControlEvent::Clicked), 2);
}

TEST(QtDialogHost, PlacesControlsInDialogUnitsAndReadsThemBack) {
  RecordingLogic logic;
  QtDialogHost host(TestTemplate(), logic);
  const DialogUnits& u = host.Units();
  // Each template coordinate goes through the host's DialogUnits, for example x 50 becomes u.X(50)
  // pixels.
  EXPECT_EQ(host.Widget(kEdit)->geometry(), QRect(u.X(50), u.Y(5), u.X(100), u.Y(14)));
  EXPECT_EQ(host.Dialog().size(), QSize(u.X(220), u.Y(200)));
  // The static label's id -1 gets no widget that can be looked up.
  EXPECT_EQ(host.Widget(-1), nullptr);
  // the controls answer through DialogControls without the dialog being shown
  EXPECT_EQ(host.ItemCount(kCombo), 3);
  EXPECT_EQ(host.ItemText(kNames, 1), "y");
  // No selection has been made, so the combo reports -1.
  EXPECT_EQ(host.GetSelection(kCombo), -1);
  // Plain items on the list view fill its first column, one row per item.
  host.SetItems(kList, {"one", "two"});
  host.AddItem(kList, "three");
  EXPECT_EQ(host.ItemCount(kList), 3);
  EXPECT_EQ(host.ItemText(kList, 2), "three");
  // Writing a cell past the end grows the list: row 4 of a 3-row list makes 5 rows, with the new
  // cell in column 2.
  host.SetCellText(kList, 4, 2, "far");
  EXPECT_EQ(host.ItemCount(kList), 5);
  EXPECT_EQ(host.CellText(kList, 4, 2), "far");
  EXPECT_EQ(host.GetText(99), "");  // unknown ids are ignored
  host.SetText(99, "x");
  EXPECT_TRUE(logic.commands.empty());
}

TEST(QtDialogHost, EndDuringInitReturnsWithoutShowing) {
  RecordingLogic logic;
  // Ending from OnInit makes Run return that result at once, and the dialog is never shown.
  logic.onInit = [](DialogControls& c) { c.End(IDNO); };
  QtDialogHost host(TestTemplate(), logic);
  EXPECT_EQ(host.Run(), IDNO);
  EXPECT_FALSE(host.Dialog().isVisible());
}

}  // namespace
}  // namespace norvane

namespace norvane {
namespace {

// Ids for KindsTemplate, kept apart from the ids of the first template.
enum { kNotes = 20, kCount = 21, kLevel = 22, kCity = 23, kDigits = 24, kHelp = 25 };

// No width or height is set here; OtherControlKinds checks that the host sizes the dialog to its
// controls, whose rightmost edge is OK at 100 + 40 = 140 dialog units.
DialogTemplate KindsTemplate() {
  DialogTemplate t;
  t.name = "DIALOG_KINDS";
  t.caption = "Kinds";
  t.controls = {Control(kNotes, ControlKind::MultiEdit, "", 5, 5, 100, 40),
                Control(kCount, ControlKind::UpDown, "", 5, 50, 40, 14),
                Control(kLevel, ControlKind::Slider, "", 50, 50, 60, 14),
                Control(kCity, ControlKind::EditCombo, "Bern", 5, 70, 80, 60, {"Basel", "Chur"}),
                Control(kDigits, ControlKind::Edit, "", 5, 90, 40, 14),
                Control(kHelp, ControlKind::Button, "Help", 50, 90, 40, 14),
                Control(IDOK, ControlKind::DefaultButton, "OK", 100, 90, 40, 14)};
  // Index 1 is the kCount up-down (range 1 to 20), index 2 the kLevel slider (0 to 10) and index 4
  // the kDigits edit, which accepts digits only.
  t.controls[1].minimum = 1, t.controls[1].maximum = 20;
  t.controls[2].minimum = 0, t.controls[2].maximum = 10;
  t.controls[4].numeric = true;
  return t;
}

TEST(QtDialogHost, OtherControlKinds) {
  RecordingLogic logic;
  QtDialogHost host(KindsTemplate(), logic);
  EXPECT_GT(host.Dialog().width(), host.Units().X(140));  // sized to hold its controls

  host.SetText(kNotes, "one\r\ntwo");
  EXPECT_EQ(host.GetText(kNotes), "one\r\ntwo");
  // The up-down starts at its minimum, 1.
  EXPECT_EQ(host.GetValue(kCount), 1);
  host.SetValue(kCount, 50);  // kept within its range
  EXPECT_EQ(host.GetValue(kCount), 20);
  // 7 lies within the slider's 0 to 10 range, so it reads back unchanged.
  host.SetValue(kLevel, 7);
  EXPECT_EQ(host.GetValue(kLevel), 7);
  EXPECT_EQ(host.GetText(kCity), "Bern");
  // Selecting an item replaces the editable combo's text; SetText may then put in a text that is
  // not among the items.
  host.SetSelection(kCity, 1);
  EXPECT_EQ(host.GetText(kCity), "Chur");
  host.SetText(kCity, "Genf");
  EXPECT_EQ(host.GetText(kCity), "Genf");
  // Disabled before the dialog is shown; the modal callback enables it again so that Return can
  // press it.
  host.Enable(kHelp, false);
  EXPECT_FALSE(host.Widget(kHelp)->isEnabled());
  host.Show(kLevel, false);
  host.SetCaption("Other");
  EXPECT_EQ(host.Dialog().windowTitle(), "Other");
  EXPECT_TRUE(logic.commands.empty());

  std::string digits;
  logic.onOk = [&](DialogControls& c) { digits = c.GetText(kDigits); };
  test::WhenModal([&](QWidget*) {
    EXPECT_FALSE(host.Widget(kLevel)->isVisible());
    // Of "4a2" only the 4 and the 2 are accepted, so kDigits holds "42" after two TextChanged
    // commands.
    QTest::keyClicks(host.Widget(kDigits), "4a2");  // only digits are taken
    // The up-down was set to 20 above, so Down lowers it and reports one SelectionChanged.
    QTest::keyClick(host.Widget(kCount), Qt::Key_Down);
    QTest::keyClicks(host.Widget(kNotes), "x");
    host.Enable(kHelp, true);
    host.Widget(kHelp)->setFocus();
    QTest::keyClick(host.Widget(kHelp), Qt::Key_Return);  // Enter presses the focused button
    auto* city = qobject_cast<QComboBox*>(host.Widget(kCity));
    city->setFocus();
    // One typed letter is one TextChanged; the Return that follows ends the dialog through OK and
    // does not add the text to the combo's two items.
    QTest::keyClicks(city->lineEdit(), "x");
    QTest::keyClick(city->lineEdit(), Qt::Key_Return);
  });
  EXPECT_EQ(RunSafely(host), IDOK);
  EXPECT_EQ(digits, "42");
  EXPECT_EQ(logic.Count(kDigits, ControlEvent::TextChanged), 2);
  EXPECT_EQ(logic.Count(kCount, ControlEvent::SelectionChanged), 1);
  EXPECT_EQ(logic.Count(kNotes, ControlEvent::TextChanged), 1);
  EXPECT_EQ(logic.Count(kHelp, ControlEvent::Clicked), 1);
  EXPECT_EQ(logic.Count(IDOK, ControlEvent::Clicked), 1);
  EXPECT_EQ(logic.Count(kCity, ControlEvent::TextChanged), 1);
  EXPECT_EQ(host.ItemCount(kCity), 2);
}

}  // namespace
}  // namespace norvane

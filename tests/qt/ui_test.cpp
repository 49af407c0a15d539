/*
 * Tests the Qt implementation of the platform UI by arming a script with test::WhenModal before
 * each call and then making the call. The script receives the modal widget that the call opens,
 * records what it shows, and then clicks, types into or closes it so the call can return its
 * result. Message boxes are checked for their buttons, icons, default button and Escape mapping;
 * prompts for prefilled text and list selection; file choosers for filter conversion and start
 * folder; then the colour and font choosers. The window hooks are checked for title, repaint and
 * popup-menu placement.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt/qt_file_filter.h"
#include "platform/qt/qt_ui.h"
#include "qt_test_support.h"

namespace norvane {
namespace {

// Compares each button's text with the '&' mnemonic markers removed, so "&Yes" matches "Yes". If
// no button matches, it records a non-fatal failure and returns nullptr.
QAbstractButton* ButtonWithText(QWidget* w, const QString& text) {
  for (auto* b : w->findChildren<QAbstractButton*>())
    if (b->text().remove(QLatin1Char('&')) == text) return b;
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

// Return presses the default button, which is Yes unless kMbDefaultButton2 makes it No. Escape
// gives IDCANCEL in an OK/Cancel box but IDOK in a box whose only button is OK.
TEST(QtUiMessageBox, ButtonsIconsDefaultsAndEscape) {
  QtUi ui;
  struct Case {
    unsigned flags;
    std::function<void(QMessageBox*)> act;
    int expected;
    QMessageBox::Icon icon;
  } cases[] = {
      {kMbYesNo | kMbIconQuestion, [](QMessageBox* b) { ButtonWithText(b, "Yes")->click(); }, IDYES,
       QMessageBox::Question},
      {kMbYesNo | kMbDefaultButton2 | kMbIconWarning, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, IDNO,
       QMessageBox::Warning},
      {kMbYesNo, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, IDYES, QMessageBox::NoIcon},
      {kMbOkCancel | kMbIconError, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, IDCANCEL,
       QMessageBox::Critical},
      {kMbOk | kMbIconInformation, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, IDOK,
       QMessageBox::Information},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    QString caption, text;
    QMessageBox::Icon icon{};
    // The script is armed anew for every case, before MessageBox opens the box it will drive.
    test::WhenModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_TRUE(box);
      // The title, text and icon are captured while the box is still open, so they can be compared
      // after MessageBox has returned.
      caption = box->windowTitle(), text = box->text(), icon = box->icon();
      c.act(box);
    });
    EXPECT_EQ(ui.MessageBox("Delete the track?", kCaption, c.flags), c.expected);
    EXPECT_EQ(caption, "NORV DEBUG");
    EXPECT_EQ(text, "Delete the track?");
    EXPECT_EQ(icon, c.icon);
  }
}

TEST(QtUiPrompts, AskTextShowsTheSharedDialog) {
  QtUi ui;
  std::string text = "old";
  QString caption, prompt, prefilled;
  test::WhenModal([&](QWidget* w) {
    caption = w->windowTitle();
    auto labels = w->findChildren<QLabel*>();
    if (!labels.isEmpty()) prompt = labels.front()->text();
    auto* edit = w->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    prefilled = edit->text();
    EXPECT_EQ(edit->maxLength(), 1000);
    // Selecting everything first makes the typed "new" replace the prefilled "old" rather than
    // extend it.
    edit->selectAll();
    QTest::keyClicks(edit, "new");
    ButtonWithText(w, "OK")->click();
  });
  EXPECT_TRUE(ui.AskText("Name", "Track name:", text));
  EXPECT_EQ(caption, "Name");
  EXPECT_EQ(prompt, "Track name:");
  EXPECT_EQ(prefilled, "old");
  EXPECT_EQ(text, "new");

  // Escape cancels the prompt, so AskText returns false and text keeps the value from the accepted
  // run.
  test::WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_FALSE(ui.AskText("Name", "Track name:", text));
  EXPECT_EQ(text, "new");
}

TEST(QtUiPrompts, ChooseFromListMultipleAndSingle) {
  QtUi ui;
  std::vector<std::string> items{"a", "b", "c"};
  std::vector<bool> marked;
  // In multiple mode the dialog has an "All" button. It marks all three items even though marked
  // starts empty, so the call sizes the vector to the item count.
  test::WhenModal([](QWidget* w) {
    ButtonWithText(w, "All")->click();
    ButtonWithText(w, "OK")->click();
  });
  EXPECT_TRUE(ui.ChooseFromList("Export", "Tracks:", items, marked, true));
  EXPECT_EQ(marked, std::vector<bool>(3, true));

  test::WhenModal([](QWidget* w) {
    EXPECT_EQ(w->findChildren<QPushButton*>().size(), 2);  // no "All"
    auto* list = w->findChild<QListWidget*>();
    ASSERT_TRUE(list);
    // A click on the third item followed by Return accepts the single choice, so only index 2
    // comes back marked.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QTest::keyClick(list, Qt::Key_Return);
  });
  EXPECT_TRUE(ui.ChooseFromList("Go to", "Waypoint:", items, marked, false));
  EXPECT_EQ(marked, (std::vector<bool>{false, false, true}));
}

TEST(QtUiChoosers, FileFiltersConvert) {
  // Filters are separated by "||" and each label is split from its patterns by "|". The
  // ';'-separated patterns become space-separated, "*.*" becomes "*", a trailing "||" is dropped
  // and a bare label gets "(*)".
  EXPECT_EQ(ToQtFileFilter("GPX files|*.gpx;*.GPX||All files|*.*"), "GPX files (*.gpx *.GPX);;All files (*)");
  EXPECT_EQ(ToQtFileFilter("KML|*.kml||"), "KML (*.kml)");
  EXPECT_EQ(ToQtFileFilter("Anything"), "Anything (*)");
  EXPECT_EQ(ToQtFileFilter(""), "");
  // The suffix is the extension of the first pattern, so "*.gpx *.GPX" gives "gpx". A lone "*"
  // gives an empty suffix.
  EXPECT_EQ(DefaultSuffix("GPX files (*.gpx *.GPX)"), "gpx");
  EXPECT_EQ(DefaultSuffix("All files (*)"), "");
}

TEST(QtUiChoosers, OpenAndSaveFiles) {
  QTemporaryDir dir;
  QFile existing(dir.filePath("trip.gpx"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  QtUi ui;
  QString filters, startFolder;
  test::WhenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(dialog);
    filters = dialog->nameFilters().join("|");
    startFolder = dialog->directory().absolutePath();
    // The script moves to the temporary folder before selecting, so the chooser ends its run in
    // that folder.
    dialog->setDirectory(dir.path());
    dialog->selectFile(dir.filePath("trip.gpx"));
    static_cast<QDialog*>(dialog)->accept();
  });
  auto opened = ui.OpenFile("Open", "GPX files|*.gpx||All files|*.*");
  ASSERT_TRUE(opened);
  EXPECT_EQ(*opened, dir.filePath("trip.gpx").toStdString());
  EXPECT_EQ(filters, "GPX files (*.gpx)|All files (*)");
  // The first chooser opens in the home folder.
  EXPECT_EQ(startFolder, QDir::home().absolutePath());  // not the folder the program started in

  test::WhenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(dialog);
    startFolder = dialog->directory().absolutePath();  // where the last chooser ended
    dialog->selectFile("export");
    static_cast<QDialog*>(dialog)->accept();
  });
  // SaveFile gets only "export". The ".kml" in the expected path comes from the default suffix of
  // the single filter.
  auto saved = ui.SaveFile("Save", "KML files|*.kml", "export");
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, dir.filePath("export.kml").toStdString());
  EXPECT_EQ(startFolder, QDir(dir.path()).absolutePath());

  // Rejecting the folder chooser makes ChooseFolder return a false result.
  test::WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  EXPECT_FALSE(ui.ChooseFolder("Folder"));
}

TEST(QtUiChoosers, ColourAndFont) {
  QtUi ui;
  test::WhenModal([](QWidget* w) {
    auto* dialog = qobject_cast<QColorDialog*>(w);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->currentColor(), QColor(255, 0, 0));  // red is the lowest byte
    dialog->setCurrentColor(QColor(0, 0, 200));
    static_cast<QDialog*>(dialog)->accept();
  });
  // The value 0x0000FF shows up as red in the dialog, and the chosen blue 200 comes back as Rgb(0,
  // 0, 200).
  EXPECT_EQ(ui.ChooseColour(0x0000FF), std::optional<Colour>(Rgb(0, 0, 200)));

  FontSpec font;
  // A negative height and a non-zero escapement are given, so the test can check how they survive
  // a pass through QFontDialog.
  font.height = -14;
  font.escapement = 450;
  QString family;
  test::WhenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFontDialog*>(w);
    ASSERT_TRUE(dialog);
    family = dialog->currentFont().family();
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_TRUE(ui.ChooseFont(font));
  EXPECT_EQ(font.face, family.toStdString());
  EXPECT_EQ(font.escapement, 450);  // kept: the chooser has no escapement
  EXPECT_LT(font.height, 0);
  FontSpec unchanged = font;
  test::WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  // A cancelled font chooser returns false and leaves the face as it was after the accepted run.
  EXPECT_FALSE(ui.ChooseFont(font));
  EXPECT_EQ(font.face, unchanged.face);
}

TEST(QtUiWindow, PopupMenuTitleAndRepaint) {
  // Counts paint events, so the test can tell whether Repaint painted the window right away.
  struct Window : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
  } window;
  window.resize(200, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QtUi ui(&window);
  ui.SetTitle("Map");
  EXPECT_EQ(window.windowTitle(), "Map");
  int before = window.paints;
  // With no hook set, Repaint paints the window once before returning.
  ui.Repaint();
  EXPECT_EQ(window.paints, before + 1);
  int hooked = 0;
  // Once onRepaint is set, Repaint calls the hook instead, and the window's paint count does not
  // move.
  ui.onRepaint = [&] { ++hooked; };
  ui.Repaint();
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(window.paints, before + 1);

  std::vector<MenuItem> items{MenuItem::Command("Zoom in", 331), MenuItem::Separator(),
                              MenuItem::Command("Zoom out", 332)};
  test::WhenModal([](QWidget* w) {
    auto* menu = qobject_cast<QMenu*>(w);
    ASSERT_TRUE(menu);
    // The separator takes action index 1, so index 2 is "Zoom out". Clicking it makes PopupMenu
    // return its id 332, and Escape makes it return 0.
    QAction* out = menu->actions().at(2);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(out).center());
  });
  EXPECT_EQ(ui.PopupMenu(items, 10, 10), 332);
  test::WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(ui.PopupMenu(items, 10, 10), 0);
}

// A popup's position is in the client area: in a main window, below its menu bar.
TEST(QtUiWindow, APopupSitsAtItsClientPositionBelowTheMenuBar) {
  QMainWindow window;
  window.menuBar()->addMenu("Views");
  auto* client = new QWidget;
  window.setCentralWidget(client);
  window.resize(240, 320);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // This precondition makes sure the client area really is offset from the window's top, so the
  // position check below can tell the two apart.
  ASSERT_GT(client->y(), 0);  // the menu bar takes the top
  QtUi ui(&window);
  QPoint shownAt;
  test::WhenModal([&](QWidget* w) {
    shownAt = w->pos();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_EQ(ui.PopupMenu({MenuItem::Command("Open", 1)}, 20, 30), 0);
  // The popup's coordinates are mapped from the central widget, not from the main window.
  EXPECT_EQ(shownAt, client->mapToGlobal(QPoint(20, 30)));
}

}  // namespace
}  // namespace norvane

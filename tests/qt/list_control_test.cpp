#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_list_control.h"

namespace norvane {
namespace {

TEST(QtListControl, RowsDataAndSelection) {
  QtListControl list;
  QTreeWidget* tree = list.Widget();
  EXPECT_FALSE(tree->isVisible());
  list.SetColumns({"#", "Name", "Pts"});
  EXPECT_EQ(tree->columnCount(), 3);
  EXPECT_EQ(tree->headerItem()->text(1), "Name");
  EXPECT_EQ(list.AddRow({"1", "Morning", "120"}, 1001), 0);
  EXPECT_EQ(list.AddRow({"2", "Evening"}, 1002), 1);
  EXPECT_EQ(list.AddRow({"3", "Night", "5", "ignored"}, 1003), 2);
  list.SetCell(1, 2, "80");
  list.SetCell(9, 0, "no such row");
  EXPECT_EQ(list.RowCount(), 3);
  EXPECT_EQ(tree->topLevelItem(1)->text(2), "80");
  EXPECT_EQ(list.RowData(2), 1003u);
  EXPECT_EQ(list.RowData(7), 0u);

  list.Select(2, true);
  list.Select(0, true);
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 2}));
  list.Select(2, false);
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{0});

  list.DeleteRow(0);
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.RowData(0), 1002u);
  list.Clear();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(tree->columnCount(), 3);  // columns stay

  // new columns fit their headers; they keep no width of the columns before
  list.SetColumns({"Raw"});
  list.SetColumnWidth(0, 600);
  list.SetColumns({"#", "Name", "Distance"});
  for (int c = 0; c < 3; ++c) {
    EXPECT_GE(tree->columnWidth(c), tree->fontMetrics().horizontalAdvance(tree->headerItem()->text(c))) << c;
    EXPECT_LT(tree->columnWidth(c), 150) << c;
  }
}

TEST(QtListControl, ColoursSizesAndScrolling) {
  QWidget window;
  window.resize(300, 200);
  QtListControl list(&window);
  QTreeWidget* tree = list.Widget();
  tree->setGeometry(0, 0, 300, 200);
  list.SetColumns({"Raw"});
  list.SetColours(Rgb(255, 255, 0), Rgb(0, 0, 128));
  list.SetVisible(true);
  window.show();
  for (int i = 0; i < 100; ++i)
    list.AddRow({"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,," + std::to_string(i)});
  list.AutoSizeColumns();
  EXPECT_GT(tree->columnWidth(0), tree->fontMetrics().horizontalAdvance("$GPGGA,123519,4807.038"));
  list.ScrollToEnd();
  QRect last = tree->visualItemRect(tree->topLevelItem(99));
  EXPECT_TRUE(tree->viewport()->rect().intersects(last));
  EXPECT_GT(tree->verticalScrollBar()->value(), 0);

  // the background shows the colour given (red in the lowest byte)
  list.Clear();
  QImage shot = tree->viewport()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 5), QColor(0, 0, 128));
  EXPECT_EQ(tree->palette().color(QPalette::Text), QColor(255, 255, 0));
}

// WCAG contrast ratio of two colours (1 to 21).
double Contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(QtListControl, SelectedRowsAreReadableInBothSchemesWithAndWithoutTheFocus) {
  struct Scheme {
    const char* name;
    Colour text, background;
  };
  const Scheme schemes[] = {{"day", Rgb(0, 0, 0), Rgb(233, 233, 233)}, {"night", Rgb(255, 255, 255), Rgb(0, 0, 0)}};
  for (const Scheme& scheme : schemes) {
    QWidget window;
    window.resize(320, 200);
    QtListControl list(&window);
    QTreeWidget* tree = list.Widget();
    tree->setGeometry(0, 0, 320, 200);
    list.SetColumns({"#", "N"});
    list.SetColours(scheme.text, scheme.background);
    list.AddRow({"1", "Home"});
    list.AddRow({"2", "Harbour WWWWWWWW"});
    tree->setColumnWidth(0, 40);
    tree->setColumnWidth(1, 250);
    list.Select(1, true);
    list.SetVisible(true);
    for (bool focused : {false, true}) {
      if (focused) {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        tree->setFocus();
        QApplication::processEvents();
      }
      ASSERT_EQ(tree->isActiveWindow(), focused) << scheme.name;
      QImage shot = tree->viewport()->grab().toImage();
      QRect row = tree->visualItemRect(tree->topLevelItem(1));
      QRect other = tree->visualItemRect(tree->topLevelItem(0));
      // the selected row is filled with the text colour; the others keep the background
      const int blank = tree->columnViewportPosition(1) + 230;  // right of the texts
      QColor fill = shot.pixelColor(blank, row.center().y());
      // (the style may shade the fill a little)
      EXPECT_GT(Contrast(fill, ToQColor(scheme.background)), 15.0)
          << scheme.name << (focused ? " focused" : " unfocused");
      EXPECT_EQ(shot.pixelColor(blank, other.center().y()).rgb(), ToQColor(scheme.background).rgb()) << scheme.name;
      // its text stands out from that fill as much as the other rows' text does
      double best = 0;
      for (int x = row.left(); x < row.left() + 200; ++x)
        for (int y = row.top(); y <= row.bottom(); ++y) best = std::max(best, Contrast(shot.pixelColor(x, y), fill));
      EXPECT_GT(best, 7.0) << scheme.name << (focused ? " focused" : " unfocused");
    }
  }
}

TEST(QtListControl, TellsTheWindowAboutUserActions) {
  QtListControl list;
  int changes = 0, activated = -1;
  list.onSelectionChanged = [&] { ++changes; };
  list.onActivated = [&](int row) { activated = row; };
  list.SetColumns({"Name"});
  list.AddRow({"a"});
  list.AddRow({"b"});
  list.Select(1, true);
  EXPECT_GE(changes, 1);
  emit list.Widget()->itemActivated(list.Widget()->topLevelItem(1), 0);
  EXPECT_EQ(activated, 1);
}

// The window under the list: the keys that reach it.
class KeyWindow : public QWidget {
 public:
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

TEST(QtListControl, DigitKeysGoToTheWindowAndOtherKeysSearchTheRows) {
  KeyWindow window;
  window.resize(300, 200);
  QtListControl list(&window);
  QTreeWidget* tree = list.Widget();
  tree->setGeometry(0, 0, 300, 200);
  list.SetColumns({"Name"});
  for (const char* name : {"1 Start", "7 Gate", "Night"}) list.AddRow({name});
  list.SetVisible(true);
  window.show();
  tree->setFocus();
  tree->setCurrentItem(tree->topLevelItem(0));

  QTest::keyClick(tree, Qt::Key_7);  // a view key, not the row "7 Gate"
  EXPECT_EQ(window.keys, std::vector<int>{Qt::Key_7});
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  QTest::keyClick(tree, Qt::Key_N);  // the list's own row search
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(2));
  QTest::keyClick(tree, Qt::Key_Up);
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(1));
  EXPECT_EQ(window.keys, std::vector<int>{Qt::Key_7});
}

// A left click on a row tells the row and where the button went up, in the widget's coordinates
// (the header above the rows included); a click below the rows or with another button tells
// nothing, and a widget that outlives its control still takes clicks.
TEST(QtListControl, TellsARowClickWithItsPosition) {
  QWidget window;
  window.resize(300, 200);
  QTreeWidget* tree = nullptr;
  {
    QtListControl list(&window);
    tree = list.Widget();
    tree->setGeometry(0, 0, 300, 200);
    list.SetColumns({"#", "Name"});
    list.AddRow({"1", "a"});
    list.AddRow({"2", "b"});
    list.SetVisible(true);
    window.show();
    QApplication::processEvents();
    std::vector<std::array<int, 3>> clicks;
    list.onClicked = [&](int row, int x, int y) { clicks.push_back({row, x, y}); };

    const QPoint at = tree->visualItemRect(tree->topLevelItem(1)).center() + QPoint(7, 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    const QPoint inWidget = tree->viewport()->mapTo(tree, at);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (std::array<int, 3>{1, inWidget.x(), inWidget.y()}));
    EXPECT_GT(inWidget.y(), at.y());  // below the header

    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
    const QRect last = tree->visualItemRect(tree->topLevelItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 30));
    EXPECT_EQ(clicks.size(), 1u);
  }
  // the control is gone, its widget stays with the window
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
}

}  // namespace
}  // namespace norvane

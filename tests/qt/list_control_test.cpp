#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>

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

}  // namespace
}  // namespace norvane

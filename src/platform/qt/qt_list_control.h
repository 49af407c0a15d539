#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

#include "platform/list_control.h"

namespace norvane {

// The main window's report-style list over a QTreeWidget: no tree decoration, full-row
// selection (several rows with Shift/Ctrl), light grid lines, the colours given. Starts hidden.
// The digit keys go on to the parent widgets (the window's view keys), not to the row search.
class QtListControl : public ListControl {
 public:
  explicit QtListControl(QWidget* parent = nullptr);
  ~QtListControl() override;

  QTreeWidget* Widget() const { return tree_; }
  // Told when the user changes the selection or double-clicks (or presses Enter on) a row.
  std::function<void()> onSelectionChanged;
  std::function<void(int row)> onActivated;
  // Told when a left click presses and releases on the same row: the row and where the button
  // went up, in the list widget's own coordinates.
  std::function<void(int row, int x, int y)> onClicked;

  void SetVisible(bool visible) override;
  void SetColours(Colour text, Colour background) override;
  void SetColumns(const std::vector<std::string>& headers) override;
  void Clear() override;
  int AddRow(const std::vector<std::string>& cells, uintptr_t data = 0) override;
  void SetCell(int row, int column, const std::string& text) override;
  void DeleteRow(int row) override;
  int RowCount() const override;
  uintptr_t RowData(int row) const override;
  std::vector<int> SelectedRows() const override;
  void Select(int row, bool selected) override;
  void AutoSizeColumns() override;
  void ScrollToEnd() override;
  void SetColumnWidth(int column, int width) override;

 private:
  QPointer<QTreeWidget> tree_;
  bool owned_;
  QMetaObject::Connection selectionChanged_, activated_, clicked_;
  QPoint lastRelease_;              // where the left button last went up, in the widget's coordinates
  QPointer<QObject> releaseWatch_;  // keeps lastRelease_; lives on the widget's viewport
};

}  // namespace norvane

#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"

namespace norvane {

// The main window's report-style list (child 901): columns, rows with a data value,
// selection, colours. Shared by every list view and the NMEA monitor. UI thread only.
class ListControl {
 public:
  virtual ~ListControl() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetColours(Colour text, Colour background) = 0;
  virtual void SetColumns(const std::vector<std::string>& headers) = 0;
  virtual void Clear() = 0;  // rows only
  virtual int AddRow(const std::vector<std::string>& cells, uintptr_t data = 0) = 0;
  virtual void SetCell(int row, int column, const std::string& text) = 0;
  virtual void DeleteRow(int row) = 0;
  virtual int RowCount() const = 0;
  virtual uintptr_t RowData(int row) const = 0;
  virtual std::vector<int> SelectedRows() const = 0;
  virtual void Select(int row, bool selected) = 0;
  virtual void AutoSizeColumns() = 0;
  virtual void ScrollToEnd() = 0;
  // Sets one column's width in pixels (the NMEA monitor's column follows the client width).
  virtual void SetColumnWidth(int column, int width) {}
};

}  // namespace norvane

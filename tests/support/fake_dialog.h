#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace norvane::test {

// The controls of a dialog under test, built from its template. Tests read and change them and
// "use" controls the way a user would; each use reaches the dialog's logic as a command.
class FakeDialog : public DialogControls {
 public:
  struct Control {
    const ControlTemplate* tmpl = nullptr;
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    std::vector<std::string> items;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> selections;  // sorted; one entry for single-selection controls
    int value = 0;
  };

  FakeDialog(const DialogTemplate& tmpl, DialogLogic& logic);

  // User actions: each changes the control and tells the logic.
  void Type(int id, const std::string& text);
  void Click(int id);  // buttons; toggles check boxes; sets radio buttons
  void Choose(int id, int index);
  void DoubleClick(int id, int index);
  // An in-place edit of a list view's cell, finished: the cell changes and the logic hears of it
  // as a TextChanged of the list view, with the row selected.
  void EditCell(int id, int row, int column, const std::string& text);
  void Ok() { Click(IDOK); }
  void Cancel() { Click(IDCANCEL); }

  bool Ended() const { return ended_; }
  int Result() const { return result_; }
  const std::string& Caption() const { return caption_; }
  const DialogTemplate& Template() const { return tmpl_; }
  Control& At(int id);  // fails the test for an id the template lacks

  // DialogControls
  std::string GetText(int id) override;
  void SetText(int id, const std::string& text) override;
  bool IsChecked(int id) override;
  void SetCheck(int id, bool checked) override;
  void Enable(int id, bool enabled) override;
  void Show(int id, bool visible) override;
  void SetItems(int id, const std::vector<std::string>& items) override;
  void AddItem(int id, const std::string& item) override;
  int ItemCount(int id) override;
  std::string ItemText(int id, int index) override;
  int GetSelection(int id) override;
  void SetSelection(int id, int index) override;
  std::vector<int> GetSelections(int id) override;
  void SetColumns(int id, const std::vector<std::string>& headers) override;
  void SetRows(int id, const std::vector<std::vector<std::string>>& rows) override;
  std::string CellText(int id, int row, int column) override;
  void SetCellText(int id, int row, int column, const std::string& text) override;
  int GetValue(int id) override;
  void SetValue(int id, int value) override;
  void SetFocus(int id) override { focus_ = id; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void End(int result) override;

  int Focus() const { return focus_; }

 private:
  DialogTemplate tmpl_;
  DialogLogic& logic_;
  std::map<int, Control> controls_;
  std::string caption_;
  int focus_ = 0;
  bool ended_ = false;
  int result_ = IDCANCEL;
};

}  // namespace norvane::test

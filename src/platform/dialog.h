#pragma once

#include <string>
#include <utility>
#include <vector>

namespace norvane {

// Dialogs are described by a template (what the dialog resource held: caption, controls with
// their ids, kinds, labels and items) and driven by a logic object written against
// DialogControls. The Qt host builds any template into a window; tests drive the same logic
// through a fake DialogControls. A dialog runs on the UI thread, its logic and controls too.

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

enum class ControlKind {
  Static,     // a label
  Edit,       // one line of text
  MultiEdit,  // several lines of text
  Button,     // a push button
  DefaultButton,
  CheckBox,
  RadioButton,
  GroupBox,
  ComboBox,   // a drop-down list to choose from
  EditCombo,  // a drop-down list with an editable text
  ListBox,
  ListView,  // a report-style list with columns
  UpDown,    // a number with arrows
  Slider,
};

struct ControlTemplate {
  int id = 0;  // -1 for labels nobody addresses
  ControlKind kind = ControlKind::Static;
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units, as the resource gave them
  std::vector<std::string> items;           // initial items of lists and combo boxes
  bool multipleSelection = false;           // list boxes and list views
  bool readOnly = false;                    // edits
  bool numeric = false;                     // edits taking only digits
  int maxLength = 0;                        // edits: most characters taken, 0 for no limit
  int minimum = 0, maximum = 100;           // up-down controls and sliders
};

// One control of a dialog template, placed in dialog units.
inline ControlTemplate MakeControl(int id, ControlKind kind, std::string text, int x, int y, int width, int height,
                                   std::vector<std::string> items = {}) {
  ControlTemplate c;
  c.id = id;
  c.kind = kind;
  c.text = std::move(text);
  c.x = x, c.y = y, c.width = width, c.height = height;
  c.items = std::move(items);
  return c;
}

struct DialogTemplate {
  std::string name;     // resource name, e.g. "DIALOG_XYZ"
  std::string caption;  // window caption
  int width = 0, height = 0;
  std::vector<ControlTemplate> controls;

  const ControlTemplate* Find(int id) const {
    for (const auto& c : controls)
      if (c.id == id) return &c;
    return nullptr;
  }
};

enum class ControlEvent {
  Clicked,           // a button, check box or radio button
  TextChanged,       // an edit's text changed
  SelectionChanged,  // a list, combo box, up-down or slider moved
  DoubleClicked,     // a list item
};

// What a dialog's logic may do with the controls of its open dialog.
class DialogControls {
 public:
  virtual ~DialogControls() = default;
  virtual std::string GetText(int id) = 0;
  virtual void SetText(int id, const std::string& text) = 0;
  virtual bool IsChecked(int id) = 0;
  virtual void SetCheck(int id, bool checked) = 0;
  virtual void Enable(int id, bool enabled) = 0;
  virtual void Show(int id, bool visible) = 0;
  // Lists, combo boxes and list views (one text per row; list views take columns below).
  virtual void SetItems(int id, const std::vector<std::string>& items) = 0;
  virtual void AddItem(int id, const std::string& item) = 0;
  virtual int ItemCount(int id) = 0;
  virtual std::string ItemText(int id, int index) = 0;
  virtual int GetSelection(int id) = 0;  // -1 when nothing is selected
  virtual void SetSelection(int id, int index) = 0;
  virtual std::vector<int> GetSelections(int id) = 0;  // multiple-selection lists
  // Report-style list views: column headers and the cells of each row.
  virtual void SetColumns(int id, const std::vector<std::string>& headers) = 0;
  virtual void SetRows(int id, const std::vector<std::vector<std::string>>& rows) = 0;
  virtual std::string CellText(int id, int row, int column) = 0;
  virtual void SetCellText(int id, int row, int column, const std::string& text) = 0;
  // Up-down controls and sliders.
  virtual int GetValue(int id) = 0;
  virtual void SetValue(int id, int value) = 0;
  virtual void SetFocus(int id) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Closes the dialog; RunDialog returns `result`.
  virtual void End(int result) = 0;
};

class DialogLogic {
 public:
  virtual ~DialogLogic() = default;
  virtual void OnInit(DialogControls& controls) = 0;
  // A control was used. The host calls this for IDOK and IDCANCEL too (Enter, Escape and the
  // window's close button give IDOK or IDCANCEL); the logic ends the dialog itself.
  virtual void OnCommand(DialogControls& controls, int id, ControlEvent event) = 0;
};

}  // namespace norvane

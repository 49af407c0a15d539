#pragma once

#include <QDialog>
#include <QFont>
#include <map>
#include <memory>

#include "platform/dialog.h"

class QWidget;

namespace norvane {

// Dialog units to pixels: a horizontal unit is a quarter of the font's average character width,
// a vertical unit an eighth of its line height.
struct DialogUnits {
  int charWidth = 8, charHeight = 16;
  static DialogUnits FromFont(const QFont& font);
  int X(int units) const { return units * charWidth / 4; }
  int Y(int units) const { return units * charHeight / 8; }
};

// Builds a modal QDialog from any DialogTemplate and runs a DialogLogic on it. Every use of a
// control by the user reaches DialogLogic::OnCommand: clicks, edits typed, selections,
// double-clicks. Enter gives the default button's command (IDOK when the template has none;
// a focused push button is pressed), Escape and the close button give IDCANCEL; the logic ends
// the dialog with End(result). Changes the logic makes through DialogControls send no commands.
//
// Widgets: Static QLabel, Edit QLineEdit, MultiEdit QPlainTextEdit (text with "\r\n" lines),
// buttons QPushButton, CheckBox QCheckBox, RadioButton QRadioButton (a run of radio buttons in
// template order is one group), GroupBox QGroupBox, ComboBox/EditCombo QComboBox, ListBox
// QListWidget, ListView QTreeWidget in report style, UpDown QSpinBox, Slider QSlider.
class QtDialogHost : public DialogControls {
 public:
  QtDialogHost(const DialogTemplate& tmpl, DialogLogic& logic, QWidget* parent = nullptr);
  ~QtDialogHost() override;

  // Calls OnInit, shows the dialog modally and returns the result given to End.
  int Run();
  QDialog& Dialog();
  QWidget* Widget(int id) const;  // null for ids the template lacks
  const DialogUnits& Units() const { return units_; }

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
  void SetFocus(int id) override;
  void SetCaption(const std::string& caption) override;
  void End(int result) override;

 private:
  class Window;
  struct Entry {
    const ControlTemplate* tmpl = nullptr;
    QWidget* widget = nullptr;
    int group = -1;  // radio-button group
  };
  friend class Window;

  void Build();
  QWidget* Make(const ControlTemplate& c);
  void Connect(const ControlTemplate& c, QWidget* widget);
  void Command(int id, ControlEvent event);
  void CommandKey(bool enter);
  Entry* Find(int id);

  DialogTemplate tmpl_;
  DialogLogic& logic_;
  std::unique_ptr<Window> window_;
  DialogUnits units_;
  std::map<int, Entry> entries_;
  int muted_ = 0;  // > 0 while the logic changes controls
  bool ended_ = false;
  int result_ = IDCANCEL;
};

}  // namespace norvane

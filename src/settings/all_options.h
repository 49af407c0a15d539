#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"

namespace norvane {

class Ui;
class XMLDocument;

// Command 1999 "ALL options...": the options grid.
inline constexpr int kCommandAllOptions = 1999;
// The grid control of DIALOG_ALLOPTIONS; its "Save" button is IDOK.
inline constexpr int kAllOptionsGrid = 1001;

// One row of the all-options list: a title, the setting it edits (section and key; an empty key
// is the separator row "*" that ends a group) and its choice list, alternatives separated by
// "|||" (empty: free text).
struct XMLOPT {
  std::string title;
  std::string section;
  std::string key;
  std::string choices;
};

// The rows in their group order. Every setting shown gets its attribute now, an empty one when it
// is missing (an empty value still reads as the default). `ports`, when given, replaces the
// COM1 to COM20 choices of the port row with the ports present.
std::vector<XMLOPT> BuildAllOptions(XMLDocument& document, const std::vector<std::string>& ports = {});
// "a|||b|||" -> {"a", "b"}: the alternatives of a choice list (an empty last one is dropped).
std::vector<std::string> SplitChoices(std::string_view choices);

// DIALOG_ALLOPTIONS, caption "Options": the grid (columns "Name" and "Value") and "Save".
// Each row of the grid holds three cells: the title, the decoded value, and the row's choice
// list in its "|||" form; the host shows the first two and edits the value in place, with a
// drop-down of the choices where there are any. After an edit the host sets the cell and tells
// the logic with TextChanged (or SelectionChanged) on the grid.
DialogTemplate AllOptionsTemplate();

// Writes every finished edit to its attribute at once; "Save" closes the dialog with IDOK, the
// window's close button with IDCANCEL (edits already made stay).
class AllOptionsLogic : public DialogLogic {
 public:
  AllOptionsLogic(XMLDocument& document, std::vector<std::string> ports = {});
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;
  const std::vector<XMLOPT>& Rows() const { return rows_; }

 private:
  void WriteEdits(DialogControls& controls);

  XMLDocument& document_;
  std::vector<std::string> ports_;
  std::vector<XMLOPT> rows_;
};

// Runs the list; "Save" repaints the main window. The running program keeps its variables: the
// changes take effect at the next start. Returns the dialog's result.
int RunAllOptions(Ui& ui, XMLDocument& document, const std::vector<std::string>& ports = {});

}  // namespace norvane

/*
 * Builds the rows of the all-options grid from the catalogue's list and edits the XML settings
 * document through them. BuildAllOptions makes one row per list entry and creates each missing
 * attribute as it goes. AllOptionsLogic fills the grid from those rows on init. After each grid
 * edit, and again when the dialog closes, it copies back every value cell that differs from its
 * attribute. RunAllOptions runs one dialog and repaints only after Save.
 */
#include "settings/all_options.h"

#include "platform/ui.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "xml/xml_document.h"

namespace norvane {

namespace {

// The title of the rows that end a group; their empty key makes the later steps skip them.
constexpr const char* kSeparator = "*";

XMLAttribute* FindOrCreateKey(XMLDocument& document, const XMLOPT& row) {
  return FindOrCreateSection(row.section, document)->FindAttribute(row.key, true, "");
}

// Each port gets the "|||" terminator: {"COM1", "COM4"} gives "COM1|||COM4|||", which SplitChoices
// reads back as two items.
std::string PortChoices(const std::vector<std::string>& ports) {
  std::string choices;
  for (const std::string& port : ports) choices += port + "|||";
  return choices;
}

}  // namespace

// Trace of "a|||b|||": "a" ends at 1 and start jumps to 4, then "b" ends at 5 and start becomes 8,
// which is the size, so the loop stops. An empty list gives no items, and a text without "|||"
// gives one item.
std::vector<std::string> SplitChoices(std::string_view choices) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start < choices.size()) {
    size_t end = choices.find("|||", start);
    if (end == std::string_view::npos) end = choices.size();
    items.emplace_back(choices.substr(start, end - start));
    start = end + 3;
  }
  return items;
}

std::vector<XMLOPT> BuildAllOptions(XMLDocument& document, const std::vector<std::string>& ports) {
  std::vector<XMLOPT> rows;
  for (const AllOptionsEntry& entry : AllOptionsEntries()) {
    if (!entry.key) {
      rows.push_back({kSeparator, "", "", ""});
      continue;
    }
    const SettingInfo* info = FindSetting(entry.section, entry.key);
    XMLOPT row{info ? info->title : entry.key, entry.section, entry.key, entry.choices};
    // Only the GPS port row changes, and only when some ports were found; otherwise the row keeps
    // its fixed choice list.
    if (!ports.empty() && row.section == kSectionGps && row.key == "port") row.choices = PortChoices(ports);
    FindOrCreateKey(document, row);
    rows.push_back(std::move(row));
  }
  return rows;
}

DialogTemplate AllOptionsTemplate() {
  DialogTemplate dialog;
  dialog.name = "DIALOG_ALLOPTIONS";
  dialog.caption = "Options";
  dialog.width = 160;
  dialog.height = 200;
  ControlTemplate grid;
  grid.id = kAllOptionsGrid;
  grid.kind = ControlKind::ListView;
  grid.x = 2, grid.y = 2, grid.width = 156, grid.height = 178;
  dialog.controls.push_back(grid);
  ControlTemplate save;
  save.id = IDOK;
  save.kind = ControlKind::DefaultButton;
  save.text = "Save";
  save.x = 55, save.y = 183, save.width = 50, save.height = 14;
  dialog.controls.push_back(save);
  return dialog;
}

AllOptionsLogic::AllOptionsLogic(XMLDocument& document, std::vector<std::string> ports)
    : document_(document), ports_(std::move(ports)) {}

void AllOptionsLogic::OnInit(DialogControls& controls) {
  rows_ = BuildAllOptions(document_, ports_);
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows_.size());
  for (const XMLOPT& row : rows_) {
    // Separator rows get an empty value cell so that cells and rows_ line up by index, which
    // WriteEdits relies on when it reads row i.
    std::string value = row.key.empty() ? "" : FindOrCreateKey(document_, row)->GetValue();
    cells.push_back({row.title, value, row.choices});
  }
  controls.SetColumns(kAllOptionsGrid, {"Name", "Value"});
  controls.SetRows(kAllOptionsGrid, cells);
}

void AllOptionsLogic::WriteEdits(DialogControls& controls) {
  // the rows are few; comparing every value cell with its attribute finds the edited one
  // whichever row the host reports as selected
  for (size_t i = 0; i < rows_.size(); ++i) {
    const XMLOPT& row = rows_[i];
    if (row.key.empty()) continue;
    std::string value = controls.CellText(kAllOptionsGrid, int(i), 1);
    XMLAttribute* attribute = FindOrCreateKey(document_, row);
    // Unchanged values are not written back.
    if (attribute->GetValue() != value) attribute->SetValue(value);
  }
}

void AllOptionsLogic::OnCommand(DialogControls& controls, int id, ControlEvent event) {
  if (id == kAllOptionsGrid && (event == ControlEvent::TextChanged || event == ControlEvent::SelectionChanged)) {
    WriteEdits(controls);
  } else if (id == IDOK || id == IDCANCEL) {
    // Both Save and the close button write first, so edits are kept whichever one ends the dialog.
    WriteEdits(controls);
    controls.End(id);
  }
}

int RunAllOptions(Ui& ui, XMLDocument& document, const std::vector<std::string>& ports) {
  AllOptionsLogic logic(document, ports);
  int result = ui.RunDialog(AllOptionsTemplate(), logic);
  if (result == IDOK) ui.Repaint();
  return result;
}

}  // namespace norvane

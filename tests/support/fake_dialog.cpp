/*
 * Keeps each control of a dialog template as plain state in a map keyed by id, seeded from the
 * template. The user actions change that state first and then call the logic's OnCommand, so the
 * logic reads the changed values back through the DialogControls getters. Those getters and
 * setters only touch the stored state and never call the logic. Every access goes through At,
 * which fails the test for an unknown id.
 */
#include "support/fake_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace norvane::test {

FakeDialog::FakeDialog(const DialogTemplate& tmpl, DialogLogic& logic)
    : tmpl_(tmpl), logic_(logic), caption_(tmpl.caption) {
  for (const auto& c : tmpl_.controls) {
    Control& control = controls_[c.id];
    control.tmpl = &c;
    control.text = c.text;
    control.items = c.items;
    control.value = c.minimum;
  }
  // the buttons every dialog has, even when the template leaves them out
  for (int id : {IDOK, IDCANCEL}) controls_.try_emplace(id);
}

FakeDialog::Control& FakeDialog::At(int id) {
  auto found = controls_.find(id);
  if (found == controls_.end()) {
    ADD_FAILURE() << "dialog " << tmpl_.name << " has no control " << id;
    // The static is reset on each miss, so the caller can go on writing without crashing and
    // nothing from an earlier bad id carries over.
    static Control none;
    none = Control{};
    return none;
  }
  return found->second;
}

void FakeDialog::Type(int id, const std::string& text) {
  Control& c = At(id);
  c.text = text;
  // an edit with a limit takes only that many characters (UTF-8 sequences count once)
  if (c.tmpl && c.tmpl->maxLength > 0) {
    int characters = 0;
    for (size_t i = 0; i < c.text.size(); ++i) {
      // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are not counted; with maxLength
      // 2, "aéb" (a, C3 A9, b) is cut at index 3, leaving "aé".
      if ((uint8_t(c.text[i]) & 0xC0) != 0x80 && ++characters > c.tmpl->maxLength) {
        c.text.resize(i);
        break;
      }
    }
  }
  // The logic hears of the change even when the text was cut, and reads the cut text.
  logic_.OnCommand(*this, id, ControlEvent::TextChanged);
}

void FakeDialog::Click(int id) {
  Control& c = At(id);
  // A failed expectation is only recorded; the click still goes through, so the test sees what the
  // logic does next.
  EXPECT_TRUE(c.enabled && c.visible) << "control " << id << " of " << tmpl_.name << " used while disabled or hidden";
  // A check box flips on each click; a radio button only turns on, and nothing here clears the
  // others in its group.
  if (c.tmpl && c.tmpl->kind == ControlKind::CheckBox) c.checked = !c.checked;
  if (c.tmpl && c.tmpl->kind == ControlKind::RadioButton) c.checked = true;
  logic_.OnCommand(*this, id, ControlEvent::Clicked);
}

void FakeDialog::Choose(int id, int index) {
  // The selection is set before the command, so GetSelection inside OnCommand already returns the
  // chosen index.
  SetSelection(id, index);
  logic_.OnCommand(*this, id, ControlEvent::SelectionChanged);
}

void FakeDialog::DoubleClick(int id, int index) {
  SetSelection(id, index);
  logic_.OnCommand(*this, id, ControlEvent::DoubleClicked);
}

void FakeDialog::EditCell(int id, int row, int column, const std::string& text) {
  // The cell is set first, growing the table if needed, and the row is selected so the logic can
  // find it through GetSelection.
  SetCellText(id, row, column, text);
  SetSelection(id, row);
  logic_.OnCommand(*this, id, ControlEvent::TextChanged);
}

std::string FakeDialog::GetText(int id) {
  Control& c = At(id);
  // a drop-down list reads as the text of its chosen item
  if (c.tmpl && c.tmpl->kind == ControlKind::ComboBox && !c.selections.empty() && c.selections[0] < int(c.items.size()))
    return c.items[c.selections[0]];
  return c.text;
}
void FakeDialog::SetText(int id, const std::string& text) {
  At(id).text = text;
}
bool FakeDialog::IsChecked(int id) {
  return At(id).checked;
}
void FakeDialog::SetCheck(int id, bool checked) {
  At(id).checked = checked;
}
void FakeDialog::Enable(int id, bool enabled) {
  At(id).enabled = enabled;
}
void FakeDialog::Show(int id, bool visible) {
  At(id).visible = visible;
}
void FakeDialog::SetItems(int id, const std::vector<std::string>& items) {
  Control& c = At(id);
  c.items = items;
  // Replacing the items drops the selection, as old indexes may point past the new list.
  c.selections.clear();
}
void FakeDialog::AddItem(int id, const std::string& item) {
  At(id).items.push_back(item);
}
int FakeDialog::ItemCount(int id) {
  Control& c = At(id);
  // A control holding rows counts its rows; otherwise its items count.
  return int(c.rows.empty() ? c.items.size() : c.rows.size());
}
std::string FakeDialog::ItemText(int id, int index) {
  Control& c = At(id);
  if (!c.rows.empty())
    return index >= 0 && index < int(c.rows.size()) && !c.rows[index].empty() ? c.rows[index][0] : "";
  return index >= 0 && index < int(c.items.size()) ? c.items[index] : "";
}
int FakeDialog::GetSelection(int id) {
  Control& c = At(id);
  return c.selections.empty() ? -1 : c.selections[0];
}
void FakeDialog::SetSelection(int id, int index) {
  Control& c = At(id);
  // Any negative index clears the selection.
  if (index < 0) {
    c.selections.clear();
    return;
  }
  // Multiple selection keeps a sorted set without duplicates: selecting 3, then 1, then 3 gives
  // {1, 3}.
  if (c.tmpl && c.tmpl->multipleSelection) {
    if (!std::ranges::binary_search(c.selections, index)) {
      c.selections.push_back(index);
      std::ranges::sort(c.selections);
    }
  } else {
    c.selections = {index};
  }
}
std::vector<int> FakeDialog::GetSelections(int id) {
  return At(id).selections;
}
void FakeDialog::SetColumns(int id, const std::vector<std::string>& headers) {
  At(id).columns = headers;
}
void FakeDialog::SetRows(int id, const std::vector<std::vector<std::string>>& rows) {
  Control& c = At(id);
  c.rows = rows;
  c.selections.clear();
}
std::string FakeDialog::CellText(int id, int row, int column) {
  Control& c = At(id);
  if (row < 0 || row >= int(c.rows.size()) || column < 0 || column >= int(c.rows[row].size())) return "";
  return c.rows[row][column];
}
void FakeDialog::SetCellText(int id, int row, int column, const std::string& text) {
  Control& c = At(id);
  // Negative cells are ignored; writing row 2 column 1 on an empty table gives three rows, the
  // first two empty.
  if (row < 0 || column < 0) return;
  if (row >= int(c.rows.size())) c.rows.resize(row + 1);
  if (column >= int(c.rows[row].size())) c.rows[row].resize(column + 1);
  c.rows[row][column] = text;
}
int FakeDialog::GetValue(int id) {
  return At(id).value;
}
void FakeDialog::SetValue(int id, int value) {
  At(id).value = value;
}
void FakeDialog::End(int result) {
  // Only records the result; RunDialog checks Ended to skip its script and its closing Cancel.
  ended_ = true;
  result_ = result;
}

}  // namespace norvane::test

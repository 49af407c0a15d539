/*
 * Builds and drives two small modal dialogs, one that asks for a line of text and one that picks
 * from a list. Each template function lays out the controls; the matching logic class fills them
 * in OnInit and copies the result back only on OK. The Run functions pair a template with its
 * logic and report whether the dialog ended with OK. Text length is limited by counting UTF-8
 * characters, not bytes.
 */
#include "platform/common_dialogs.h"

#include <cstdint>

namespace norvane {

namespace {}  // namespace

std::string LimitCharacters(const std::string& text, int limit) {
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A byte starts a character unless it is a continuation byte, and the text is cut just before
    // the first starting byte past the limit. With limit 2, "aéb" keeps "aé" (3 bytes); a limit of
    // 0 gives an empty string.
    if ((uint8_t(text[i]) & 0xC0) != 0x80 && ++characters > limit) return text.substr(0, i);
  }
  return text;
}

DialogTemplate AskTextTemplate(const std::string& title, const std::string& prompt) {
  DialogTemplate t;
  t.name = kAskTextDialog;
  t.caption = title;
  t.width = 200, t.height = 68;
  t.controls.push_back(MakeControl(kPromptId, ControlKind::Static, prompt, 7, 7, 186, 18));
  ControlTemplate edit = MakeControl(kAnswerId, ControlKind::Edit, "", 7, 28, 186, 14);
  // The edit control is given the same limit that the logic applies again when it reads the
  // answer.
  edit.maxLength = kAskTextLimit;
  t.controls.push_back(edit);
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "OK", 89, 48, 50, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 143, 48, 50, 14));
  return t;
}

void AskTextLogic::OnInit(DialogControls& controls) {
  // The starting text is trimmed to the limit before it is shown, so the field never opens
  // over-long.
  controls.SetText(kAnswerId, LimitCharacters(text_, kAskTextLimit));
  controls.SetFocus(kAnswerId);
}

void AskTextLogic::OnCommand(DialogControls& controls, int id, ControlEvent event) {
  if (id == IDOK) {
    // Only OK stores the answer; Cancel leaves the logic's text as it was.
    text_ = LimitCharacters(controls.GetText(kAnswerId), kAskTextLimit);
    controls.End(IDOK);
  } else if (id == IDCANCEL) {
    controls.End(IDCANCEL);
  }
}

DialogTemplate ChooseFromListTemplate(const std::string& title, const std::string& prompt,
                                      const std::vector<std::string>& items, bool multiple) {
  DialogTemplate t;
  t.name = multiple ? kChooseManyDialog : kChooseOneDialog;
  t.caption = title;
  t.width = 200, t.height = 160;
  t.controls.push_back(MakeControl(kPromptId, ControlKind::Static, prompt, 7, 7, 186, 18));
  ControlTemplate list = MakeControl(kAnswerId, ControlKind::ListBox, "", 7, 28, 186, 106);
  list.items = items;
  list.multipleSelection = multiple;
  t.controls.push_back(list);
  // The All button exists only for multiple choice, and OnCommand also ignores its id otherwise.
  if (multiple) t.controls.push_back(MakeControl(kAllId, ControlKind::Button, "All", 7, 140, 50, 14));
  t.controls.push_back(MakeControl(IDOK, ControlKind::DefaultButton, "OK", 89, 140, 50, 14));
  t.controls.push_back(MakeControl(IDCANCEL, ControlKind::Button, "Cancel", 143, 140, 50, 14));
  return t;
}

void ChooseFromListLogic::OnInit(DialogControls& controls) {
  controls.SetItems(kAnswerId, items_);
  int count = int(items_.size());
  int first = -1;
  // marked_ may be shorter than items_; missing entries count as unmarked.
  for (int i = 0; i < count && i < int(marked_.size()); ++i) {
    if (!marked_[i]) continue;
    if (first < 0) first = i;
    if (multiple_) controls.SetSelection(kAnswerId, i);
  }
  // a single choice always has one item chosen
  if (!multiple_ && count > 0) controls.SetSelection(kAnswerId, first < 0 ? 0 : first);
  controls.SetFocus(kAnswerId);
}

void ChooseFromListLogic::OnCommand(DialogControls& controls, int id, ControlEvent event) {
  if (id == kAllId && multiple_) {
    for (int i = 0; i < int(items_.size()); ++i) controls.SetSelection(kAnswerId, i);
  } else if (id == IDOK) {
    // marked_ is rebuilt with one entry per item, so after OK it always matches items_ and keeps
    // no stale marks; selections out of range are ignored.
    marked_.assign(items_.size(), false);
    if (multiple_) {
      for (int i : controls.GetSelections(kAnswerId))
        if (i >= 0 && i < int(items_.size())) marked_[i] = true;
    } else {
      int i = controls.GetSelection(kAnswerId);
      if (i >= 0 && i < int(items_.size())) marked_[i] = true;
    }
    controls.End(IDOK);
  } else if (id == IDCANCEL) {
    controls.End(IDCANCEL);
  }
}

bool RunAskText(Ui& ui, const std::string& title, const std::string& prompt, std::string& text) {
  AskTextLogic logic(text);
  // True only when the dialog ended with OK; the chosen text is read back inside the logic.
  return ui.RunDialog(AskTextTemplate(title, prompt), logic) == IDOK;
}

bool RunChooseFromList(Ui& ui, const std::string& title, const std::string& prompt,
                       const std::vector<std::string>& items, std::vector<bool>& marked, bool multiple) {
  ChooseFromListLogic logic(items, marked, multiple);
  // The same items are handed to both the template and the logic, so their indices line up with
  // marked.
  return ui.RunDialog(ChooseFromListTemplate(title, prompt, items, multiple), logic) == IDOK;
}

}  // namespace norvane

#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/ui.h"

namespace norvane {

// The two prompts every part of the program shares, as dialog templates plus their logic, so
// that any Ui (the Qt host or the fake one) runs them through RunDialog.

inline constexpr const char* kAskTextDialog = "AT_DIALOG_EN";
inline constexpr const char* kChooseOneDialog = "ATL1_DIALOG_EN";
inline constexpr const char* kChooseManyDialog = "ATL_DIALOG_EN";
inline constexpr int kPromptId = 101;       // the prompt label
inline constexpr int kAnswerId = 102;       // the edit field or the list
inline constexpr int kAllId = 201;          // "All" of the multiple-choice list
inline constexpr int kAskTextLimit = 1000;  // characters the edit field takes

// The text-entry dialog: title as caption, prompt, an edit field prefilled with `text`.
DialogTemplate AskTextTemplate(const std::string& title, const std::string& prompt);

class AskTextLogic : public DialogLogic {
 public:
  // `text` gives the initial text and receives the answer on OK.
  explicit AskTextLogic(std::string& text) : text_(text) {}
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;

 private:
  std::string& text_;
};

// The list prompt: single choice ("ATL1_DIALOG_EN") or multiple choice with "All" ("ATL_DIALOG_EN").
DialogTemplate ChooseFromListTemplate(const std::string& title, const std::string& prompt,
                                      const std::vector<std::string>& items, bool multiple);

class ChooseFromListLogic : public DialogLogic {
 public:
  // `marked` gives the initial marks (may be shorter than the list) and receives one mark per
  // item on OK. A single choice starts on the first marked item, else on the first item.
  ChooseFromListLogic(const std::vector<std::string>& items, std::vector<bool>& marked, bool multiple)
      : items_(items), marked_(marked), multiple_(multiple) {}
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;

 private:
  const std::vector<std::string>& items_;
  std::vector<bool>& marked_;
  bool multiple_;
};

// Keeps at most `limit` characters of UTF-8 text (a character is never cut in half).
std::string LimitCharacters(const std::string& text, int limit);

// Ui::AskText and Ui::ChooseFromList for adapters that show them as dialogs.
bool RunAskText(Ui& ui, const std::string& title, const std::string& prompt, std::string& text);
bool RunChooseFromList(Ui& ui, const std::string& title, const std::string& prompt,
                       const std::vector<std::string>& items, std::vector<bool>& marked, bool multiple);

}  // namespace norvane

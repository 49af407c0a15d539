#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/dialog.h"
#include "platform/menu.h"

namespace norvane {

// Message box buttons and icons (the values the command code has always used).
enum MessageBoxFlags : unsigned {
  kMbOk = 0x0,
  kMbOkCancel = 0x1,
  kMbYesNoCancel = 0x3,
  kMbYesNo = 0x4,
  kMbIconError = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconWarning = 0x30,
  kMbIconInformation = 0x40,
  kMbDefaultButton2 = 0x100,
};

// The caption of every message box and of the main window.
inline constexpr const char* kCaption = "NORV DEBUG";

// What the features ask of the user interface: message boxes, the common prompts, modal
// dialogs from templates, file and folder choosers, popup menus, the title and repaints.
// The Qt adapter shows real windows; tests script the answers and record what was asked.
// UI thread only: another thread posts its question to the UI thread (UiThread::Post).
class Ui {
 public:
  virtual ~Ui() = default;
  // Returns IDOK, IDCANCEL, IDYES or IDNO.
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
  // The text-entry prompt: `text` holds the initial text and receives the answer; false on Cancel.
  virtual bool AskText(const std::string& title, const std::string& prompt, std::string& text) = 0;
  // The list prompt. With `multiple`, every item has a mark and an "All" box marks all; without,
  // exactly one item is chosen. `marked` holds the initial marks (may be empty) and receives the
  // answer; false on Cancel.
  virtual bool ChooseFromList(const std::string& title, const std::string& prompt,
                              const std::vector<std::string>& items, std::vector<bool>& marked, bool multiple) = 0;
  // Runs a modal dialog; returns the value the logic gave to End.
  virtual int RunDialog(const DialogTemplate& dialog, DialogLogic& logic) = 0;
  // File choosers; `filter` lists "Description|*.ext;*.ext2" entries separated by "||".
  virtual std::optional<std::string> OpenFile(const std::string& title, const std::string& filter) = 0;
  virtual std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                              const std::string& suggestedName) = 0;
  virtual std::optional<std::string> ChooseFolder(const std::string& title) = 0;
  virtual std::optional<Colour> ChooseColour(Colour initial) = 0;
  virtual bool ChooseFont(FontSpec& font) = 0;
  // Shows a popup menu at a client position; returns the chosen command id or 0.
  virtual int PopupMenu(const std::vector<MenuItem>& items, int x, int y) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // Repaints the main window now (the caller throttles).
  virtual void Repaint() = 0;
};

}  // namespace norvane

#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/ui.h"

namespace norvane {

// The Ui port over Qt widgets. `window` (may be null) is the parent of every prompt, receives
// SetTitle, is repainted at once by Repaint and places PopupMenu positions.
class QtUi : public Ui {
 public:
  explicit QtUi(QWidget* window = nullptr) : window_(window) {}

  // When set, SetTitle and Repaint call these instead of touching the window.
  std::function<void(const std::string& title)> onSetTitle;
  std::function<void()> onRepaint;

  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  bool AskText(const std::string& title, const std::string& prompt, std::string& text) override;
  bool ChooseFromList(const std::string& title, const std::string& prompt, const std::vector<std::string>& items,
                      std::vector<bool>& marked, bool multiple) override;
  int RunDialog(const DialogTemplate& dialog, DialogLogic& logic) override;
  // The file and folder choosers open in the folder of the last file or folder chosen, at first in
  // the user's home folder (not the folder the program was started from).
  std::optional<std::string> OpenFile(const std::string& title, const std::string& filter) override;
  // A name typed without an extension gets the one of the chosen filter.
  std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                      const std::string& suggestedName) override;
  std::optional<std::string> ChooseFolder(const std::string& title) override;
  std::optional<Colour> ChooseColour(Colour initial) override;
  bool ChooseFont(FontSpec& font) override;
  int PopupMenu(const std::vector<MenuItem>& items, int x, int y) override;
  void SetTitle(const std::string& title) override;
  void Repaint() override;

 private:
  QString StartFolder() const;

  QPointer<QWidget> window_;
  QString lastFolder_;  // where the last chooser ended; empty: none yet
};

}  // namespace norvane

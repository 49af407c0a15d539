/*
 * Carries the Ui port over modal Qt dialogs parented to window_, a QPointer that becomes null when
 * the window is deleted. MessageBox maps the icon and button bits of its flags onto a QMessageBox
 * and its answer back to ID codes. The file and folder choosers share lastFolder_ through
 * StartFolder, so each opens where the last one ended. Text and list prompts go to shared helpers,
 * dialog templates to QtDialogHost, and SetTitle and Repaint prefer their callbacks over the
 * window.
 */
#include "platform/qt/qt_ui.h"

#include <QAction>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

#include "platform/common_dialogs.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_file_filter.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_menu.h"

namespace norvane {

namespace {

std::string NativePath(const QString& path) {
  // Qt hands back paths with '/'; callers get the platform's own separators.
  return FromQt(QDir::toNativeSeparators(path));
}

}  // namespace

int QtUi::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  QMessageBox box(window_);
  box.setWindowTitle(ToQt(caption));
  box.setText(ToQt(text));
  // The high nibble picks the icon and the low nibble the buttons; an unknown icon value shows
  // none.
  switch (flags & 0xF0) {
    case kMbIconError:
      box.setIcon(QMessageBox::Critical);
      break;
    case kMbIconQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case kMbIconWarning:
      box.setIcon(QMessageBox::Warning);
      break;
    case kMbIconInformation:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  QMessageBox::StandardButton first = QMessageBox::Ok, second = QMessageBox::NoButton;
  if ((flags & 0xF) == kMbYesNoCancel) {
    // Yes, No and Cancel: Escape (or closing) cancels
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    auto* clicked = box.clickedButton();
    // Closing without a button counts as Cancel.
    const QMessageBox::StandardButton answer = clicked ? box.standardButton(clicked) : QMessageBox::Cancel;
    return answer == QMessageBox::Yes ? IDYES : answer == QMessageBox::No ? IDNO : IDCANCEL;
  }
  // Example: kMbOkCancel gives OK and Cancel, kMbYesNo gives Yes and No, and any other low value
  // shows OK alone.
  if ((flags & 0xF) == kMbYesNo)
    first = QMessageBox::Yes, second = QMessageBox::No;
  else if ((flags & 0xF) == kMbOkCancel)
    second = QMessageBox::Cancel;
  box.setStandardButtons(second == QMessageBox::NoButton ? first : QMessageBox::StandardButtons(first | second));
  // The second button is made default only when the flag asks for it and there is one.
  box.setDefaultButton((flags & kMbDefaultButton2) && second != QMessageBox::NoButton ? second : first);
  // Escape (or closing) answers No or Cancel, or OK when that is the only button
  box.setEscapeButton(second != QMessageBox::NoButton ? second : first);
  box.exec();
  auto* clicked = box.clickedButton();
  QMessageBox::StandardButton answer = clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
  // A box closed without a click gets the same answer as Escape.
  if (answer == QMessageBox::NoButton) answer = second != QMessageBox::NoButton ? second : first;
  switch (answer) {
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    case QMessageBox::Cancel:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

bool QtUi::AskText(const std::string& title, const std::string& prompt, std::string& text) {
  return RunAskText(*this, title, prompt, text);
}

bool QtUi::ChooseFromList(const std::string& title, const std::string& prompt, const std::vector<std::string>& items,
                          std::vector<bool>& marked, bool multiple) {
  return RunChooseFromList(*this, title, prompt, items, marked, multiple);
}

int QtUi::RunDialog(const DialogTemplate& dialog, DialogLogic& logic) {
  QtDialogHost host(dialog, logic, window_);
  return host.Run();
}

QString QtUi::StartFolder() const {
  // A remembered folder that has since been removed falls back to the home folder.
  return lastFolder_.isEmpty() || !QDir(lastFolder_).exists() ? QDir::homePath() : lastFolder_;
}

std::optional<std::string> QtUi::OpenFile(const std::string& title, const std::string& filter) {
  QFileDialog dialog(window_, ToQt(title), StartFolder(), ToQtFileFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The folder of the chosen file is remembered, whereas ChooseFolder remembers the chosen folder
  // itself.
  lastFolder_ = QFileInfo(dialog.selectedFiles().front()).absolutePath();
  return NativePath(dialog.selectedFiles().front());
}

std::optional<std::string> QtUi::SaveFile(const std::string& title, const std::string& filter,
                                          const std::string& suggestedName) {
  QString qtFilter = ToQtFileFilter(filter);
  QFileDialog dialog(window_, ToQt(title), StartFolder(), qtFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(DefaultSuffix(qtFilter));
  // The suffix follows the filter the user switches to, not only the first one.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& chosen) { dialog.setDefaultSuffix(DefaultSuffix(chosen)); });
  // An empty suggestion leaves the name field as the dialog starts it.
  if (!suggestedName.empty()) dialog.selectFile(ToQt(suggestedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  lastFolder_ = QFileInfo(dialog.selectedFiles().front()).absolutePath();
  return NativePath(dialog.selectedFiles().front());
}

std::optional<std::string> QtUi::ChooseFolder(const std::string& title) {
  QFileDialog dialog(window_, ToQt(title), StartFolder());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  lastFolder_ = QFileInfo(dialog.selectedFiles().front()).absoluteFilePath();
  return NativePath(dialog.selectedFiles().front());
}

std::optional<Colour> QtUi::ChooseColour(Colour initial) {
  QColorDialog dialog(ToQColor(initial), window_);
  // Cancelling gives no colour, so the caller keeps its own.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FromQColor(dialog.selectedColor());
}

bool QtUi::ChooseFont(FontSpec& font) {
  QFontDialog dialog(ToQFont(font), window_);
  // On cancel the spec passed in is left untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  font = FromQFont(dialog.selectedFont(), font);
  return true;
}

int QtUi::PopupMenu(const std::vector<MenuItem>& items, int x, int y) {
  QMenu menu(window_);
  AddMenuItems(menu, items, {});
  // (x, y) is in the client area: below the menu bar of a main window
  QWidget* client = window_;
  if (auto* main = qobject_cast<QMainWindow*>(window_.data()); main && main->centralWidget())
    client = main->centralWidget();
  // Without a window the coordinates are taken as screen positions.
  QPoint at = client ? client->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
  QAction* chosen = menu.exec(at);
  // The chosen action's data is the item's command; a dismissed menu gives 0.
  return chosen ? chosen->data().toInt() : 0;
}

void QtUi::SetTitle(const std::string& title) {
  // With neither a callback nor a live window, nothing happens.
  if (onSetTitle)
    onSetTitle(title);
  else if (window_)
    window_->setWindowTitle(ToQt(title));
}

void QtUi::Repaint() {
  // repaint paints at once, unlike update, which only schedules a paint.
  if (onRepaint)
    onRepaint();
  else if (window_)
    window_->repaint();
}

}  // namespace norvane

/*
 * Builds a modal Qt dialog from a template of controls and passes the user's actions to a logic
 * object. Build creates each widget through Make, places it in dialog units, records it in
 * entries_ by id with its radio group, and wires its signals through Connect. Every signal ends in
 * Command, which forwards to the logic's OnCommand unless muted_ is above zero or End has run. The
 * DialogControls setters hold a Mute guard while they change widgets, so the signals those changes
 * raise are dropped. Run calls OnInit before exec; End stores the result and closes the window if
 * it is shown.
 */
#include "platform/qt/qt_dialog_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "platform/qt/qt_convert.h"

namespace norvane {

namespace {

// Keeps only column-0 indexes, so a row selected across several columns counts once, then sorts
// and removes duplicates: column-0 indexes for rows 4 and 1 give {1, 4}.
std::vector<int> SortedRows(const QModelIndexList& indexes) {
  std::vector<int> rows;
  for (const QModelIndex& index : indexes)
    if (index.column() == 0) rows.push_back(index.row());
  std::ranges::sort(rows);
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Widens the tree's column count when a row has more cells than columns, so every cell's text
// lands in a column that exists; empty cells append a blank row.
QTreeWidgetItem* MakeRow(QTreeWidget* tree, const std::vector<std::string>& cells) {
  if (int(cells.size()) > tree->columnCount()) tree->setColumnCount(int(cells.size()));
  auto* item = new QTreeWidgetItem(tree);
  for (int c = 0; c < int(cells.size()); ++c) item->setText(c, ToQt(cells[c]));
  return item;
}

}  // namespace

// The 52 letters' advance divided by 26 is twice the average width, and (x + 1) / 2 halves it with
// rounding: an advance of 364 pixels gives 14, then 7. Both values are at least 1, so X and Y
// never scale by zero.
DialogUnits DialogUnits::FromFont(const QFont& font) {
  QFontMetrics metrics(font);
  int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {std::max(1, (letters / 26 + 1) / 2), std::max(1, metrics.height())};
}

// The dialog window: Enter, Escape and the close button become commands for the logic.
class QtDialogHost::Window : public QDialog {
 public:
  Window(QtDialogHost& host, QWidget* parent) : QDialog(parent), host_(host) {}

  // The close button and any other reject become IDCANCEL for the logic; the window only really
  // closes once End has set ended_.
  void reject() override {
    if (host_.ended_)
      QDialog::reject();
    else
      host_.Command(IDCANCEL, ControlEvent::Clicked);
  }
  // Same as reject, with IDOK.
  void accept() override {
    if (host_.ended_)
      QDialog::accept();
    else
      host_.Command(IDOK, ControlEvent::Clicked);
  }

 protected:
  // A key is plain when no modifier other than the keypad one is held, so keypad Enter also
  // counts, while Ctrl+Enter or Shift+Escape go to QDialog's own handling.
  void keyPressEvent(QKeyEvent* event) override {
    bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
      host_.CommandKey(true);
      return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
      host_.CommandKey(false);
      return;
    }
    QDialog::keyPressEvent(event);
  }

 private:
  QtDialogHost& host_;
};

namespace {

// Counts the logic's own changes so that the signals they raise are not taken for the user's.
struct Mute {
  // Guards nest: each one adds one on entry and takes it back on exit, so muted_ returns to its
  // earlier value.
  explicit Mute(int& count) : count_(count) { ++count_; }
  ~Mute() { --count_; }
  int& count_;
};

}  // namespace

// Entries keep pointers into tmpl_.controls, the host's own copy of the template, so they stay
// valid as long as the host does. window_ is made before Build because Build parents every widget
// to it.
QtDialogHost::QtDialogHost(const DialogTemplate& tmpl, DialogLogic& logic, QWidget* parent)
    : tmpl_(tmpl), logic_(logic), window_(std::make_unique<Window>(*this, parent)) {
  Build();
}

QtDialogHost::~QtDialogHost() = default;

QDialog& QtDialogHost::Dialog() {
  return *window_;
}

QWidget* QtDialogHost::Widget(int id) const {
  auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : found->second.widget;
}

QtDialogHost::Entry* QtDialogHost::Find(int id) {
  auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : &found->second;
}

void QtDialogHost::Build() {
  // Any signal raised while the controls are built and given their first values reaches Command
  // muted.
  Mute mute(muted_);
  window_->setWindowTitle(ToQt(tmpl_.caption));
  window_->setModal(true);
  units_ = DialogUnits::FromFont(window_->font());
  int group = 0;
  bool inRadioRun = false;
  QRect bounds;
  std::vector<QWidget*> groupBoxes;
  for (const ControlTemplate& c : tmpl_.controls) {
    QWidget* widget = Make(c);
    int height = units_.Y(c.height);
    // Combo boxes take the height Qt prefers for them instead of the template height.
    if (c.kind == ControlKind::ComboBox || c.kind == ControlKind::EditCombo) height = widget->sizeHint().height();
    widget->setGeometry(units_.X(c.x), units_.Y(c.y), units_.X(c.width), height);
    // bounds collects the union of all widget rectangles; it sizes the window when the template
    // gives no size.
    bounds = bounds.united(widget->geometry());
    if (c.kind == ControlKind::GroupBox) groupBoxes.push_back(widget);
    bool radio = c.kind == ControlKind::RadioButton;
    // Each run of consecutive radio buttons gets a new group number; any other control ends the
    // run. Radio, radio, check box, radio gives groups 1, 1, none, 2.
    if (radio && !inRadioRun) ++group;
    inRadioRun = radio;
    // Controls with id -1 get no entry and no connections. For a duplicate id the first control
    // keeps the entry, so the id-based calls reach only that one.
    if (c.id != -1 && !entries_.contains(c.id)) entries_[c.id] = Entry{&c, widget, radio ? group : -1};
    Connect(c, widget);
  }
  // Lowering the group boxes keeps the controls they frame above them whatever the template order.
  for (QWidget* box : groupBoxes) box->lower();
  // With no template size, the window ends 7 units past the widest and lowest widget.
  // QRect::right() is left + width - 1, hence the + 1: a widget at x 10 with width 100 gives 109 +
  // 1 = 110, plus X(7).
  if (tmpl_.width > 0 && tmpl_.height > 0)
    window_->setFixedSize(units_.X(tmpl_.width), units_.Y(tmpl_.height));
  else
    window_->setFixedSize(bounds.right() + 1 + units_.X(7), bounds.bottom() + 1 + units_.Y(7));
}

// A control kind not listed below becomes a plain QWidget.
QWidget* QtDialogHost::Make(const ControlTemplate& c) {
  QWidget* parent = window_.get();
  QString text = ToQt(c.text);
  switch (c.kind) {
    case ControlKind::Static: {
      auto* label = new QLabel(text, parent);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(text, parent);
      edit->setReadOnly(c.readOnly);
      if (c.maxLength > 0) edit->setMaxLength(c.maxLength);
      // Numeric edits accept digits only, so no sign or separator can be typed.
      if (c.numeric) edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
      return edit;
    }
    case ControlKind::MultiEdit: {
      auto* edit = new QPlainTextEdit(parent);
      // Template text uses "\r\n" line ends; Qt uses "\n". GetText turns them back into "\r\n".
      edit->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
      edit->setReadOnly(c.readOnly);
      return edit;
    }
    case ControlKind::Button:
    case ControlKind::DefaultButton: {
      auto* button = new QPushButton(text, parent);
      // Enter is the dialog's to handle, not the focused button's
      button->setAutoDefault(false);
      button->setDefault(false);
      return button;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(text, parent);
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(text, parent);
      // Exclusivity follows runs in template order, not the shared parent, so Qt's own grouping is
      // off and the click handler in Connect does it instead.
      radio->setAutoExclusive(false);
      return radio;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(text, parent);
    case ControlKind::ComboBox:
    case ControlKind::EditCombo: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(c.kind == ControlKind::EditCombo);
      combo->setInsertPolicy(QComboBox::NoInsert);  // Enter ends the dialog, it adds no item
      for (const auto& item : c.items) combo->addItem(ToQt(item));
      // No item starts selected; an editable combo then shows the template text in its edit field.
      combo->setCurrentIndex(-1);
      if (c.kind == ControlKind::EditCombo) combo->setEditText(text);
      return combo;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(parent);
      list->setSelectionMode(c.multipleSelection ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection);
      for (const auto& item : c.items) list->addItem(ToQt(item));
      return list;
    }
    case ControlKind::ListView: {
      auto* tree = new QTreeWidget(parent);
      tree->setRootIsDecorated(false);
      tree->setItemsExpandable(false);
      tree->setUniformRowHeights(true);
      tree->setAllColumnsShowFocus(true);
      tree->setSelectionBehavior(QAbstractItemView::SelectRows);
      tree->setSelectionMode(c.multipleSelection ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
      tree->setHeaderHidden(true);
      tree->setColumnCount(1);
      for (const auto& item : c.items) MakeRow(tree, {item});
      return tree;
    }
    case ControlKind::UpDown: {
      auto* spin = new QSpinBox(parent);
      spin->setRange(std::min(c.minimum, c.maximum), std::max(c.minimum, c.maximum));
      // The range is put in order, so a template with minimum 10 and maximum 0 gives 0..10 and
      // starts at 10.
      spin->setValue(c.minimum);
      return spin;
    }
    case ControlKind::Slider: {
      // A slider taller than it is wide runs vertically.
      auto* slider = new QSlider(c.height > c.width ? Qt::Vertical : Qt::Horizontal, parent);
      slider->setRange(std::min(c.minimum, c.maximum), std::max(c.minimum, c.maximum));
      return slider;
    }
  }
  return new QWidget(parent);
}

void QtDialogHost::Connect(const ControlTemplate& c, QWidget* widget) {
  int id = c.id;
  if (id == -1) return;
  // send builds a slot that reports a fixed event for this id. Each connection uses window_ as its
  // context, so it is cut when the window, owned by the host, is destroyed.
  auto send = [this, id](ControlEvent event) { return [this, id, event] { Command(id, event); }; };
  if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
    QObject::connect(radio, &QAbstractButton::clicked, window_.get(), [this, id] {
      // a click always leaves the clicked radio button set and the others of its group clear
      if (Entry* self = Find(id)) {
        Mute mute(muted_);
        // Only radio entries carry a group number of 1 or more; every other entry has -1, so only
        // the clicked button's run is touched.
        for (auto& [otherId, entry] : entries_)
          if (entry.group == self->group) static_cast<QRadioButton*>(entry.widget)->setChecked(otherId == id);
      }
      Command(id, ControlEvent::Clicked);
    });
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // Check boxes and push buttons; clicked comes from the user or click(), not from setChecked.
    QObject::connect(button, &QAbstractButton::clicked, window_.get(), send(ControlEvent::Clicked));
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // textEdited fires only for typing, not for setText. QPlainTextEdit::textChanged below also
    // fires on setPlainText, which is why SetText mutes.
    QObject::connect(edit, &QLineEdit::textEdited, window_.get(), send(ControlEvent::TextChanged));
  } else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) {
    QObject::connect(multi, &QPlainTextEdit::textChanged, window_.get(), send(ControlEvent::TextChanged));
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // activated fires only when the user picks an item. An editable combo also reports typing in
    // its line edit.
    QObject::connect(combo, &QComboBox::activated, window_.get(), send(ControlEvent::SelectionChanged));
    if (combo->lineEdit())
      QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, window_.get(), send(ControlEvent::TextChanged));
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    QObject::connect(list, &QListWidget::itemSelectionChanged, window_.get(), send(ControlEvent::SelectionChanged));
    QObject::connect(list, &QListWidget::itemDoubleClicked, window_.get(), send(ControlEvent::DoubleClicked));
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, window_.get(), send(ControlEvent::SelectionChanged));
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, window_.get(), send(ControlEvent::DoubleClicked));
  } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    // valueChanged also fires for setValue and setRange, so SetValue and SetText mute. Spin boxes
    // and sliders report SelectionChanged.
    QObject::connect(spin, &QSpinBox::valueChanged, window_.get(), send(ControlEvent::SelectionChanged));
  } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
    QObject::connect(slider, &QSlider::valueChanged, window_.get(), send(ControlEvent::SelectionChanged));
  }
}

void QtDialogHost::Command(int id, ControlEvent event) {
  // Once End has run, no command reaches the logic.
  if (muted_ > 0 || ended_) return;
  logic_.OnCommand(*this, id, event);
}

// With a DefaultButton of id 5: focus on push button 7 sends 7, focus on an edit sends 5; with no
// DefaultButton it sends IDOK. A disabled push button as the target makes Enter do nothing. An id
// with no widget is still sent.
void QtDialogHost::CommandKey(bool enter) {
  if (!enter) {
    Command(IDCANCEL, ControlEvent::Clicked);
    return;
  }
  // a focused push button is pressed; otherwise the default button (or IDOK) is
  QWidget* focus = QApplication::focusWidget();
  int id = IDOK;
  // The first DefaultButton in template order is used.
  for (const ControlTemplate& c : tmpl_.controls)
    if (c.kind == ControlKind::DefaultButton && c.id != -1) {
      id = c.id;
      break;
    }
  for (auto& [entryId, entry] : entries_)
    if (entry.widget == focus && qobject_cast<QPushButton*>(focus)) id = entryId;
  QWidget* button = Widget(id);
  if (button && qobject_cast<QPushButton*>(button) && !button->isEnabled()) return;
  Command(id, ControlEvent::Clicked);
}

int QtDialogHost::Run() {
  logic_.OnInit(*this);
  // OnInit may call End; the window is then never shown and that result is returned. Otherwise
  // exec returns after End calls done.
  if (ended_) return result_;
  window_->exec();
  return result_;
}

void QtDialogHost::End(int result) {
  // A second End is ignored, so the first result stands. Before the window is visible, End only
  // records the result and Run skips exec.
  if (ended_) return;
  ended_ = true;
  result_ = result;
  if (window_->isVisible()) window_->done(result);
}

// QPushButton, QCheckBox and QRadioButton all take the QAbstractButton branch. A list gives its
// current item's text; a tree, an unknown id or an unlisted widget gives an empty string.
std::string QtDialogHost::GetText(int id) {
  Entry* e = Find(id);
  if (!e) return {};
  QWidget* w = e->widget;
  if (auto* label = qobject_cast<QLabel*>(w)) return FromQt(label->text());
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return FromQt(edit->text());
  if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
    return FromQt(multi->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return FromQt(button->text());
  if (auto* box = qobject_cast<QGroupBox*>(w)) return FromQt(box->title());
  if (auto* combo = qobject_cast<QComboBox*>(w)) return FromQt(combo->currentText());
  if (auto* spin = qobject_cast<QSpinBox*>(w)) return std::to_string(spin->value());
  if (auto* slider = qobject_cast<QSlider*>(w)) return std::to_string(slider->value());
  if (auto* list = qobject_cast<QListWidget*>(w)) return list->currentItem() ? FromQt(list->currentItem()->text()) : "";
  return {};
}

void QtDialogHost::SetText(int id, const std::string& text) {
  Entry* e = Find(id);
  if (!e) return;
  Mute mute(muted_);
  QWidget* w = e->widget;
  QString q = ToQt(text);
  if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(q);
  else if (auto* edit = qobject_cast<QLineEdit*>(w))
    edit->setText(q);
  else if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
    multi->setPlainText(q.replace(QLatin1String("\r\n"), QLatin1String("\n")));
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setText(q);
  else if (auto* box = qobject_cast<QGroupBox*>(w))
    box->setTitle(q);
  else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A non-editable combo selects the item whose text matches, or none when findText returns -1.
    if (combo->isEditable())
      combo->setEditText(q);
    else
      combo->setCurrentIndex(combo->findText(q));
  } else if (auto* spin = qobject_cast<QSpinBox*>(w))
    spin->setValue(q.toInt());
  else if (auto* slider = qobject_cast<QSlider*>(w))
    slider->setValue(q.toInt());
}

// False for unknown ids and for widgets that are not buttons.
bool QtDialogHost::IsChecked(int id) {
  Entry* e = Find(id);
  auto* button = e ? qobject_cast<QAbstractButton*>(e->widget) : nullptr;
  return button && button->isChecked();
}

void QtDialogHost::SetCheck(int id, bool checked) {
  Entry* e = Find(id);
  auto* button = e ? qobject_cast<QAbstractButton*>(e->widget) : nullptr;
  if (!button) return;
  Mute mute(muted_);
  button->setChecked(checked);
}

void QtDialogHost::Enable(int id, bool enabled) {
  if (Entry* e = Find(id)) e->widget->setEnabled(enabled);
}

void QtDialogHost::Show(int id, bool visible) {
  if (Entry* e = Find(id)) e->widget->setVisible(visible);
}

// The selection is dropped; an editable combo keeps the text it showed. Tree rows get one cell
// each.
void QtDialogHost::SetItems(int id, const std::vector<std::string>& items) {
  Entry* e = Find(id);
  if (!e) return;
  Mute mute(muted_);
  QWidget* w = e->widget;
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QString text = combo->currentText();
    combo->clear();
    for (const auto& item : items) combo->addItem(ToQt(item));
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText(text);
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    list->clear();
    for (const auto& item : items) list->addItem(ToQt(item));
  } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
    tree->clear();
    for (const auto& item : items) MakeRow(tree, {item});
  }
}

// Appends at the end; other widget kinds are left alone.
void QtDialogHost::AddItem(int id, const std::string& item) {
  Entry* e = Find(id);
  if (!e) return;
  Mute mute(muted_);
  QWidget* w = e->widget;
  if (auto* combo = qobject_cast<QComboBox*>(w))
    combo->addItem(ToQt(item));
  else if (auto* list = qobject_cast<QListWidget*>(w))
    list->addItem(ToQt(item));
  else if (auto* tree = qobject_cast<QTreeWidget*>(w))
    MakeRow(tree, {item});
}

// Counts top-level rows for trees; 0 for unknown ids and other widgets.
int QtDialogHost::ItemCount(int id) {
  Entry* e = Find(id);
  if (!e) return 0;
  QWidget* w = e->widget;
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->count();
  if (auto* list = qobject_cast<QListWidget*>(w)) return list->count();
  if (auto* tree = qobject_cast<QTreeWidget*>(w)) return tree->topLevelItemCount();
  return 0;
}

// Indexes out of range give an empty string; trees give the first column's text.
std::string QtDialogHost::ItemText(int id, int index) {
  Entry* e = Find(id);
  if (!e || index < 0) return {};
  QWidget* w = e->widget;
  if (auto* combo = qobject_cast<QComboBox*>(w)) return index < combo->count() ? FromQt(combo->itemText(index)) : "";
  if (auto* list = qobject_cast<QListWidget*>(w)) return index < list->count() ? FromQt(list->item(index)->text()) : "";
  if (auto* tree = qobject_cast<QTreeWidget*>(w))
    return index < tree->topLevelItemCount() ? FromQt(tree->topLevelItem(index)->text(0)) : "";
  return {};
}

// Combos give the current index (-1 for none). Spin boxes and sliders give their value, not an
// index. Lists and trees give their lowest selected row, or -1.
int QtDialogHost::GetSelection(int id) {
  Entry* e = Find(id);
  if (!e) return -1;
  QWidget* w = e->widget;
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
  if (auto* spin = qobject_cast<QSpinBox*>(w)) return spin->value();
  if (auto* slider = qobject_cast<QSlider*>(w)) return slider->value();
  std::vector<int> rows = GetSelections(id);
  return rows.empty() ? -1 : rows.front();
}

// For combos, an out-of-range index clears the selection. For lists and trees, a negative index
// clears it and an index past the end changes nothing. Single-selection views clear first;
// multiple-selection views add the item. NoUpdate moves the current item without changing the
// selection.
void QtDialogHost::SetSelection(int id, int index) {
  Entry* e = Find(id);
  if (!e) return;
  Mute mute(muted_);
  QWidget* w = e->widget;
  bool multiple = e->tmpl->multipleSelection;
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    if (index < 0 || index >= list->count()) {
      if (index < 0) list->clearSelection();
      return;
    }
    if (!multiple) list->clearSelection();
    list->item(index)->setSelected(true);
    list->setCurrentItem(list->item(index), QItemSelectionModel::NoUpdate);
    list->scrollToItem(list->item(index));
  } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
    if (index < 0 || index >= tree->topLevelItemCount()) {
      if (index < 0) tree->clearSelection();
      return;
    }
    if (!multiple) tree->clearSelection();
    tree->topLevelItem(index)->setSelected(true);
    tree->setCurrentItem(tree->topLevelItem(index), 0, QItemSelectionModel::NoUpdate);
    tree->scrollToItem(tree->topLevelItem(index));
  }
}

// For lists and trees, gives every selected row in ascending order.
std::vector<int> QtDialogHost::GetSelections(int id) {
  Entry* e = Find(id);
  if (!e) return {};
  QWidget* w = e->widget;
  if (auto* view = qobject_cast<QAbstractItemView*>(w)) return SortedRows(view->selectionModel()->selectedIndexes());
  int one = GetSelection(id);
  return one < 0 ? std::vector<int>{} : std::vector<int>{one};
}

// Columns share the inner width evenly, at least 40 pixels each: a 400-pixel tree with a 1-pixel
// frame and 3 headers gets (400 - 2) / 3 = 132. Empty headers leave one column and hide the
// header.
void QtDialogHost::SetColumns(int id, const std::vector<std::string>& headers) {
  Entry* e = Find(id);
  auto* tree = e ? qobject_cast<QTreeWidget*>(e->widget) : nullptr;
  if (!tree) return;
  QStringList labels;
  for (const auto& h : headers) labels << ToQt(h);
  tree->setColumnCount(std::max<int>(1, int(labels.size())));
  tree->setHeaderLabels(labels);
  tree->setHeaderHidden(headers.empty());
  int width = (tree->width() - 2 * tree->frameWidth()) / std::max<int>(1, int(labels.size()));
  for (int c = 0; c < int(labels.size()); ++c) tree->setColumnWidth(c, std::max(width, 40));
}

// Rows longer than the column count widen the tree through MakeRow; the column count never shrinks
// here.
void QtDialogHost::SetRows(int id, const std::vector<std::vector<std::string>>& rows) {
  Entry* e = Find(id);
  auto* tree = e ? qobject_cast<QTreeWidget*>(e->widget) : nullptr;
  if (!tree) return;
  Mute mute(muted_);
  tree->clear();
  for (const auto& row : rows) MakeRow(tree, row);
}

std::string QtDialogHost::CellText(int id, int row, int column) {
  Entry* e = Find(id);
  auto* tree = e ? qobject_cast<QTreeWidget*>(e->widget) : nullptr;
  // Returns an empty string for any row or column out of range.
  if (!tree || row < 0 || row >= tree->topLevelItemCount() || column < 0 || column >= tree->columnCount()) return {};
  return FromQt(tree->topLevelItem(row)->text(column));
}

// Grows the tree to reach the cell: row 5 in a 2-row tree appends blank rows 2 to 5, and column 3
// in a 1-column tree sets 4 columns.
void QtDialogHost::SetCellText(int id, int row, int column, const std::string& text) {
  Entry* e = Find(id);
  auto* tree = e ? qobject_cast<QTreeWidget*>(e->widget) : nullptr;
  if (!tree || row < 0 || column < 0) return;
  Mute mute(muted_);
  while (tree->topLevelItemCount() <= row) MakeRow(tree, {});
  if (column >= tree->columnCount()) tree->setColumnCount(column + 1);
  tree->topLevelItem(row)->setText(column, ToQt(text));
}

// Widgets other than spin boxes and sliders are read through GetText; empty or non-numeric text
// gives 0.
int QtDialogHost::GetValue(int id) {
  Entry* e = Find(id);
  if (!e) return 0;
  if (auto* spin = qobject_cast<QSpinBox*>(e->widget)) return spin->value();
  if (auto* slider = qobject_cast<QSlider*>(e->widget)) return slider->value();
  return GetText(id).empty() ? 0 : ToQt(GetText(id)).toInt();
}

// Only spin boxes and sliders take a value, and Qt clamps it to their range.
void QtDialogHost::SetValue(int id, int value) {
  Entry* e = Find(id);
  if (!e) return;
  Mute mute(muted_);
  if (auto* spin = qobject_cast<QSpinBox*>(e->widget))
    spin->setValue(value);
  else if (auto* slider = qobject_cast<QSlider*>(e->widget))
    slider->setValue(value);
}

void QtDialogHost::SetFocus(int id) {
  Entry* e = Find(id);
  if (!e) return;
  QWidget* w = e->widget;
  // Before the window is shown (during OnInit), focus is set by a zero timer that runs once exec
  // has shown it. The timer is tied to w, so it is dropped if w is destroyed first.
  if (window_->isVisible())
    w->setFocus();
  else
    QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

// Changes only the window title; the template caption stays as it was.
void QtDialogHost::SetCaption(const std::string& caption) {
  window_->setWindowTitle(ToQt(caption));
}

}  // namespace norvane

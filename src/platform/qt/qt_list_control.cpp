#include "platform/qt/qt_list_control.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "platform/qt/qt_convert.h"

namespace norvane {

namespace {

// The list leaves the digit keys to the window it sits in (the digits switch views), instead of
// searching its rows for them; the other keys search and move as usual. UI thread.
class DigitPassingTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool digit = event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9;
    if (digit && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      event->ignore();  // on to the parent widgets, up to the window
      return;
    }
    QTreeWidget::keyPressEvent(event);
  }
};

// Keeps where the left button goes up over the rows; it sees the release before the view turns
// it into a click.
class ReleaseWatch : public QObject {
 public:
  ReleaseWatch(QTreeWidget* tree, QPoint& at) : QObject(tree->viewport()), tree_(tree), at_(at) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) at_ = tree_->viewport()->mapTo(tree_, mouse->position().toPoint());
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QTreeWidget* tree_;
  QPoint& at_;
};

}  // namespace

QtListControl::QtListControl(QWidget* parent) : tree_(new DigitPassingTree(parent)), owned_(parent == nullptr) {
  tree_->setRootIsDecorated(false);
  tree_->setItemsExpandable(false);
  tree_->setUniformRowHeights(true);
  tree_->setAllColumnsShowFocus(true);
  tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree_->header()->setStretchLastSection(false);
  tree_->setColumnCount(1);
  tree_->setHeaderLabels({QString()});
  tree_->hide();
  SetColours(Rgb(0, 0, 0), Rgb(255, 255, 255));
  selectionChanged_ = QObject::connect(tree_, &QTreeWidget::itemSelectionChanged, tree_, [this] {
    if (onSelectionChanged) onSelectionChanged();
  });
  activated_ = QObject::connect(tree_, &QTreeWidget::itemActivated, tree_, [this](QTreeWidgetItem* item) {
    if (onActivated) onActivated(tree_->indexOfTopLevelItem(item));
  });
  releaseWatch_ = new ReleaseWatch(tree_, lastRelease_);
  tree_->viewport()->installEventFilter(releaseWatch_);
  clicked_ = QObject::connect(tree_, &QTreeWidget::itemClicked, tree_, [this](QTreeWidgetItem* item) {
    if (onClicked) onClicked(tree_->indexOfTopLevelItem(item), lastRelease_.x(), lastRelease_.y());
  });
}

QtListControl::~QtListControl() {
  if (!tree_) return;  // the parent window went first
  QObject::disconnect(selectionChanged_);
  QObject::disconnect(activated_);
  QObject::disconnect(clicked_);
  delete releaseWatch_.data();  // a widget that outlives this control must not write into it
  if (owned_) delete tree_.data();
}

void QtListControl::SetVisible(bool visible) {
  tree_->setVisible(visible);
}

void QtListControl::SetColours(Colour text, Colour background) {
  // Selected rows are the scheme's colours swapped, as readable as the other rows, in both
  // schemes and whether or not the window has the focus.
  const QColor fore = ToQColor(text), back = ToQColor(background);
  QPalette palette = tree_->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Text, fore);
    palette.setColor(group, QPalette::Base, back);
    palette.setColor(group, QPalette::AlternateBase, back);
    palette.setColor(group, QPalette::Highlight, fore);
    palette.setColor(group, QPalette::HighlightedText, back);
  }
  tree_->setPalette(palette);
  // grid lines: a thin line under and right of every cell, between text and background
  QColor grid = fore;
  grid.setAlpha(60);
  tree_->setStyleSheet(QStringLiteral("QTreeView { color: %1; background-color: %2; selection-color: %2;"
                                      " selection-background-color: %1; }"
                                      "QTreeView::item { border-right: 1px solid %3; border-bottom: 1px solid %3; }"
                                      "QTreeView::item:selected { color: %2; background-color: %1; }")
                           .arg(fore.name(), back.name(), grid.name(QColor::HexArgb)));
}

void QtListControl::SetColumns(const std::vector<std::string>& headers) {
  QStringList labels;
  for (const auto& h : headers) labels << ToQt(h);
  if (labels.isEmpty()) labels << QString();
  tree_->setColumnCount(int(labels.size()));
  tree_->setHeaderLabels(labels);
  // a new set of columns does not keep the widths of the last one (the raw log's is the window's)
  QHeaderView* header = tree_->header();
  for (int c = 0; c < tree_->columnCount(); ++c)
    tree_->setColumnWidth(c, std::max(header->sectionSizeHint(c), header->minimumSectionSize()));
}

void QtListControl::Clear() {
  tree_->clear();
}

int QtListControl::AddRow(const std::vector<std::string>& cells, uintptr_t data) {
  auto* item = new QTreeWidgetItem(tree_);
  for (int c = 0; c < int(cells.size()) && c < tree_->columnCount(); ++c) item->setText(c, ToQt(cells[c]));
  item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(data));
  return tree_->indexOfTopLevelItem(item);
}

void QtListControl::SetCell(int row, int column, const std::string& text) {
  QTreeWidgetItem* item = tree_->topLevelItem(row);
  if (item && column >= 0 && column < tree_->columnCount()) item->setText(column, ToQt(text));
}

void QtListControl::DeleteRow(int row) {
  delete tree_->takeTopLevelItem(row);
}

int QtListControl::RowCount() const {
  return tree_->topLevelItemCount();
}

uintptr_t QtListControl::RowData(int row) const {
  QTreeWidgetItem* item = tree_->topLevelItem(row);
  return item ? uintptr_t(item->data(0, Qt::UserRole).toULongLong()) : 0;
}

std::vector<int> QtListControl::SelectedRows() const {
  std::vector<int> rows;
  for (QTreeWidgetItem* item : tree_->selectedItems()) rows.push_back(tree_->indexOfTopLevelItem(item));
  std::ranges::sort(rows);
  return rows;
}

void QtListControl::Select(int row, bool selected) {
  QTreeWidgetItem* item = tree_->topLevelItem(row);
  if (!item) return;
  item->setSelected(selected);
  if (selected) tree_->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
}

void QtListControl::AutoSizeColumns() {
  for (int c = 0; c < tree_->columnCount(); ++c) {
    tree_->resizeColumnToContents(c);
    // never narrower than the header text
    int header = tree_->header()->sectionSizeHint(c);
    if (tree_->columnWidth(c) < header) tree_->setColumnWidth(c, header);
  }
}

void QtListControl::ScrollToEnd() {
  if (int n = tree_->topLevelItemCount(); n > 0) tree_->scrollToItem(tree_->topLevelItem(n - 1));
}

void QtListControl::SetColumnWidth(int column, int width) {
  if (column >= 0 && column < tree_->columnCount()) tree_->setColumnWidth(column, std::max(width, 0));
}

}  // namespace norvane

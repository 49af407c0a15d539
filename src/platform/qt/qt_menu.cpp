/*
 * Turns a menu table into Qt menus. FillMenuBar clears a bar and passes each item to AddItem,
 * which makes a separator, a command action, or a submenu filled through AddMenuItems. Each object
 * made is tagged with kBuilt so that the next fill deletes exactly those objects.
 */
#include "platform/qt/qt_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/qt_convert.h"

namespace norvane {

namespace {

// Marks what the builder made, so that refilling a bar deletes only that.
constexpr const char* kBuilt = "norvaneMenu";

// A command item: the text may carry a "\t" and a shortcut text shown at the right.
QAction* MakeAction(QWidget& owner, const MenuItem& item, const MenuCallback& onCommand) {
  auto* action = new QAction(ToQt(item.text), &owner);
  action->setProperty(kBuilt, true);
  action->setData(item.command);
  // Only a checked item becomes checkable, so an unchecked item shows no check box at all.
  action->setCheckable(item.checked);
  action->setChecked(item.checked);
  action->setEnabled(!item.grayed);
  if (onCommand) {
    int command = item.command;
    QObject::connect(action, &QAction::triggered, &owner, [onCommand, command] { onCommand(command); });
  }
  return action;
}

void AddItem(QWidget& owner, const MenuItem& item, const MenuCallback& onCommand) {
  if (item.separator) {
    auto* separator = new QAction(&owner);
    separator->setProperty(kBuilt, true);
    separator->setSeparator(true);
    owner.addAction(separator);
  } else if (!item.submenu.empty() || item.command == 0) {
    auto* sub = new QMenu(ToQt(item.text), &owner);
    sub->setProperty(kBuilt, true);
    sub->setEnabled(!item.grayed);
    AddMenuItems(*sub, item.submenu, onCommand);
    owner.addAction(sub->menuAction());
  } else {
    owner.addAction(MakeAction(owner, item, onCommand));
  }
}

}  // namespace

void AddMenuItems(QMenu& menu, const std::vector<MenuItem>& items, const MenuCallback& onCommand) {
  for (const MenuItem& item : items) AddItem(menu, item, onCommand);
}

void FillMenuBar(QMenuBar& bar, const Menu& menu, const MenuCallback& onCommand) {
  bar.clear();
  // deleteLater waits for the event loop, so a bar refilled from one of its own commands keeps the
  // action being handled until then; untagged children are kept.
  for (QObject* child : bar.children())
    if (child->property(kBuilt).toBool()) child->deleteLater();
  for (const MenuItem& item : menu.items) AddItem(bar, item, onCommand);
}

}  // namespace norvane

#pragma once

#include <functional>
#include <vector>

#include "platform/menu.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace norvane {

using MenuCallback = std::function<void(int command)>;

// Fills a menu bar from a menu table: popups become drop-down menus, commands on the bar itself
// become bar entries. The bar is cleared first, so a window switches menus by filling again.
// Each chosen item calls `onCommand` with its command id; the action's data() holds the id too.
void FillMenuBar(QMenuBar& bar, const Menu& menu, const MenuCallback& onCommand);

// Adds items (with their submenus, separators, check marks and grayed state) to a menu.
// `onCommand` may be empty (PopupMenu reads the chosen action instead).
void AddMenuItems(QMenu& menu, const std::vector<MenuItem>& items, const MenuCallback& onCommand);

}  // namespace norvane

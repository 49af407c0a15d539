#pragma once

#include <string>
#include <vector>

namespace norvane {

// A menu as the resources described it: items with a text (or a string-table id), a command id,
// or a submenu; separators have neither.
struct MenuItem {
  std::string text;
  int command = 0;  // 0 for separators and submenus
  std::vector<MenuItem> submenu;
  bool separator = false;
  bool checked = false;
  bool grayed = false;

  static MenuItem Command(std::string text, int command) { return {std::move(text), command, {}, false}; }
  static MenuItem Popup(std::string text, std::vector<MenuItem> items) {
    return {std::move(text), 0, std::move(items), false};
  }
  static MenuItem Separator() { return {{}, 0, {}, true}; }
};

struct Menu {
  int id = 0;  // resource id (99, 95, ...)
  std::vector<MenuItem> items;
};

}  // namespace norvane

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"

namespace norvane {

// One control of a dialog template, placed in dialog units.
inline ControlTemplate MakeControl(int id, ControlKind kind, std::string text, int x, int y, int width, int height,
                                   std::vector<std::string> items = {}) {
  ControlTemplate c;
  c.id = id;
  c.kind = kind;
  c.text = std::move(text);
  c.x = x, c.y = y, c.width = width, c.height = height;
  c.items = std::move(items);
  return c;
}

}  // namespace norvane

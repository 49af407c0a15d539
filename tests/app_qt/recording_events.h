/*
 * Implements WindowEvents by appending one text line per callback to a public log, so tests
 * compare what a window delivered as plain strings. Numbers are printed in decimal and mouse
 * buttons as one letter. Only painting and closing act back on the window: OnPaint counts calls
 * and runs an optional drawing hook, and OnClose returns allowClose.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window_events.h"

namespace norvane::test {

// Window events as text lines ("keydown 37 1", "down L 10 20 0", ...), in order.
class RecordingEvents : public WindowEvents {
 public:
  std::vector<std::string> log;
  // Optional drawing run inside OnPaint on the canvas it is given; when it is empty, OnPaint only
  // counts.
  std::function<void(Canvas&)> paint;
  // Counts every OnPaint call, whether or not the hook is set. OnPaint adds no log line.
  int paints = 0;
  // Returned from OnClose, which decides whether a close request is granted.
  bool allowClose = true;

  void OnCreate() override { Add("create"); }
  void OnCommand(int id, intptr_t param) override { Add("command " + N(id) + " " + N(int(param))); }
  void OnKeyDown(int vkCode, unsigned m) override { Add("keydown " + N(vkCode) + " " + N(m)); }
  void OnKeyUp(int vkCode, unsigned m) override { Add("keyup " + N(vkCode) + " " + N(m)); }
  void OnMouseDown(MouseButton b, int x, int y, unsigned m) override {
    Add("down " + B(b) + " " + N(x) + " " + N(y) + " " + N(m));
  }
  void OnMouseUp(MouseButton b, int x, int y, unsigned m) override {
    Add("up " + B(b) + " " + N(x) + " " + N(y) + " " + N(m));
  }
  void OnMouseMove(int x, int y, unsigned m, bool leftDown) override {
    // " left" is added only when the left button is held during the move.
    Add("move " + N(x) + " " + N(y) + " " + N(m) + (leftDown ? " left" : ""));
  }
  void OnDoubleClick(int x, int y, unsigned m) override { Add("dblclick " + N(x) + " " + N(y) + " " + N(m)); }
  void OnWheel(int delta, unsigned m) override { Add("wheel " + N(delta) + " " + N(m)); }
  void OnHotkey(int id) override { Add("hotkey " + N(id)); }
  void OnTimer(int id) override { Add("timer " + N(id)); }
  void OnSize(int w, int h) override { Add("size " + N(w) + " " + N(h)); }
  void OnPaint(Canvas& canvas) override {
    ++paints;
    if (paint) paint(canvas);
  }
  bool OnClose() override {
    Add("close");
    return allowClose;
  }
  void OnTrayActivated() override { Add("tray"); }
  void OnSecondInstance() override { Add("second"); }

  bool Has(const std::string& line) const {
    // Compares whole lines, so "keydown 5" does not match "keydown 52 0".
    for (const auto& l : log)
      if (l == line) return true;
    return false;
  }
  // The lines that start with `prefix`.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : log)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

 private:
  // Widens to long long so that int, unsigned and intptr_t values all print in decimal.
  static std::string N(long long v) { return std::to_string(v); }
  // Any button other than Left and Right prints as M.
  static std::string B(MouseButton b) { return b == MouseButton::Left ? "L" : b == MouseButton::Right ? "R" : "M"; }
  void Add(std::string line) { log.push_back(std::move(line)); }
};

}  // namespace norvane::test

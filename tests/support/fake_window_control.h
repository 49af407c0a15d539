/*
 * Stands in for the main window for a feature area under test: tests set view, shiftDown and
 * fixWork, and each call the area makes is recorded in a public field for checking.
 */
#pragma once

#include <string>
#include <vector>

#include "feature/window_control.h"
#include "platform/window_host.h"

namespace norvane::test {

// The main window as a feature area sees it: records what the area asked.
class FakeWindowControl : public WindowControl {
 public:
  int view = 0;
  bool shiftDown = false;
  int repaints = 0;
  std::vector<int> sent, posted;
  std::vector<std::string> picks, infoBoxes;
  FixWorkState fixWork;

  int CurrentView() const override { return view; }
  // Every sent command returns 0.
  int SendCommand(int id, intptr_t) override { return sent.push_back(id), 0; }
  void PostCommand(int id, intptr_t) override { posted.push_back(id); }
  void RequestRepaint(bool) override { ++repaints; }
  void ClearRepaintThrottle() override {}
  void StartPicking(int state, int listCommand, intptr_t) override {
    // A pick is recorded as text, so state 2 from list command 5 gives "2 from 5".
    picks.push_back(std::to_string(state) + " from " + std::to_string(listCommand));
  }
  void ShowUserScreen(const std::string&) override {}
  void ShowInfoBox(const std::string& text) override { infoBoxes.push_back(text); }
  // Only kShift can read as down, and only while shiftDown is set.
  bool IsKeyDown(int vkCode) const override { return vkCode == vk::kShift && shiftDown; }
  FixWorkState& FixWork() override { return fixWork; }
};

}  // namespace norvane::test

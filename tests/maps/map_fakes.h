#pragma once

#include <string>
#include <vector>

#include "maps/map_view.h"

namespace norvane::test {

// The main window as the map view sees it: a fixed client area, recorded repaints and views,
// scripted rotation answers.
class FakeMapWindow : public MapWindow {
 public:
  int view = kMapsViewMap;
  Rect client{0, 0, 240, 320};
  int trackState = 0;
  int repaints = 0, immediateRepaints = 0;
  std::vector<int> selectedViews;
  std::vector<std::string> answers;  // the next answers of the number prompt ("\x1b" cancels)
  std::string askedTitle, askedPrompt, prefilled;
  std::vector<GPS_POSITION> mainPath;

  int CurrentView() const override { return view; }
  Rect ClientArea() const override { return client; }
  void RequestRepaint(bool immediate) override {
    ++repaints;
    if (immediate) ++immediateRepaints;
  }
  int TrackState() const override { return trackState; }
  void SelectView(int command) override {
    selectedViews.push_back(command);
    view = command - 200;
  }
  bool AskText(const std::string& title, const std::string& prompt, std::string& text) override {
    askedTitle = title;
    askedPrompt = prompt;
    prefilled = text;
    if (answers.empty()) return false;
    std::string answer = answers.front();
    answers.erase(answers.begin());
    if (answer == "\x1b") return false;
    text = answer;
    return true;
  }
  std::span<const GPS_POSITION> MainPath() const override { return mainPath; }
};

// The raster map library's side of the notices.
class RecordedNotices : public MapViewNotices {
 public:
  int viewChanges = 0;
  std::vector<std::pair<double, double>> chosen;
  void OnViewChanged() override { ++viewChanges; }
  void OnPointChosen(double x, double y) override { chosen.push_back({x, y}); }
};

}  // namespace norvane::test

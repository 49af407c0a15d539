#pragma once

#include <string>
#include <vector>

namespace norvane {

class ListControl;
class MapView;
class MapWindow;
class RasterMaps;
class Shell;
class Ui;
struct MAP_COLLECTION;

inline constexpr int kCustomMapsView = 1291, kCustomMapsDelete = 1292, kCustomMapsLoad = 1293;

// The cells of one map's row: its number from 1, "west,north" and "east,south" as "%f,%f".
std::vector<std::string> CustomMapRow(const MAP_COLLECTION& map, int index);

// The "Custom maps" list view: one row per map of the collection and the commands on the selected
// row: "View" opens the image with the desktop's viewer, "Delete" deletes the file after asking,
// "Load in Map" shows the map's bounds on the Map view. UI thread.
class CustomMapsView {
 public:
  CustomMapsView(RasterMaps& raster, MapView& view, MapWindow& window, ListControl& list, Ui& ui, Shell& shell)
      : raster_(raster), view_(view), window_(window), list_(list), ui_(ui), shell_(shell) {}

  // Fills the list from the collection.
  void Fill();
  // Runs a command on the selected row; false when there is no selected row or the id is not one
  // of the view's.
  bool OnCommand(int id);

 private:
  RasterMaps& raster_;
  MapView& view_;
  MapWindow& window_;
  ListControl& list_;
  Ui& ui_;
  Shell& shell_;
};

}  // namespace norvane

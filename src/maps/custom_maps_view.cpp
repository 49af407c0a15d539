/*
 * Fills a list control with the raster map collection and runs View, Delete and Load in Map on the
 * selected map. Each row stores its collection index as row data. OnCommand reads that index back
 * from the first selected row and checks it against the collection's current size before acting.
 */
#include "maps/custom_maps_view.h"

#include "maps/map_collection.h"
#include "maps/map_view.h"
#include "maps/raster_maps.h"
#include "platform/list_control.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace norvane {

std::vector<std::string> CustomMapRow(const MAP_COLLECTION& map, int index) {
  // index + 1, so the first map shows as 1.
  return {std::to_string(index + 1), FixedSix(map.west) + "," + FixedSix(map.north),
          FixedSix(map.east) + "," + FixedSix(map.south)};
}

void CustomMapsView::Fill() {
  list_.Clear();
  list_.SetColumns({"Map", "West,North", "East,South"});
  const std::vector<MAP_COLLECTION>& maps = raster_.Collection();
  for (size_t i = 0; i < maps.size(); ++i) list_.AddRow(CustomMapRow(maps[i], int(i)), i);
  list_.AutoSizeColumns();
}

bool CustomMapsView::OnCommand(int id) {
  // The three ids are consecutive; any id in the range that is neither View nor Delete is Load in
  // Map.
  if (id < kCustomMapsView || id > kCustomMapsLoad) return false;
  const std::vector<int> selected = list_.SelectedRows();
  if (selected.empty()) return false;
  // When several rows are selected, only the first is used.
  const size_t index = size_t(list_.RowData(selected.front()));
  if (index >= raster_.Collection().size()) return false;
  // A copy, so it stays valid while DeleteMap changes the collection.
  const MAP_COLLECTION map = raster_.Collection()[index];
  switch (id) {
    case kCustomMapsView:
      shell_.Open(map.path);
      return true;
    case kCustomMapsDelete:
      // Declining still counts as handled and returns true.
      if (ui_.MessageBox("Are you sure you want to delete this map?", kCaption,
                         kMbYesNo | kMbIconQuestion | kMbDefaultButton2) != IDYES)
        return true;
      raster_.DeleteMap(int(index));
      // Refilled so that the rows and their stored indices match the collection again.
      Fill();
      return true;
    default: {
      // The four bounds are written into the map view's state before that view is selected.
      MapViewState& s = view_.State();
      s.south = map.south;
      s.west = map.west;
      s.north = map.north;
      s.east = map.east;
      window_.SelectView(kMapSelectMapView);
      return true;
    }
  }
}

}  // namespace norvane

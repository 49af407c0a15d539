/*
 * Builds the program's menus as plain values: each menu is an id plus a tree of items, where a
 * command item carries the number its choice posts, a popup holds a nested item list, and a
 * separator only splits groups. Small builders make each submenu fresh on every call, and LoadMenu
 * picks the tree by its id. Nothing is cached, so each LoadMenu call returns a new copy that the
 * caller may change freely. A number may appear under more than one label, and every such label
 * then posts the same command.
 */
#include "app/menus.h"

#include <utility>

namespace norvane {

namespace {

using Items = std::vector<MenuItem>;

// A leaf that posts `command` when chosen.
MenuItem C(const char* text, int command) {
  return MenuItem::Command(text, command);
}
// A submenu; `items` is moved into the item, so the list passed in is taken over.
MenuItem P(const char* text, Items items) {
  return MenuItem::Popup(text, std::move(items));
}
// A divider with no command.
MenuItem Sep() {
  return MenuItem::Separator();
}

// The user-screen entries shared by the Views menu. The 4999 to 4991 numbers sit apart from the
// view commands.
Items UserScreenItems() {
  return {C("Add...", 4999),      C("Select", 4998),       C("Remove", 4997),     Sep(),
          C("Add Item...", 4991), C("Edit Item...", 4992), C("Delete Item", 4993)};
}

// The Views list, used by the main and calculator menus. Most entries post one view command each,
// and the last five entries hold the user-screen, colour, font and screen-size choices.
Items ViewsMenu() {
  return {C("GPS", 201),
          C("Map", 204),
          C("Satellite", 205),
          C("Tracks", 206),
          C("Waypoints", 207),
          C("Space Wpts", 218),
          C("Statistics", 209),
          C("Custom maps", 210),
          C("Sun info", 211),
          C("Moon info", 212),
          C("Path", 213),
          C("Compass", 214),
          C("Speedometer", 215),
          C("Near Wpts", 216),
          C("Contacts", 217),
          C("Flight", 219),
          C("Drive", 229),
          C("Sport", 231),
          C("Accelerometer", 232),
          C("Raw log", 299),
          Sep(),
          P("User", UserScreenItems()),
          P("Colors", {C("Day", 321), C("Night", 322), C("Custom", 323)}),
          C("Font...", 381),
          P("Screen size",
            {C("240x320", 801), C("320x240", 802), C("240x240", 803), C("320x320", 804), C("640x480", 805)})};
}

// The calculators submenu, then the image-with-coordinates commands, then one position-sharing
// command.
Items ToolsMenu() {
  return {P("Calculators", {C("1D Calc", 221), C("2D Calc", 222), C("3D Calc", 223)}),
          Sep(),
          C("Camera shot with coordinates", 501),
          C("Image with coordinates", 502),
          C("Camera shot for current position", 504),
          C("Image for current position", 505),
          Sep(),
          C("Google Live Position", 1891)};
}

// GPS connection, logging, simulation and SIRF receiver commands. SIRF nests three levels deep,
// for example SIRF, Reset, Cold posts 421.
Items GpsMenu() {
  return {
      C("GPS Setup...", 101),
      C("Connect", 102),
      C("Disconnect", 103),
      C("GPS Time to System", 104),
      Sep(),
      C("GPS Log on.", 371),
      C("GPS Log off.", 372),
      C("Log clear", 399),
      P("Simulation",
        {C("Tapping", 378), C("Timer", 379), C("Point", 380), Sep(), C("Edit existing...", 389),
         C("Load from Track...", 388), C("Save Track as simulation data...", 387), C("Send Position as GPWPL", 361)}),
      P("SIRF",
        {C("Switch to SIRF Binary", 401), C("Switch to NMEA...", 402), P("Debug NMEA", {C("On", 404), C("Off", 405)}),
         P("Set rates", {C("GGA", 411), C("GLL", 412), C("GSA", 413), C("GSV", 414), C("RMC", 415), C("VTG", 416)}),
         P("Reset", {C("Cold", 421), C("Warm", 422), C("Hot", 423), C("Factory", 424)}),
         P("WAAS", {C("On", 428), C("Off", 429)})})};
}

// The two labels "Wander around, Return" and "End Recording and start return trip" both post 1224,
// so they run the same command.
Items RecordMenu() {
  return {C("Start Recording...", 1202),
          C("Start walking", 1221),
          C("Start driving", 1222),
          C("Start flying", 1223),
          P("Wander around", {C("Start", 1285), C("Return", 1224)}),
          Sep(),
          C("Pause/Resume", 1203),
          C("Mark now", 1215),
          C("End Recording", 1204),
          C("End Recording and start return trip", 1224)};
}

// Both "Select Waypoint" and "Distance from Waypoint..." post 207, and "End Playing" posts the
// same 1204 as "End Recording".
Items GoToMenu() {
  return {C("Select Waypoint", 207),    C("Distance from Waypoint...", 207),
          C("Enter XY...", 1205),       C("Distance from Here...", 1207),
          C("Select Track", 206),       Sep(),
          C("Recalculate route", 1206), C("End Playing", 1204)};
}

// The map zoom, move, rotate, mode and 3D adjustment commands. The 11001 to 11016 range steps the
// 3D parameters in ++ and -- pairs.
Items MapMenu() {
  return {C("Zoom in", 331),
          C("Zoom out", 332),
          P("Zoom", {C("HZoom in", 351), C("HZoom out", 352), C("VZoom in", 353), C("VZoom out", 354)}),
          P("Move", {C("Move up", 333), C("Move right", 334), C("Move down", 335), C("Move left", 336)}),
          C("Center Waypoint", 337),
          P("Rotate", {C("Rotate...", 338), C("Right", 339), C("Left", 340)}),
          P("Mode", {C("Cartesian 2D", 341), C("Polar 2D", 342), C("Cartesian 3D", 350), C("Polar 3D", 360)}),
          C("More Lines", 343),
          C("Less Lines", 344),
          P("Map 3D", {C("Z ++", 11001), C("Z --", 11002), C("X ++", 11003), C("X --", 11004), C("Y ++", 11005),
                       C("Y --", 11006), C("rX ++", 11011), C("rX --", 11012), C("rY ++", 11013), C("rY --", 11014),
                       C("rZ ++", 11015), C("rZ --", 11016)}),
          Sep(),
          C("Waypoint Toggle", 348),
          C("Sightseeing mode", 358),
          C("Toggle AntiAliasing", 355),
          C("Calibrator", 347),
          C("Reset View", 349)};
}

// One dialog command per options page, plus the track storage choices and the hidden and
// all-options entries in the 1998 to 1999 range.
Items OptionsMenu() {
  return {C("Map Options...", 1901),
          C("3D Map Options...", 1921),
          C("Speed Options...", 1902),
          C("NORV Options...", 1903),
          C("Record Options...", 1904),
          C("Distance Options...", 1905),
          C("Tracking Options...", 1906),
          C("SMS Tracking Options...", 1912),
          C("Pursue Options...", 1910),
          C("Play Options...", 1907),
          C("Custom Colors...", 1908),
          C("Backgrounds...", 1911),
          C("Camera Options...", 1913),
          C("Sounds...", 1914),
          C("Waypoint Alarms...", 1915),
          P("Track storage", {C("Track XML File...", 1916), C("Directory...", 1917), C("Reset to default", 1918)}),
          C("Languages...", 1920),
          Sep(),
          C("Set Hidden Option...", 1998),
          C("ALL options...", 1999)};
}

// Help and exit. "Shutdown" posts 199 after the separator.
Items HelpMenu() {
  return {
      C("Index", 901), C("Support Forum", 195), C("Donate!", 196), C("Check for updates...", 197), C("About...", 198),
      Sep(),           C("Shutdown", 199)};
}

// The menu bar with id 99, holding eight top-level popups in their display order.
Menu MainMenu() {
  return {99,
          {P("Views", ViewsMenu()), P("Tools", ToolsMenu()), P("GPS", GpsMenu()), P("Record", RecordMenu()),
           P("GoTo", GoToMenu()), P("Map", MapMenu()), P("Options", OptionsMenu()), P("Help", HelpMenu())}};
}

// The tracks list menu, id 95. "Back" posts 999, the same number every list menu uses for it.
Menu TracksMenu() {
  Items track = {
      C("In map", 1251),
      C("Add to existing view as track", 1275),
      C("Add to existing view as zone", 1276),
      C("Add to existing view as transport route", 1284),
      C("Set track as allowed zone", 1281),
      C("Set track as forbidden zone", 1282),
      C("Clear zone information", 1283),
      C("Clear entire map", 1280),
      C("Select pen color...", 1278),
      C("Select brush color...", 1279),
      Sep(),
      C("Run Straight", 1253),
      C("Run Reversed", 1256),
      Sep(),
      C("Duplicate track", 1252),
      C("Rename track", 1257),
      C("Add Category...", 1258),
      C("Move to Category...", 1260),
      C("Delete selected", 1254),
      C("Calculate Length", 1255),
      C("Calculate Length 3D", 1266),
      P("Normalization", {C("Standard Normalization", 1259), C("Round Normalization", 1265),
                          C("Standard Normalization 3D", 1268), C("Round Normalization 3D", 1269)}),
      P("Join", {C("Join tracks (Start)", 1401), C("Join Selected Track", 1403), C("Clear Join List", 1404),
                 C("End Joining (Finish)", 1405)}),
      C("Split track...", 1402),
      C("Track Drawing Mode", 503),
      P("Associate", {C("Existing file...", 1361), C("Record sound...", 1363), C("Remove associations", 1364)})};
  // The track exports, then the imports. "Import GPX..." posts 1333, the same number as in the
  // waypoint menu.
  Items files = {C("Export To GPX...", 1314),
                 C("Export To KML...", 1302),
                 C("Export To KMZ...", 1303),
                 C("Export To LOC...", 1312),
                 C("Export To XML...", 1322),
                 C("Export ALL tracks to GPX", 1320),
                 C("Export ALL tracks to KML", 1318),
                 C("Export ALL tracks to Directory", 1323),
                 Sep(),
                 C("Import GPX...", 1333),
                 C("Track From KML/LOC/XML...", 1331),
                 C("Transport Route From KML...", 1332)};
  // The two item lists are moved into their popups, so they are not copied again.
  return {95, {C("Back", 999), P("Track", std::move(track)), P("Import/Export", std::move(files))}};
}

// `space` true gives the shorter list for the space waypoints menu (id 83): the same commands up
// to "Go", without the view-in, around, associate and sightseeing popups.
Items WaypointItems(bool space) {
  if (space)
    return {C("Add manually...", 1241),
            C("Add current position", 1242),
            C("Add Category...", 1249),
            C("Edit...", 1240),
            C("Delete selected", 1244),
            C("Move to Category", 1246),
            Sep(),
            C("Go", 1245)};
  return {C("Add manually...", 1241),
          C("Add current position", 1242),
          C("Add Category...", 1249),
          C("Edit waypoint...", 1240),
          C("Delete selected", 1244),
          C("Move to Category", 1246),
          Sep(),
          C("Go", 1245),
          C("Go at distance...", 1250),
          P("View in", {C("Map", 1400), C("Google Map", 1399)}),
          P("Around", {C("Create Track...", 1230), C("Track in Map...", 1231), C("Area in Map...", 1232),
                       C("Allowed Zone in Map...", 1233), C("Forbidden Zone in Map...", 1234),
                       C("Transport Route in Map...", 1235)}),
          P("Associate", {C("Existing file...", 1351), C("Record sound...", 1353), C("Remove associations", 1354)}),
          P("Sightseeing", {C("Add item/category to sightseeing", 1355), C("Clear sightseeing items", 1356),
                            C("Load sightseeing list", 1357), C("Save current sightseeing list", 1358)})};
}

// The waypoints list menu, id 93. It shares the Back command and the GPX import number with the
// tracks menu.
Menu WaypointsMenu() {
  Items files = {C("To GPX...", 1313),     C("ALL waypoints to GPX", 1319),
                 C("To KML...", 1301),     C("ALL waypoints to KML", 1317),
                 C("To LOC...", 1311),     Sep(),
                 C("Import GPX...", 1333), C("From KML or LOC...", 1321)};
  return {93, {C("Back", 999), P("Waypoint", WaypointItems(false)), P("Import/Export", std::move(files))}};
}

// The calculator menu, id 91. It reuses the full Views list and a three-entry map popup whose
// numbers are the same as the main Map menu's zoom and reset commands.
Menu CalculatorMenu() {
  return {91,
          {P("Views", ViewsMenu()),
           P("Calc", {C("Axis...", 1101), C("Enter point...", 1102), C("Get point from GPS", 1103),
                      C("Get point from Waypoint...", 1106), C("Clear all points", 1104), C("Measure!", 1105)}),
           P("Map", {C("Zoom in", 331), C("Zoom out", 332), C("Reset View", 349)})}};
}

// The sport menu, id 81, with the run controls and a nested Setup popup of run kinds in the 1501
// to 1504 range.
Menu SportMenu() {
  return {81,
          {C("Back", 999), P("Sport", {C("Reset", 1511), C("Start", 1521), C("Force Lap", 1522), C("Stop", 1523),
                                       C("Save", 1512), Sep(),
                                       P("Setup", {C("Plain run", 1501), C("Countdown time", 1502),
                                                   C("Speed limit", 1503), C("Progressive Speed", 1504)})})}};
}

}  // namespace

// Maps a menu id to its tree. Ids 83, 97 and 90 are built inline here. Any other id gives a menu
// carrying that id with no items, so an unknown id yields an empty menu rather than a failure.
Menu LoadMenu(int id) {
  switch (id) {
    case 99:
      return MainMenu();
    case 95:
      return TracksMenu();
    case 93:
      return WaypointsMenu();
    case 83:
      return {83, {C("Back", 999), P("Waypoint", WaypointItems(true))}};
    case 97:
      return {97, {C("Back", 999), P("Map", {C("View", 1291), C("Delete", 1292), C("Load in Map", 1293)})}};
    case 91:
      return CalculatorMenu();
    case 81:
      return SportMenu();
    case 90:
      // Id 90 is a bare OK/Back pair, posting 998 and 999.
      return {90, {C("OK", 998), C("Back", 999)}};
    default:
      return {id, {}};
  }
}

}  // namespace norvane

/*
 * Holds two constant tables about the settings and the lookups that hand them out. kCatalogue
 * gives each listed setting its section, key, type and default text, followed by two labels.
 * FindSetting scans it by section and key, and BuildAllOptions takes the match's title for a grid
 * row. kAllOptions lists, group by group, the settings the grid shows with their choice lists, and
 * closes each group with kEnd. Some catalogue settings, such as sapi, margin or mr3p, are not in
 * that list and so never appear in the grid. Both tables are constexpr arrays at namespace scope,
 * so the returned spans and pointers stay valid for the whole run.
 */
#include "settings/catalogue.h"

#include <iterator>

namespace norvane {

namespace {

using T = SettingType;
// Short aliases of the section constants keep each table row on one line. They hold the same
// pointers, and FindSetting compares contents anyway, so a row written with the long name would
// match just the same.
constexpr const char* gps = kSectionGps;
constexpr const char* norv = kSectionNorv;
constexpr const char* track = kSectionTrack;
constexpr const char* cam = kSectionCamera;
constexpr const char* cc = kSectionColours;
constexpr const char* tdp = kSectionToday;

// clang-format off
constexpr SettingInfo kCatalogue[] = {
  // GPS connection (GPS Configuration dialog); read when a connection is opened
  {gps, "port", T::Text, "", "GPS - COM Port", "Port:"},
  {gps, "speed", T::Int, "9600", "GPS - Baud", "Baud:"},
  {gps, "simu", T::Bool, "0", "GPS - Simulation", "Simulation"},
  {gps, "gapi", T::Bool, "0", "GPS - GPSApi", "GPS Api"},
  {gps, "sapi", T::Bool, "0", "", "Sensor Api"},
  {gps, "sapiid", T::Text, "", "", "GPS Configuration dialog"},
  {gps, "bsm", T::Int, "0", "", "Save Battery:"},

  // general options (NORV Options dialog)
  {norv, "agc", T::Bool, "0", "NORV - Autoconnect", "Auto connect"},
  {norv, "ics", T::Bool, "1", "NORV - Solid Compass", "Solid Compass"},
  {norv, "scl", T::Bool, "1", "NORV - Show Letters", "Show Compass Letters"},
  {norv, "sti", T::Bool, "1", "", "Show Today Icon"},
  {norv, "kbo", T::Bool, "1", "NORV - Backlight on", "Keep backlight on"},
  {norv, "bwd", T::Bool, "0", "NORV - Big Waypoints", "Big waypoint display"},
  {norv, "scw", T::Bool, "1", "NORV - Show Contact WP", "Show contact waypoints"},
  {norv, "ssl", T::Bool, "1", "NORV - Save stuff LowB", "Save stuff on low battery"},
  {norv, "ulf", T::Bool, "1", "NORV - Use Led Font", "Use Led font"},
  {norv, "cut", T::Int, "0", "NORV - UTM Type", "UTM type"},
  {norv, "fsf", T::Float, "1.0", "NORV - Font Factor", "Font Size Factor:"},
  {norv, "gfs", T::Int, "0", "", "GPS Frame Skip:"},
  {norv, "xmv", T::Int, "0", "NORV - Decimal XY", "coordinate-form menu command"},
  {norv, "uaa", T::Bool, "1", "", ""},
  {norv, "tf", T::Text, "", "", "track storage commands"},
  {norv, "CompassX", T::Int, "0", "", ""},
  {norv, "CompassY", T::Int, "0", "", ""},
  {norv, "CompassZ", T::Int, "15", "", ""},

  // maps (Map Options and 3D Map Options dialogs)
  {norv, "lod", T::Bool, "0", "MAP - Load Dynamic Maps", "Use Dynamic Maps"},
  {norv, "mfp", T::Bool, "0", "MAP - Map Follows Pos", "Map to position"},
  {norv, "fmv", T::Bool, "1", "MAP - Fix Map Zoom", "Fix Map Zoom"},
  {norv, "lof", T::Bool, "0", "MAP - Load Offline Maps", "Load Offline Maps"},
  {norv, "mrp", T::Bool, "1", "MAP - Map Rotates Pos", "Map Rotates Position"},
  {norv, "mug", T::Bool, "1", "MAP - Map Uses Grid", "Use Grid"},
  {norv, "mrg", T::Bool, "1", "MAP - Map Removes Grid", "Remove when map"},
  {norv, "sdm", T::Bool, "0", "MAP - Save Dynamic Maps", "Save Dynamic Maps"},
  {norv, "mcv", T::Bool, "0", "MAP - Map Cuts View", "Map Cut View"},
  {norv, "mpc", T::Bool, "0", "MAP - Map Shows Compass", "Compass to map"},
  {norv, "smi", T::Bool, "1", "MAP - Show Icons", "Show Icons"},
  {norv, "mri", T::Bool, "0", "MAP - Rotate Images", "Rotate images"},
  {norv, "margin", T::Int, "20", "", "Map margin:"},
  {norv, "offlinemaps", T::Text, ".\\maps", "MAP - Maps Directory", "Maps dir:"},
  {norv, "pwa", T::Bool, "0", "3D MAP - Project Altitude", "Project Waypoint Z"},
  {norv, "dzg", T::Bool, "0", "3D MAP - Draw Z Grid", "Draw Z grid"},
  {norv, "mzs", T::Float, "0.01", "3D MAP - Z Scaling", "Z Axis Scaling:"},
  {norv, "tid", T::Bool, "1", "3D MAP - 3D Tracks", "Track 3D directions when 3D map"},
  {norv, "wid", T::Bool, "1", "3D MAP - 3D Wpts", "Wp 3D when 3D map"},
  {norv, "mr3p", T::Bool, "1", "", "Map Rotates 3D Position"},

  // speed and distance (Speed Options and Distance Options dialogs)
  {norv, "slw", T::Bool, "0", "SPEED - Speed Warning", "Speed Warn"},
  {norv, "smv", T::Int, "0", "SPEED - Speed Mode View", "Speed shown in:"},
  {norv, "sxv", T::Int, "200", "SPEED - Max Spd Value", "Max Speed in Speedometer:"},
  {norv, "dam", T::Bool, "1", "", "Draw Acceleration"},
  {norv, "dmvl", T::Int, "0", "DST - Long View", "Long Distance in:"},
  {norv, "dmvs", T::Int, "0", "DST - Short View", "Short Distance in:"},

  // recording (Record Options dialog)
  {track, "speed", T::Int, "5", "REC - Track Change Speed", "Do not record when speed below:"},
  {track, "angle", T::Int, "10", "REC - Track Change Angle", "Do not record when turning angle is less than:"},
  {track, "alt", T::Int, "30", "REC - Track Change Alt", "Record when altitude change is more than:"},
  {norv, "ntm", T::Int, "15", "REC - Normalize Meters", "Normalization Value (m):"},
  {norv, "rci", T::Bool, "1", "REC - Record Cell", "Record Cell-ID"},
  {norv, "drp", T::Bool, "1", "REC - Draw Path", "Draw path to map"},
  {norv, "rsc", T::Bool, "0", "REC - Record Speed", "Record Speed"},
  {norv, "rtc", T::Bool, "0", "REC - Record Time", "Record Time"},
  {norv, "rbc", T::Bool, "0", "", "Record Bearing"},
  {norv, "res", T::Int, "0", "", "Record Each X Messages:"},
  {norv, "bes", T::Int, "0", "", "Backup Each X Minutes:"},

  // playback and navigation (Play options dialog)
  {norv, "rws", T::Int, "3", "PLAY - Recalculate Wps", "Recalculate seconds:"},
  {norv, "wrm", T::Int, "15", "PLAY - Reach Meters", "Meters:"},
  {norv, "wrs", T::Int, "10", "PLAY - Reach Seconds", "Seconds:"},
  {norv, "muw", T::Int, "300", "PLAY - Min Unit Warn", "Turn warn (units):"},
  {norv, "msw", T::Int, "10", "PLAY - Min Sec Warn", "Turn warn (secs):"},
  {norv, "cpc", T::Bool, "1", "PLAY - Center Position", "Current Position in Map Center"},
  {norv, "swt", T::Bool, "1", "PLAY - Warn Turns", "Sound warn on turns:"},
  {norv, "swa", T::Int, "45", "PLAY - Warn Angle", "Sound warn on turns:"},
  {norv, "vci", T::Bool, "1", "PLAY - View Cell", "CellID track map."},
  {norv, "pls", T::Int, "5", "PLAY - Path Line Size", "PathLine:"},
  {norv, "mls", T::Int, "2", "PLAY - Map Line Size", "MapLine:"},

  // online services
  {norv, "eit", T::Bool, "0", "TRK - Enable", "Tracking Options"},
  {norv, "its", T::Int, "0", "TRK - Seconds", "Tracking Options"},
  {norv, "itu", T::Text, "", "TRK - URL", "Tracking Options"},
  {norv, "eip", T::Bool, "0", "PRS - Enable", "Pursue Options"},
  {norv, "ips", T::Int, "0", "PRS - Seconds", "Pursue Options"},
  {norv, "ipu", T::Text, "", "PRS - URL", "Pursue Options"},
  {norv, "est", T::Bool, "0", "SMSTRK - Enable", "SMS tracking options"},
  {norv, "sts", T::Int, "0", "SMSTRK - Seconds", "SMS tracking options"},
  {norv, "stn", T::Text, "", "SMSTRK - Number", "SMS tracking options"},
  {norv, "stt", T::Text, "", "SMSTRK - Text", "SMS tracking options"},
  {norv, "glp", T::Text, "", "GLIVE - Page", "Google Live Position"},

  // files (BG Options and Sound Options dialogs)
  {norv, "bgimaged", T::Text, "", "BG - Day", "BG Options"},
  {norv, "bgimagen", T::Text, "", "BG - Night", "BG Options"},
  {norv, "bgimagec", T::Text, "", "BG - Custom", "BG Options"},
  {norv, "sound_speed", T::Text, "", "", "Sound Options"},
  {norv, "sound_ok", T::Text, "", "", "Sound Options"},
  {norv, "sound_error", T::Text, "", "", "Sound Options"},
  {norv, "sound_turn", T::Text, "", "", "Sound Options"},
  {norv, "sound_zone", T::Text, "", "", "Sound Options"},

  // custom colours (Custom Colors dialog): colour references red + 256 green + 65536 blue; the
  // defaults are the day scheme's colours
  {cc, "c1", T::Int, "0", "CLR - Inform", "Info Color:"},
  {cc, "c2", T::Int, "15329769", "CLR - Background", "Bk Color:"},
  {cc, "c3", T::Int, "16711680", "CLR - Success", "OK Color:"},
  {cc, "c4", T::Int, "255", "CLR - Failure", "Err Color:"},
  {cc, "c5", T::Int, "9868950", "CLR - Gray", "Gray Col:"},
  {cc, "c6", T::Int, "12500670", "CLR - Light Gray", "LtGray Col:"},
  {cc, "c7", T::Int, "16711935", "CLR - Zone", "Zone Col:"},

  // text stamped on photos (Camera Options dialog)
  {cam, "left", T::Int, "2", "CAM - Left", "Camera Options"},
  {cam, "top", T::Int, "2", "CAM - Top", "Camera Options"},
  {cam, "right", T::Int, "98", "CAM - Right", "Camera Options"},
  {cam, "bottom", T::Int, "20", "CAM - Bottom", "Camera Options"},
  {cam, "align", T::Int, "0", "CAM - Mode", "Camera Options"},
  {cam, "color", T::Int, "255", "CAM - Color", "Camera Options"},

  // other sections
  {kSectionLang, "file", T::Text, "", "", "language dialog"},
  {kSectionFonts, "f", T::Bytes, nullptr, "", "font chooser command"},
  {kSectionFonts, "mu", T::Float, "1.0", "", ""},
  {kSectionOther, "fzsl", T::Bool, "0", "", ""},

  // shown and edited by the all-options list only; nothing else reads them
  {norv, "tde", T::Text, nullptr, "TD - Enable", "all-options list"},
  {tdp, "c1", T::Text, nullptr, "TD - XY", "all-options list"},
  {tdp, "c2", T::Text, nullptr, "TD - Speed", "all-options list"},
  {tdp, "c3", T::Text, nullptr, "TD - Nearest", "all-options list"},
  {tdp, "c4", T::Text, nullptr, "TD - Playback", "all-options list"},
  {tdp, "c5", T::Text, nullptr, "TD - Sats", "all-options list"},
  {tdp, "c6", T::Text, nullptr, "TD - Z,Bearing", "all-options list"},
};

// Choice lists in SplitChoices' form: "0|||1" offers 0 and 1, because a list without a trailing
// "|||" still keeps its last item. The switch-like rows of the grid use this one.
constexpr const char* kOnOff = "0|||1";
// Used by the xmv, dmvl, dmvs and camera align rows: the values 0, 1 and 2.
constexpr const char* kThreeWay = "0|||1|||2";
// Leaves a row without a drop-down; used for numbers, paths, URLs, phone text and colour values,
// which the grid cannot list.
constexpr const char* kFree = "";
// Closes a group: BuildAllOptions tests only the key, so this entry becomes a "*" separator row,
// and its null section and choices are never read.
constexpr AllOptionsEntry kEnd = {nullptr, nullptr, nullptr};

// The grid shows rows in this order, not the catalogue's: 3D MAP comes before MAP, xmv sits among
// the NORV rows, and DST follows PLAY. Fifteen groups hold 90 settings, and each group, the last
// one included, ends with kEnd, so a build gives 105 rows ending in a separator. Choice lists used
// by only one row are written inline, such as the four bauds of the GPS speed row or smv's 0 to 3.
// Every key listed here has a non-empty title in kCatalogue; a key missing from the catalogue
// would be titled with its raw key.
constexpr AllOptionsEntry kAllOptions[] = {
  // GPS
  {gps, "port", kPortChoices}, {gps, "speed", "2400|||4800|||9600|||19200"}, {gps, "simu", kOnOff},
  {gps, "gapi", kOnOff}, kEnd,
  // NORV
  {norv, "agc", kOnOff}, {norv, "ics", kOnOff}, {norv, "scl", kOnOff}, {norv, "xmv", kThreeWay},
  {norv, "kbo", kOnOff}, {norv, "bwd", kOnOff}, {norv, "scw", kOnOff}, {norv, "ssl", kOnOff},
  {norv, "ulf", kOnOff}, {norv, "cut", kFree}, {norv, "fsf", kFree}, kEnd,
  // 3D MAP
  {norv, "pwa", kOnOff}, {norv, "dzg", kOnOff}, {norv, "mzs", kFree}, {norv, "tid", kOnOff},
  {norv, "wid", kOnOff}, kEnd,
  // MAP
  {norv, "lod", kOnOff}, {norv, "mfp", kOnOff}, {norv, "mpc", kOnOff}, {norv, "lof", kOnOff},
  {norv, "sdm", kOnOff}, {norv, "mrp", kOnOff}, {norv, "mug", kOnOff}, {norv, "mrg", kOnOff},
  {norv, "mcv", kOnOff}, {norv, "fmv", kOnOff}, {norv, "smi", kOnOff}, {norv, "mri", kOnOff},
  {norv, "offlinemaps", kFree}, kEnd,
  // SPEED
  {norv, "slw", kOnOff}, {norv, "sxv", kFree}, {norv, "smv", "0|||1|||2|||3"}, kEnd,
  // REC
  {track, "speed", kFree}, {track, "angle", kFree}, {track, "alt", kFree}, {norv, "ntm", kFree},
  {norv, "rci", kOnOff}, {norv, "drp", kOnOff}, {norv, "rsc", kOnOff}, {norv, "rtc", kOnOff}, kEnd,
  // PLAY
  {norv, "rws", kFree}, {norv, "wrm", kFree}, {norv, "wrs", kFree}, {norv, "cpc", kOnOff},
  {norv, "swt", kOnOff}, {norv, "swa", kFree}, {norv, "vci", kOnOff}, {norv, "muw", kFree},
  {norv, "msw", kFree}, {norv, "pls", kFree}, {norv, "mls", kFree}, kEnd,
  // DST
  {norv, "dmvl", kThreeWay}, {norv, "dmvs", kThreeWay}, kEnd,
  // TRK
  {norv, "eit", kOnOff}, {norv, "its", kFree}, {norv, "itu", kFree}, kEnd,
  // PRS
  {norv, "eip", kOnOff}, {norv, "ips", kFree}, {norv, "ipu", kFree}, kEnd,
  // SMSTRK
  {norv, "est", kOnOff}, {norv, "sts", kFree}, {norv, "stn", kFree}, {norv, "stt", kFree}, kEnd,
  // CLR
  {cc, "c1", kFree}, {cc, "c2", kFree}, {cc, "c3", kFree}, {cc, "c4", kFree}, {cc, "c5", kFree},
  {cc, "c6", kFree}, {cc, "c7", kFree}, kEnd,
  // BG
  {norv, "bgimaged", kFree}, {norv, "bgimagen", kFree}, {norv, "bgimagec", kFree}, kEnd,
  // TD
  {norv, "tde", kOnOff}, {tdp, "c1", kOnOff}, {tdp, "c2", kOnOff}, {tdp, "c3", kOnOff}, {tdp, "c4", kOnOff},
  {tdp, "c5", kOnOff}, {tdp, "c6", kOnOff}, kEnd,
  // CAM
  {cam, "left", kFree}, {cam, "top", kFree}, {cam, "right", kFree}, {cam, "bottom", kFree},
  {cam, "align", kThreeWay}, {cam, "color", kFree}, kEnd,
};
// clang-format on

}  // namespace

// Hands out the whole catalogue as a view over the static array without copying it. The span's
// size follows the array, so adding a row above needs no count changed anywhere.
std::span<const SettingInfo> SettingsCatalogue() {
  return kCatalogue;
}

// A linear scan that returns the first entry matching both section and key, comparing string
// contents. Both parts are needed: "speed" exists in the GPS and track sections, and "c1" in the
// colour and Today sections, each with its own default and title. When nothing matches it returns
// nullptr, and BuildAllOptions then uses the key as the title. Each call starts from the top, and
// a build calls it once for each of the 90 non-separator rows.
const SettingInfo* FindSetting(std::string_view section, std::string_view key) {
  for (const SettingInfo& info : kCatalogue)
    if (section == info.section && key == info.key) return &info;
  return nullptr;
}

// The grid list as a view in table order, separators included; BuildAllOptions walks it front to
// back and makes one row per entry.
std::span<const AllOptionsEntry> AllOptionsEntries() {
  return kAllOptions;
}

}  // namespace norvane

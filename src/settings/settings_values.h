#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "settings/catalogue.h"

namespace norvane {

class XMLDocument;

// The defaults of the settings catalogue (settings/catalogue.h), the one place a default is
// written; the records below start from them. A key the catalogue lacks gives 0 or "".
bool DefaultBool(const char* section, const char* key);
int DefaultInt(const char* section, const char* key);
float DefaultFloat(const char* section, const char* key);
std::string DefaultText(const char* section, const char* key);

// GPS connection (cfg\gps): "port", "speed", "simu", "gapi" and "sapi" are read when a connection
// is opened, "sapiid" when the sensor interface is opened; "bsm" at start.
struct GpsSettings {
  std::string port = DefaultText(kSectionGps, "port");
  int baud = DefaultInt(kSectionGps, "speed");
  bool simulation = DefaultBool(kSectionGps, "simu");
  bool platformGps = DefaultBool(kSectionGps, "gapi");
  bool sensor = DefaultBool(kSectionGps, "sapi");
  std::string sensorId = DefaultText(kSectionGps, "sapiid");
  // "bsm", the battery-save sentence: 0 Auto, 1 RMC, 2 GGA, 3 None
  int batterySaveMode = DefaultInt(kSectionGps, "bsm");
  bool operator==(const GpsSettings&) const = default;
};

// Recording thresholds (cfg\track): "speed" km/h, "angle" degrees, "alt" metres.
struct TrackSettings {
  int minSpeed = DefaultInt(kSectionTrack, "speed");
  int minAngle = DefaultInt(kSectionTrack, "angle");
  int minAltitudeChange = DefaultInt(kSectionTrack, "alt");
  bool operator==(const TrackSettings&) const = default;
};

// Text stamped on photos (cfg\camera): edges in percent, alignment 0 left 1 centre 2 right.
struct CameraSettings {
  int left = DefaultInt(kSectionCamera, "left");
  int top = DefaultInt(kSectionCamera, "top");
  int right = DefaultInt(kSectionCamera, "right");
  int bottom = DefaultInt(kSectionCamera, "bottom");
  int alignment = DefaultInt(kSectionCamera, "align");
  int colour = DefaultInt(kSectionCamera, "color");
  bool operator==(const CameraSettings&) const = default;
};

// Colour references: red + 256 green + 65536 blue.
using ColourRef = uint32_t;

// The custom colours (cfg\cc), "c1" to "c7"; the catalogue's defaults are the day scheme's.
struct CustomColours {
  ColourRef info = ColourRef(DefaultInt(kSectionColours, "c1"));
  ColourRef background = ColourRef(DefaultInt(kSectionColours, "c2"));
  ColourRef ok = ColourRef(DefaultInt(kSectionColours, "c3"));
  ColourRef error = ColourRef(DefaultInt(kSectionColours, "c4"));
  ColourRef gray = ColourRef(DefaultInt(kSectionColours, "c5"));
  ColourRef lightGray = ColourRef(DefaultInt(kSectionColours, "c6"));
  ColourRef zone = ColourRef(DefaultInt(kSectionColours, "c7"));
  // In role order: Info, Bk, OK, Err, Gray, LtGray, Zone.
  std::array<ColourRef, 7> InRoleOrder() const { return {info, background, ok, error, gray, lightGray, zone}; }
  bool operator==(const CustomColours&) const = default;
};

// The day scheme's colours: the defaults of cfg\cc unless the caller passes the scheme in use.
inline const CustomColours kDaySchemeColours{};

// cfg\lang
struct LangSettings {
  std::string file = DefaultText(kSectionLang, "file");  // language file; empty = built-in texts
  bool operator==(const LangSettings&) const = default;
};

// cfg\fonts
struct FontSettings {
  std::vector<uint8_t> font;                           // "f", the font description; empty = not set
  float sizeStep = DefaultFloat(kSectionFonts, "mu");  // "mu"; the font code counts 0 as 1
  bool operator==(const FontSettings&) const = default;
};

// cfg\other
struct OtherSettings {
  // "fzsl": the GGA altitude from its geoid-separation field (field 11)
  bool altitudeFromField11 = DefaultBool(kSectionOther, "fzsl");
  bool operator==(const OtherSettings&) const = default;
};

// Every setting as the start-up reads it, one field per key; the sections other than cfg\norv
// are sub-records named by the section. The start-up repairs are applied: "fsf" outside (0, 5] is
// 1, "gfs" above 10 (or below 0) is 0, "margin" above 50 is 20, "mzs" 0 is 0.01, and "ulf" is
// switched off after its read.
struct SettingsValues {
  GpsSettings gps;
  TrackSettings track;
  CameraSettings camera;
  CustomColours cc;
  LangSettings lang;
  FontSettings fonts;
  OtherSettings other;

  // cfg\norv: general
  bool autoConnect = Norv<bool>("agc");
  bool solidCompass = Norv<bool>("ics");
  bool compassLetters = Norv<bool>("scl");
  bool trayIcon = Norv<bool>("sti");
  bool keepBacklightOn = Norv<bool>("kbo");
  bool bigWaypoints = Norv<bool>("bwd");
  bool contactWaypoints = Norv<bool>("scw");
  bool saveOnLowBattery = Norv<bool>("ssl");
  bool ledFont = false;  // "ulf": stored default 1, switched off after the start-up read
  int utmType = Norv<int>("cut");
  float fontSizeFactor = Norv<float>("fsf");
  int frameSkip = Norv<int>("gfs");
  int coordinateForm = Norv<int>("xmv");
  bool antiAlias = Norv<bool>("uaa");
  std::string trackFile = Norv<std::string>("tf");
  int compassX = Norv<int>("CompassX"), compassY = Norv<int>("CompassY"), compassZ = Norv<int>("CompassZ");
  // maps
  bool dynamicMaps = Norv<bool>("lod");
  bool mapFollowsPosition = Norv<bool>("mfp");
  bool fixMapZoom = Norv<bool>("fmv");
  bool offlineMaps = Norv<bool>("lof");
  bool mapRotatesPosition = Norv<bool>("mrp");
  bool mapGrid = Norv<bool>("mug");
  bool gridOffWithMap = Norv<bool>("mrg");
  bool saveDynamicMaps = Norv<bool>("sdm");
  bool mapCutView = Norv<bool>("mcv");
  bool compassOnMap = Norv<bool>("mpc");
  bool showIcons = Norv<bool>("smi");
  bool rotateImages = Norv<bool>("mri");
  int mapMargin = Norv<int>("margin");
  std::string mapsFolder = Norv<std::string>("offlinemaps");
  bool projectWaypointAltitude = Norv<bool>("pwa");
  bool zGrid = Norv<bool>("dzg");
  float zScale = Norv<float>("mzs");
  bool tracks3D = Norv<bool>("tid");
  bool waypoints3D = Norv<bool>("wid");
  bool mapRotates3DPosition = Norv<bool>("mr3p");
  // speed and distance
  bool speedWarning = Norv<bool>("slw");
  int speedUnit = Norv<int>("smv");
  int speedometerMax = Norv<int>("sxv");
  bool drawAcceleration = Norv<bool>("dam");
  int longDistanceUnit = Norv<int>("dmvl");
  int shortDistanceUnit = Norv<int>("dmvs");
  // recording
  int normalizeMetres = Norv<int>("ntm");
  bool recordCell = Norv<bool>("rci");
  bool drawPath = Norv<bool>("drp");
  bool recordSpeed = Norv<bool>("rsc");
  bool recordTime = Norv<bool>("rtc");
  bool recordBearing = Norv<bool>("rbc");
  int recordEveryMessages = Norv<int>("res");
  int backupEveryMinutes = Norv<int>("bes");
  // playback and navigation
  int recalculateSeconds = Norv<int>("rws");
  int reachMetres = Norv<int>("wrm");
  int reachSeconds = Norv<int>("wrs");
  int turnWarnUnits = Norv<int>("muw");
  int turnWarnSeconds = Norv<int>("msw");
  bool centrePosition = Norv<bool>("cpc");
  bool warnTurns = Norv<bool>("swt");
  int warnTurnAngle = Norv<int>("swa");
  bool viewCell = Norv<bool>("vci");
  int pathLineWidth = Norv<int>("pls");
  int mapLineWidth = Norv<int>("mls");
  // online services
  bool trackingEnabled = Norv<bool>("eit");
  int trackingSeconds = Norv<int>("its");
  std::string trackingUrl = Norv<std::string>("itu");
  bool pursuitEnabled = Norv<bool>("eip");
  int pursuitSeconds = Norv<int>("ips");
  std::string pursuitUrl = Norv<std::string>("ipu");
  bool smsTrackingEnabled = Norv<bool>("est");
  int smsTrackingSeconds = Norv<int>("sts");
  std::string smsNumber = Norv<std::string>("stn");
  std::string smsText = Norv<std::string>("stt");
  // files
  std::string backgroundDay = Norv<std::string>("bgimaged");
  std::string backgroundNight = Norv<std::string>("bgimagen");
  std::string backgroundCustom = Norv<std::string>("bgimagec");
  std::string soundSpeed = Norv<std::string>("sound_speed");
  std::string soundOk = Norv<std::string>("sound_ok");
  std::string soundError = Norv<std::string>("sound_error");
  std::string soundTurn = Norv<std::string>("sound_turn");
  std::string soundZone = Norv<std::string>("sound_zone");

  bool operator==(const SettingsValues&) const = default;

 private:
  // The catalogue's default of a cfg\norv key.
  template <class T>
  static T Norv(const char* key) {
    if constexpr (std::is_same_v<T, bool>)
      return DefaultBool(kSectionNorv, key);
    else if constexpr (std::is_same_v<T, int>)
      return DefaultInt(kSectionNorv, key);
    else if constexpr (std::is_same_v<T, float>)
      return DefaultFloat(kSectionNorv, key);
    else
      return DefaultText(kSectionNorv, key);
  }
};

// Reads every setting of the catalogue from the main document, with the start-up repairs. The
// custom colours default to `schemeColours`, the built-in scheme in use when they are read.
SettingsValues ReadAllSettings(const XMLDocument& document, const CustomColours& schemeColours = kDaySchemeColours);
// The cfg\gps settings alone, as a connection reads them when it opens.
GpsSettings ReadGpsSettings(const XMLDocument& document);

}  // namespace norvane

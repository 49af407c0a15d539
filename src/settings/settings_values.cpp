/*
 * Builds the values the program starts with from the main document, taking each default from the
 * catalogue. Reader looks up a key's catalogue default text, parses it with the same functions
 * that parse stored text, and passes the result to the settings-store getters, so a missing or
 * empty attribute reads exactly as the catalogue says. ReadAllSettings reuses ReadGpsSettings for
 * cfg\gps, reads the remaining sections key by key, and repairs a few out-of-range values. The
 * custom colours are the exception: their defaults come from the caller's colour scheme, not from
 * the catalogue.
 */
#include "settings/settings_values.h"

#include <cassert>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/value_text.h"

namespace norvane {

namespace {

// The assertion only stops debug builds; otherwise a key missing from the catalogue, or one whose
// default is null, gets "", which reads as 0, false or empty text.
const char* Default(const char* section, const char* key) {
  const SettingInfo* info = FindSetting(section, key);
  assert(info && "every setting read at start is in the catalogue");
  return info && info->defaultValue ? info->defaultValue : "";
}

// Reads settings with the defaults of the catalogue.
class Reader {
 public:
  explicit Reader(const XMLDocument& document) : document_(document) {}

  // An empty stored value falls back to the default, so a text setting with a non-empty default
  // cannot read back as empty.
  std::string Text(const char* section, const char* key) const {
    return GetSettingString(section, key, Default(section, key), document_);
  }
  // The default goes through ParseSettingInt just as stored text does, e.g. a catalogue default
  // "5" becomes 5.
  int Int(const char* section, const char* key) const {
    return GetSettingInt(section, key, ParseSettingInt(Default(section, key)), document_);
  }
  // Any non-zero number reads as true, e.g. a stored "2" or "-1".
  bool Bool(const char* section, const char* key) const { return Int(section, key) != 0; }
  float Float(const char* section, const char* key) const {
    return GetSettingFloat(section, key, ParseSettingFloat(Default(section, key)), document_);
  }
  // No catalogue lookup: a missing or empty key gives an empty vector, and a key without a
  // catalogue entry does not trip the assertion.
  std::vector<uint8_t> Bytes(const char* section, const char* key) const {
    return GetSettingBinary(section, key, document_);
  }

 private:
  const XMLDocument& document_;
};

}  // namespace

// The catalogue default on its own, parsed as ReadAllSettings would parse it, without any
// document.
bool DefaultBool(const char* section, const char* key) {
  return ParseSettingInt(Default(section, key)) != 0;
}

int DefaultInt(const char* section, const char* key) {
  return ParseSettingInt(Default(section, key));
}

float DefaultFloat(const char* section, const char* key) {
  return ParseSettingFloat(Default(section, key));
}

std::string DefaultText(const char* section, const char* key) {
  return Default(section, key);
}

GpsSettings ReadGpsSettings(const XMLDocument& document) {
  Reader r(document);
  const char* s = kSectionGps;
  GpsSettings gps;
  gps.port = r.Text(s, "port");
  gps.baud = r.Int(s, "speed");
  gps.simulation = r.Bool(s, "simu");
  gps.platformGps = r.Bool(s, "gapi");
  gps.sensor = r.Bool(s, "sapi");
  gps.sensorId = r.Text(s, "sapiid");
  gps.batterySaveMode = r.Int(s, "bsm");
  return gps;
}

// `schemeColours` supplies the fallbacks of c1 to c7.
SettingsValues ReadAllSettings(const XMLDocument& document, const CustomColours& schemeColours) {
  Reader r(document);
  SettingsValues v;
  const char* n = kSectionNorv;

  v.gps = ReadGpsSettings(document);
  v.lang.file = r.Text(kSectionLang, "file");
  v.mapsFolder = r.Text(n, "offlinemaps");
  v.backgroundDay = r.Text(n, "bgimaged");
  v.backgroundNight = r.Text(n, "bgimagen");
  v.backgroundCustom = r.Text(n, "bgimagec");
  v.soundSpeed = r.Text(n, "sound_speed");
  v.soundOk = r.Text(n, "sound_ok");
  v.soundError = r.Text(n, "sound_error");
  v.soundTurn = r.Text(n, "sound_turn");
  v.soundZone = r.Text(n, "sound_zone");

  // the start-up repairs of out-of-range values
  v.fontSizeFactor = r.Float(n, "fsf");
  // The negated test also replaces NaN, because NaN > 0 is false; 0, -1 and 5.5 become 1.0, while
  // 5 is kept.
  if (!(v.fontSizeFactor > 0 && v.fontSizeFactor <= 5)) v.fontSizeFactor = 1.0f;
  // A stored gfs of 11 or -3 reads as 0; 10 is kept.
  v.frameSkip = r.Int(n, "gfs");
  // a negative skip would make the "one message in N" count meaningless: it reads as 0 as well
  if (v.frameSkip > 10 || v.frameSkip < 0) v.frameSkip = 0;
  v.mapMargin = r.Int(n, "margin");
  // Only an upper bound: 51 becomes 20, and a negative margin is kept as read.
  if (v.mapMargin > 50) v.mapMargin = 20;
  v.zScale = r.Float(n, "mzs");
  // Only an exact zero is replaced; a negative scale is kept.
  if (v.zScale == 0) v.zScale = 0.01f;

  v.projectWaypointAltitude = r.Bool(n, "pwa");
  v.zGrid = r.Bool(n, "dzg");
  v.tracks3D = r.Bool(n, "tid");
  v.waypoints3D = r.Bool(n, "wid");
  v.dynamicMaps = r.Bool(n, "lod");
  v.mapFollowsPosition = r.Bool(n, "mfp");
  v.showIcons = r.Bool(n, "smi");
  v.speedWarning = r.Bool(n, "slw");
  v.drawAcceleration = r.Bool(n, "dam");
  v.speedUnit = r.Int(n, "smv");
  v.speedometerMax = r.Int(n, "sxv");
  v.longDistanceUnit = r.Int(n, "dmvl");
  v.shortDistanceUnit = r.Int(n, "dmvs");
  v.compassOnMap = r.Bool(n, "mpc");
  v.mapRotatesPosition = r.Bool(n, "mrp");
  v.rotateImages = r.Bool(n, "mri");
  v.mapRotates3DPosition = r.Bool(n, "mr3p");
  v.gridOffWithMap = r.Bool(n, "mrg");
  v.mapGrid = r.Bool(n, "mug");
  v.mapCutView = r.Bool(n, "mcv");
  v.fixMapZoom = r.Bool(n, "fmv");
  // The one key read from cfg\other amid the cfg\norv keys.
  v.other.altitudeFromField11 = r.Bool(kSectionOther, "fzsl");
  v.offlineMaps = r.Bool(n, "lof");
  v.saveDynamicMaps = r.Bool(n, "sdm");
  v.autoConnect = r.Bool(n, "agc");
  v.solidCompass = r.Bool(n, "ics");
  v.compassLetters = r.Bool(n, "scl");
  v.keepBacklightOn = r.Bool(n, "kbo");
  v.trayIcon = r.Bool(n, "sti");
  v.bigWaypoints = r.Bool(n, "bwd");
  v.contactWaypoints = r.Bool(n, "scw");
  v.saveOnLowBattery = r.Bool(n, "ssl");
  // ulf is read here in the Windows build and switched off at once: the LED font is on only
  // after the options dialog set it during the run
  v.ledFont = false;
  v.coordinateForm = r.Int(n, "xmv");
  v.trackingEnabled = r.Bool(n, "eit");
  v.trackingSeconds = r.Int(n, "its");
  v.pursuitEnabled = r.Bool(n, "eip");
  v.pursuitSeconds = r.Int(n, "ips");
  v.smsTrackingEnabled = r.Bool(n, "est");
  v.smsTrackingSeconds = r.Int(n, "sts");
  v.centrePosition = r.Bool(n, "cpc");
  v.warnTurns = r.Bool(n, "swt");
  v.warnTurnAngle = r.Int(n, "swa");
  v.turnWarnUnits = r.Int(n, "muw");
  v.turnWarnSeconds = r.Int(n, "msw");
  v.trackingUrl = r.Text(n, "itu");
  v.pursuitUrl = r.Text(n, "ipu");
  v.smsText = r.Text(n, "stt");
  v.smsNumber = r.Text(n, "stn");
  v.normalizeMetres = r.Int(n, "ntm");
  v.recordCell = r.Bool(n, "rci");
  v.recordSpeed = r.Bool(n, "rsc");
  v.recordTime = r.Bool(n, "rtc");
  v.recordBearing = r.Bool(n, "rbc");
  v.recordEveryMessages = r.Int(n, "res");
  v.backupEveryMinutes = r.Int(n, "bes");
  v.drawPath = r.Bool(n, "drp");
  v.viewCell = r.Bool(n, "vci");
  v.antiAlias = r.Bool(n, "uaa");
  v.recalculateSeconds = r.Int(n, "rws");
  v.reachMetres = r.Int(n, "wrm");
  v.reachSeconds = r.Int(n, "wrs");
  v.pathLineWidth = r.Int(n, "pls");
  v.mapLineWidth = r.Int(n, "mls");

  const char* c = kSectionCamera;
  v.camera.left = r.Int(c, "left");
  v.camera.right = r.Int(c, "right");
  v.camera.top = r.Int(c, "top");
  v.camera.bottom = r.Int(c, "bottom");
  v.camera.colour = r.Int(c, "color");
  v.camera.alignment = r.Int(c, "align");
  // Read from cfg\norv, not from the camera section.
  v.utmType = r.Int(n, "cut");
  v.track.minAngle = r.Int(kSectionTrack, "angle");
  v.track.minSpeed = r.Int(kSectionTrack, "speed");
  v.track.minAltitudeChange = r.Int(kSectionTrack, "alt");
  // Key names are compared case-sensitively, so a stored "compassz" would not match and the
  // default would be used.
  v.compassZ = r.Int(n, "CompassZ");
  v.compassX = r.Int(n, "CompassX");
  v.compassY = r.Int(n, "CompassY");

  // The colour is stored as a plain integer; a missing or empty key falls back to the scheme's
  // colour, which is formatted and parsed back as an int.
  auto colour = [&](const char* key, ColourRef fallback) {
    return ColourRef(GetSettingInt(kSectionColours, key, int(fallback), document));
  };
  v.cc.info = colour("c1", schemeColours.info);
  v.cc.background = colour("c2", schemeColours.background);
  v.cc.ok = colour("c3", schemeColours.ok);
  v.cc.error = colour("c4", schemeColours.error);
  v.cc.gray = colour("c5", schemeColours.gray);
  v.cc.lightGray = colour("c6", schemeColours.lightGray);
  v.cc.zone = colour("c7", schemeColours.zone);

  // The raw setting, or its catalogue default; LoadMainDocument instead reads tf with an empty
  // default and substitutes norvtrk.xml in its trackLocation.
  v.trackFile = r.Text(n, "tf");
  // All bytes of the font setting, empty when it is missing.
  v.fonts.font = r.Bytes(kSectionFonts, "f");
  v.fonts.sizeStep = r.Float(kSectionFonts, "mu");
  return v;
}

}  // namespace norvane

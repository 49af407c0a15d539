#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace norvane {

class XMLDocument;

// GPS connection (cfg\gps). port, speed, simu, gapi and sapi are read when a connection is opened,
// sapiid when the sensor interface is opened; bsm at start.
struct GpsSettings {
  std::string port;
  int speed = 9600;
  bool simu = false;
  bool gapi = false;
  bool sapi = false;
  std::string sapiid;
  int bsm = 0;  // battery-save sentence: 0 Auto, 1 RMC, 2 GGA, 3 None
  bool operator==(const GpsSettings&) const = default;
};

// Recording thresholds (cfg\track).
struct TrackSettings {
  int speed = 5;   // km/h
  int angle = 10;  // degrees
  int alt = 30;    // metres
  bool operator==(const TrackSettings&) const = default;
};

// Text stamped on photos (cfg\camera): edges in percent, alignment 0 left 1 centre 2 right.
struct CameraSettings {
  int left = 2, top = 2, right = 98, bottom = 20;
  int align = 0;
  int color = 255;
  bool operator==(const CameraSettings&) const = default;
};

// Colour references: red + 256 green + 65536 blue.
using ColourRef = uint32_t;

// The custom colours (cfg\cc), c1 to c7: Info, Bk, OK, Err, Gray, LtGray, Zone.
struct CustomColours {
  ColourRef c1 = 0, c2 = 15329769, c3 = 16711680, c4 = 255, c5 = 9868950, c6 = 12500670, c7 = 16711935;
  bool operator==(const CustomColours&) const = default;
};

// The day scheme's colours: the defaults of cfg\cc unless the caller passes the scheme in use.
inline constexpr CustomColours kDaySchemeColours{};

// cfg\lang
struct LangSettings {
  std::string file;  // language file; empty = built-in texts
  bool operator==(const LangSettings&) const = default;
};

// cfg\fonts
struct FontSettings {
  std::vector<uint8_t> f;  // the font description; empty = not set
  float mu = 1.0f;         // size step multiplier; the font code counts 0 as 1
  bool operator==(const FontSettings&) const = default;
};

// cfg\other
struct OtherSettings {
  bool fzsl = false;  // altitude from the geoid-separation field of GGA
  bool operator==(const OtherSettings&) const = default;
};

// Every setting as the start-up reads it, one field per key (named by the key); the sections
// other than cfg\norv are sub-records named by the section. The start-up repairs are applied:
// fsf outside (0, 5] is 1, gfs above 10 (or below 0) is 0, margin above 50 is 20, mzs 0 is 0.01,
// and ulf is switched off after its read.
struct SettingsValues {
  GpsSettings gps;
  TrackSettings track;
  CameraSettings camera;
  CustomColours cc;
  LangSettings lang;
  FontSettings fonts;
  OtherSettings other;

  // cfg\norv: general
  bool agc = false, ics = true, scl = true, sti = true, kbo = true, bwd = false, scw = true, ssl = true;
  bool ulf = false;  // stored default 1, switched off after the start-up read
  int cut = 0;
  float fsf = 1.0f;
  int gfs = 0;
  int xmv = 0;
  bool uaa = true;
  std::string tf;
  int CompassX = 0, CompassY = 0, CompassZ = 15;
  // maps
  bool lod = false, mfp = false, fmv = true, lof = false, mrp = true, mug = true, mrg = true, sdm = false;
  bool mcv = false, mpc = false, smi = true, mri = false;
  int margin = 20;
  std::string offlinemaps = ".\\maps";
  bool pwa = false, dzg = false;
  float mzs = 0.01f;
  bool tid = true, wid = true, mr3p = true;
  // speed and distance
  bool slw = false;
  int smv = 0;
  int sxv = 200;
  bool dam = true;
  int dmvl = 0, dmvs = 0;
  // recording
  int ntm = 15;
  bool rci = true, drp = true, rsc = false, rtc = false, rbc = false;
  int res = 0, bes = 0;
  // playback and navigation
  int rws = 3, wrm = 15, wrs = 10, muw = 300, msw = 10;
  bool cpc = true, swt = true;
  int swa = 45;
  bool vci = true;
  int pls = 5, mls = 2;
  // online services
  bool eit = false;
  int its = 0;
  std::string itu;
  bool eip = false;
  int ips = 0;
  std::string ipu;
  bool est = false;
  int sts = 0;
  std::string stn, stt;
  // files
  std::string bgimaged, bgimagen, bgimagec;
  std::string sound_speed, sound_ok, sound_error, sound_turn, sound_zone;

  bool operator==(const SettingsValues&) const = default;
};

// Reads every setting of the catalogue from the main document, with the start-up repairs. The
// custom colours default to `schemeColours`, the built-in scheme in use when they are read.
SettingsValues ReadAllSettings(const XMLDocument& document, const CustomColours& schemeColours = kDaySchemeColours);
// The cfg\gps settings alone, as a connection reads them when it opens.
GpsSettings ReadGpsSettings(const XMLDocument& document);

}  // namespace norvane

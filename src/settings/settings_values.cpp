#include "settings/settings_values.h"

#include <cassert>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/value_text.h"

namespace norvane {

namespace {

// Reads settings with the defaults of the catalogue, so that the table stays the one place
// where a default is written.
class Reader {
 public:
  explicit Reader(const XMLDocument& document) : document_(document) {}

  std::string Text(const char* section, const char* key) const {
    return GetSettingString(section, key, Default(section, key), document_);
  }
  int Int(const char* section, const char* key) const {
    return GetSettingInt(section, key, ParseSettingInt(Default(section, key)), document_);
  }
  bool Bool(const char* section, const char* key) const { return Int(section, key) != 0; }
  float Float(const char* section, const char* key) const {
    return GetSettingFloat(section, key, ParseSettingFloat(Default(section, key)), document_);
  }
  std::vector<uint8_t> Bytes(const char* section, const char* key) const {
    return GetSettingBinary(section, key, document_);
  }

 private:
  static const char* Default(const char* section, const char* key) {
    const SettingInfo* info = FindSetting(section, key);
    assert(info && "every setting read at start is in the catalogue");
    return info && info->defaultValue ? info->defaultValue : "";
  }
  const XMLDocument& document_;
};

}  // namespace

GpsSettings ReadGpsSettings(const XMLDocument& document) {
  Reader r(document);
  const char* s = kSectionGps;
  GpsSettings gps;
  gps.port = r.Text(s, "port");
  gps.speed = r.Int(s, "speed");
  gps.simu = r.Bool(s, "simu");
  gps.gapi = r.Bool(s, "gapi");
  gps.sapi = r.Bool(s, "sapi");
  gps.sapiid = r.Text(s, "sapiid");
  gps.bsm = r.Int(s, "bsm");
  return gps;
}

SettingsValues ReadAllSettings(const XMLDocument& document, const CustomColours& schemeColours) {
  Reader r(document);
  SettingsValues v;
  const char* n = kSectionNorv;

  v.gps = ReadGpsSettings(document);
  v.lang.file = r.Text(kSectionLang, "file");
  v.offlinemaps = r.Text(n, "offlinemaps");
  v.bgimaged = r.Text(n, "bgimaged");
  v.bgimagen = r.Text(n, "bgimagen");
  v.bgimagec = r.Text(n, "bgimagec");
  v.sound_speed = r.Text(n, "sound_speed");
  v.sound_ok = r.Text(n, "sound_ok");
  v.sound_error = r.Text(n, "sound_error");
  v.sound_turn = r.Text(n, "sound_turn");
  v.sound_zone = r.Text(n, "sound_zone");

  // the start-up repairs of out-of-range values
  v.fsf = r.Float(n, "fsf");
  if (!(v.fsf > 0 && v.fsf <= 5)) v.fsf = 1.0f;
  v.gfs = r.Int(n, "gfs");
  // a negative skip would make the "one message in N" count meaningless: it reads as 0 as well
  if (v.gfs > 10 || v.gfs < 0) v.gfs = 0;
  v.margin = r.Int(n, "margin");
  if (v.margin > 50) v.margin = 20;
  v.mzs = r.Float(n, "mzs");
  if (v.mzs == 0) v.mzs = 0.01f;

  v.pwa = r.Bool(n, "pwa");
  v.dzg = r.Bool(n, "dzg");
  v.tid = r.Bool(n, "tid");
  v.wid = r.Bool(n, "wid");
  v.lod = r.Bool(n, "lod");
  v.mfp = r.Bool(n, "mfp");
  v.smi = r.Bool(n, "smi");
  v.slw = r.Bool(n, "slw");
  v.dam = r.Bool(n, "dam");
  v.smv = r.Int(n, "smv");
  v.sxv = r.Int(n, "sxv");
  v.dmvl = r.Int(n, "dmvl");
  v.dmvs = r.Int(n, "dmvs");
  v.mpc = r.Bool(n, "mpc");
  v.mrp = r.Bool(n, "mrp");
  v.mri = r.Bool(n, "mri");
  v.mr3p = r.Bool(n, "mr3p");
  v.mrg = r.Bool(n, "mrg");
  v.mug = r.Bool(n, "mug");
  v.mcv = r.Bool(n, "mcv");
  v.fmv = r.Bool(n, "fmv");
  v.other.fzsl = r.Bool(kSectionOther, "fzsl");
  v.lof = r.Bool(n, "lof");
  v.sdm = r.Bool(n, "sdm");
  v.agc = r.Bool(n, "agc");
  v.ics = r.Bool(n, "ics");
  v.scl = r.Bool(n, "scl");
  v.kbo = r.Bool(n, "kbo");
  v.sti = r.Bool(n, "sti");
  v.bwd = r.Bool(n, "bwd");
  v.scw = r.Bool(n, "scw");
  v.ssl = r.Bool(n, "ssl");
  // ulf is read here in the Windows build and switched off at once: the LED font is on only
  // after the options dialog set it during the run
  v.ulf = false;
  v.xmv = r.Int(n, "xmv");
  v.eit = r.Bool(n, "eit");
  v.its = r.Int(n, "its");
  v.eip = r.Bool(n, "eip");
  v.ips = r.Int(n, "ips");
  v.est = r.Bool(n, "est");
  v.sts = r.Int(n, "sts");
  v.cpc = r.Bool(n, "cpc");
  v.swt = r.Bool(n, "swt");
  v.swa = r.Int(n, "swa");
  v.muw = r.Int(n, "muw");
  v.msw = r.Int(n, "msw");
  v.itu = r.Text(n, "itu");
  v.ipu = r.Text(n, "ipu");
  v.stt = r.Text(n, "stt");
  v.stn = r.Text(n, "stn");
  v.ntm = r.Int(n, "ntm");
  v.rci = r.Bool(n, "rci");
  v.rsc = r.Bool(n, "rsc");
  v.rtc = r.Bool(n, "rtc");
  v.rbc = r.Bool(n, "rbc");
  v.res = r.Int(n, "res");
  v.bes = r.Int(n, "bes");
  v.drp = r.Bool(n, "drp");
  v.vci = r.Bool(n, "vci");
  v.uaa = r.Bool(n, "uaa");
  v.rws = r.Int(n, "rws");
  v.wrm = r.Int(n, "wrm");
  v.wrs = r.Int(n, "wrs");
  v.pls = r.Int(n, "pls");
  v.mls = r.Int(n, "mls");

  const char* c = kSectionCamera;
  v.camera.left = r.Int(c, "left");
  v.camera.right = r.Int(c, "right");
  v.camera.top = r.Int(c, "top");
  v.camera.bottom = r.Int(c, "bottom");
  v.camera.color = r.Int(c, "color");
  v.camera.align = r.Int(c, "align");
  v.cut = r.Int(n, "cut");
  v.track.angle = r.Int(kSectionTrack, "angle");
  v.track.speed = r.Int(kSectionTrack, "speed");
  v.track.alt = r.Int(kSectionTrack, "alt");
  v.CompassZ = r.Int(n, "CompassZ");
  v.CompassX = r.Int(n, "CompassX");
  v.CompassY = r.Int(n, "CompassY");

  auto colour = [&](const char* key, ColourRef fallback) {
    return ColourRef(GetSettingInt(kSectionColours, key, int(fallback), document));
  };
  v.cc.c1 = colour("c1", schemeColours.c1);
  v.cc.c2 = colour("c2", schemeColours.c2);
  v.cc.c3 = colour("c3", schemeColours.c3);
  v.cc.c4 = colour("c4", schemeColours.c4);
  v.cc.c5 = colour("c5", schemeColours.c5);
  v.cc.c6 = colour("c6", schemeColours.c6);
  v.cc.c7 = colour("c7", schemeColours.c7);

  v.tf = r.Text(n, "tf");
  v.fonts.f = r.Bytes(kSectionFonts, "f");
  v.fonts.mu = r.Float(kSectionFonts, "mu");
  return v;
}

}  // namespace norvane

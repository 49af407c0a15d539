/*
 * Ties the views together. It loads the user screens at Start, routes menu commands to the display
 * dialogs, the sport timer and the user-screen editing, and paints the current view. Each paint
 * takes a fresh fix snapshot, builds a ViewState from the links and hands one ViewPaint to that
 * view's painter. The sun and moon figures come from PaintedSky, which recomputes them only when
 * the minute or the rounded position changes. Fixes feed the acceleration estimate and, while the
 * sport timer runs, its distances and samples. Every change to the user screens is written back
 * through SaveScreens.
 */
#include "views/views_area.h"

#include <algorithm>
#include <cmath>

#include "gps/gps_receiver.h"
#include "views/scheme_commands.h"
#include "views/status_icons.h"

namespace norvane {

namespace {

// The view command numbers that OnViewCommand answers by refilling the statistics list or the
// sport list.
constexpr int kViewCommandStatistics = 209, kViewCommandSport = 231;

// Seconds since midnight with milliseconds: 12:30:15.250 gives 45015.25.
double SecondsOfDay(const SYSTEMTIME& t) {
  return t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0;
}

}  // namespace

ViewsArea::ViewsArea(const ViewsParts& parts) : parts_(parts) {}

void ViewsArea::Start() {
  // Without a main document the screens stay as they were; current always resets to the first
  // screen.
  if (parts_.main.document) screens_.screens = LoadUserScreens(*parts_.main.document);
  screens_.current = 0;
}

void ViewsArea::LoadBackground(int scheme) {
  parts_.scheme.SetScheme(scheme);
  // Without an image source the background is cleared instead of loaded.
  if (parts_.images) {
    LoadSchemeBackground(parts_.scheme, *parts_.images, parts_.backgrounds);
  } else {
    parts_.scheme.SetBackground(nullptr);
  }
}

// Returns 1 when the command is handled and 0 otherwise; the three dialog commands return 0
// without a document (backgrounds also without images).
int ViewsArea::OnCommand(int id, intptr_t) {
  Ui& ui = parts_.platform.ui;
  XMLDocument* document = parts_.main.document.get();
  switch (id) {
    case kCmdChooseDisplayFont:
      if (!document) return 0;
      if (ChooseDisplayFont(ui, *document, parts_.fonts, parts_.settings.fontSizeFactor,
                            parts_.settings.fonts.sizeStep))
        parts_.window.RequestRepaint(true);
      return 1;
    case kCmdCustomColoursDialog:
      if (!document) return 0;
      if (CustomColoursCommand(ui, *document, parts_.scheme)) {
        // The new custom colours go back into the settings and into the list control so that both
        // follow the scheme.
        parts_.settings.cc = parts_.scheme.Custom();
        parts_.platform.list.SetColours(parts_.scheme.Info(), parts_.scheme.Bk());
        parts_.window.RequestRepaint(true);
      }
      return 1;
    case kCmdBackgroundsDialog: {
      if (!document || !parts_.images) return 0;
      if (BackgroundsCommand(ui, *parts_.images, *document, parts_.backgrounds, parts_.scheme)) {
        parts_.settings.backgroundDay = parts_.backgrounds.day;
        parts_.settings.backgroundNight = parts_.backgrounds.night;
        parts_.settings.backgroundCustom = parts_.backgrounds.custom;
        parts_.window.RequestRepaint(true);
      }
      return 1;
    }
    case kCmdSportReset:
    case kCmdSportStart:
    case kCmdSportLap:
    case kCmdSportStop:
      SportCommand(id);
      return 1;
    case kCmdScreenAdd:
    case kCmdScreenSelect:
    case kCmdScreenRemove:
    case kCmdScreenAddItem:
    case kCmdScreenEditItem:
    case kCmdScreenDeleteItem:
      ScreenCommand(id);
      return 1;
    default:
      return 0;  // 1512 "Save" and the rest of the ranges have no handler
  }
}

// ---- sport ---------------------------------------------------------------------------------

void ViewsArea::SportCommand(int id) {
  Timers& timers = parts_.platform.timers;
  // Without a receiver the sport logic sees a default fix.
  const GPS_CURRENT fix = parts_.receiver ? parts_.receiver->Fix() : GPS_CURRENT{};
  switch (id) {
    case kCmdSportStart:
      // Timer 2 fires every second while the sport timer runs and is reset to 5 s after a stop; it
      // is set only when Start or Stop reports a change.
      if (sport_.Start(fix)) timers.Set(2, 1000);
      break;
    case kCmdSportStop:
      if (sport_.Stop()) timers.Set(2, 5000);
      break;
    case kCmdSportLap:
      sport_.Lap();
      break;
    case kCmdSportReset:
      sport_.Reset();
      break;
  }
  // The sport list is refreshed after any of the four commands, but only while it is on screen.
  if (parts_.window.CurrentView() == kViewSport) RefreshSport(parts_.platform.list, sport_.Results());
}

void ViewsArea::OnFix(const FixEvent& event) {
  TakeAcceleration(event.fix);
  if (!sport_.Running()) return;
  // Without a 2D distance nothing is added; a missing 3D distance falls back to the 2D one.
  if (event.distance2D) sport_.AddDistance(*event.distance2D, event.distance3D.value_or(*event.distance2D));
  sport_.Sample(event.fix, parts_.settings.speedUnit);
  if (event.currentView == kViewSport) RefreshSport(parts_.platform.list, sport_.Results());
}

void ViewsArea::OnTimer(int id) {
  // Timer ids other than 2, and ticks after a stop, are ignored, so the 5 s timer set on stop
  // leaves the figures unchanged.
  if (id != 2 || !sport_.Running()) return;
  sport_.Tick(1);
  if (parts_.window.CurrentView() == kViewSport) RefreshSport(parts_.platform.list, sport_.Results());
}

// The acceleration along and across the course from the speed and course change between fixes
// (by their UTC times); a fix at the same time or more than 10 s later starts afresh.
void ViewsArea::TakeAcceleration(const GPS_CURRENT& fix) {
  const double seconds = SecondsOfDay(fix.utcTime);
  const double speed = fix.speedMs;
  if (haveSpeed_) {
    double dt = seconds - lastSeconds_;
    // A negative step means the day rolled over: 86399 s, then 0.5 s, gives 1.5 s.
    if (dt < 0) dt += 86400;
    // Steps of 0 or over 10 s leave the last acceleration as it was.
    if (dt > 0 && dt <= 10) {
      double turn = fix.course - lastCourse_;
      while (turn > 180) turn -= 360;
      while (turn < -180) turn += 360;
      acceleration_.along = float((speed - lastSpeed_) / dt);
      // The sideways part is speed times the turn rate in radians per second: 10 m/s turning 10
      // degrees in 1 s gives about 1.75 m/s^2.
      acceleration_.across = float(speed * (turn * 3.14159265358979 / 180) / dt);
    }
  }
  // A fix with the same time keeps the earlier reference, so several fixes with one timestamp are
  // all measured from the first.
  if (!haveSpeed_ || seconds != lastSeconds_) {
    haveSpeed_ = true;
    lastSpeed_ = speed, lastCourse_ = fix.course, lastSeconds_ = seconds;
  }
}

// ---- statistics ------------------------------------------------------------------------------

StatisticsInput ViewsArea::Statistics() const {
  StatisticsInput in;
  const SettingsValues& s = parts_.settings;
  in.units = {s.speedUnit, s.longDistanceUnit, s.shortDistanceUnit, s.coordinateForm};
  parts_.links.TimeCounters(in.upSeconds, in.runSeconds, in.trackSeconds);
  const GPS_CURRENT fix = parts_.receiver ? parts_.receiver->Fix() : GPS_CURRENT{};
  if (parts_.receiver) {
    in.maxSpeed = parts_.receiver->MaxSpeed();
    in.maxAltitude = parts_.receiver->MaxAltitude();
  }
  FixWorkState& work = parts_.window.FixWork();
  in.totalDistance = work.total2D;
  in.totalDistance3D = work.total3D;
  in.trackDistance = parts_.links.TrackDistance(false);
  in.trackDistance3D = parts_.links.TrackDistance(true);
  const SkyInfo sky = Sky();
  in.sunrise = sky.today.sunrise;
  in.sunset = sky.today.sunset;
  // The illumination is lowered by 0.5 and held to 0..100: 0.3 reads 0 and 50.3 reads 49.8.
  in.moonIllumination = std::clamp(double(sky.moon[0].illumination) - 0.5, 0.0, 100.0);
  in.pdop = fix.satellites.pdop;
  in.hdop = fix.satellites.hdop;
  in.vdop = fix.satellites.vdop;
  in.magneticVariation = fix.magneticVariation;
  return in;
}

void ViewsArea::RefreshStatistics() {
  if (parts_.window.CurrentView() != kViewStatistics) return;
  FillStatistics(parts_.platform.list, Statistics(), parts_.texts);
}

void ViewsArea::OnViewCommand(int command, int) {
  if (command == kViewCommandStatistics) FillStatistics(parts_.platform.list, Statistics(), parts_.texts);
  if (command == kViewCommandSport) FillSportList(parts_.platform.list, parts_.texts, sport_.Results());
}

SkyInfo ViewsArea::Sky() const {
  SkyInfo sky;
  Clock& clock = parts_.platform.clock;
  const GPS_CURRENT fix = parts_.receiver ? parts_.receiver->Fix() : GPS_CURRENT{};
  const SYSTEMTIME local = clock.LocalTime();
  sky.localDate = local;
  ComputeSun(fix.x, fix.y, sky.today, local, parts_.utcBiasMinutes);
  // tomorrow: the same clock time a day later
  SYSTEMTIME next = local;
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2024 and 2000 are leap years, 1900 is not.
  const bool leap = (next.wYear % 4 == 0 && next.wYear % 100 != 0) || next.wYear % 400 == 0;
  // The month is clamped only for the table index. A leap February has 29 days, so 28 Feb 2024
  // advances to 29 Feb, and 31 Dec advances to 1 Jan of the next year.
  const int monthDays = next.wMonth == 2 && leap ? 29 : kMonthDays[std::clamp(int(next.wMonth), 1, 12) - 1];
  if (++next.wDay > monthDays) {
    next.wDay = 1;
    if (++next.wMonth > 12) next.wMonth = 1, ++next.wYear;
  }
  ComputeSun(fix.x, fix.y, sky.tomorrow, next, parts_.utcBiasMinutes);
  const SYSTEMTIME utc = clock.SystemTime();
  // Each of the kMoonDays entries comes from the same UTC time with its own day offset d.
  for (int d = 0; d < SkyInfo::kMoonDays; ++d) sky.moon[d] = ComputeMoon(utc, d, parts_.texts);
  return sky;
}

const SkyInfo& ViewsArea::PaintedSky() {
  const SYSTEMTIME now = parts_.platform.clock.LocalTime();
  // A distinct number per local minute: months below 13 and days below 32 keep the fields from
  // overlapping, so any change of minute, day, month or year changes the key.
  const long long minute = ((now.wYear * 13LL + now.wMonth) * 32 + now.wDay) * 1440 + now.wHour * 60 + now.wMinute;
  const GPS_CURRENT& fix = snapshot_.fix;
  // The position enters in hundredths, so movement that leaves both rounded coordinates unchanged
  // reuses the cached sky.
  const long long key[3] = {minute, std::llround(fix.x * 100), std::llround(fix.y * 100)};
  if (!std::equal(key, key + 3, skyKey_)) {
    sky_ = Sky();
    std::copy(key, key + 3, skyKey_);
  }
  return sky_;
}

// ---- painting --------------------------------------------------------------------------------

bool ViewsArea::Paint(Canvas& canvas, int viewId) {
  // Returns false for views it does not paint: the list views, which fill a list control, and
  // unknown ids.
  if (viewId == kViewStatistics || viewId == kViewSport) return false;  // list views
  if (viewId == kViewStart) viewId = kViewGps;                          // the window starts on the GPS view's picture
  if (parts_.receiver) {
    // One snapshot per paint; without a receiver the painters see an empty fix.
    snapshot_ = TakeFixSnapshot(*parts_.receiver);
  } else {
    snapshot_ = FixSnapshot{};
  }
  const GpsViewSettings settings = GpsViewSettingsOf(parts_.settings, parts_.settings.ledFont);
  ViewsLinks& links = parts_.links;
  ViewState state;
  state.viewId = viewId;
  state.trackState = links.MainTrackState();
  state.trackPoints = links.RecordedPoints();
  state.pointLimit = links.PointLimit();
  state.mapCartesian2D = links.MapCartesian2D();
  state.map3D = links.Map3D();
  state.markerOnlyUpdate = links.MarkerOnlyUpdate();
  state.lowSpeedLimit = links.LowSpeedLimit();
  state.highSpeedLimit = links.HighSpeedLimit();
  // Navigation figures are fetched only while the track plays back (state 3); otherwise navigation
  // stays inactive.
  if (state.trackState == 3) state.navigation = links.Navigation(snapshot_.fix);
  state.acceleration = acceleration_;
  const FixWorkState& work = parts_.window.FixWork();
  state.overlayCountdown = work.overlayCountdown;
  state.doubleClickCountdown = work.doubleClickCountdown;
  const ViewPaint p{canvas, parts_.scheme, parts_.fonts, snapshot_, settings, state};

  bool speedCue = false;
  switch (viewId) {
    case kViewGps:
    case kViewGpsAlike:
      speedCue = gps_.DrawGpsView(p, kGpsViewAll, false, &instruments_, links.Pursued()).speedCue;
      break;
    case kViewSpeedometer:
      // Differs from the GPS view only in the third argument; the reported speed cue is played
      // after painting.
      speedCue = gps_.DrawGpsView(p, kGpsViewAll, true, &instruments_, links.Pursued()).speedCue;
      break;
    case kViewSatellites:
      satellites_.DrawSatellites(p);
      break;
    case kViewCompass:
      instruments_.DrawCompassView(p);
      break;
    case kViewAccelerometer:
      instruments_.DrawAccelerometerView(p, gps_);
      break;
    case kViewFlight: {
      // the map's layers lie on the ground, under the instruments
      const Size size = canvas.GetSize();
      instruments_.DrawFlightGround(p);
      // Ground first, then the map over the whole canvas, then the instruments, so the instruments
      // stay on top.
      links.PaintMap(canvas, kViewFlight, {0, 0, size.width, size.height});
      instruments_.DrawFlightInstruments(p, links.WaypointName(snapshot_.fix.nearestWaypoint));
      break;
    }
    case kViewDrive:
      instruments_.DrawDriveView(p, gps_);
      break;
    case kViewPath: {
      // The path panel decides the map rectangle, and the overlay is drawn after the map.
      const Rect map = instruments_.DrawPathPanel(p);
      links.PaintMap(canvas, kViewPath, map);
      instruments_.DrawPathOverlay(p, gps_);
      break;
    }
    case kViewSun:
      skyPainter_.DrawSun(p, PaintedSky(), parts_.texts);
      break;
    case kViewMoon:
      skyPainter_.DrawMoon(p, PaintedSky(), parts_.texts);
      break;
    case kViewUserScreen:
      // Without a current screen nothing is painted, but Paint still returns true.
      if (USERSCREEN* screen = screens_.Current()) PaintUserScreen(p, *screen, gps_, links);
      break;
    default:
      return false;
  }
  if (speedCue) parts_.platform.sound.PlayCue("SPD");
  return true;
}

GpsViewArea ViewsArea::GpsViewAreaAt(int x, int y) const {
  // The first matching area wins, in the order speed unit, speed number, coordinates, compass.
  const GpsViewTapAreas& a = gps_.TapAreas();
  if (a.speedUnit.Contains(x, y)) return GpsViewArea::SpeedUnit;
  if (a.speedNumber.Contains(x, y)) return GpsViewArea::SpeedNumber;
  if (a.coordinates.Contains(x, y)) return GpsViewArea::Coordinates;
  if (instruments_.CompassArea().Contains(x, y)) return GpsViewArea::Compass;
  return GpsViewArea::None;
}

// ---- user screens ----------------------------------------------------------------------------

void PaintUserScreen(const ViewPaint& p, USERSCREEN& screen, GpsViewPainter& gps, ViewsLinks& links) {
  Canvas& c = p.canvas;
  c.SetFont(p.fonts.data);
  // The data font's "ABC" height is the line height that UserItemRect uses for a bottom of 0.
  const int lineHeight = c.TextExtent("ABC").height;
  const Size client = c.GetSize();
  // UTM figures are computed once for all items.
  const UtmFigures utm = FixUtm(p.Fix(), p.settings);
  for (USERITEM& item : screen.items) {
    // Items of kind 0 keep their previous drawn rectangle.
    if (item.kind == kItemNone) continue;
    const Rect r = UserItemRect(item, client, lineHeight);
    // Stored before the visibility test, so hidden items still record where they lie.
    item.drawn = r;
    if (!UserItemVisible(item, p.state.overlayCountdown, p.state.doubleClickCountdown)) continue;
    switch (item.kind) {
      case kItemLongitude:
        c.SetFont(p.fonts.data);
        gps.DrawXBox(p, r, utm.northing);
        break;
      case kItemLatitude:
        c.SetFont(p.fonts.data);
        gps.DrawYBox(p, r, utm.easting);
        break;
      case kItemAltitude:
        c.SetFont(p.fonts.data);
        gps.DrawZBox(p, r);
        break;
      case kItem2DMap:
      case kItem2DMapWithMap:
        links.PaintMap(c, kViewUserScreen, r);
        break;
      default:
        break;  // the other kinds draw nothing
    }
  }
}

void ViewsArea::SaveScreens() {
  // Nothing is saved without a main document.
  if (!parts_.main.document) return;
  StoreUserScreens(screens_.screens, *parts_.main.document);
  SaveMainDocument(parts_.main);
}

std::optional<int> ViewsArea::ChooseScreen() const {
  std::vector<MenuItem> items;
  // Menu ids are position + 1, so 0 or any id beyond the count means no choice.
  for (size_t i = 0; i < screens_.screens.size(); ++i)
    items.push_back(MenuItem::Command(screens_.screens[i].name, int(i) + 1));
  if (items.empty()) return std::nullopt;
  const Point at = parts_.window.CursorPosition();
  const int chosen = parts_.platform.ui.PopupMenu(items, at.x, at.y);
  if (chosen < 1 || chosen > int(items.size())) return std::nullopt;
  return chosen - 1;
}

std::optional<int> ViewsArea::ChooseItem() const {
  const USERSCREEN* screen = screens_.Current();
  if (!screen || screen->items.empty()) return std::nullopt;
  std::vector<MenuItem> items;
  for (size_t i = 0; i < screen->items.size(); ++i)
    items.push_back(MenuItem::Command(screen->items[i].name, int(i) + 1));
  const Point at = parts_.window.CursorPosition();
  const int chosen = parts_.platform.ui.PopupMenu(items, at.x, at.y);
  if (chosen < 1 || chosen > int(items.size())) return std::nullopt;
  return chosen - 1;
}

void ViewsArea::ScreenCommand(int id) {
  Ui& ui = parts_.platform.ui;
  WindowControl& window = parts_.window;
  switch (id) {
    case kCmdScreenAdd: {
      std::string name;
      // A cancelled name prompt adds nothing; otherwise the new screen becomes current and is
      // shown at once.
      if (!ui.AskText(parts_.texts.Text(126), parts_.texts.Text(416), name)) return;
      screens_.screens.push_back({name, {}});
      screens_.current = int(screens_.screens.size()) - 1;
      window.ShowUserScreen(name);
      window.RequestRepaint();
      SaveScreens();
      return;
    }
    case kCmdScreenSelect:
      if (std::optional<int> chosen = ChooseScreen()) {
        // Only the in-memory index changes, and it is never stored, so no save follows.
        screens_.current = *chosen;
        window.ShowUserScreen(screens_.screens[size_t(*chosen)].name);
      }
      return;
    case kCmdScreenRemove: {
      std::optional<int> chosen = ChooseScreen();
      if (!chosen) return;
      // A No answer leaves the screens as they were; a removal is saved at once.
      if (ui.MessageBox(parts_.texts.Text(703), kCaption, kMbYesNo | kMbIconQuestion) != IDYES) return;
      screens_.screens.erase(screens_.screens.begin() + *chosen);
      SaveScreens();
      window.RequestRepaint();
      return;
    }
    case kCmdScreenAddItem: {
      // New items go only to the current screen, and only while the user-screen view is showing.
      if (window.CurrentView() != kViewUserScreen || !screens_.Current()) return;
      USERITEM item;
      // The fresh item has w 0, so the dialog opens with its defaults; Cancel adds nothing.
      if (!EditUserItem(ui, item)) return;
      screens_.Current()->items.push_back(std::move(item));
      SaveScreens();
      window.RequestRepaint();
      return;
    }
    case kCmdScreenEditItem: {
      std::optional<int> chosen = ChooseItem();
      if (!chosen) return;
      // ChooseItem returns a choice only when a current screen exists, so Current() is not null
      // here.
      if (!EditUserItem(ui, screens_.Current()->items[size_t(*chosen)])) return;
      SaveScreens();
      window.RequestRepaint();
      return;
    }
    case kCmdScreenDeleteItem: {
      std::optional<int> chosen = ChooseItem();
      if (!chosen) return;
      std::vector<USERITEM>& items = screens_.Current()->items;
      // Deletion asks no confirmation and is saved at once.
      items.erase(items.begin() + *chosen);
      SaveScreens();
      window.RequestRepaint();
      return;
    }
  }
}

}  // namespace norvane

/*
 * Runs the online area from the UI thread. Commands open three option dialogs; on acceptance each
 * copies the choices into the shared settings, writes them to the main document's norv section
 * when one exists, and restarts the matching timer. Later timer ticks start the periodic work. A
 * tracking send and a pursuit poll each run on their own worker thread, guarded by an atomic busy
 * flag: the starter claims the flag, joins the previous worker and spawns a new one, which clears
 * the flag as its last step. The live map is opened once and fed a script on every tick until its
 * window closes. The destructor and Shutdown both join the workers.
 */
#include "online/online_services.h"

#include <algorithm>
#include <filesystem>

#include "files/outside_file.h"
#include "online/live_map.h"
#include "online/online_dialogs.h"
#include "online/pursuit.h"
#include "online/tracking.h"
#include "online/web_address.h"
#include "settings/catalogue.h"
#include "settings/main_document.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "waypoints/waypoints.h"
#include "xml/xml_document.h"

namespace norvane {

OnlineServices::OnlineServices(const Platform& platform, SettingsValues& settings, MainDocument& main,
                               WindowControl& window, OnlineLinks links)
    : platform_(platform), settings_(settings), main_(main), window_(window), links_(std::move(links)) {}

OnlineServices::~OnlineServices() {
  // A std::thread that is still joinable when destroyed calls std::terminate, and a worker left
  // running would keep using this object, so both workers are joined first.
  WaitForWorkers();
}

void OnlineServices::Shutdown() {
  WaitForWorkers();
  // Only the live-map timer, set by ShowLiveMap, is killed here; the other timers are not touched.
  if (liveMapTicking_) platform_.timers.Kill(kLiveMapTimer);
  liveMapTicking_ = false;
}

void OnlineServices::WaitForWorkers() {
  if (trackingWorker_.joinable()) trackingWorker_.join();
  if (pursuitWorker_.joinable()) pursuitWorker_.join();
}

// Returns 1 for an id this area handles and 0 for any other id.
int OnlineServices::OnCommand(int id, intptr_t) {
  switch (id) {
    case kCmdTrackingOptions:
      TrackingOptionsCommand();
      return 1;
    case kCmdPursueOptions:
      PursueOptionsCommand();
      return 1;
    case kCmdSmsTrackingOptions:
      SmsOptionsCommand();
      return 1;
    case kCmdLivePosition:
      // Opens the map with the fixed point (0, 0), which the header describes as "none".
      ShowLiveMap(0, 0);
      return 1;
    default:
      return 0;
  }
}

void OnlineServices::OnTimer(int id) {
  switch (id) {
    case kTrackingTimer:
      // Each periodic job checks its enabled flag again, so a tick that arrives after the user
      // switched the job off does nothing.
      if (settings_.trackingEnabled) StartTrackingSend(settings_.trackingUrl);
      break;
    case kPursuitTimer:
      if (settings_.pursuitEnabled) StartPursuitPoll();
      break;
    case kSmsTimer:
      if (settings_.smsTrackingEnabled) SendSms();
      break;
    case kLiveMapTimer:
      // The live-map tick does its own check of whether the window is still open.
      LiveMapTick();
      break;
    default:
      break;
  }
}

void OnlineServices::RestartTimer(int id, unsigned seconds) {
  // The timer is killed first so that a new interval replaces the old one. An interval of 0 leaves
  // the timer stopped; otherwise seconds become milliseconds, so 30 s becomes 30000.
  platform_.timers.Kill(id);
  if (seconds > 0) platform_.timers.Set(id, seconds * 1000);
}

// --- the dialogs ---

void OnlineServices::TrackingOptionsCommand() {
  // A negative stored interval is clamped to 0 before the cast to unsigned, and RestartTimer
  // treats 0 as off.
  TrackingOptions options{settings_.trackingEnabled, unsigned(std::max(settings_.trackingSeconds, 0)),
                          settings_.trackingUrl};
  TrackingOptionsDialog dialog(
      platform_.ui, options,
      [this](const TrackingOptions& o) {
        // The in-memory settings are updated first, so the next timer tick already reads the new
        // enabled flag and URL.
        settings_.trackingEnabled = o.enabled;
        settings_.trackingSeconds = int(o.seconds);
        settings_.trackingUrl = o.url;
        // Without a loaded main document, the change lives only in memory.
        if (XMLDocument* doc = main_.document.get()) {
          SetSettingInt(kSectionNorv, "eit", o.enabled ? 1 : 0, *doc);
          SetSettingInt(kSectionNorv, "its", int(o.seconds), *doc);
          SetSettingString(kSectionNorv, "itu", o.url, *doc);
        }
        // Restarting applies the new interval at once, instead of waiting for the old one to run
        // out.
        RestartTimer(kTrackingTimer, o.seconds);
        window_.RequestRepaint();
      },
      // "Send now" honours the busy flag too; the fetch runs on a worker, never on the UI thread
      [this](const std::string& url) { StartTrackingSend(url); });
  platform_.ui.RunDialog(TrackingOptionsTemplate(), dialog);
}

void OnlineServices::PursueOptionsCommand() {
  PursuitOptions options{settings_.pursuitEnabled, unsigned(std::max(settings_.pursuitSeconds, 0)),
                         settings_.pursuitUrl};
  PursueOptionsDialog dialog(platform_.ui, options, [this](const PursuitOptions& o) {
    settings_.pursuitEnabled = o.enabled;
    settings_.pursuitSeconds = int(o.seconds);
    // The whole multi-line list is stored; SplitPursuitUrls splits it into one target per line
    // when it is counted or polled.
    settings_.pursuitUrl = o.urls;
    if (XMLDocument* doc = main_.document.get()) {
      SetSettingInt(kSectionNorv, "eip", o.enabled ? 1 : 0, *doc);
      SetSettingInt(kSectionNorv, "ips", int(o.seconds), *doc);
      SetSettingString(kSectionNorv, "ipu", o.urls, *doc);
    }
    RestartTimer(kPursuitTimer, o.seconds);
    // The list is rebuilt because PursuitTargetCount depends on both the enabled flag and the
    // number of lines, and both may have just changed.
    if (links_.waypoints) links_.waypoints->RebuildWaypointList();
    window_.RequestRepaint();
  });
  platform_.ui.RunDialog(PursueOptionsTemplate(), dialog);
}

void OnlineServices::SmsOptionsCommand() {
  SmsTrackingOptions options{settings_.smsTrackingEnabled, unsigned(std::max(settings_.smsTrackingSeconds, 0)),
                             settings_.smsText, settings_.smsNumber};
  SmsTrackingOptionsDialog dialog(
      options,
      [this](const SmsTrackingOptions& o) {
        settings_.smsTrackingEnabled = o.enabled;
        settings_.smsTrackingSeconds = int(o.seconds);
        settings_.smsText = o.text;
        settings_.smsNumber = o.number;
        if (XMLDocument* doc = main_.document.get()) {
          SetSettingInt(kSectionNorv, "est", o.enabled ? 1 : 0, *doc);
          SetSettingInt(kSectionNorv, "sts", int(o.seconds), *doc);
          SetSettingString(kSectionNorv, "stt", o.text, *doc);
          SetSettingString(kSectionNorv, "stn", o.number, *doc);
        }
        RestartTimer(kSmsTimer, o.seconds);
      },
      [this] { SendSms(); });
  platform_.ui.RunDialog(SmsTrackingOptionsTemplate(), dialog);
}

// --- tracking ---

bool OnlineServices::StartTrackingSend(const std::string& urlTemplate) {
  bool idle = false;
  // Only the caller that flips the flag from false to true goes on, so two overlapping ticks
  // cannot start two sends; the loser returns false and leaves the worker untouched.
  if (!trackingBusy_.compare_exchange_strong(idle, true)) return false;
  // the flag was clear, so the previous worker has finished its run (or is just returning)
  if (trackingWorker_.joinable()) trackingWorker_.join();
  // The worker gets its own copies of the template and the speed unit, so settings changed later
  // do not reach a send that is already running.
  trackingWorker_ = std::thread([this, urlTemplate, unit = settings_.speedUnit] {
    TrackingRun(urlTemplate, unit);
    // Clearing the flag is the thread's final step; after it, the next StartTrackingSend may join
    // this thread.
    trackingBusy_ = false;
  });
  return true;
}

void OnlineServices::TrackingRun(const std::string& urlTemplate, int speedUnit) {
  if (!links_.currentFix) return;
  const GPS_CURRENT fix = links_.currentFix();
  // Without a fix source, or with a fix whose status is not 1, nothing is sent; the wrapping
  // lambda still clears the busy flag.
  if (fix.fixStatus != 1) return;
  const std::string url = TrackingUrl(urlTemplate, fix, speedUnit);
  // only web addresses are fetched (an empty template fails silently, as any failed send does)
  if (!IsWebAddress(url)) return;
  platform_.http.Fetch(url, "");  // the answer is ignored
}

// --- pursuit ---

size_t OnlineServices::PursuitTargetCount() const {
  // Counts lines; for example "a\r\nb\r\n" gives 2 targets. Returns 0 whenever pursuit is off,
  // whatever the list holds.
  return settings_.pursuitEnabled ? SplitPursuitUrls(settings_.pursuitUrl).size() : 0;
}

bool OnlineServices::StartPursuitPoll() {
  bool idle = false;
  if (!pursuitBusy_.compare_exchange_strong(idle, true)) return false;
  if (pursuitWorker_.joinable()) pursuitWorker_.join();
  // The target list pointer is taken here on the UI thread; the worker then calls into the list
  // directly.
  WaypointList* targets = links_.waypoints ? &links_.waypoints->List() : nullptr;
  pursuitWorker_ = std::thread([this, list = settings_.pursuitUrl, targets] {
    PursuitRun(list, targets);
    pursuitBusy_ = false;
  });
  return true;
}

void OnlineServices::PursuitRun(const std::string& list, WaypointList* targets) {
  const std::vector<std::string> urls = SplitPursuitUrls(list);
  // Without a program directory there is nowhere to store the answer, so every target falls back
  // to its placeholder.
  const std::string answerFile = main_.programDir.empty()
                                     ? std::string()
                                     : (std::filesystem::path(main_.programDir) / kPursuitAnswerFile).string();
  // Target i lives at slot DocumentCount() + i, after the document's own waypoints. The loop stops
  // at whichever runs out first, the URLs or the target slots. For example, 3 document waypoints,
  // Size() 5 and 4 URLs poll only targets 0 and 1.
  for (size_t i = 0; targets && i < urls.size() && targets->DocumentCount() + i < targets->Size(); ++i) {
    // The tick count makes each poll address unique and also sets the placeholder position.
    const uint32_t tick = platform_.clock.TickCount();
    const std::string url = PursuitPollUrl(urls[i], tick);
    std::optional<PursuitAnswer> answer;
    // the answer is someone else's text: only a web address is fetched, only a small file is
    // read, and what it says is only ever a position and a name
    if (!answerFile.empty() && IsWebAddress(url) && platform_.http.Fetch(url, answerFile)) {
      files::OutsideFile file = files::ReadOutsideFile(answerFile, kMaxPursuitAnswer);
      if (file.Ok()) answer = ReadPursuitAnswer(file.bytes);
    }
    // A failed poll still moves the target, to its placeholder; for example, tick 1234567 and
    // index 2 give (7, 10, 0).
    if (!answer) {
      const PursuitPlaceholder p = PlaceholderPosition(tick, i);
      targets->UpdateTarget(i, p.x, p.y, p.z);
      continue;
    }
    WAYPOINT current;
    // Reads the target's current values so that coordinates missing from the answer are kept; a
    // slot that no longer exists ends the whole poll.
    if (!targets->Get(targets->DocumentCount() + i, current)) break;
    // A missing name becomes an empty string, which clears the target's name.
    targets->UpdateTarget(i, answer->x.value_or(current.x), answer->y.value_or(current.y),
                          answer->z.value_or(current.z), answer->name.value_or(std::string()));
  }
  // The repaint is posted to the UI thread instead of called from the worker; it is posted even
  // when no target was polled.
  platform_.uiThread.Post([this] { window_.RequestRepaint(); });
}

// --- the live map ---

void OnlineServices::ShowLiveMap(float x, float y) {
  LiveMap& map = platform_.liveMap;
  // A second call while the map is open is ignored, so the first fixed point stays.
  if (map.IsOpen()) return;
  fixedX_ = x;
  fixedY_ = y;
  std::string page;
  if (const XMLDocument* doc = main_.document.get()) page = GetSettingString(kSectionNorv, kLiveMapPageKey, "", *doc);
  // A missing or empty page setting falls back to the page shipped with the program.
  if (page.empty()) page = kShippedLiveMapPage;
  int width = 0, height = 0;
  map.PageSize(width, height);
  // The tick timer starts only after the page has opened; after a failed open, liveMapTicking_
  // stays false.
  if (!map.Open(LiveMapUrl(page, width, height, x, y))) return;
  platform_.timers.Set(kLiveMapTimer, kLiveMapTickMs);
  liveMapTicking_ = true;
}

void OnlineServices::LiveMapTick() {
  if (!platform_.liveMap.IsOpen()) {  // closed by its user: forgotten, the next command opens anew
    platform_.timers.Kill(kLiveMapTimer);
    liveMapTicking_ = false;
    fixedX_ = fixedY_ = 0;
    return;
  }
  // Without a fix source, a default-constructed fix is passed to the script.
  const GPS_CURRENT fix = links_.currentFix ? links_.currentFix() : GPS_CURRENT{};
  // Each tick sends the current position together with the fixed point kept since the map was
  // opened.
  platform_.liveMap.RunScript(LiveMapScript(fix.x, fix.y, fix.z, fixedX_, fixedY_));
}

}  // namespace norvane

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/text.h"
#include "feature/features.h"
#include "gps/gps_receiver.h"
#include "gps/simulation.h"
#include "platform/canvas.h"
#include "platform/platform.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "xml/xml_document.h"

namespace norvane {

// Seconds counted by timer 2 for the statistics.
struct TimeCounters {
  uint64_t up = 0;     // since start
  uint64_t run = 0;    // while a GPS source is open
  uint64_t track = 0;  // while the main track is not idle
};

// The sound the receiver plays its cues through (the loss and the return of a fix): the
// platform's sound until the wiring puts the alarm area's cue table in front of it, so that the
// user's replacement files apply there too. Any thread plays; SetTarget runs on the UI thread
// before a reader starts, and the target outlives every reader.
class CueSound : public Sound {
 public:
  explicit CueSound(Sound& fallback) : fallback_(fallback) {}
  void SetTarget(Sound* target) { target_.store(target); }
  void PlayCue(const std::string& name) override { Target().PlayCue(name); }
  void PlayFile(const std::string& path) override { Target().PlayFile(path); }
  void Stop() override { Target().Stop(); }
  bool Record(const std::string& path, unsigned seconds) override { return Target().Record(path, seconds); }
  bool RecordPcm(const PcmFormat& format, std::span<uint8_t> buffer) override {
    return Target().RecordPcm(format, buffer);
  }

 private:
  Sound& Target() {
    Sound* target = target_.load();
    return target ? *target : fallback_;
  }
  Sound& fallback_;
  std::atomic<Sound*> target_{nullptr};
};

// The program-wide state: made once at start-up and handed by reference to whoever needs it.
// Nothing here is global; a test makes as many programs as it likes.
struct Program {
  explicit Program(const Platform& platform);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  Platform platform;
  CueSound receiverSound{platform.sound};  // what the receiver plays its cues through
  std::string programDir;
  std::unique_ptr<TextTable> texts;  // never null
  MainDocument main;                 // norv.xml; main.document is set by InitialiseProgram
  SettingsValues settings;           // every setting as read at start, with the repairs
  std::unique_ptr<GpsReceiver> receiver;
  Simulation simulation;
  int colourScheme = 0;           // 0 day, 1 night, 2 custom
  bool night = false;             // the start was between 20:00 and 05:59 local time
  int utcBiasMinutes = 0;         // local = UTC - bias
  std::atomic<bool> stop{false};  // set when the main window closes; ends the readers
  TimeCounters times;
  // The LED-style number font of the "Use Led font" option: the seven-segment face of the
  // fonts-dseg package, character height 34 pixels.
  FontSpec ledFont{"DSEG7 Classic", -34, 400};

  // The feature areas behind their interfaces (src/feature; app/feature_wiring.cpp puts the
  // program's own in place of the empty shells). Declared last: an area goes before the state it
  // uses.
  Features features;

  // Tells the user what went wrong with their files at start-up or exit (the program folder,
  // norv.xml, the -log file, a save that failed), a sentence or a few. The entry point shows it
  // beside the window and on stderr; when unset it is a message box with the warning icon.
  // UI thread.
  std::function<void(const std::string& text)> tell;

  const std::string& Text(unsigned id) const { return texts->Text(id); }
};

// Says `text` through program.tell (a warning message box when that is unset).
void TellUser(Program& program, const std::string& text);

// Night from the local hour: above 19 or below 6.
bool IsNightHour(int hour);

// Minutes of UTC minus local time, from the time zone as it stands (half-hour zones and month
// ends come out right): local = UTC - bias.
int UtcBiasMinutes(Clock& clock);

// The start-up before the window exists: night flag and scheme, UTC bias, the main document of
// `programDir`, the language file ("file" of cfg\lang, relative to the program directory), every
// setting with its repairs and the receiver with its settings. What the main document has to say
// about the program folder and norv.xml is told (TellUser); when the folder cannot be used,
// program.programDir stays empty and nothing is written there.
void InitialiseProgram(Program& program, const std::string& programDir);

// The receiver's settings from the program's settings.
GpsReceiverSettings ReceiverSettings(const Program& program);

// Timers 1 (60 s), 2 (5 s), and 3, 6, 5 every "its", "sts", "ips" seconds when not 0.
void StartTimers(Timers& timers, const SettingsValues& settings);

// The shutdown after the message loop: every feature area's Shutdown (the GPS source closes), the
// main document saved (unless it was corrupt at load), the tray icon removed. Returns whether
// norv.xml was written; when it was not, the user is told that the settings were not saved,
// where and why (TellUser).
bool ShutdownProgram(Program& program);

}  // namespace norvane

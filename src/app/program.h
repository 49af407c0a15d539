#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/app_hooks.h"
#include "core/text.h"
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

// The program-wide state: made once at start-up and handed by reference to whoever needs it.
// Nothing here is global; a test makes as many programs as it likes.
struct Program {
  explicit Program(const Platform& platform);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  Platform platform;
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

  // The work of other folders, and the GPS connection and simulation as the window drives them
  // (null until wired: their commands then do nothing).
  AppHooks hooks;
  GpsCommands* gps = nullptr;
  SimulationCommands* sim = nullptr;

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

// Set the hooks first: loadFeatureData runs at the end.
// The start-up before the window exists: night flag and scheme, UTC bias, the main document of
// `programDir`, the language file ("file" of cfg\lang, relative to the program directory), every
// setting with its repairs, the receiver with its settings, and the feature data hook. What the
// main document has to say about the program folder and norv.xml is told (TellUser); when the
// folder cannot be used, program.programDir stays empty and nothing is written there.
void InitialiseProgram(Program& program, const std::string& programDir);

// The receiver's settings from the program's settings.
GpsReceiverSettings ReceiverSettings(const Program& program);

// Timers 1 (60 s), 2 (5 s), and 3, 6, 5 every "its", "sts", "ips" seconds when not 0.
void StartTimers(Timers& timers, const SettingsValues& settings);

// The shutdown after the message loop: feature data released, the main document saved (unless
// it was corrupt at load), the tray icon removed, the GPS source closed. Returns whether
// norv.xml was written; when it was not, the user is told that the settings were not saved,
// where and why (TellUser).
bool ShutdownProgram(Program& program);

}  // namespace norvane

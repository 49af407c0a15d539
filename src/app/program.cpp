/*
 * Builds and tears down the program-wide state around the main window. InitialiseProgram fills
 * Program in a fixed order: the clock-derived flags, the main document, the language table, the
 * settings, and last the receiver, whose settings are read from what came before. ShutdownProgram
 * stops each feature area, saves the document and hides the tray icon, telling the user through
 * TellUser when the save fails.
 */
#include "app/program.h"

#include "settings/catalogue.h"
#include "settings/program_dir.h"
#include "settings/settings_store.h"

namespace norvane {

// texts starts as a default TextTable, so it is never null, even before any language file is read.
Program::Program(const Platform& p)
    : platform(p), texts(std::make_unique<TextTable>()), simulation(p.ui, p.uiThread, p.clock) {}

Program::~Program() = default;

void TellUser(Program& program, const std::string& text) {
  if (program.tell) {
    program.tell(text);
  } else {
    program.platform.ui.MessageBox(text, kCaption, kMbOk | kMbIconWarning);
  }
}

bool IsNightHour(int hour) {
  // Hours 20 to 23 and 0 to 5 count as night: 19 gives day, 20 gives night, 5 gives night and 6
  // gives day.
  return hour > 19 || hour < 6;
}

int UtcBiasMinutes(Clock& clock) {
  return clock.UtcMinusLocalMinutes();
}

GpsReceiverSettings ReceiverSettings(const Program& program) {
  GpsReceiverSettings s;
  s.batterySaveMode = program.settings.gps.batterySaveMode;
  s.altitudeFromField11 = program.settings.other.altitudeFromField11;
  s.speedUnit = program.settings.speedUnit;
  s.utcBiasMinutes = program.utcBiasMinutes;
  // every talker's position sentences unless the hidden option "gnss" is 0
  s.acceptOtherTalkers = GetSettingInt("Cfg\\Other", "gnss", 1, *program.main.document) != 0;
  s.programDirectory = program.programDir;
  return s;
}

void InitialiseProgram(Program& program, const std::string& programDir) {
  Platform& p = program.platform;
  program.programDir = programDir;
  program.night = IsNightHour(p.clock.LocalTime().wHour);
  program.colourScheme = program.night ? 1 : 0;
  program.utcBiasMinutes = UtcBiasMinutes(p.clock);

  // The corrupt-document message comes from the built-in texts: the language file is named
  // inside the document.
  program.main = LoadMainDocument(programDir, p.ui, *program.texts);
  // The folder is taken back from the loaded document, so every later path, the language file
  // included, uses the folder it settled on.
  program.programDir = program.main.programDir;  // empty when the folder cannot be used
  for (const std::string& note : program.main.notes) TellUser(program, note);
  std::string language =
      GetSettingString(kSectionLang, "file", DefaultText(kSectionLang, "file"), *program.main.document);
  if (!language.empty()) {
    auto table = std::make_unique<TextTable>(ResolveProgramPath(program.programDir, language));
    // The new table replaces the current one only when it really uses the language file; otherwise
    // the built-in texts stay in force.
    if (table->UsesLanguageFile()) program.texts = std::move(table);
  }
  // The settings must be read before the receiver is made, because ReceiverSettings copies its
  // values from program.settings.
  program.settings = ReadAllSettings(*program.main.document);
  program.receiver =
      std::make_unique<GpsReceiver>(p.uiThread, program.receiverSound, p.clock, ReceiverSettings(program));
}

void StartTimers(Timers& timers, const SettingsValues& settings) {
  timers.Set(1, 60000);
  timers.Set(2, 5000);
  // Seconds become milliseconds, so 30 gives 30000; zero or a negative value sets no timer at all.
  if (settings.trackingSeconds > 0) timers.Set(3, unsigned(settings.trackingSeconds) * 1000);
  if (settings.smsTrackingSeconds > 0) timers.Set(6, unsigned(settings.smsTrackingSeconds) * 1000);
  if (settings.pursuitSeconds > 0) timers.Set(5, unsigned(settings.pursuitSeconds) * 1000);
}

bool ShutdownProgram(Program& program) {
  // Every feature area is shut down before the document is saved.
  for (Feature* feature : program.features.All()) feature->Shutdown();
  std::string why;
  bool saved = SaveMainDocument(program.main, &why);
  program.platform.tray.Hide();
  if (!saved) {  // told last: the program waits on nothing else while the user reads it
    // With an empty path, the message leaves out the " to <path>" part.
    const std::string where = program.main.path.empty() ? "" : " to " + program.main.path;
    TellUser(program, "The settings were not saved" + where + ". " + why);
  }
  return saved;
}

}  // namespace norvane

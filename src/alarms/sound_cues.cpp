/*
 * Turns cue names into sounds: a built-in name plays its replacement file when one is set, and any
 * other name is played as a path. The file is chosen under the lock, and playback runs after the
 * lock is released.
 */
#include "alarms/sound_cues.h"

#include "platform/services.h"
#include "settings/settings_values.h"

namespace norvane {

CueFiles CueFilesOf(const SettingsValues& s) {
  return CueFiles{s.sound_speed, s.sound_ok, s.sound_error, s.sound_turn, s.sound_zone};
}

void SoundCues::PlayCue(const std::string& name) {
  std::string file;
  bool builtIn = true;
  {
    std::lock_guard lock(mutex_);
    if (name == kCueSpeed) {
      file = files_.speed;
    } else if (name == kCueOk) {
      file = files_.ok;
    } else if (name == kCueError) {
      file = files_.error;
    } else if (name == kCueTurn) {
      file = files_.turn;
    } else if (name == kCueForbidden) {
      file = files_.zone;
    } else {
      builtIn = false;
      file = name;
    }
  }
  // For example, PlayCue("OK") with an empty ok path falls back to the platform's built-in cue,
  // while an unknown name that is empty plays nothing.
  if (!file.empty()) {
    sound_.PlayFile(file);
  } else if (builtIn) {
    sound_.PlayCue(name);
  }
}

void SoundCues::SetFiles(CueFiles files) {
  std::lock_guard lock(mutex_);
  files_ = std::move(files);
}

CueFiles SoundCues::Files() const {
  std::lock_guard lock(mutex_);
  return files_;
}

}  // namespace norvane

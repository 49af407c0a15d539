#pragma once

#include <array>
#include <mutex>
#include <string>

#include "platform/services.h"

namespace norvane {

struct SettingsValues;

// The five built-in cues, in the order of the Sound Options edits 101 to 105.
inline constexpr const char* kCueSpeed = "SPD";
inline constexpr const char* kCueOk = "OK";
inline constexpr const char* kCueError = "ERR2";
inline constexpr const char* kCueTurn = "TURN";
inline constexpr const char* kCueForbidden = "FORBIDDEN";

// The five replacement paths of the cues (cfg\norv sound_speed, sound_ok, sound_error,
// sound_turn, sound_zone); empty plays the built-in sound.
struct CueFiles {
  std::string speed, ok, error, turn, zone;
  bool operator==(const CueFiles&) const = default;
};

CueFiles CueFilesOf(const SettingsValues& settings);

// Every sound of the program goes through here by name: a built-in cue plays its replacement file
// when one is set, else the built-in sound; any other name is a sound file's path (an empty one
// plays nothing). The platform's player cuts off the sound playing.
//
// It is itself a Sound: the program hands it to the areas that play cues through the platform's
// Sound (the receiver's fix-lost and fix-return cues, the recording's pause and resume), so that
// the replacement files apply to every cue. PlayFile, Stop and Record pass straight through.
//
// Threads: PlayCue, PlayFile and Stop from any thread (the GPS reader thread plays arrival and
// speed-limit cues); SetFiles and Files from the UI thread, under the same small lock; Record on
// the UI thread.
class SoundCues : public Sound {
 public:
  explicit SoundCues(Sound& sound) : sound_(sound) {}

  void PlayCue(const std::string& name) override;
  void PlayFile(const std::string& path) override { sound_.PlayFile(path); }
  void Stop() override { sound_.Stop(); }
  bool Record(const std::string& path, unsigned seconds) override { return sound_.Record(path, seconds); }

  void SetFiles(CueFiles files);
  CueFiles Files() const;

 private:
  Sound& sound_;
  mutable std::mutex mutex_;  // guards files_
  CueFiles files_;
};

}  // namespace norvane

#pragma once

#include <QString>
#include <memory>
#include <string>

#include "platform/services.h"

class QAudioOutput;
class QAudioSource;
class QFile;
class QMediaPlayer;
class QSoundEffect;
class QTimer;

namespace norvane {

// Sound over Qt Multimedia. A cue NAME plays the WAV file NAME.wav of the cue folder (the
// resources' ":/sounds/" unless given); a cue that has no file beeps. A new sound cuts the one
// playing. Players are made at the first sound, so a program that plays nothing never touches
// the audio system; without a sound card Qt reports it and carries on, nothing waits for it.
class QtSound : public Sound {
 public:
  explicit QtSound(QString cueFolder = QStringLiteral(":/sounds/"));
  ~QtSound() override;

  void PlayCue(const std::string& name) override;
  void PlayFile(const std::string& path) override;
  void Stop() override;
  // Starts recording 16-bit mono PCM from the default input into a RIFF WAVE file and returns at
  // once; the file is complete `seconds` later (or when recording stops). False, with
  // LastError(), when there is no input device or the file cannot be written.
  bool Record(const std::string& path, unsigned seconds) override;
  void StopRecording();
  bool Recording() const { return recordFile_ != nullptr; }

  // What the last Play started: "cue:NAME", "beep:NAME", "file:PATH", or empty after Stop.
  const std::string& LastStarted() const { return lastStarted_; }
  const std::string& LastError() const { return lastError_; }

 private:
  void StopPlaying();
  void TakeRecorded();

  QString cueFolder_;
  std::unique_ptr<QSoundEffect> effect_;
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioSource> source_;
  std::unique_ptr<QFile> recordFile_;
  std::unique_ptr<QTimer> recordTimer_;
  uint32_t recordedBytes_ = 0, recordRate_ = 0;
  uint16_t recordChannels_ = 1;
  std::string lastStarted_, lastError_;
};

}  // namespace norvane

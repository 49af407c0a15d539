#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/services.h"

class QAudioFormat;
class QAudioSink;
class QAudioSource;
class QBuffer;
class QFile;
class QTimer;

namespace norvane {

class QtWake;

// Sound through Qt's audio output (PulseAudio, or PipeWire's PulseAudio server), without the media
// player and its decoder back ends: sounds are RIFF WAVE files of 8- or 16-bit PCM, read here and
// handed to a QAudioSink. A cue NAME plays NAME.wav of the cue folder (the resources' ":/sounds/"
// unless given); a cue that has no file beeps. A new sound cuts the one playing. A file that is
// missing or no PCM WAVE, or a machine without a sound output, gives silence and a note (LastError,
// and onNote once for each new problem); nothing waits for the sound card.
//
// Threads: the object belongs to the thread that made it (the UI thread). PlayCue, PlayFile and
// Stop may be called from any thread (the GPS reader plays the fix cues): on the owning thread
// they act at once, from another thread they are handed to the owning thread's event loop, where
// only the latest request that is still waiting is carried out (a newer sound would cut it at
// once). Record, StopRecording and the queries are for the owning thread only; Record called from
// another thread records nothing and returns false. The object must outlive the threads that
// call it.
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
  bool Recording() const { return recordFile_ != nullptr || recordingPcm_; }
  // Records into the buffer at the format asked (no other format is accepted) and returns when
  // it is full, running a local event loop meanwhile. False, with LastError(), when there is no
  // input device, it does not record that format, it fails to start or stops delivering, or a
  // recording is already running (also when called again from inside that loop).
  bool RecordPcm(const PcmFormat& format, std::span<uint8_t> buffer) override;

  // What the last Play handed to the audio output: "cue:NAME", "beep:NAME", "file:PATH" (also
  // when there is no output, which LastError then tells); empty after Stop and when the last
  // sound could not be read.
  const std::string& LastStarted() const { return lastStarted_; }
  const std::string& LastError() const { return lastError_; }
  // Whether a sound is being played into the audio output now.
  bool Playing() const;
  // Told of a problem (on the owning thread), once until a different problem comes up.
  std::function<void(const std::string&)> onNote;

 private:
  struct Request {
    enum Kind { Cue, File, Stop } kind;
    std::string text;
  };
  struct Pcm {
    QByteArray samples;
    uint32_t sampleRate = 0;
    uint16_t channels = 0, bitsPerSample = 0;
  };

  bool OnOwnerThread() const { return std::this_thread::get_id() == owner_; }
  void Hand(Request request);  // from another thread
  void RunPending();           // on the owning thread
  void Carry(const Request& request);
  void PlayCueNow(const std::string& name);
  void PlayFileNow(const std::string& path);
  void StopPlaying();
  bool Start(const Pcm& pcm);  // false: silent, LastError says why
  void Fail(const std::string& text);
  std::optional<Pcm> Load(const QString& path, const std::string& shownName);

  QString cueFolder_;
  std::thread::id owner_;
  std::unique_ptr<QtWake> wake_;  // runs the requests of other threads

  std::mutex mutex_;  // guards pending_
  std::optional<Request> pending_;

  std::map<std::string, Pcm> cues_;  // cues read once
  std::unique_ptr<QAudioSink> sink_;
  std::unique_ptr<QBuffer> playing_;
  unsigned generation_ = 0;  // of the sound in sink_

  std::unique_ptr<QAudioSource> source_;
  std::unique_ptr<QFile> recordFile_;
  std::unique_ptr<QTimer> recordTimer_;
  uint32_t recordedBytes_ = 0, recordRate_ = 0;
  uint16_t recordChannels_ = 1;
  bool recordingPcm_ = false;
  std::string lastStarted_, lastError_, lastNote_;
};

}  // namespace norvane

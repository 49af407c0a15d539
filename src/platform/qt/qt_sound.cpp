/*
 * Plays WAVE cues and files through a Qt audio sink, and records voice notes or raw PCM from the
 * default input. Every play request enters through Carry. On the owning thread it runs at once;
 * from another thread Hand keeps only the latest request in pending_ and wakes the owner, whose
 * RunPending takes it out under mutex_. Load reads and parses the bytes. Start opens a sink over a
 * QBuffer and tags it with a generation, so a late idle signal from an older sound stops nothing
 * newer. Record streams input into a file whose header is rewritten with the real rate and length
 * by StopRecording, while RecordPcm blocks in a local event loop until its buffer is full.
 */
#include "platform/qt/qt_sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <span>

#include "core/wave_header.h"
#include "files/outside_file.h"
#include "files/private_file.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_wake.h"
#include "platform/qt/wav_reader.h"

// The built-in cues live in this library; a static library's resources are registered by hand.
static void InitCueResources() {
  Q_INIT_RESOURCE(cue_sounds);
}

namespace norvane {

namespace {

// Sound files larger than this are not read (a voice note of five seconds has 110 kB).
constexpr qint64 kLargestSoundFile = 64 << 20;

}  // namespace

// A folder without a trailing slash gets one, so ":/sounds" and ":/sounds/" resolve alike; an
// empty folder stays empty, and a cue name is then a path of its own, relative to the working
// directory.
QtSound::QtSound(QString cueFolder)
    : cueFolder_(std::move(cueFolder)),
      owner_(std::this_thread::get_id()),
      wake_(std::make_unique<QtWake>([this] { RunPending(); })) {
  if (!cueFolder_.isEmpty() && !cueFolder_.endsWith(QLatin1Char('/'))) cueFolder_ += QLatin1Char('/');
  // Resource registration is process-wide, so it runs once however many objects are made, even on
  // several threads at a time.
  static std::once_flag resources;
  std::call_once(resources, InitCueResources);
}

QtSound::~QtSound() {
  // Destroying wake_ first also removes the sink's stateChanged connection, whose context object
  // it is, and drops any queued stop call aimed at it.
  wake_.reset();  // drops a wake-up still queued
  StopRecording();
  StopPlaying();
}

void QtSound::PlayCue(const std::string& name) {
  Carry({Request::Cue, name});
}

void QtSound::PlayFile(const std::string& path) {
  Carry({Request::File, path});
}

void QtSound::Stop() {
  Carry({Request::Stop, {}});
}

void QtSound::Carry(const Request& request) {
  // Off the owning thread nothing touches Qt objects here; the request is queued instead.
  if (!OnOwnerThread()) {
    Hand(request);
    return;
  }
  {
    // a request of another thread still waiting is older than this one, which would cut it
    std::lock_guard lock(mutex_);
    pending_.reset();
  }
  switch (request.kind) {
    case Request::Cue:
      PlayCueNow(request.text);
      break;
    case Request::File:
      PlayFileNow(request.text);
      break;
    case Request::Stop:
      StopPlaying();
      lastStarted_.clear();
      break;
  }
}

void QtSound::Hand(Request request) {
  std::lock_guard lock(mutex_);
  // Only the first request of a burst posts a wake-up; later ones overwrite pending_ while it
  // waits, e.g. Cue A, Stop, Cue B from another thread before the UI runs give one wake and only
  // Cue B plays.
  bool wake = !pending_.has_value();
  pending_ = std::move(request);
  if (wake) wake_->Wake();  // under the lock, as QtWake asks
}

void QtSound::RunPending() {
  std::optional<Request> request;
  {
    std::lock_guard lock(mutex_);
    // Swapping leaves pending_ empty, so the next Hand posts a new wake-up.
    request.swap(pending_);
  }
  // Carry runs after the lock is released, since it locks mutex_ itself and std::mutex is not
  // recursive.
  if (request) Carry(*request);
}

void QtSound::Fail(const std::string& text) {
  lastError_ = text;
  // lastError_ always takes the newest text, but onNote hears only a change: the same failure
  // twice is told once, while A, B, A is told three times.
  if (text == lastNote_) return;
  lastNote_ = text;
  if (onNote) onNote(text);
}

std::optional<QtSound::Pcm> QtSound::Load(const QString& path, const std::string& shownName) {
  QByteArray bytes;
  // Qt resource paths start with ':' and are read through QFile; every other path goes to the
  // size-capped outside reader.
  if (path.startsWith(QLatin1Char(':'))) {  // a built-in cue
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      Fail("The sound file " + shownName + " is missing");
      return std::nullopt;
    }
    bytes = file.readAll();
  } else {
    // the user's file: a FIFO or a device named in the settings must not hold up the UI thread
    files::OutsideFile file = files::ReadOutsideFile(FromQt(path), size_t(kLargestSoundFile));
    if (!file.Ok()) {
      Fail("The sound file " + shownName +
           (file.problem == files::OutsideProblem::kMissing    ? " is missing"
            : file.problem == files::OutsideProblem::kTooLarge ? " is too large to play"
                                                               : " cannot be read"));
      return std::nullopt;
    }
    bytes = QByteArray(file.bytes.data(), qsizetype(file.bytes.size()));
  }
  std::string why;
  auto wav = ReadWavPcm(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), &why);
  if (!wav) {
    // why is filled by ReadWavPcm with the reason the bytes are not playable PCM.
    Fail("The sound file " + shownName + " " + why + "; only PCM WAVE files play");
    return std::nullopt;
  }
  Pcm pcm;
  // Only the data chunk is kept, dataBytes bytes from dataOffset, so the sink is handed samples
  // without the header.
  pcm.samples = bytes.mid(qsizetype(wav->dataOffset), qsizetype(wav->dataBytes));
  pcm.sampleRate = wav->sampleRate;
  pcm.channels = wav->channels;
  pcm.bitsPerSample = wav->bitsPerSample;
  return pcm;
}

void QtSound::PlayCueNow(const std::string& name) {
  // Stopping first means even a cue that fails to load cuts the sound before it.
  StopPlaying();
  auto cached = cues_.find(name);
  // Only cues that loaded are cached, so a missing or broken cue is looked up and reported again
  // each time, and Fail keeps the note from repeating.
  if (cached == cues_.end()) {
    QString path = cueFolder_ + ToQt(name) + QStringLiteral(".wav");
    // An empty name beeps instead of looking for ".wav" in the folder.
    if (name.empty() || !QFile::exists(path)) {
      QApplication::beep();
      lastStarted_ = "beep:" + name;
      return;
    }
    std::optional<Pcm> pcm = Load(path, FromQt(path));
    if (!pcm) {
      lastStarted_.clear();
      return;
    }
    cached = cues_.emplace(name, std::move(*pcm)).first;
  }
  lastStarted_ = "cue:" + name;
  Start(cached->second);
}

void QtSound::PlayFileNow(const std::string& path) {
  StopPlaying();
  // Cleared before loading, so a file that cannot be read leaves LastStarted empty; files are
  // never cached.
  lastStarted_.clear();
  QString file = ToQt(path);
  std::optional<Pcm> pcm = Load(file, path);
  if (!pcm) return;
  lastStarted_ = "file:" + path;
  Start(*pcm);
}

bool QtSound::Start(const Pcm& pcm) {
  QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) {
    Fail("No sound output device is available; the sounds are silent");
    return false;
  }
  QAudioFormat format;
  format.setSampleRate(int(pcm.sampleRate));
  format.setChannelCount(pcm.channels);
  // 8-bit samples are opened as unsigned, every other width as signed 16-bit.
  format.setSampleFormat(pcm.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  // The format must be taken as it is; nothing here resamples or converts.
  if (!device.isFormatSupported(format)) {
    Fail("The sound output cannot play " + std::to_string(pcm.bitsPerSample) + "-bit " +
         std::to_string(pcm.sampleRate) + " Hz sound");
    return false;
  }
  auto buffer = std::make_unique<QBuffer>();
  buffer->setData(pcm.samples);  // shares the samples; nothing is copied
  buffer->open(QIODevice::ReadOnly);
  auto sink = std::make_unique<QAudioSink>(device, format);
  // Example: sound one starts with generation 5; a new cue stops it (6) and starts at 7; when
  // sound one's idle stop arrives queued, 5 is not 7 and the new sound plays on.
  unsigned generation = ++generation_;
  // at the end the sink goes idle; let it go once the signal has returned
  QObject::connect(sink.get(), &QAudioSink::stateChanged, wake_.get(), [this, generation](QAudio::State state) {
    if (state != QAudio::IdleState && state != QAudio::StoppedState) return;
    QMetaObject::invokeMethod(
        wake_.get(),
        [this, generation] {
          if (generation == generation_) StopPlaying();
        },
        Qt::QueuedConnection);
  });
  sink->start(buffer.get());
  // An underrun reported right after start is not a failure; on any other error the sink and
  // buffer are freed with their unique_ptrs.
  if (sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError) {
    Fail("The sound output cannot be opened; the sounds are silent");
    return false;
  }
  sink_ = std::move(sink);
  // The buffer is kept beside the sink because the sink reads from it until it stops.
  playing_ = std::move(buffer);
  return true;
}

bool QtSound::Playing() const {
  // An idle sink still waiting for its queued stop counts as not playing.
  return sink_ && sink_->state() == QAudio::ActiveState;
}

void QtSound::StopPlaying() {
  // Raised even with no sink, so any stop call already queued for an older sound is ignored.
  ++generation_;
  if (sink_) {
    // Disconnected before stop, since stopping emits StoppedState and would queue yet another
    // stop.
    sink_->disconnect(wake_.get());
    sink_->stop();
    sink_.reset();
  }
  // The buffer goes after the sink, so the sink never reads from a freed buffer.
  playing_.reset();
}

bool QtSound::Record(const std::string& path, unsigned seconds) {
  // From another thread this fails without setting LastError.
  if (!OnOwnerThread()) return false;
  StopRecording();
  QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) {
    lastError_ = "No sound input device is available for recording";
    return false;
  }
  QAudioFormat format;
  // 22050 Hz mono 16-bit is tried first; otherwise the device's preferred rate and channels are
  // used, still forced to 16-bit.
  format.setSampleRate(22050);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) {
    format = device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
      lastError_ = "The sound input device does not record 16-bit PCM";
      return false;
    }
  }
  // a voice note is the user's alone and never written through a planted link
  files::OpenedFile opened = files::OpenPrivateFile(path, files::PrivateOpen::kTruncate);
  if (!opened.Ok()) {
    lastError_ = opened.why;
    return false;
  }
  auto file = std::make_unique<QFile>(ToQt(path));
  // A header with zero rate and zero length is written now; StopRecording rewrites it once the
  // length is known.
  auto header = WaveHeader(0, 1, 16, 0);
  // QFile takes over the descriptor of the privately opened file and closes it itself; the name
  // given to it only serves fileName().
  if (!file->open(opened.file.Release(), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) ||
      file->write(reinterpret_cast<const char*>(header.data()), header.size()) != qint64(header.size())) {
    lastError_ = "Cannot write " + path;
    return false;
  }
  // Set before the source starts, so a failed start can still be cleaned up through StopRecording.
  recordFile_ = std::move(file);
  recordedBytes_ = 0;
  recordRate_ = uint32_t(format.sampleRate());
  recordChannels_ = uint16_t(format.channelCount());
  source_ = std::make_unique<QAudioSource>(device, format);
  QIODevice* input = source_->start();
  if (!input) {
    lastError_ = "The sound input device cannot be opened";
    // The name is taken before StopRecording resets recordFile_, then the header-only file is
    // removed.
    QString name = recordFile_->fileName();
    StopRecording();
    QFile::remove(name);
    return false;
  }
  QObject::connect(input, &QIODevice::readyRead, source_.get(), [this, input] {
    QByteArray data = input->readAll();
    // Only chunks written whole are counted, so the final header never claims bytes that are not
    // in the file.
    if (recordFile_ && recordFile_->write(data) == data.size()) recordedBytes_ += uint32_t(data.size());
  });
  recordTimer_ = std::make_unique<QTimer>();
  recordTimer_->setSingleShot(true);
  QObject::connect(recordTimer_.get(), &QTimer::timeout, recordTimer_.get(), [this] { StopRecording(); });
  // Capped at an hour so the milliseconds fit an int: 5 s gives 5000 ms, 10000 s gives 3600000 ms.
  recordTimer_->start(int(std::min(seconds, 3600u) * 1000));
  return true;
}

bool QtSound::RecordPcm(const PcmFormat& format, std::span<uint8_t> buffer) {
  // Recording() includes recordingPcm_, so a second call from inside the loop below, or during a
  // file recording, is refused.
  if (!OnOwnerThread() || Recording()) return false;
  // An empty buffer is already full and never opens the device.
  if (buffer.empty()) return true;
  QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) {
    lastError_ = "No sound input device is available for recording";
    return false;
  }
  QAudioFormat wanted;
  wanted.setSampleRate(int(format.sampleRate));
  wanted.setChannelCount(format.channels);
  wanted.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  if ((format.bitsPerSample != 8 && format.bitsPerSample != 16) || !device.isFormatSupported(wanted)) {
    lastError_ = "The sound input device does not record that format";
    return false;
  }
  QAudioSource source(device, wanted);
  QIODevice* input = source.start();
  if (!input) {
    lastError_ = "The sound input device cannot be opened";
    return false;
  }
  // Set before the loop runs, so Recording() is true for anything the loop dispatches.
  recordingPcm_ = true;
  size_t filled = 0;
  QEventLoop loop;
  QObject::connect(input, &QIODevice::readyRead, &loop, [&] {
    // Each read is limited to the space left, so the buffer never overflows.
    const qint64 n = input->read(reinterpret_cast<char*>(buffer.data() + filled), qint64(buffer.size() - filled));
    if (n > 0) filled += size_t(n);
    if (filled >= buffer.size()) loop.quit();
  });
  QObject::connect(&source, &QAudioSource::stateChanged, &loop, [&](QAudio::State state) {
    if (state == QAudio::StoppedState && source.error() != QAudio::NoError) loop.quit();
  });
  // a device that delivers nothing ends the wait: twice the buffer's time and two seconds more
  const uint32_t bytesPerSecond = format.sampleRate * format.channels * (format.bitsPerSample / 8u);
  // Example: 8000 Hz mono 16-bit is 16000 bytes a second; 32000 bytes wait 32000*2000/16000 + 2000
  // = 6000 ms. The max guards a zero rate or channel count.
  const qint64 waitMs = qint64(buffer.size()) * 2000 / std::max<uint32_t>(bytesPerSecond, 1) + 2000;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  guard.start(int(std::min<qint64>(waitMs, 3600 * 1000)));
  // like a modal wait: paints, timers and the reader's hand-overs go on, user input waits, so no
  // command can delete what the recording is for
  if (filled < buffer.size()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  // The source is stopped on every path, whether the buffer filled, the device failed or the guard
  // fired.
  source.stop();
  recordingPcm_ = false;
  if (filled < buffer.size()) {
    lastError_ = "The sound input device stopped before the recording was complete";
    return false;
  }
  return true;
}

void QtSound::StopRecording() {
  if (recordTimer_) recordTimer_->stop();
  if (source_) {
    source_->stop();
    source_.reset();
  }
  if (recordFile_) {
    // The 16 matches the signed 16-bit format Record always asks for; the rate and channels are
    // those the device accepted.
    auto header = WaveHeader(recordRate_, recordChannels_, 16, recordedBytes_);
    recordFile_->seek(0);
    recordFile_->write(reinterpret_cast<const char*>(header.data()), header.size());
    recordFile_->close();
    recordFile_.reset();
  }
  // the timer may be the caller: let it go later
  if (recordTimer_) recordTimer_.release()->deleteLater();
}

}  // namespace norvane

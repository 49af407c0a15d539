#include "platform/qt/qt_sound.h"

#include <QApplication>
#include <QAudioOutput>
#include <QAudioSource>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QTimer>

#include "platform/qt/qt_convert.h"
#include "platform/qt/wav_header.h"

namespace norvane {

namespace {

QUrl FileUrl(const QString& path) {
  if (path.startsWith(QLatin1Char(':'))) return QUrl(QStringLiteral("qrc") + path);
  return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

}  // namespace

QtSound::QtSound(QString cueFolder) : cueFolder_(std::move(cueFolder)) {
  if (!cueFolder_.isEmpty() && !cueFolder_.endsWith(QLatin1Char('/'))) cueFolder_ += QLatin1Char('/');
}

QtSound::~QtSound() {
  StopRecording();
  StopPlaying();
}

void QtSound::StopPlaying() {
  if (effect_) effect_->stop();
  if (player_) player_->stop();
}

void QtSound::PlayCue(const std::string& name) {
  StopPlaying();
  QString path = cueFolder_ + ToQt(name) + QStringLiteral(".wav");
  if (name.empty() || !QFile::exists(path)) {
    QApplication::beep();
    lastStarted_ = "beep:" + name;
    return;
  }
  if (!effect_) effect_ = std::make_unique<QSoundEffect>();
  effect_->setSource(FileUrl(path));
  effect_->play();
  lastStarted_ = "cue:" + name;
}

void QtSound::PlayFile(const std::string& path) {
  StopPlaying();
  lastStarted_.clear();
  QString file = ToQt(path);
  if (!QFileInfo(file).isFile()) {
    lastError_ = "The sound file " + path + " is missing";
    return;
  }
  if (!player_) {
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
  }
  player_->setSource(FileUrl(file));
  player_->play();
  lastStarted_ = "file:" + path;
}

void QtSound::Stop() {
  StopPlaying();
  lastStarted_.clear();
}

bool QtSound::Record(const std::string& path, unsigned seconds) {
  StopRecording();
  QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) {
    lastError_ = "No sound input device is available for recording";
    return false;
  }
  QAudioFormat format;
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
  auto file = std::make_unique<QFile>(ToQt(path));
  auto header = WavHeader(0, 1, 16, 0);
  if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file->write(reinterpret_cast<const char*>(header.data()), header.size()) != qint64(header.size())) {
    lastError_ = "Cannot write " + path;
    return false;
  }
  recordFile_ = std::move(file);
  recordedBytes_ = 0;
  recordRate_ = uint32_t(format.sampleRate());
  recordChannels_ = uint16_t(format.channelCount());
  source_ = std::make_unique<QAudioSource>(device, format);
  QIODevice* input = source_->start();
  if (!input) {
    lastError_ = "The sound input device cannot be opened";
    QString name = recordFile_->fileName();
    StopRecording();
    QFile::remove(name);
    return false;
  }
  QObject::connect(input, &QIODevice::readyRead, source_.get(), [this, input] {
    QByteArray data = input->readAll();
    if (recordFile_ && recordFile_->write(data) == data.size()) recordedBytes_ += uint32_t(data.size());
  });
  recordTimer_ = std::make_unique<QTimer>();
  recordTimer_->setSingleShot(true);
  QObject::connect(recordTimer_.get(), &QTimer::timeout, recordTimer_.get(), [this] { StopRecording(); });
  recordTimer_->start(int(std::min(seconds, 3600u) * 1000));
  return true;
}

void QtSound::StopRecording() {
  if (recordTimer_) recordTimer_->stop();
  if (source_) {
    source_->stop();
    source_.reset();
  }
  if (recordFile_) {
    auto header = WavHeader(recordRate_, recordChannels_, 16, recordedBytes_);
    recordFile_->seek(0);
    recordFile_->write(reinterpret_cast<const char*>(header.data()), header.size());
    recordFile_->close();
    recordFile_.reset();
  }
  // the timer may be the caller: let it go later
  if (recordTimer_) recordTimer_.release()->deleteLater();
}

}  // namespace norvane

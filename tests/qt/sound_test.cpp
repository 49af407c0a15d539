#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "platform/qt/qt_sound.h"
#include "platform/qt/wav_header.h"

namespace norvane {
namespace {

void WriteSilence(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QByteArray samples(2205 * 2, '\0');
  auto header = WavHeader(22050, 1, 16, uint32_t(samples.size()));
  f.write(reinterpret_cast<const char*>(header.data()), header.size());
  f.write(samples);
}

TEST(WavHeader, DescribesPcm) {
  auto h = WavHeader(22050, 1, 16, 1000);
  EXPECT_EQ(std::memcmp(h.data(), "RIFF", 4), 0);
  EXPECT_EQ(h[4] | h[5] << 8, 1036);
  EXPECT_EQ(std::memcmp(&h[8], "WAVEfmt ", 8), 0);
  EXPECT_EQ(h[20], 1);                                 // PCM
  EXPECT_EQ(h[24] | h[25] << 8, 22050);                // samples per second
  EXPECT_EQ(h[28] | h[29] << 8 | h[30] << 16, 44100);  // bytes per second
  EXPECT_EQ(h[32], 2);                                 // block align
  EXPECT_EQ(h[34], 16);
  EXPECT_EQ(std::memcmp(&h[36], "data", 4), 0);
  EXPECT_EQ(h[40] | h[41] << 8, 1000);
}

TEST(QtSound, CuesFilesAndStopNeverWaitForTheSoundCard) {
  QTemporaryDir dir;
  WriteSilence(dir.filePath("OK.wav"));
  WriteSilence(dir.filePath("note.wav"));
  QElapsedTimer timer;
  timer.start();
  QtSound sound(dir.path());
  sound.PlayCue("OK");
  EXPECT_EQ(sound.LastStarted(), "cue:OK");
  sound.PlayCue("TURN");  // no such cue yet: a beep
  EXPECT_EQ(sound.LastStarted(), "beep:TURN");
  sound.PlayFile(dir.filePath("note.wav").toStdString());
  EXPECT_EQ(sound.LastStarted(), "file:" + dir.filePath("note.wav").toStdString());
  sound.PlayCue("OK");  // cuts the file
  EXPECT_EQ(sound.LastStarted(), "cue:OK");
  sound.PlayFile(dir.filePath("missing.wav").toStdString());
  EXPECT_EQ(sound.LastStarted(), "");
  EXPECT_NE(sound.LastError().find("missing.wav"), std::string::npos);
  sound.Stop();
  EXPECT_LT(timer.elapsed(), 5000);
}

TEST(QtSound, RecordingSaysWhyItCannotStart) {
  QTemporaryDir dir;
  QString path = dir.filePath("voice.wav");
  QtSound sound(dir.path());
  if (!sound.Record(path.toStdString(), 1)) {
    EXPECT_FALSE(sound.LastError().empty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(sound.Recording());
    return;
  }
  sound.StopRecording();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(4) == "RIFF");
}

}  // namespace
}  // namespace norvane

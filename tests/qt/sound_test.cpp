/*
 * Builds WAVE files byte by byte to test ReadWavPcm, which finds the PCM format and the byte range
 * of the samples in a file, or says in a sentence why the file cannot play. It then exercises
 * QtSound with files written to temporary folders. Wav makes a file with the project's own header,
 * while Riff chains chunks of any kind and length, with true or false size claims, to reach the
 * reader's branches. The QtSound tests check what LastStarted, LastError and onNote report rather
 * than what is heard, so they hold with or without an output device; they also check that requests
 * from other threads go to the owning thread.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <thread>

#include "core/wave_header.h"
#include "platform/qt/qt_sound.h"
#include "platform/qt/wav_reader.h"
#include "qt_test_support.h"

namespace norvane {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends raw bytes; chunk ids go in through here as four characters.
void Append(Bytes& b, const void* data, size_t n) {
  auto* p = static_cast<const uint8_t*>(data);
  b.insert(b.end(), p, p + n);
}
// Writes v least significant byte first, as the RIFF fields need.
void Append32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Append16(Bytes& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

// A canonical file: our own header and `dataBytes` of zero samples.
Bytes Wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes) {
  // WaveHeader gives the fixed header that the test cases expect to end at offset 44.
  auto h = WaveHeader(rate, channels, bits, dataBytes);
  Bytes b(h.begin(), h.end());
  // Silence is 0x80 for 8-bit samples, which are unsigned, and 0 for 16-bit samples.
  b.resize(b.size() + dataBytes, bits == 8 ? 0x80 : 0);
  return b;
}

// A file built chunk by chunk; the RIFF size is filled in by Done.
struct Riff {
  // The file so far; the RIFF size field stays zero until Done.
  Bytes b;
  Riff() {
    // The 12-byte RIFF header with a placeholder size; every chunk offset in the tests counts from
    // here.
    for (char c : std::string_view("RIFF\0\0\0\0WAVE", 12)) b.push_back(uint8_t(c));
  }
  // claimed is left at its default to write the true body size; any other value writes a false
  // size field, as an unfinished recording has.
  Riff& Chunk(const char* id, const Bytes& body, uint32_t claimed = 0xFFFFFFFFu) {
    Append(b, id, 4);
    Append32(b, claimed == 0xFFFFFFFFu ? uint32_t(body.size()) : claimed);
    Append(b, body.data(), body.size());
    // A body of odd length gets one zero pad byte, which is not counted in its size field.
    if (body.size() & 1) b.push_back(0);
    return *this;
  }
  Riff& Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes f;
    // Bytes per frame, for example 2 channels of 16 bits give 4; the byte rate is rate times this.
    uint16_t align = uint16_t(channels * bits / 8);
    Append16(f, tag), Append16(f, channels), Append32(f, rate), Append32(f, rate * align), Append16(f, align);
    Append16(f, bits);
    return Chunk("fmt ", f);
  }
  Riff& Extensible(uint16_t channels, uint32_t rate, uint16_t bits, uint8_t subFormat) {
    Bytes f;
    // The body is 40 bytes, so with the 12-byte RIFF header and the 8-byte chunk header the next
    // chunk starts at 60 and its data at 68.
    uint16_t align = uint16_t(channels * bits / 8);
    Append16(f, 0xFFFE), Append16(f, channels), Append32(f, rate), Append32(f, rate * align), Append16(f, align);
    Append16(f, bits), Append16(f, 22), Append16(f, bits), Append32(f, 4);
    const uint8_t guid[16] = {subFormat, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    Append(f, guid, 16);
    return Chunk("fmt ", f);
  }
  Bytes Done() {
    // The RIFF size covers everything after its own 8-byte header.
    uint32_t size = uint32_t(b.size() - 8);
    std::memcpy(&b[4], &size, 4);  // little-endian host
    return b;
  }
};

TEST(WavReader, PlayableFilesAndWhereTheirSamplesAre) {
  struct Case {
    const char* what;
    Bytes file;
    uint32_t rate;
    uint16_t channels, bits;
    size_t offset, bytes;
  };
  // Offsets traced through Riff: 12 for the RIFF header plus 24 for a plain format chunk put the
  // data chunk's header at 36 and its body at 44. An odd 5-byte LIST chunk takes 8 + 5 + 1 pad =
  // 14 bytes, so its data lands at 58. In the unfinished case, only the bytes actually present
  // after 44 are used, cut down to whole 4-byte stereo 16-bit frames, which gives 8.
  const Case cases[] = {
      {"our own recording", Wav(11025, 1, 16, 1000), 11025, 1, 16, 44, 1000},
      {"8-bit stereo", Wav(8000, 2, 8, 64), 8000, 2, 8, 44, 64},
      {"extensible PCM", Riff().Extensible(2, 44100, 16, 1).Chunk("data", Bytes(400)).Done(), 44100, 2, 16, 68, 400},
      {"a list chunk of odd length before the data",
       Riff().Format(1, 1, 22050, 16).Chunk("LIST", Bytes(5)).Chunk("data", Bytes(10)).Done(), 22050, 1, 16, 58, 10},
      {"an unfinished recording claims more than there is",
       Riff().Format(1, 2, 22050, 16).Chunk("data", Bytes(9), 0xFFFFFF00u).Done(), 22050, 2, 16, 44, 8},
  };
  for (const Case& c : cases) {
    std::string why;
    // why is filled only when the file is refused, and is printed if a case fails.
    auto wav = ReadWavPcm(c.file, &why);
    ASSERT_TRUE(wav) << c.what << ": " << why;
    EXPECT_EQ(wav->sampleRate, c.rate) << c.what;
    EXPECT_EQ(wav->channels, c.channels) << c.what;
    EXPECT_EQ(wav->bitsPerSample, c.bits) << c.what;
    EXPECT_EQ(wav->dataOffset, c.offset) << c.what;
    EXPECT_EQ(wav->dataBytes, c.bytes) << c.what;
  }
}

TEST(WavReader, WhatCannotPlaySaysWhy) {
  Bytes mp3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFB, 0x90, 0x64};
  Bytes midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96};
  struct Case {
    const char* what;
    Bytes file;
    const char* why;
  };
  // Each reason is the exact sentence the reader returns, and QtSound later builds its notes from
  // it.
  const Case cases[] = {
      {"empty", {}, "is not a RIFF WAVE file"},
      {"an MP3 file", mp3, "is not a RIFF WAVE file"},
      {"a MIDI file", midi, "is not a RIFF WAVE file"},
      {"floating-point samples", Riff().Format(3, 1, 44100, 32).Chunk("data", Bytes(8)).Done(),
       "does not hold PCM samples"},
      {"compressed samples", Riff().Format(0x55, 2, 44100, 0).Chunk("data", Bytes(8)).Done(),
       "does not hold PCM samples"},
      {"extensible floating point", Riff().Extensible(1, 44100, 32, 3).Chunk("data", Bytes(8)).Done(),
       "does not hold PCM samples"},
      {"24-bit samples", Riff().Format(1, 1, 44100, 24).Chunk("data", Bytes(9)).Done(),
       "holds samples of a size other than 8 or 16 bits"},
      {"six channels", Riff().Format(1, 6, 44100, 16).Chunk("data", Bytes(12)).Done(), "holds more than two channels"},
      {"no sample rate", Riff().Format(1, 1, 0, 16).Chunk("data", Bytes(2)).Done(), "has an unplayable sample rate"},
      {"data before the format", Riff().Chunk("data", Bytes(2)).Format(1, 1, 8000, 16).Done(),
       "has its sound data before its format"},
      {"no data chunk", Riff().Format(1, 1, 8000, 16).Done(), "holds no sound"},
      {"an empty data chunk", Riff().Format(1, 1, 8000, 16).Chunk("data", {}).Done(), "holds no sound"},
      {"less than one frame", Riff().Format(1, 2, 8000, 16).Chunk("data", Bytes(3)).Done(), "holds no sound"},
      {"a short format chunk", Riff().Chunk("fmt ", Bytes(10)).Chunk("data", Bytes(2)).Done(),
       "has a broken format chunk"},
      {"only a list chunk", Riff().Chunk("LIST", Bytes(4)).Done(), "has no format chunk"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ReadWavPcm(c.file, &why)) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

TEST(WavReader, EveryCutOfAFileStaysInsideIt) {
  // 12 + 24 + 18 (LIST with its pad) + 48 = 102 bytes, with 4-byte frames.
  Bytes whole = Riff().Format(1, 2, 8000, 16).Chunk("LIST", Bytes(9)).Chunk("data", Bytes(40)).Done();
  // Every prefix from empty to whole, so that each field and chunk boundary gets cut through.
  for (size_t n = 0; n <= whole.size(); ++n) {
    Bytes cut(whole.begin(), whole.begin() + n);
    auto wav = ReadWavPcm(cut);
    if (!wav) continue;
    // A cut file may still play, but only from bytes that lie inside the prefix.
    EXPECT_LE(wav->dataOffset + wav->dataBytes, n);
    // Only whole frames of 2 channels times 2 bytes are reported, and never zero of them.
    EXPECT_EQ(wav->dataBytes % 4, 0u);
    EXPECT_GT(wav->dataBytes, 0u);
  }
  EXPECT_TRUE(ReadWavPcm(whole));
}

void WriteFile(const QString& path, const Bytes& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

// True where no audio output exists; some checks then depend on how QtSound reports that.
bool NoOutput() {
  return QMediaDevices::defaultAudioOutput().isNull();
}

TEST(QtSound, BuiltInCuesAreSmallPcmResources) {
  // Each built-in cue must be a readable PCM WAVE file in the resources.
  for (const char* name : {"OK", "ERR2", "SPD", "TURN", "FORBIDDEN"}) {
    QFile f(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    QByteArray bytes = f.readAll();
    EXPECT_LT(bytes.size(), 20000) << name;
    auto wav = ReadWavPcm(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
    ASSERT_TRUE(wav) << name;
    // Duration is bytes over bytes per second; for example 4410 bytes at 22050 Hz mono 16-bit give
    // 4410 / 44100 = 0.1 s.
    double seconds = double(wav->dataBytes) / (wav->sampleRate * wav->channels * wav->bitsPerSample / 8);
    EXPECT_GT(seconds, 0.1) << name;
    EXPECT_LT(seconds, 1.0) << name;
  }
  // Built without a folder, the cues come from the resources.
  QtSound sound;  // the resources' cues
  for (const char* name : {"OK", "ERR2", "SPD", "TURN", "FORBIDDEN"}) {
    sound.PlayCue(name);
    EXPECT_EQ(sound.LastStarted(), std::string("cue:") + name);
  }
  sound.Stop();
  EXPECT_EQ(sound.LastStarted(), "");
}

TEST(QtSound, CuesFilesAndStopNeverWaitForTheSoundCard) {
  QTemporaryDir dir;
  // 4410 bytes at 44100 bytes per second make 0.1 s; the note file's 2000 bytes at 22050 bytes per
  // second make about 0.09 s.
  WriteFile(dir.filePath("OK.wav"), Wav(22050, 1, 16, 4410));
  WriteFile(dir.filePath("note.wav"), Wav(11025, 2, 8, 2000));
  std::vector<std::string> notes;
  QElapsedTimer timer;
  timer.start();
  // The folder's files replace the built-in cues of the same name.
  QtSound sound(dir.path());
  sound.onNote = [&](const std::string& note) { notes.push_back(note); };
  sound.PlayCue("OK");
  EXPECT_EQ(sound.LastStarted(), "cue:OK");
  sound.PlayCue("TURN");  // no file for this cue here: a beep
  EXPECT_EQ(sound.LastStarted(), "beep:TURN");
  std::string note = dir.filePath("note.wav").toStdString();
  sound.PlayFile(note);
  EXPECT_EQ(sound.LastStarted(), "file:" + note);
  // A new request replaces the one playing.
  sound.PlayCue("OK");  // cuts the file
  EXPECT_EQ(sound.LastStarted(), "cue:OK");
  // Without a device every start stays silent, yet LastStarted above still names what was
  // requested and onNote was told only once.
  if (NoOutput()) {
    // silence and one note, however often it is tried
    EXPECT_EQ(sound.LastError(), "No sound output device is available; the sounds are silent");
    EXPECT_EQ(notes, std::vector<std::string>{sound.LastError()});
    EXPECT_FALSE(sound.Playing());
  }
  // A missing file starts nothing and leaves a reason naming the file.
  sound.PlayFile(dir.filePath("missing.wav").toStdString());
  EXPECT_EQ(sound.LastStarted(), "");
  EXPECT_NE(sound.LastError().find("missing.wav is missing"), std::string::npos);
  sound.Stop();
  EXPECT_EQ(sound.LastStarted(), "");
  // The whole sequence must finish quickly, because none of these calls may wait for the device.
  EXPECT_LT(timer.elapsed(), 5000);
}

TEST(QtSound, FilesThatAreNoPcmWaveAreSilentWithANote) {
  QTemporaryDir dir;
  QString mp3 = dir.filePath("alarm.mp3");
  WriteFile(mp3, {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFB});
  QString cut = dir.filePath("cut.wav");
  Bytes header = Wav(8000, 1, 16, 100);
  // 30 bytes end inside the 24-byte format chunk that starts at 12.
  header.resize(30);  // ends inside the format chunk
  WriteFile(cut, header);
  // A file in the folder named like a cue replaces that cue, even when it cannot play.
  WriteFile(dir.filePath("ERR2.wav"), Riff().Format(3, 1, 8000, 32).Chunk("data", Bytes(16)).Done());

  std::vector<std::string> notes;
  QtSound sound(dir.path());
  sound.onNote = [&](const std::string& note) { notes.push_back(note); };
  sound.PlayFile(mp3.toStdString());
  // A repeated failure still sets LastError, but onNote is called only once for it.
  sound.PlayFile(mp3.toStdString());  // the same problem is told once
  EXPECT_EQ(sound.LastStarted(), "");
  EXPECT_EQ(sound.LastError(),
            "The sound file " + mp3.toStdString() + " is not a RIFF WAVE file; only PCM WAVE files play");
  sound.PlayFile(cut.toStdString());
  EXPECT_EQ(sound.LastStarted(), "");
  EXPECT_NE(sound.LastError().find("cut.wav has a broken format chunk"), std::string::npos);
  sound.PlayCue("ERR2");  // a cue replaced by a floating-point file
  EXPECT_EQ(sound.LastStarted(), "");
  EXPECT_NE(sound.LastError().find("ERR2.wav does not hold PCM samples"), std::string::npos);
  // Three distinct problems give three notes; the repeated MP3 adds none.
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0], "The sound file " + mp3.toStdString() + " is not a RIFF WAVE file; only PCM WAVE files play");

  // a FIFO or a device named as an alarm sound must not hold up the UI thread
  QString fifo = dir.filePath("fifo.wav");
  // A FIFO with no writer would block a plain open, and /dev/zero never ends; both must be refused
  // without blocking.
  ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
  for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
    sound.PlayFile(path.toStdString());
    EXPECT_EQ(sound.LastStarted(), "");
    EXPECT_EQ(sound.LastError(), "The sound file " + path.toStdString() + " cannot be read");
  }
}

TEST(QtSound, OtherThreadsHandTheirSoundsToTheOwningThread) {
  QTemporaryDir dir;
  for (const char* name : {"OK", "ERR2", "SPD"})
    WriteFile(dir.filePath(QLatin1String(name) + ".wav"), Wav(8000, 1, 8, 800));
  QtSound sound(dir.path());
  // This call runs on the owning thread, so it starts at once.
  sound.PlayCue("SPD");
  // Called off the owning thread, this only queues the request.
  std::thread reader([&] { sound.PlayCue("ERR2"); });
  reader.join();
  // nothing was done on the reader thread; the event loop carries it out
  EXPECT_EQ(sound.LastStarted(), "cue:SPD");
  // The queued request is carried out when the GUI thread processes events.
  ASSERT_TRUE(test::SpinUntil([&] { return sound.LastStarted() == "cue:ERR2"; }));

  // the latest waiting request wins; an older one is cut before it is heard
  std::thread([&] {
    // Three requests queued in a row: only the last, Stop, is carried out, so the file is never
    // opened and leaves no error.
    sound.PlayCue("OK");
    sound.PlayFile("/nonexistent/voice.wav");
    sound.Stop();
  }).join();
  EXPECT_EQ(sound.LastStarted(), "cue:ERR2");
  ASSERT_TRUE(test::SpinUntil([&] { return sound.LastStarted().empty(); }));
  EXPECT_EQ(sound.LastError().find("voice.wav"), std::string::npos);  // never tried

  bool recorded = true;
  // Recording from another thread is refused and creates no file.
  std::thread([&] { recorded = sound.Record(dir.filePath("v.wav").toStdString(), 1); }).join();
  EXPECT_FALSE(recorded);
  EXPECT_FALSE(QFile::exists(dir.filePath("v.wav")));
}

TEST(QtSound, CuesFromTwoThreadsAndTheUiThreadAtOnce) {
  QTemporaryDir dir;
  for (const char* name : {"OK", "ERR2", "SPD"})
    WriteFile(dir.filePath(QLatin1String(name) + ".wav"), Wav(8000, 1, 16, 800));
  QtSound sound(dir.path());
  // Each worker counts itself done here; the GUI loop below keeps processing events until both
  // have.
  std::atomic<int> done = 0;
  auto play = [&](const char* cue) {
    for (int i = 0; i < 300; ++i) {
      sound.PlayCue(cue);
      // A Stop every 50 requests mixes cancellations into the queue.
      if (i % 50 == 0) sound.Stop();
    }
    ++done;
  };
  std::thread a(play, "ERR2"), b(play, "OK");
  for (int i = 0; done < 2; ++i) {
    // The owning thread plays its own cue between rounds of event processing, while the two
    // workers queue theirs.
    if (i % 3 == 0) sound.PlayCue("SPD");
    QApplication::processEvents();
  }
  a.join();
  b.join();
  // After the stress, one queued request from another thread must still become the last started
  // sound.
  std::thread([&] { sound.PlayCue("OK"); }).join();
  ASSERT_TRUE(test::SpinUntil([&] { return sound.LastStarted() == "cue:OK"; }));
}

TEST(QtSound, RecordingSaysWhyItCannotStart) {
  QTemporaryDir dir;
  QString path = dir.filePath("voice.wav");
  QtSound sound(dir.path());
  // Recording depends on an input device; a refusal must give a reason and leave no file and no
  // recording.
  if (!sound.Record(path.toStdString(), 1)) {
    EXPECT_FALSE(sound.LastError().empty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(sound.Recording());
    return;
  }
  sound.StopRecording();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // A recording that did start leaves a RIFF file behind once it is stopped.
  EXPECT_TRUE(f.read(4) == "RIFF");
}

TEST(QtSound, RecordingIntoMemoryFillsTheBufferOrSaysWhy) {
  QtSound sound;
  std::vector<uint8_t> buffer(2205, 0xEE);  // 0.1 s of 11025 Hz mono 16-bit
  bool recorded = true;
  // Off the owning thread the call is refused before any device is used.
  std::thread([&] { recorded = sound.RecordPcm({11025, 1, 16}, buffer); }).join();
  EXPECT_FALSE(recorded);  // only the owning thread records
  // On the owning thread it may still fail without an input device, and then it must give a
  // reason.
  if (!sound.RecordPcm({11025, 1, 16}, buffer)) {
    EXPECT_FALSE(sound.LastError().empty());
  }
  EXPECT_FALSE(sound.Recording());
  // Only 8 and 16 bits are supported elsewhere in this code, so 12 is refused whatever the device.
  EXPECT_FALSE(sound.RecordPcm({11025, 1, 12}, buffer));  // no such sample size
}

}  // namespace
}  // namespace norvane

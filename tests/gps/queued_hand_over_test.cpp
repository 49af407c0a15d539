// The queued hand-over: a reader thread queues its blocks for the UI thread and parses on. The
// window sees the same messages, snapshots, cues, requests and dropped text in the same order as
// through the synchronous hand-over; the reader waits only when the queue is full, loses nothing,
// and a program that ends while the reader waits does not hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "connection_rig.h"
#include "gps/sirf_frame.h"
#include "support/capture.h"
#include "support/fake_platform.h"

namespace norvane::test {
namespace {

using namespace std::chrono_literals;

// The test's own thread is the UI thread: posted calls wait until the test runs them, and a Send
// from another thread waits until the test ran it.
class ManualUi : public UiThread {
 public:
  void Send(const std::function<void()>& fn) override {
    if (IsUiThread()) {
      fn();
      return;
    }
    bool done = false;
    Post([&] {
      fn();
      std::lock_guard lock(mutex_);
      done = true;
      changed_.notify_all();
    });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return done; });
  }
  void Post(std::function<void()> fn) override {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(fn));
    changed_.notify_all();
  }
  bool IsUiThread() const override { return std::this_thread::get_id() == owner_; }

  // Runs the oldest call, waiting for one up to `wait`; false when none came.
  bool RunOne(std::chrono::milliseconds wait = 0ms) {
    std::function<void()> fn;
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait_for(lock, wait, [&] { return !calls_.empty(); })) return false;
      fn = std::move(calls_.front());
      calls_.pop_front();
    }
    fn();
    return true;
  }
  // Waits until `count` calls wait to be run (up to two seconds).
  bool WaitForCalls(size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 2s, [&] { return calls_.size() >= count; });
  }
  size_t Waiting() {
    std::lock_guard lock(mutex_);
    return calls_.size();
  }

 private:
  std::thread::id owner_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> calls_;
};

// Everything the receiver hands on, in one log: what the window sees (on the UI thread) and the
// per-fix steps (on the reader thread), each message with its snapshots.
struct Log {
  std::mutex mutex;
  std::vector<std::string> events;
  std::vector<GPS_CURRENT> fixes;
  std::vector<GPS_SATELLITES> tables;
  std::vector<GPS_CURRENT> steps;
  void Add(std::string event) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
  }
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex);
    return events;
  }
  // The events the window saw, without the per-fix steps.
  std::vector<std::string> WindowEvents() {
    std::vector<std::string> seen = Events();
    std::erase(seen, "step");
    return seen;
  }
  size_t Steps() {
    std::lock_guard lock(mutex);
    return steps.size();
  }
};

// A sound that writes its cues into the log, where they stand among the messages.
class LoggedSound : public FakeSound {
 public:
  explicit LoggedSound(Log& log) : log_(log) {}
  void PlayCue(const std::string& name) override { log_.Add("cue " + name); }

 private:
  Log& log_;
};

GpsReceiverHooks LoggingHooks(Log& log, bool queued) {
  GpsReceiverHooks hooks;
  hooks.queueBlocks = queued ? GpsReceiver::kQueuedBlocks : 0;
  hooks.onGpsData = [&log](const GpsMessage& m) {
    std::string event = "message " + std::string(m.sentence);
    if (m.frame) event += "frame " + std::to_string(m.frame->payload[0]) + "/" + std::to_string(m.frame->payloadLength);
    std::lock_guard lock(log.mutex);
    log.events.push_back(event);
    log.fixes.push_back(*m.fix);
    log.tables.push_back(*m.satellites);
  };
  hooks.perFixStep = [&log](const GPS_CURRENT& fix) {
    std::lock_guard lock(log.mutex);
    log.events.push_back("step");
    log.steps.push_back(fix);
  };
  hooks.requestRepaint = [&log] { log.Add("repaint"); };
  hooks.refreshStatistics = [&log] { log.Add("statistics"); };
  hooks.droppedChunk = [&log](std::string_view text) { log.Add("dropped " + std::string(text)); };
  return hooks;
}

// A receiver whose blocks come from a reader thread of the test, with the test as the UI thread.
struct QueuedRig {
  ManualUi ui;
  Log log;
  LoggedSound sound{log};
  FakeClock clock;
  GpsReceiver rx{ui, sound, clock};
  std::thread reader;
  std::atomic<bool> fed{false};

  explicit QueuedRig(bool queued = true) { rx.SetHooks(LoggingHooks(log, queued)); }
  ~QueuedRig() {
    rx.CloseHandOver();
    if (reader.joinable()) reader.join();
  }
  void StartReader(std::vector<std::string> chunks) {
    reader = std::thread([this, chunks = std::move(chunks)] {
      for (const std::string& chunk : chunks) rx.FeedReceivedBytes(chunk);
      fed = true;
    });
  }
  // The UI thread's loop until the reader has fed everything and the window handled it.
  void RunUntilFed() {
    while (!fed || ui.Waiting() > 0) ui.RunOne(10ms);
    reader.join();
  }
};

// Polls `done` until it holds, for two seconds at most.
template <class F>
bool WaitUntil(F done) {
  return Within(2000, done);
}

std::vector<std::string> Chunks(const std::string& data, size_t size) {
  std::vector<std::string> chunks;
  for (size_t pos = 0; pos < data.size(); pos += size) chunks.push_back(data.substr(pos, size));
  return chunks;
}

std::string Sentence(int i) {
  char line[96];
  std::snprintf(line, sizeof line, "$GPGGA,10%02d%02d,%02d00.000,N,01100.000,E,0,05,1.0,,M,,M,,\r\n", i / 60 % 60,
                i % 60, i % 90);
  return line;
}

bool SameFix(const GPS_CURRENT& a, const GPS_CURRENT& b) {
  return a.fixStatus == b.fixStatus && a.x == b.x && a.y == b.y && a.z == b.z && a.cellId == b.cellId &&
         a.mark == b.mark && std::memcmp(&a.utcTime, &b.utcTime, sizeof a.utcTime) == 0 &&
         std::memcmp(&a.localTime, &b.localTime, sizeof a.localTime) == 0 && a.speedKnots == b.speedKnots &&
         a.speedKmh == b.speedKmh && a.course == b.course && a.magneticVariation == b.magneticVariation &&
         a.lastKind == b.lastKind && a.lastTick == b.lastTick && a.previousTick == b.previousTick &&
         a.satellites.usedCount == b.satellites.usedCount && a.satellites.inViewCount == b.satellites.inViewCount &&
         a.satellites.hdop == b.satellites.hdop && a.velocityX == b.velocityX && a.mode1 == b.mode1;
}

bool SameTable(const GPS_SATELLITES& a, const GPS_SATELLITES& b) {
  auto same = [](const GPS_SATELLITE& s, const GPS_SATELLITE& t) {
    return s.inView == t.inView && s.used == t.used && s.prn == t.prn && s.elevation == t.elevation &&
           s.azimuth == t.azimuth && s.snr == t.snr && s.system == t.system;
  };
  if (a.usedCount != b.usedCount || a.inViewCount != b.inViewCount || a.pdop != b.pdop || a.hdop != b.hdop ||
      a.vdop != b.vdop || a.otherCount != b.otherCount)
    return false;
  for (int i = 0; i < kSatelliteSlots; ++i)
    if (!same(a.entries[i], b.entries[i])) return false;
  for (int i = 0; i < kOtherSatelliteSlots; ++i)
    if (!same(a.others[i], b.others[i])) return false;
  return true;
}

// Cues, requests, dropped text and a frame among the sentences, then real captures (NMEA among
// u-blox binary, SiRF binary, a GLONASS receiver): through a reader thread and the queue, the
// window sees what it sees through the synchronous hand-over, message by message, and the
// per-fix steps get the same fixes.
TEST(QueuedHandOver, TheWindowSeesWhatTheSynchronousHandOverShows) {
  std::string mixed =
      "$GPGGA,100000,4800.000,N,01100.000,E,0,00,,,M,,M,,\r\n"
      "$GPGGA,100001,4800.000,N,01100.000,E,1,05,1.0,412,M,,M,,\r\n"  // OK, a new highest altitude
      "line noise\r\n"
      "$GPRMC,100002,A,4800.000,N,01100.000,E,22.4,084.4,230394,003.1,W*00\r\n"  // a bad checksum
      "$GPGGA,100003,4800.000,N,01100.000,E,0,00,,,M,,M,,\r\n";                  // ERR2
  const uint8_t payload[] = {13, 1, 5, 0, 90, 0, 45};
  std::vector<uint8_t> frame = BuildSirfFrame(payload);
  mixed.append(frame.begin(), frame.end());
  for (int i = 0; i < 600; ++i) mixed += Sentence(i);  // more than a block holds
  std::string data = mixed;
  for (const char* capture : {"/nmea/ublox-8.log", "/sirf/bu303-moving.log", "/nmea/bu353-glonass.log"}) {
    std::string bytes = LoadCapture(std::string(NORVANE_DATA_DIR) + capture);
    ASSERT_FALSE(bytes.empty()) << capture;
    data += bytes;
  }
  for (size_t size : {size_t(4096), size_t(997)}) {
    SCOPED_TRACE(size);
    std::vector<std::string> chunks = Chunks(data, size);
    QueuedRig sync(false);
    for (const std::string& chunk : chunks) sync.rx.FeedReceivedBytes(chunk);
    QueuedRig queued;
    queued.StartReader(chunks);
    queued.RunUntilFed();

    std::vector<std::string> expected = sync.log.WindowEvents();
    ASSERT_GT(expected.size(), 1500u);
    for (const char* event : {"cue OK", "cue ERR2", "repaint", "statistics", "dropped line noise"})
      EXPECT_NE(std::find(expected.begin(), expected.end(), event), expected.end()) << event;
    ASSERT_EQ(queued.log.WindowEvents(), expected);
    ASSERT_EQ(queued.log.fixes.size(), sync.log.fixes.size());
    for (size_t i = 0; i < sync.log.fixes.size(); ++i) {
      ASSERT_TRUE(SameFix(queued.log.fixes[i], sync.log.fixes[i])) << i;
      ASSERT_TRUE(SameTable(queued.log.tables[i], sync.log.tables[i])) << i;
    }
    ASSERT_EQ(queued.log.steps.size(), sync.log.steps.size());
    for (size_t i = 0; i < sync.log.steps.size(); ++i) ASSERT_TRUE(SameFix(queued.log.steps[i], sync.log.steps[i]));
  }
}

// The window is slow: the reader queues as many blocks as the queue holds, runs their per-fix
// steps, and then waits; each block the window handles lets it read one more. Nothing is lost.
TEST(QueuedHandOver, TheReaderWaitsWhenTheQueueIsFullAndLosesNothing) {
  QueuedRig rig;
  const size_t blocks = 3 * GpsReceiver::kQueuedBlocks;
  std::vector<std::string> chunks;
  for (size_t i = 0; i < blocks; ++i) chunks.push_back(Sentence(int(2 * i)) + Sentence(int(2 * i + 1)));
  rig.StartReader(chunks);
  ASSERT_TRUE(rig.ui.WaitForCalls(1));
  ASSERT_TRUE(WaitUntil([&] { return rig.log.Steps() == GpsReceiver::kQueuedBlocks; }));
  std::this_thread::sleep_for(50ms);  // a reader that did not wait would go on meanwhile
  EXPECT_EQ(rig.ui.Waiting(), 1u);    // one posted call stands for every waiting block
  EXPECT_EQ(rig.log.Steps(), GpsReceiver::kQueuedBlocks);
  EXPECT_FALSE(rig.fed);
  EXPECT_EQ(rig.log.WindowEvents().size(), 0u);  // the window has handled nothing yet

  ASSERT_TRUE(rig.ui.RunOne());  // the call empties the ring, blocks queued meanwhile included
  EXPECT_GE(rig.log.WindowEvents().size(), 2 * GpsReceiver::kQueuedBlocks);
  EXPECT_TRUE(WaitUntil([&] { return rig.log.Steps() > GpsReceiver::kQueuedBlocks; }));  // room again

  rig.RunUntilFed();
  std::vector<std::string> expected;
  for (size_t i = 0; i < 2 * blocks; ++i) {
    std::string line = Sentence(int(i));
    expected.push_back("message " + line.substr(0, line.size() - 2));
  }
  EXPECT_EQ(rig.log.WindowEvents(), expected);
  EXPECT_EQ(rig.log.Steps(), blocks);
}

// The per-fix step that asks for it comes after the window's handling of its block; the others
// run as soon as their block is queued, before the window got to it.
TEST(QueuedHandOver, AStepThatAsksForItWaitsForTheWindow) {
  for (bool afterWindow : {false, true}) {
    SCOPED_TRACE(afterWindow);
    QueuedRig rig;
    GpsReceiverHooks hooks = LoggingHooks(rig.log, true);
    hooks.stepAfterWindow = [afterWindow] { return afterWindow; };
    rig.rx.SetHooks(hooks);
    rig.StartReader({Sentence(1), Sentence(2)});
    if (!afterWindow) {
      ASSERT_TRUE(WaitUntil([&] { return rig.log.Steps() == 2; }));
      EXPECT_EQ(rig.log.Events(), (std::vector<std::string>{"step", "step"}));
    }
    rig.RunUntilFed();
    std::string first = Sentence(1), second = Sentence(2);
    std::vector<std::string> expected{"message " + first.substr(0, first.size() - 2), "step",
                                      "message " + second.substr(0, second.size() - 2), "step"};
    if (!afterWindow) expected = {"step", "step", expected[0], expected[2]};
    EXPECT_EQ(rig.log.Events(), expected);
  }
}

// Blocks a reader queued are handled before what the UI thread feeds itself, once each.
TEST(QueuedHandOver, WhatAReaderQueuedComesBeforeTheUiThreadsOwnBlocks) {
  QueuedRig rig;
  rig.StartReader({Sentence(1)});
  ASSERT_TRUE(rig.ui.WaitForCalls(1));
  rig.reader.join();
  rig.rx.FeedReceivedBytes(Sentence(2));
  rig.rx.DeliverDirectFix([](GPS_CURRENT& fix, GPS_SATELLITES&) {
    fix.y = 12.5;
    return true;
  });
  while (rig.ui.RunOne()) {
  }
  std::string first = Sentence(1), second = Sentence(2);
  EXPECT_EQ(rig.log.WindowEvents(),
            (std::vector<std::string>{"message " + first.substr(0, first.size() - 2),
                                      "message " + second.substr(0, second.size() - 2), "message "}));
}

// The program ends while its reader waits: for room in the full queue, or for the window before
// a step. The connection's shutdown on the UI thread closes the hand-over and the reader ends;
// what was still queued is dropped.
TEST(QueuedHandOver, ShutdownWhileTheReaderWaitsDoesNotHang) {
  for (bool afterWindow : {false, true}) {
    SCOPED_TRACE(afterWindow);
    FakePlatform platform;
    ManualUi ui;
    Log log;
    XMLDocument document;
    Simulation simulation(platform.ui, ui, platform.clock);
    GpsReceiver receiver(ui, platform.sound, platform.clock);
    GpsReceiverHooks hooks = LoggingHooks(log, true);
    hooks.stepAfterWindow = [afterWindow] { return afterWindow; };
    receiver.SetHooks(hooks);
    GpsConnection connection(receiver, simulation, platform.With(ui), document, FastOptions());
    {
      auto& shared = *platform.serialPorts.shared;
      std::lock_guard lock(shared.mutex);
      for (int i = 0; i < 40; ++i) {
        std::string chunk = Sentence(i);
        shared.chunks.emplace_back(chunk.begin(), chunk.end());
      }
    }
    SetSettingString(kSectionGps, "port", "/dev/ttyUSB0", document);
    connection.Connect();
    ASSERT_TRUE(ui.WaitForCalls(1));
    ASSERT_TRUE(WaitUntil([&] { return log.Steps() == (afterWindow ? 0 : GpsReceiver::kQueuedBlocks); }));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ui.Waiting(), 1u);  // the reader waits: for the window's step, or for room
    EXPECT_EQ(log.Steps(), afterWindow ? 0 : GpsReceiver::kQueuedBlocks);

    auto start = std::chrono::steady_clock::now();
    connection.Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(connection.IsRunning());
    while (ui.RunOne()) {
    }
    EXPECT_TRUE(log.WindowEvents().empty());  // dropped: the window is closing
    // the block the reader was at when the hand-over closed still had its step
    EXPECT_EQ(log.Steps(), afterWindow ? 1 : GpsReceiver::kQueuedBlocks + 1);
  }
}

}  // namespace
}  // namespace norvane::test

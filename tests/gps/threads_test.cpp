// The reader thread and the UI thread share the fix: the hand-over waits for the UI thread, which
// reads the fix meanwhile, and paints may read it at any time.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <string>
#include <thread>

#include "gps/gps_receiver.h"
#include "support/fake_platform.h"

namespace norvane::test {
namespace {

// A UI thread of its own: Send queues the function and waits until it ran.
class ThreadedUi : public UiThread {
 public:
  ThreadedUi() : thread_([this] { Run(); }) {}
  ~ThreadedUi() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Send(const std::function<void()>& fn) override {
    std::atomic<bool> done{false};
    Post([&] {
      fn();
      std::lock_guard lock(mutex_);
      done = true;
      wake_.notify_all();
    });
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return done.load(); });
  }
  void Post(std::function<void()> fn) override {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(fn));
    }
    wake_.notify_all();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;
      auto fn = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      fn();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

// One of the two fixes the reader alternates, never a mixture.
bool Whole(const GPS_CURRENT& f) {
  return (f.y == 48.5 && f.x == 10 && f.z == 100) || (f.y == -10.25 && f.x == -10 && f.z == 200);
}

TEST(ReaderAndUiThreads, HandOverWaitsAndTheFixStaysWhole) {
  FakeSound sound;
  FakeClock clock;
  std::atomic<int> handled{0};
  std::atomic<int> inconsistent{0};
  {
    ThreadedUi ui;
    GpsReceiver receiver(ui, sound, clock);
    GpsReceiverHooks hooks;
    hooks.onGpsData = [&](const GpsMessage& m) {
      GPS_CURRENT live = receiver.Fix();  // the reader holds no lock while it waits here
      if (!Whole(live)) ++inconsistent;
      // each message carries the fix as its own sentence left it
      bool north = m.sentence.find(",N,") != std::string_view::npos;
      if (!Whole(*m.fix) || (m.fix->y > 0) != north) ++inconsistent;
      ++handled;
    };
    hooks.requestRepaint = [&] { ui.Post([&] { receiver.Satellites(); }); };
    receiver.SetHooks(hooks);

    std::atomic<bool> stop{false};
    std::thread painter([&] {  // paints read the fix whenever they like
      while (!stop) {
        GPS_CURRENT f = receiver.Fix();
        if (f.y != 0 && !Whole(f)) ++inconsistent;
      }
    });
    std::thread reader([&] {
      const char* north = "$GPGGA,120000,4830.000,N,01000.000,E,1,05,1,100,M,,M,,\r\n";
      const char* south = "$GPGGA,120001,1015.000,S,01000.000,W,0,00,1,200,M,,M,,\r\n";
      for (int i = 0; i < 250; ++i) receiver.FeedReceivedBytes(i % 2 ? north : south);  // one to a read
      std::string both = std::string(south) + north + south + north;
      for (int i = 0; i < 50; ++i) receiver.FeedReceivedBytes(both);  // four to a read
      for (int i = 0; i < 50; ++i) receiver.FeedReceivedBytes(north);
    });
    reader.join();
    stop = true;
    painter.join();
  }
  EXPECT_EQ(handled, 500);
  EXPECT_EQ(inconsistent, 0);
  EXPECT_EQ(sound.played.size(), 449u);  // every change between quality 0 and 1
}

}  // namespace
}  // namespace norvane::test

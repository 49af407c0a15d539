#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/qt/qt_ui_thread.h"
#include "qt_test_support.h"

namespace norvane {
namespace {

TEST(QtUiThread, SendFromWorkerRunsOnGuiThreadAndWaits) {
  QtUiThread ui;
  std::atomic<bool> sendReturned = false;
  QThread* ranOn = nullptr;
  int value = 0;
  bool valueSeenAfterSend = false;
  std::thread worker([&] {
    ui.Send([&] {
      ranOn = QThread::currentThread();
      value = 42;
    });
    valueSeenAfterSend = value == 42;  // Send returned only after the function ran
    sendReturned = true;
  });
  ASSERT_TRUE(test::SpinUntil([&] { return sendReturned.load(); }));
  worker.join();
  EXPECT_EQ(ranOn, QApplication::instance()->thread());
  EXPECT_TRUE(valueSeenAfterSend);
}

TEST(QtUiThread, ManySendsFromTwoWorkersRunInOrderPerWorker) {
  QtUiThread ui;
  std::vector<int> seen[2];
  std::atomic<int> finished = 0;
  auto work = [&](int w) {
    for (int i = 0; i < 500; ++i) ui.Send([&, w, i] { seen[w].push_back(i); });
    ++finished;
  };
  std::thread a(work, 0), b(work, 1);
  ASSERT_TRUE(test::SpinUntil([&] { return finished == 2; }, 20000));
  a.join();
  b.join();
  for (const auto& s : seen) {
    ASSERT_EQ(s.size(), 500u);
    EXPECT_TRUE(std::ranges::is_sorted(s));
  }
}

TEST(QtUiThread, SendOnGuiThreadRunsAtOncePostQueues) {
  QtUiThread ui;
  std::vector<std::string> order;
  ui.Post([&] { order.push_back("posted"); });
  ui.Send([&] { order.push_back("sent"); });
  EXPECT_EQ(order, std::vector<std::string>{"sent"});
  ASSERT_TRUE(test::SpinUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order.back(), "posted");
}

TEST(QtUiThread, CloseReleasesAWaitingSenderWithoutRunningItsFunction) {
  QtUiThread ui;
  std::atomic<bool> ran = false, returned = false;
  std::thread worker([&] {
    ui.Send([&] { ran = true; });
    returned = true;
  });
  // the GUI thread is busy (it handles no events) and then closes, as a window does before it
  // waits for its reader thread
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(returned);
  ui.Close();
  worker.join();
  QApplication::processEvents();
  EXPECT_FALSE(ran);
  ui.Send([&] { ran = true; });  // on the GUI thread it still runs at once
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace norvane

/*
 * Drives a real QtMainWindow on the offscreen platform and checks, through a RecordingEvents
 * listener that logs each callback as a text line, how Qt input, menus, painting, closing and
 * timers are turned into calls on the window-events interface. The fixture shows the window, waits
 * until it is exposed, attaches the listener and then clears the log, so each test sees only the
 * lines its own actions cause. Keys arrive as numeric codes with modifier bits (Shift 1, Control
 * 2), and mouse events carry a button letter and client-area coordinates. The tests compare either
 * whole logs or the lines with one prefix.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include "app/desktop_platform.h"
#include "app_qt/recording_events.h"
#include "platform/qt/qt_main_window.h"
#include "qt/qt_test_support.h"

namespace norvane {
namespace {

using test::RecordingEvents;
using test::SpinUntil;

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Attaching reports "create" and the current size at once (see the start test), so the log is
    // cleared after Attach and the test body starts from an empty log.
    window.Attach(events);
    events.log.clear();
  }
  // Events are sent to this client widget rather than to the frame, because the menu bar lies
  // outside it and coordinates are client coordinates.
  QWidget* Client() { return window.Client(); }

  QtMainWindow window;
  RecordingEvents events;
};

// Builds its own window instead of using the fixture so it can see the lines Attach sends: once
// the window is shown, attaching yields exactly "create" and then the client size.
TEST(MainWindowStart, ClientIs240By320AndTheLogicHearsOfIt) {
  QtMainWindow window;
  RecordingEvents events;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.windowTitle(), "NORV DEBUG");
  EXPECT_EQ(window.ClientSize(), (Size{240, 320}));
  EXPECT_EQ(window.Client()->size(), QSize(240, 320));
  window.Attach(events);
  EXPECT_EQ(events.log, (std::vector<std::string>{"create", "size 240 320"}));
}

TEST_F(MainWindowTest, MenusKeepTheClientSizeAndSendTheirCommands) {
  // Menu 99 has a popup holding command 204 and a top-level command 999. The client must keep 240
  // by 320 while the bar is shown, so the bar takes no room from the client.
  window.SetMenu(Menu{99, {MenuItem::Popup("Views", {MenuItem::Command("Map", 204)}), MenuItem::Command("Back", 999)}});
  EXPECT_TRUE(window.menuBar()->isVisible());
  EXPECT_EQ(window.ClientSize(), (Size{240, 320}));

  // Each action carries its command id in data(). The search walks every QAction under the menu
  // bar, including those inside the popup, to find the one for 204.
  QAction* map = nullptr;
  for (QAction* a : window.menuBar()->findChildren<QAction*>())
    if (a->data().toInt() == 204) map = a;
  ASSERT_NE(map, nullptr);
  map->trigger();
  // The trigger reaches OnCommand as id 204 with param 0. The wait spins the event loop in case
  // delivery is queued rather than made inside trigger().
  EXPECT_TRUE(SpinUntil([&] { return events.Has("command 204 0"); }));

  // Swapping width and height: ClientSize answers with the new size at once, while the size line
  // may come later through the event loop.
  window.SetClientSize(320, 240);
  EXPECT_EQ(window.ClientSize(), (Size{320, 240}));
  EXPECT_TRUE(SpinUntil([&] { return events.Has("size 320 240"); }));
}

TEST_F(MainWindowTest, KeysArriveAsVirtualKeyCodes) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string down;
  };
  // Each case pairs a Qt key and its modifiers with the expected keydown line. For example,
  // Key_Left with Shift gives code 37 and bits 1, and Key_Down with Control gives 40 and bits 2.
  // Keypad 5 is expected as 101, apart from the plain digits, and Key_Exclam with Shift as 49 with
  // bit 1.
  const Case cases[] = {
      {Qt::Key_4, Qt::NoModifier, "keydown 52 0"},         {Qt::Key_A, Qt::NoModifier, "keydown 65 0"},
      {Qt::Key_Left, Qt::ShiftModifier, "keydown 37 1"},   {Qt::Key_Down, Qt::ControlModifier, "keydown 40 2"},
      {Qt::Key_Return, Qt::NoModifier, "keydown 13 0"},    {Qt::Key_Escape, Qt::NoModifier, "keydown 27 0"},
      {Qt::Key_Space, Qt::NoModifier, "keydown 32 0"},     {Qt::Key_F1, Qt::NoModifier, "keydown 112 0"},
      {Qt::Key_PageDown, Qt::NoModifier, "keydown 34 0"},  {Qt::Key_5, Qt::KeypadModifier, "keydown 101 0"},
      {Qt::Key_Exclam, Qt::ShiftModifier, "keydown 49 1"},
  };
  for (const Case& c : cases) {
    events.log.clear();
    QTest::keyClick(Client(), c.key, c.modifiers);
    // a click with modifiers presses and releases the modifier keys around the key
    EXPECT_TRUE(events.Has(c.down)) << c.down;
    // substr(7) drops the seven letters of "keydown", so "keydown 52 0" becomes " 52 0". The
    // matching keyup line must therefore carry the same code and the same modifier bits.
    EXPECT_TRUE(events.Has("keyup" + c.down.substr(7))) << c.down;
  }

  // Separate press and release check the key-state query the logic can poll: Space counts as down
  // between the two events and as up after the release.
  QTest::keyPress(Client(), Qt::Key_Space);
  EXPECT_TRUE(window.IsKeyDown(vk::kSpace));
  QTest::keyRelease(Client(), Qt::Key_Space);
  EXPECT_FALSE(window.IsKeyDown(vk::kSpace));
}

TEST_F(MainWindowTest, WheelAndMouseAreForwarded) {
  // Builds a wheel event at client point 50,60 that has only a vertical angle delta and no pixel
  // delta, and sends it straight to the client.
  auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    QPointF at(50, 60);
    QWheelEvent event(at, Client()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Client(), &event);
  };
  wheel(120, Qt::NoModifier);
  wheel(-240, Qt::ControlModifier);
  wheel(0, Qt::NoModifier);  // a horizontal-only scroll says nothing
  // Only two lines appear: the zero delta makes none, the delta passes through unscaled (-240
  // stays -240), and Control shows as bit 2 here too.
  EXPECT_EQ(events.Only("wheel"), (std::vector<std::string>{"wheel 120 0", "wheel -240 2"}));

  events.log.clear();
  QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
  // The move is built by hand so that it holds LeftButton among the pressed buttons while its own
  // button is NoButton. The " left" at the end of the move line comes from the held buttons.
  QMouseEvent drag(QEvent::MouseMove, QPointF(30, 40), Client()->mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Client(), &drag);
  QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
  // A click with Shift gives both the down line and the up line with bit 1.
  QTest::mouseClick(Client(), Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
  EXPECT_EQ(events.log, (std::vector<std::string>{"down L 10 20 0", "move 30 40 0 left", "up L 30 40 0", "down R 5 6 1",
                                                  "up R 5 6 1"}));

  // a real double click: press, release, the double click in place of the second press, release
  events.log.clear();
  // Builds events at 7,8. A release holds no buttons, while press and double click hold the left
  // one, as a real sequence from the platform would.
  auto send = [&](QEvent::Type type) {
    QMouseEvent event(type, QPointF(7, 8), Client()->mapToGlobal(QPointF(7, 8)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Client(), &event);
  };
  for (auto type :
       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
    send(type);
  // The double-click event gives a dblclick line in place of a second down line. The releases
  // around it stay plain up lines.
  EXPECT_EQ(events.log, (std::vector<std::string>{"down L 7 8 0", "up L 7 8 0", "dblclick 7 8 0", "up L 7 8 0"}));
}

TEST_F(MainWindowTest, ZoomHotkeysGoThroughOnHotkeyOnlyWhileRegistered) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Zoom hotkeys are registered only after the window has been made active.
  window.SetZoomHotkeys(true);
  QTest::keyClick(Client(), Qt::Key_F1);
  QTest::keyClick(Client(), Qt::Key_F1, Qt::ShiftModifier);
  QTest::keyClick(Client(), Qt::Key_F1, Qt::ControlModifier);
  QTest::keyClick(Client(), Qt::Key_F2);
  QTest::keyClick(Client(), Qt::Key_F2, Qt::ShiftModifier);
  QTest::keyClick(Client(), Qt::Key_F2, Qt::ControlModifier);
  QTest::keyClick(Client(), Qt::Key_F4);
  // Seven key and modifier combinations give seven hotkey lines in this order, each combination
  // with an id of its own. No prefix match on "keydown 11" means no keydown line appears for F1
  // (112), nor any code from 110 to 119.
  EXPECT_EQ(events.Only("hotkey"), (std::vector<std::string>{"hotkey 331", "hotkey 351", "hotkey 352", "hotkey 332",
                                                             "hotkey 353", "hotkey 354", "hotkey 355"}));
  EXPECT_TRUE(events.Only("keydown 11").empty());

  // Once the hotkeys are unregistered, F1 takes the normal key path again and arrives as keydown
  // 112.
  window.SetZoomHotkeys(false);
  events.log.clear();
  QTest::keyClick(Client(), Qt::Key_F1);
  EXPECT_TRUE(events.Only("hotkey").empty());
  EXPECT_TRUE(events.Has("keydown 112 0"));
}

TEST_F(MainWindowTest, PaintsThroughTheBackBufferUnlessTheListCoversTheClient) {
  // The hook checks that the canvas has the client size, then draws a white ground with a red
  // square spanning 10 to 30.
  events.paint = [](Canvas& canvas) {
    EXPECT_EQ(canvas.GetSize(), (Size{240, 320}));
    canvas.FillRect(Rect{0, 0, 240, 320}, Rgb(255, 255, 255));
    canvas.FillRect(Rect{10, 10, 30, 30}, Rgb(255, 0, 0));
  };
  // PaintNow calls OnPaint before it returns and paints into the back buffer, which is then shown.
  // Pixel 15,15 lies inside the red square and 5,5 outside it.
  window.PaintNow();
  ASSERT_GE(events.paints, 1);
  EXPECT_EQ(window.BackBuffer().size(), QSize(240, 320));
  EXPECT_EQ(window.BackBuffer().pixelColor(15, 15), QColor(255, 0, 0));
  EXPECT_EQ(window.BackBuffer().pixelColor(5, 5), QColor(255, 255, 255));
  EXPECT_EQ(Client()->grab().toImage().pixelColor(15, 15), QColor(255, 0, 0));  // and on screen

  // drawings straight into the window go over the view without painting it again
  int before = events.paints;
  // The overlay draws into the back buffer directly: blue lands at 105,105, while the red square
  // from the last paint stays.
  window.PaintOverlay([](Canvas& canvas) { canvas.FillRect(Rect{100, 100, 110, 110}, Rgb(0, 0, 255)); });
  EXPECT_EQ(events.paints, before);
  EXPECT_EQ(window.BackBuffer().pixelColor(105, 105), QColor(0, 0, 255));
  EXPECT_EQ(window.BackBuffer().pixelColor(15, 15), QColor(255, 0, 0));

  // A visible list covers the whole client, and PaintNow then leaves OnPaint uncalled.
  window.List().SetVisible(true);
  EXPECT_EQ(window.List().Widget()->geometry(), QRect(0, 0, 240, 320));
  window.PaintNow();
  EXPECT_EQ(events.paints, before);

  // over the list a drawing (a job's progress box) shows above it until the next repaint request
  window.PaintOverlay([](Canvas& canvas) { canvas.FillRect(Rect{20, 280, 220, 300}, Rgb(0, 0, 255)); });
  EXPECT_EQ(events.paints, before);
  // The grab shows what the client displays. Point 100,290 lies inside the blue box, and 100,100
  // shows the list.
  const QImage shown = Client()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(100, 290), QColor(0, 0, 255));
  EXPECT_NE(shown.pixelColor(100, 100), QColor(0, 0, 255));  // the list shows around it
  // Invalidate takes the overlay off the list: the same point no longer shows blue.
  window.Invalidate();
  EXPECT_NE(Client()->grab().toImage().pixelColor(100, 290), QColor(0, 0, 255));

  window.List().SetVisible(false);
  // With the list hidden, Invalidate leads to a fresh OnPaint through the event loop, so the test
  // spins until the count rises above before.
  window.Invalidate();
  EXPECT_TRUE(SpinUntil([&] { return events.paints > before; }));
}

TEST_F(MainWindowTest, ADigitPressedInTheListReachesTheLogic) {
  // A row whose text begins with a digit. With focus in the tree, the 7 key must still reach
  // OnKeyDown as 55, so the tree does not swallow digits.
  window.List().SetColumns({"Name"});
  window.List().AddRow({"7 Gate"});
  window.List().SetVisible(true);
  QTreeWidget* tree = window.List().Widget();
  tree->setFocus();
  QTest::keyClick(tree, Qt::Key_7);
  EXPECT_TRUE(events.Has("keydown 55 0"));
  window.List().SetVisible(false);
}

TEST_F(MainWindowTest, TheCloseBoxAsksTheLogicAndDestroyEndsTheWindow) {
  int destroyed = 0;
  // onDestroyed counts how often destruction is reported, so the test can check that it happens
  // once.
  window.onDestroyed = [&] { ++destroyed; };
  events.allowClose = false;
  // With allowClose false, close() asks OnClose and is refused: the window stays visible and is
  // not destroyed.
  window.close();
  EXPECT_TRUE(events.Has("close"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.IsDestroyed());

  events.allowClose = true;
  // With allowClose true, the same close hides and destroys the window and fires onDestroyed once.
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.IsDestroyed());
  EXPECT_EQ(destroyed, 1);
  window.Destroy();  // once only
  EXPECT_EQ(destroyed, 1);
}

TEST_F(MainWindowTest, TrayAndSecondInstanceReachTheLogic) {
  // The cursor is placed at a client point. CursorPosition must answer in client coordinates,
  // 12,34, not in screen coordinates.
  QCursor::setPos(Client()->mapToGlobal(QPoint(12, 34)));
  EXPECT_EQ(window.CursorPosition(), (Point{12, 34}));
  // Both calls reach the logic directly and in call order, as "tray" then "second".
  window.TrayActivated();
  window.SecondInstance();
  EXPECT_EQ(events.log, (std::vector<std::string>{"tray", "second"}));
  // BringToFront must restore a minimized window to a normal, visible state.
  window.showMinimized();
  window.BringToFront();
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, TheDesktopBundleServesThisWindowAndItsTimersReportToTheLogic) {
  // DesktopPlatform hands out ports that are the window's own objects, as the address comparisons
  // show, so a title set through the ui port becomes the window title.
  DesktopPlatform desktop(window);
  Platform platform = desktop.Get();
  EXPECT_EQ(&platform.list, &window.List());
  EXPECT_EQ(&platform.ui, &window.UiPort());
  platform.ui.SetTitle("Map");
  EXPECT_EQ(window.windowTitle(), "Map");
  // Timer 7 is set with interval 10. Two or more "timer 7" lines show that it repeats, and Kill
  // stops it before the window goes with the fixture.
  platform.timers.Set(7, 10);
  EXPECT_TRUE(SpinUntil([&] { return events.Only("timer 7").size() >= 2; }));  // it repeats
  platform.timers.Kill(7);
}

}  // namespace
}  // namespace norvane

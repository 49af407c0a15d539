#include "platform/qt/qt_main_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_key_map.h"
#include "platform/qt/qt_menu.h"

namespace norvane {

namespace {

constexpr int kStartWidth = 240, kStartHeight = 320;

// The zoom hotkeys; the hotkey id is the command id.
struct Hotkey {
  QKeyCombination keys;
  int id;
};
const Hotkey kZoomHotkeys[] = {
    {Qt::Key_F1, 331}, {Qt::SHIFT | Qt::Key_F1, 351}, {Qt::CTRL | Qt::Key_F1, 352},
    {Qt::Key_F2, 332}, {Qt::SHIFT | Qt::Key_F2, 353}, {Qt::CTRL | Qt::Key_F2, 354},
    {Qt::Key_F4, 355},
};

MouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Left;
  }
}

bool IsReported(Qt::MouseButton button) {
  return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

}  // namespace

// Drawings made while the list covers the client area (an information box, a job's progress):
// a transparent layer above the list that lets the pointer through; it goes with the next
// repaint request, as such a drawing goes with the next paint of a view.
class QtMainWindow::ListOverlay : public QWidget {
 public:
  explicit ListOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
  }
  QImage image;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, image);
  }
};

// The client area: paints the back buffer and reports the pointer and its size.
class QtMainWindow::ClientArea : public QWidget {
 public:
  explicit ClientArea(QtMainWindow& window) : QWidget(&window), window_(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);  // moves without a button are reported too
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override { window_.PaintClient(*this); }
  void resizeEvent(QResizeEvent*) override { window_.ClientResized(width(), height()); }
  void mousePressEvent(QMouseEvent* e) override {
    if (!IsReported(e->button()) || !window_.events_) return;
    QPoint at = e->position().toPoint();
    window_.events_->OnMouseDown(ButtonOf(e->button()), at.x(), at.y(), ModifiersFromQt(e->modifiers()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!IsReported(e->button()) || !window_.events_) return;
    QPoint at = e->position().toPoint();
    window_.events_->OnMouseUp(ButtonOf(e->button()), at.x(), at.y(), ModifiersFromQt(e->modifiers()));
  }
  // The second press of a double click: a left one is the double click, others stay presses.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (!IsReported(e->button()) || !window_.events_) return;
    QPoint at = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
      window_.events_->OnDoubleClick(at.x(), at.y(), ModifiersFromQt(e->modifiers()));
    else
      window_.events_->OnMouseDown(ButtonOf(e->button()), at.x(), at.y(), ModifiersFromQt(e->modifiers()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!window_.events_) return;
    QPoint at = e->position().toPoint();
    window_.events_->OnMouseMove(at.x(), at.y(), ModifiersFromQt(e->modifiers()),
                                 e->buttons().testFlag(Qt::LeftButton));
  }
  void wheelEvent(QWheelEvent* e) override {
    int delta = e->angleDelta().y();  // eighths of a degree: 120 a notch
    if (delta != 0 && window_.events_) window_.events_->OnWheel(delta, ModifiersFromQt(e->modifiers()));
    e->accept();
  }

 private:
  QtMainWindow& window_;
};

QtMainWindow::QtMainWindow() {
  setWindowTitle(QString::fromUtf8(kCaption));
  menuBar()->setNativeMenuBar(false);  // the client size must not depend on a global menu
  menuBar()->hide();                   // no menu until the logic sets one
  client_ = new ClientArea(*this);
  setCentralWidget(client_);
  list_ = std::make_unique<QtListControl>(client_);
  listOverlay_ = new ListOverlay(client_);
  list_->Widget()->setObjectName(QStringLiteral("list%1").arg(kListControlId));
  list_->onActivated = [this](int row) {
    if (events_ && row >= 0) events_->OnListActivated(row);
  };
  list_->onClicked = [this](int row, int x, int y) {
    if (!events_ || row < 0) return;
    QPoint at = list_->Widget()->mapTo(client_, QPoint(x, y));
    events_->OnListClicked(row, at.x(), at.y());
  };
  ui_ = std::make_unique<QtUi>(this);
  ui_->onRepaint = [this] { PaintNow(); };
  SetClientSize(kStartWidth, kStartHeight);
  client_->setFocus();
}

QtMainWindow::~QtMainWindow() {
  events_ = nullptr;
  list_.reset();
}

QWidget* QtMainWindow::Client() const {
  return client_;
}

void QtMainWindow::Attach(WindowEvents& events) {
  events_ = &events;
  events.OnCreate();
  Size size = ClientSize();
  if (events_) events_->OnSize(size.width, size.height);
}

void QtMainWindow::PaintOverlay(const std::function<void(Canvas&)>& draw) {
  if (list_->Widget()->isVisible()) {
    QImage& image = listOverlay_->image;
    if (image.size() != client_->size()) image = QImage(client_->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QtCanvas canvas(image);
      draw(canvas);
    }
    listOverlay_->setGeometry(0, 0, image.width(), image.height());
    listOverlay_->raise();
    listOverlay_->show();
    listOverlay_->repaint();
    return;
  }
  if (backBuffer_.size() != client_->size()) return;  // nothing shown to draw on
  {
    QtCanvas canvas(backBuffer_);
    draw(canvas);
  }
  showBufferOnly_ = true;
  client_->repaint();
  showBufferOnly_ = false;
}

void QtMainWindow::TimerFired(int id) {
  if (events_ && !destroyed_) events_->OnTimer(id);
}

void QtMainWindow::TrayActivated() {
  if (events_) events_->OnTrayActivated();
}

void QtMainWindow::SecondInstance() {
  if (events_) events_->OnSecondInstance();
}

void QtMainWindow::SetMenu(const Menu& menu) {
  Size client = ClientSize();
  // commands arrive after the menu has closed, as posted commands always did
  FillMenuBar(*menuBar(), menu, [this](int command) {
    QMetaObject::invokeMethod(
        this,
        [this, command] {
          if (events_) events_->OnCommand(command, 0);
        },
        Qt::QueuedConnection);
  });
  menuBar()->setVisible(!menu.items.empty());
  // the menu bar takes its room from the frame, unless the screen sets the window's size
  if (!isMaximized() && !isFullScreen()) SetClientSize(client.width, client.height);
}

Size QtMainWindow::ClientSize() const {
  return Size{client_->width(), client_->height()};
}

void QtMainWindow::SetClientSize(int width, int height) {
  layout()->activate();
  QSize frame = size() - client_->size();
  resize(QSize(width, height) + frame);
  layout()->invalidate();
  layout()->activate();
}

void QtMainWindow::PaintNow() {
  listOverlay_->hide();
  client_->repaint();
}

void QtMainWindow::Invalidate() {
  listOverlay_->hide();
  client_->update();
}

void QtMainWindow::BringToFront() {
  if (destroyed_) return;
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void QtMainWindow::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  SetZoomHotkeys(false);
  if (!inCloseEvent_) close();  // accepted now; inside the close box's event, that event closes
  if (onDestroyed) onDestroyed();
}

void QtMainWindow::SetZoomHotkeys(bool on) {
  for (QShortcut* shortcut : hotkeys_) delete shortcut;
  hotkeys_.clear();
  if (!on) return;
  for (const Hotkey& hotkey : kZoomHotkeys) {
    auto* shortcut = new QShortcut(QKeySequence(hotkey.keys), this);
    shortcut->setContext(Qt::ApplicationShortcut);
    int id = hotkey.id;
    connect(shortcut, &QShortcut::activated, this, [this, id] {
      if (events_) events_->OnHotkey(id);
    });
    hotkeys_.push_back(shortcut);
  }
}

bool QtMainWindow::IsKeyDown(int vkCode) const {
  Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  if (vkCode == vk::kShift) return held.testFlag(Qt::ShiftModifier) || keysDown_.count(vkCode);
  if (vkCode == vk::kControl) return held.testFlag(Qt::ControlModifier) || keysDown_.count(vkCode);
  return keysDown_.count(vkCode) > 0;
}

Point QtMainWindow::CursorPosition() const {
  QPoint at = client_->mapFromGlobal(QCursor::pos());
  return Point{at.x(), at.y()};
}

void QtMainWindow::keyPressEvent(QKeyEvent* event) {
  int code = VirtualKeyFromQt(event->key(), event->modifiers());
  if (code == 0) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  keysDown_.insert(code);
  if (events_) events_->OnKeyDown(code, ModifiersFromQt(event->modifiers()));
}

void QtMainWindow::keyReleaseEvent(QKeyEvent* event) {
  int code = VirtualKeyFromQt(event->key(), event->modifiers());
  if (code == 0 || event->isAutoRepeat()) {
    QMainWindow::keyReleaseEvent(event);
    return;
  }
  keysDown_.erase(code);
  if (events_) events_->OnKeyUp(code, ModifiersFromQt(event->modifiers()));
}

void QtMainWindow::changeEvent(QEvent* event) {
  // keys released while another window had the focus never reach us
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) keysDown_.clear();
  QMainWindow::changeEvent(event);
}

// The close box asks the logic; it runs the closing sequence and says whether the window goes.
void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (destroyed_) {
    event->accept();
    return;
  }
  inCloseEvent_ = true;
  bool go = !events_ || events_->OnClose();
  if (go) Destroy();  // the logic may have destroyed the window itself
  inCloseEvent_ = false;
  if (destroyed_)
    event->accept();
  else
    event->ignore();
}

void QtMainWindow::PaintClient(QWidget& client) {
  QSize size = client.size();
  if (size.isEmpty()) return;
  if (backBuffer_.size() != size) backBuffer_ = QImage(size, QImage::Format_RGB32);
  if (list_->Widget()->isVisible()) return;  // the list paints itself over the whole client area
  if (showBufferOnly_) {
    // PaintOverlay: the buffer already holds the view with the drawing over it
  } else if (events_) {
    QtCanvas canvas(backBuffer_);
    events_->OnPaint(canvas);
  } else {
    backBuffer_.fill(Qt::white);
  }
  QPainter painter(&client);
  painter.drawImage(0, 0, backBuffer_);
}

void QtMainWindow::ClientResized(int width, int height) {
  list_->Widget()->setGeometry(0, 0, width, height);
  if (events_) events_->OnSize(width, height);
}

}  // namespace norvane

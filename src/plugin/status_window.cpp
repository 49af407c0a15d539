#include "plugin/status_window.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <algorithm>

namespace norvtdwm {

namespace {

constexpr int kMinWidth = 200;
constexpr int kTextLeft = 25;

// The item's icon: a receiver's round mark, 16 x 16.
QPixmap MakeIcon() {
  QPixmap icon(16, 16);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 90, 0), 1.5));
  p.setBrush(QColor(0, 160, 0));
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  p.setPen(QPen(Qt::white, 1.5));
  p.drawLine(QPointF(8, 3.5), QPointF(8, 12.5));
  p.drawLine(QPointF(3.5, 8), QPointF(12.5, 8));
  return icon;
}

}  // namespace

StatusWindow::StatusWindow(TodayClient& client) : client_(client), icon_(MakeIcon()) {
  setWindowTitle(QStringLiteral("Norvane GPS status"));
  // the shell's font size in pixels + 2 is both the font's height and the line height
  const int size = QFontInfo(QApplication::font()).pixelSize();
  font_ = QApplication::font();
  font_.setPixelSize(size + 2);
  lineHeight_ = size + 2;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  setFixedSize(kMinWidth, 2);
  connect(&timer_, &QTimer::timeout, this, [this] { Refresh(); });
  timer_.start(kRefreshMs);
}

void StatusWindow::Refresh() {
  if (client_.Refresh(block_, 500)) update();
  // without a program the last record stays, and so does the size it gave; the window is as wide
  // as its longest line
  const int height = lineHeight_ * LineCount(block_.Flags()) + 2;
  int width = kMinWidth;
  const QFontMetrics metrics(font_);
  for (const std::string& line : StatusLines(block_))
    width = std::max(width, kTextLeft + metrics.horizontalAdvance(QString::fromStdString(line)) + 4);
  if (height != this->height() || width > this->width()) setFixedSize(std::max(width, this->width()), height);
}

void StatusWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font_);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawPixmap(2, 0, icon_);
  int n = 0;
  for (const std::string& line : StatusLines(block_)) {
    const QRect box(kTextLeft, n * lineHeight_, width() - kTextLeft, lineHeight_);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, QString::fromStdString(line));
    ++n;
  }
}

}  // namespace norvtdwm

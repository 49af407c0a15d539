// The status item as a small desktop window: the icon at (2, 0) and the lines beside it, asking
// the program for a record every two seconds. GUI thread.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "plugin/status_block.h"
#include "plugin/today_channel.h"

namespace norvtdwm {

inline constexpr int kRefreshMs = 2000;

class StatusWindow : public QWidget {
 public:
  explicit StatusWindow(TodayClient& client);
  // Asks for a record, repaints when one came, and sets the height: line height x set bits + 2.
  void Refresh();
  int LineHeight() const { return lineHeight_; }
  const StatusBlock& Block() const { return block_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TodayClient& client_;
  StatusBlock block_;
  QFont font_;
  int lineHeight_ = 0;
  QPixmap icon_;
  QTimer timer_;
};

}  // namespace norvtdwm

#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/services.h"

class QWebEngineView;

namespace norvane {

// The live map in a window of its own hosting the page (built only where Qt WebEngine is present
// at build time): "Google Live", 500 x 400 dialog units, the page filling it and following its
// size; scripts run in the page. Closing the window destroys it, so IsOpen turns false and the
// next Open makes a new one. GUI thread.
class QtWebLiveMap : public LiveMap {
 public:
  QtWebLiveMap();
  ~QtWebLiveMap() override;
  bool Open(const std::string& url) override;
  void RunScript(const std::string& script) override;
  void Close() override;
  bool IsOpen() const override { return !window_.isNull(); }
  void PageSize(int& width, int& height) const override;

 private:
  QPointer<QWidget> window_;
  QWebEngineView* view_ = nullptr;  // a child of the window
};

}  // namespace norvane

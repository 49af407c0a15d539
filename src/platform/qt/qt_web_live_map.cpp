#include "platform/qt/qt_web_live_map.h"

#include <QApplication>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_live_map.h"

namespace norvane {

QtWebLiveMap::QtWebLiveMap() {
  InitLiveMapPage();
}

QtWebLiveMap::~QtWebLiveMap() {
  Close();
}

void QtWebLiveMap::PageSize(int& width, int& height) const {
  // dialog units from the font: a quarter of the average letter width, an eighth of its height
  const QFontMetrics metrics(QApplication::font());
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  width = 500 * ((letters + 26) / 52) / 4;
  height = 400 * metrics.height() / 8;
}

bool QtWebLiveMap::Open(const std::string& url) {
  if (IsOpen() || url.empty()) return false;
  auto* window = new QWidget(nullptr, Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QStringLiteral("Google Live"));
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new QWebEngineView(window);
  // the shipped page comes from the program's resources and draws tiles from the web
  view_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  layout->addWidget(view_);
  int width = 0, height = 0;
  PageSize(width, height);
  window->resize(width, height);
  window_ = window;
  view_->load(QUrl(ToQt(url)));
  window->show();
  return true;
}

void QtWebLiveMap::RunScript(const std::string& script) {
  if (!IsOpen() || !view_) return;
  QString code = ToQt(script);
  if (code.startsWith(QStringLiteral("javascript:"))) code.remove(0, 11);
  view_->page()->runJavaScript(code);
}

void QtWebLiveMap::Close() {
  if (window_) window_->close();  // deletes itself, the view with it
  view_ = nullptr;
}

}  // namespace norvane

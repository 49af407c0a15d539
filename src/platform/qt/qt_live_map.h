#pragma once

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services.h"

namespace norvane {

// Opens a URL with the desktop's handler (QDesktopServices::openUrl unless a test gives another).
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener DesktopOpener();

// The live map in the system browser (the program built without Qt WebEngine). The shipped page
// is served by a small endpoint of the program's own on 127.0.0.1 (a random port, every path
// under a random token, so another local user can neither read the position nor feed the page);
// the page polls the endpoint's "position" every 3 s, and RunScript's setposition calls set what
// it answers. The page counts as open while it polls (30 s of silence: the tab is gone). A page
// of the user's own (another address than the shipped one) just opens: the browser cannot be
// scripted, so it is not "open" for the ticks. GUI thread.
class QtLiveMap : public LiveMap {
 public:
  explicit QtLiveMap(UrlOpener opener = DesktopOpener());
  ~QtLiveMap() override;
  bool Open(const std::string& url) override;
  void RunScript(const std::string& script) override;
  void Close() override;
  bool IsOpen() const override;
  // True while the shipped page is served, so that scripts reach it.
  bool ScriptsReachPage() const { return server_ != nullptr; }
  // The address the browser was sent to (empty before).
  const QUrl& BrowserUrl() const { return browserUrl_; }

 private:
  void Serve(QTcpSocket* socket);
  QByteArray Answer(const QByteArray& target);

  UrlOpener opener_;
  std::unique_ptr<QTcpServer> server_;
  QByteArray token_;
  QUrl browserUrl_;
  std::optional<std::array<double, 3>> position_;
  QElapsedTimer lastContact_;
};

// Registers the shipped page's resources (":/livemap/..."); any number of calls.
void InitLiveMapPage();

// "javascript:setposition(x,y,z)" read back into its three numbers; nothing for any other script.
std::optional<std::array<double, 3>> ReadSetPosition(const std::string& script);

}  // namespace norvane

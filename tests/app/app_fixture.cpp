/*
 * Builds the AppFixture, a Program running on the fake platform inside a temporary home, and gives
 * TempHome its file helpers. MakeProgram can write norv.xml into the home first, then creates and
 * initialises the program there. The fakes are put into the program's feature slots, the real
 * general options are installed, and only then is the window's OnCreate run. The fixture's members
 * are built in the order the header declares them, so the home and platform exist before
 * MakeProgram uses them, and the window is built before the fakes replace the areas.
 */
#include "app_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/general_options.h"

namespace norvane::test {

void TempHome::Write(const std::string& name, const std::string& text) const {
  // The stream is a temporary, so the file is written and closed by the end of the statement;
  // binary mode keeps the text byte for byte.
  std::ofstream(dir / name, std::ios::binary) << text;
}

std::string TempHome::Read(const std::string& name) const {
  std::ifstream in(dir / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

std::unique_ptr<Program> MakeProgram(FakePlatform& platform, const TempHome& home, const std::string& norvXml) {
  // An empty string writes no file, and the program starts from whatever the home holds.
  if (!norvXml.empty()) home.Write("norv.xml", norvXml);
  auto program = std::make_unique<Program>(platform.Get());
  InitialiseProgram(*program, home.dir.string());
  return program;
}

// Puts a fake in an area's place and gives it back.
template <class Fake, class Area>
Fake& Put(std::unique_ptr<Area>& slot) {
  // Keeps a plain reference before handing ownership to the slot; it stays valid as long as the
  // slot keeps this object.
  auto fake = std::make_unique<Fake>();
  Fake& put = *fake;
  slot = std::move(fake);
  return put;
}

}  // namespace

AppFixture::AppFixture(const std::string& norvXml)
    : program(MakeProgram(platform, home, norvXml)),
      window(std::make_unique<MainWindow>(*program, host)),
      gps(Put<FakeGps>(program->features.gps)),
      tracks(Put<FakeTracks>(program->features.tracks)),
      views(Put<FakeViews>(program->features.views)),
      alarms(Put<FakeAlarms>(program->features.alarms)),
      waypoints(Put<FakeWaypoints>(program->features.waypoints)),
      navigation(Put<FakeNavigation>(program->features.navigation)),
      maps(Put<FakeMaps>(program->features.maps)),
      online(Put<FakeArea<OnlineFeature>>(program->features.online)),
      formats(Put<FakeArea<FormatsFeature>>(program->features.formats)),
      tools(Put<FakeArea<ToolsFeature>>(program->features.tools)) {
  // Installed after the fakes and bound to the window, since the real options need both the
  // program and the window.
  program->features.options = std::make_unique<GeneralOptions>(*program, *window);  // the app's own
  // Runs only once every area is in place, so creation sees the fakes.
  window->OnCreate();
}

int AppFixture::RunPosted() {
  int total = 0;
  // Posted work can post more, so passes repeat until one runs nothing; the result is the total of
  // jobs run.
  for (int n; (n = platform.uiThread.RunPosted()) > 0;) total += n;
  return total;
}

}  // namespace norvane::test

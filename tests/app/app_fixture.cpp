#include "app_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace norvane::test {

void TempHome::Write(const std::string& name, const std::string& text) const {
  std::ofstream(dir / name, std::ios::binary) << text;
}

std::string TempHome::Read(const std::string& name) const {
  std::ifstream in(dir / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

AppFixture::AppFixture(const std::string& norvXml) {
  if (!norvXml.empty()) home.Write("norv.xml", norvXml);
  program = std::make_unique<Program>(platform.Get());
  InitialiseProgram(*program, home.dir.string());
  program->gps = &gps;
  program->sim = &sim;
  window = std::make_unique<MainWindow>(*program, host);
  window->OnCreate();
}

int AppFixture::RunPosted() {
  int total = 0;
  for (int n; (n = platform.uiThread.RunPosted()) > 0;) total += n;
  return total;
}

}  // namespace norvane::test

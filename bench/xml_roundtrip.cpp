// Loads an XML file with the library and saves it again, timing both: the program the XML
// benchmark script runs beside xmllint and gpsbabel (under /usr/bin/time for the peak memory).
//   xml_roundtrip IN [OUT]   prints "load_s N", "save_s N" (when OUT is given) and "elements N"
#include <chrono>
#include <cstdio>
#include <string>

#include "xml/xml.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s IN [OUT]\n", argv[0]);
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  norvane::XMLDocument doc{std::string(argv[1])};
  const auto loaded = Clock::now();
  if (doc.GetStatus() != norvane::LoadStatus::Loaded || !doc.GetRoot()) {
    std::fprintf(stderr, "%s did not load (status %d)\n", argv[1], static_cast<int>(doc.GetStatus()));
    return 1;
  }
  std::printf("load_s %.3f\n", std::chrono::duration<double>(loaded - start).count());
  if (argc > 2) {
    const auto before = Clock::now();
    if (!doc.Save(argv[2])) return 1;
    std::printf("save_s %.3f\n", std::chrono::duration<double>(Clock::now() - before).count());
  }
  std::printf("elements %zu\n", doc.GetRoot()->CountDescendants() + 1);
  return 0;
}

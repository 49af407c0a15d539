// Reads any bytes as a GPX file (the stream reader and the XML library's reading), as a LOC file
// and as a coordinates text of a KML file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/gpx_reader.h"
#include "formats/kml_file.h"
#include "formats/loc_file.h"
#include "xml/xml_element.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/norvane-formats-fuzz-" + std::to_string(getpid()) + ".gpx";
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  norvane::GpxContent content;
  bool otherEncoding = false;
  if (norvane::ReadGpxStream(path, content, otherEncoding)) {
    for (size_t i = 0; i < content.routes.size(); ++i) {
      norvane::XMLElement parent(nullptr, "tracks");
      norvane::AppendTrackElement(parent, content, i, "x");
    }
  }
  norvane::ReadGpxDocument(path, content);
  std::vector<norvane::WAYPOINT> points;
  norvane::ReadLoc(path, points);
  size_t tuples = 0;
  norvane::SplitKmlTuples(std::string_view(reinterpret_cast<const char*>(data), size),
                          [&](double, double, double) { ++tuples; });
  return 0;
}

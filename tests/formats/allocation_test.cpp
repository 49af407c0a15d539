#include <gtest/gtest.h>

#include "formats/gpx_reader.h"
#include "formats/gpx_writer.h"
#include "support/allocation_count.h"
#include "support/calendar_time.h"
#include "support/temp_dir.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane::test {
namespace {

// The allocations of writing and of importing a track of `n` points.
struct Counts {
  size_t write = 0, read = 0;
};

Counts CountFor(size_t n) {
  TempDir dir;
  std::vector<GPS_CURRENT> points(n);
  for (size_t k = 0; k < n; ++k) {
    points[k].x = 8 + double(k) * 1e-5;
    points[k].y = 47;
    points[k].utcTime = CalendarTime(2020, 1, 1, 0, 0, int(k % 60));
  }
  Counts counts;
  counts.write = CountAllocations([&] {
    NewGpxDocument(dir.File("t.gpx"), [&](GpxWriter& w) { GpxTrackElement(w, "T", points, 1, true, 0, 1); });
  });
  counts.read = CountAllocations([&] {
    GpxContent content;
    ReadGpx(dir.File("t.gpx"), content);
    XMLDocument document;
    AppendTrackElement(*document.GetRoot(), content, 0, "T");
  });
  return counts;
}

TEST(Allocations, WritingAndReadingMakeNoHeapAllocationPerPoint) {
  const Counts small = CountFor(2000), large = CountFor(40000);
  // twenty times the points: only the buffers that double as they grow add a few
  EXPECT_LT(large.write, small.write + 40) << small.write << " " << large.write;
  EXPECT_LT(large.read, small.read + 80) << small.read << " " << large.read;
}

}  // namespace
}  // namespace norvane::test

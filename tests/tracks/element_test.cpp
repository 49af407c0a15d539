/*
 * Checks how a track's <t> element is read into a TRACK_PARAMS and written back out, and the
 * number helpers both depend on. Parsed turns text into a document and hands out its root.
 * LoadTrackElement reads that root, RecordedTrackElement builds a new element from a track, and
 * the round-trip test loads what was written to check that the two agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/calendar_time.h"
#include "tracks/track_element.h"
#include "tracks/track_numbers.h"
#include "xml/parser.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane::test {
namespace {

// The root of a parsed document (kept alive by the document).
struct Parsed {
  explicit Parsed(const std::string& text) {
    // Clears the document first, so it holds only the elements parsed from this text.
    document.Clear();
    ParseDocumentText(document, text);
  }
  XMLElement& Root() { return *document.GetRoot(); }
  XMLDocument document;
};

// Each name=value pair ends in a space, in stored order, so one string comparison checks both the
// order and the values of the attributes.
std::string Attributes(const XMLElement& e) {
  std::string text;
  for (const auto& a : e.GetAttributes()) text += a->GetName() + "=" + a->GetValue() + " ";
  return text;
}

TEST(LoadTrackElement, ReadsEveryStoredFieldAndDropsPointsAtZero) {
  // Points at or very near 0,0 are dropped: x 0.0005 and the point at -0.001/0.001 go, while x
  // 0.002 stays. With the <note/> skipped, that leaves two points.
  Parsed doc(
      "<t n=\"Walk &amp; talk\" norm=\"1\">"
      "<p x=\"0.0005\" y=\"0.0\" z=\"1\"/>"
      "<p x=\" 10.5\" y=\"+50.25\" z=\"-3.5\" s=\"50\" c=\"4294967295\" spd=\"36.50\" "
      "time=\"07-03-2011 14:05:09\" br=\"123.4\" m=\"1\" n=\"Summit\"/>"
      "<note/>"
      "<p x=\"0.002\" y=\"0.0\" z=\"0\" time=\"\" spd=\"\"/>"
      "<p x=\"-0.001\" y=\"0.001\"/>"
      "</t>");
  TRACK_PARAMS track;
  // The track is filled beforehand with three points and a stale association, to show that loading
  // replaces its contents rather than appending to them.
  track.points.resize(3);
  track.associations.push_back({0, "stale"});
  std::vector<MarkedPointName> marked;
  LoadTrackElement(doc.Root(), track, false, &marked);
  EXPECT_EQ(track.name, "Walk & talk");
  EXPECT_TRUE(track.normalized);
  EXPECT_TRUE(track.associations.empty());
  ASSERT_EQ(track.points.size(), 2u);
  const TrackPoint& p = track.points[0];
  EXPECT_DOUBLE_EQ(p.x, 10.5);
  EXPECT_DOUBLE_EQ(p.y, 50.25);
  EXPECT_DOUBLE_EQ(p.z, -3.5);
  EXPECT_EQ(p.speedLimit, 50);
  // 4294967295 is the largest 32-bit unsigned value, and it is read back without overflow.
  EXPECT_EQ(p.currentCellId, 4294967295u);
  EXPECT_DOUBLE_EQ(p.speedKmh, 36.5);
  // spd fills only the km/h speed; the knots stay 0.
  EXPECT_EQ(p.speedKnots, 0);
  EXPECT_FLOAT_EQ(float(p.course), 123.4f);
  EXPECT_EQ(p.mark, 1);
  EXPECT_EQ(p.localTime.wDay, 7);
  EXPECT_EQ(p.localTime.wMonth, 3);
  EXPECT_EQ(p.localTime.wYear, 2011);
  EXPECT_EQ(p.localTime.wHour, 14);
  EXPECT_EQ(p.localTime.wMinute, 5);
  EXPECT_EQ(p.localTime.wSecond, 9);
  EXPECT_EQ(p.utcTime.wYear, 0);
  EXPECT_EQ(track.points[1].x, 0.002);
  // An empty time leaves the time cleared, with year 0.
  EXPECT_EQ(track.points[1].localTime.wYear, 0);
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0].name, "Summit");
  EXPECT_DOUBLE_EQ(marked[0].x, 10.5);
}

TEST(LoadTrackElement, AMarkedPointNameIsCutTo100Characters) {
  // 99 letters plus the two bytes of é make the cut at 100 fall inside the character, so the whole
  // character is dropped and 99 bytes remain.
  const std::string name = std::string(99, 'a') + "\xC3\xA9" + "zz";  // an e-acute across the cut
  Parsed doc("<t><p x=\"1\" y=\"1\" m=\"1\" n=\"" + name + "\"/><p x=\"2\" y=\"2\" m=\"2\" n=\"two\"/></t>");
  TRACK_PARAMS track;
  std::vector<MarkedPointName> marked;
  LoadTrackElement(doc.Root(), track, false, &marked);
  ASSERT_EQ(marked.size(), 1u);  // only m="1" counts
  EXPECT_EQ(marked[0].name, std::string(99, 'a'));
}

TEST(LoadTrackElement, ReversedPointsKeepTheirStoredAssociationIndexes) {
  // The point at 0,0 is dropped, so the associated points sit at stored indexes 1 and 3. Reversing
  // flips the order of points and groups, but keeps the stored indexes and the order within each
  // group.
  Parsed doc(
      "<t><p x=\"1\" y=\"1\"/>"
      "<p x=\"2\" y=\"2\"><ass><n n=\"Item 1\" f=\"/a.wav\"/><n n=\"Item 2\" f=\"/b.jpg\"/></ass></p>"
      "<p x=\"0\" y=\"0\"/>"
      "<p x=\"3\" y=\"3\"/><p x=\"4\" y=\"4\"><ass><n f=\"/c.txt\"/></ass></p></t>");
  for (bool reversed : {false, true}) {
    TRACK_PARAMS track;
    LoadTrackElement(doc.Root(), track, reversed);
    ASSERT_EQ(track.points.size(), 4u);
    EXPECT_EQ(track.points.front().x, reversed ? 4 : 1);
    std::vector<TRACK_FILE_ASSOC> expected{{1, "/a.wav"}, {1, "/b.jpg"}, {3, "/c.txt"}};
    if (reversed) expected = {{3, "/c.txt"}, {1, "/a.wav"}, {1, "/b.jpg"}};
    EXPECT_EQ(track.associations, expected) << reversed;
  }
}

TEST(RecordedTrackElement, WritesWhatItIsAskedAndAttachesTheAssociations) {
  TRACK_PARAMS track;
  auto point = [](double x, double y) {
    TrackPoint p;
    p.x = x;
    p.y = y;
    return p;
  };
  track.points = {point(1.5, 2.5), point(0.0009, -0.0009), point(3, 4)};
  track.points[0].speedLimit = 60;
  track.points[0].currentCellId = 77;
  track.points[2].mark = 1;
  track.associations = {{2, "/x & y.wav"}, {0, "/first.jpg"}, {2, "/second.txt"}, {1, "/never.txt"}};
  const std::string name = "Morning";
  // Only the first attribute flag is set. The name pointer gives n=Morning, and the point at
  // 0.0009/-0.0009 is not written.
  auto t = RecordedTrackElement(track, &name, PointAttributes{true, false, false, false});
  EXPECT_EQ(Attributes(*t), "n=Morning ");
  ASSERT_EQ(t->GetChildCount(), 2u);
  EXPECT_EQ(Attributes(*t->GetChild(0)), "x=1.500000 y=2.500000 z=0.000000 s=60 c=77 ");
  EXPECT_EQ(Attributes(*t->GetChild(1)), "x=3.000000 y=4.000000 z=0.000000 c=0 m=1 ");
  XMLElement* ass = t->GetChild(1)->FindElement("ass");
  ASSERT_NE(ass, nullptr);
  ASSERT_EQ(ass->GetChildCount(), 2u);
  // from the last association to the first, each named by its place in the list as it stands
  EXPECT_EQ(Attributes(*t->GetChild(0)->FindElement("ass")->GetChild(0)), "n=Item 2 f=/first.jpg ");
  EXPECT_EQ(Attributes(*ass->GetChild(0)), "n=Item 2 f=/second.txt ");
  EXPECT_EQ(Attributes(*ass->GetChild(1)), "n=Item 1 f=/x & y.wav ");
  // what was written left the track; the point at 0, 0 was not written, nor its association
  EXPECT_EQ(track.associations, (std::vector<TRACK_FILE_ASSOC>{{1, "/never.txt"}}));
  // A null name and default attributes give a <t> with no attributes at all.
  EXPECT_EQ(RecordedTrackElement(track, nullptr, {})->GetAttributeCount(), 0u);
}

TEST(RecordedTrackElement, LoadsBackAsItWasRecorded) {
  TRACK_PARAMS track;
  TrackPoint p;
  p.x = -122.419416;
  p.y = 37.774929;
  p.z = 16.25;
  p.speedLimit = 80;
  p.currentCellId = 12345;
  p.speedKmh = 88.88;
  p.course = 271.25;
  p.mark = 1;
  p.localTime = CalendarTime(2026, 1, 31, 23, 59, 58);
  track.points = {p};
  track.associations = {{0, "/notes/v.wav"}};
  // All attribute flags are set, so every field written can be compared once it is loaded again.
  auto t = RecordedTrackElement(track, nullptr, PointAttributes{true, true, true, true});
  TRACK_PARAMS loaded;
  LoadTrackElement(*t, loaded, false);
  ASSERT_EQ(loaded.points.size(), 1u);
  const TrackPoint& q = loaded.points[0];
  EXPECT_DOUBLE_EQ(q.x, -122.419416);
  EXPECT_DOUBLE_EQ(q.y, 37.774929);
  EXPECT_DOUBLE_EQ(q.z, 16.25);
  EXPECT_EQ(q.speedLimit, 80);
  EXPECT_EQ(q.currentCellId, 12345u);
  EXPECT_DOUBLE_EQ(q.speedKmh, 88.88);
  EXPECT_FLOAT_EQ(float(q.course), 271.2f);  // "%.1f" rounds the exact half to even
  EXPECT_EQ(q.mark, 1);
  EXPECT_EQ(q.localTime.wYear, 2026);
  EXPECT_EQ(q.localTime.wDay, 31);
  EXPECT_EQ(q.localTime.wSecond, 58);
  EXPECT_EQ(loaded.associations, (std::vector<TRACK_FILE_ASSOC>{{0, "/notes/v.wav"}}));
}

TEST(TrackNumbers, ReadLikeTheCLibraryWithoutTheLocale) {
  // Leading spaces are skipped and parsing stops at the first character that cannot continue a
  // number: "-12.5e1xyz" gives -125. Text with no number gives 0.
  EXPECT_EQ(ParseTrackDouble("  -12.5e1xyz"), -125);
  EXPECT_EQ(ParseTrackDouble("abc"), 0);
  EXPECT_EQ(ParseTrackDouble("--1"), 0);
  EXPECT_EQ(ParseTrackDouble(""), 0);
  EXPECT_EQ(ParseTrackInt(" +42abc"), 42);
  EXPECT_EQ(ParseTrackInt("-7"), -7);
  // Too large for an int, so the result saturates at 2147483647.
  EXPECT_EQ(ParseTrackInt("99999999999"), 2147483647);
  // As with strtoul, "-1" wraps to 4294967295.
  EXPECT_EQ(ParseTrackUInt("-1"), 4294967295u);
  EXPECT_EQ(std::string(FixedNumber(23.7, 6).View()), "23.700000");
  EXPECT_EQ(std::string(FixedNumber(-0.25, 1).View()), "-0.2");  // printf rounds half to even here too
  EXPECT_EQ(WithNumber("About to remove %u points. Continue?", 12), "About to remove 12 points. Continue?");
  SYSTEMTIME t;
  // The day comes first. A missing seconds field leaves the seconds at 0.
  ParseStoredTime("7-3-2011 14:5", t);
  EXPECT_EQ(t.wDay, 7);
  EXPECT_EQ(t.wMinute, 5);
  EXPECT_EQ(t.wSecond, 0);
}

}  // namespace
}  // namespace norvane::test

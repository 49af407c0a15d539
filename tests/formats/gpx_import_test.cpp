/*
 * Tests GPX reading. ReadGpx is checked on a mixed GPX 1.1 sample, then the import command's two
 * questions and list choices and what ends up in the main document and track store. Empty, broken
 * and missing files must add nothing and show nothing. The stream reader, ReadGpxStream, must give
 * the same content as the tree reader, ReadGpxDocument, including where its 1 MB pieces cut tags,
 * texts and references. Summary flattens a GpxContent into one string, so the two readers' results
 * compare in a single check.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/gpx_reader.h"
#include "formats/gpx_writer.h"
#include "formats_rig.h"

namespace norvane::test {
namespace {

// GPX 1.1 as other programs write it: both quote forms, a namespace prefix, extensions, CDATA,
// entities, comments, a track of two segments, a route, a waypoint without a name.
constexpr const char* kMixed = R"(<?xml version='1.0' encoding='UTF-8'?>
<!-- made elsewhere -->
<g:gpx version="1.1" creator="x" xmlns:g="http://www.topografix.com/GPX/1/1" xmlns:ext="urn:other">
  <g:metadata><g:name>not a point</g:name></g:metadata>
  <g:wpt lat='37.9' lon="23.5"><g:ele>12.5</g:ele><g:name>Home &amp; garden</g:name></g:wpt>
  <g:wpt lat="38.0" lon='23.6'><g:name><![CDATA[Caf<e>]]></g:name><g:extensions><ext:x a="1"/></g:extensions></g:wpt>
  <g:wpt lat="38.1" lon="23.7"/>
  <g:wpt lat="38.2" lon="23.8"><g:name>D</g:name></g:wpt>
  <g:wpt lon="23.9"><g:name>no lat</g:name></g:wpt>
  <g:trk><g:name>Two segments</g:name>
    <g:trkseg>
      <g:trkpt lat="50.123456789" lon="10.987654321"><g:ele>5</g:ele><g:time>2010-03-02T14:05:09Z</g:time></g:trkpt>
      <g:trkpt lat="50.2" lon="11.0"><g:name>named "pt"</g:name></g:trkpt>
    </g:trkseg>
    <g:trkseg><g:trkpt lat="60" lon="20"/></g:trkseg>
  </g:trk>
  <g:rte><g:rtept lat="1.5" lon="2.5"/><g:rtept lat="1.6" lon="2.6"><g:ele>-3</g:ele></g:rtept></g:rte>
</g:gpx>
)";

TEST(GpxReader, ReadsWhatGpx10And11Allow) {
  TempDir dir;
  dir.Write("mixed.gpx", kMixed);
  GpxContent content;
  ASSERT_TRUE(ReadGpx(dir.File("mixed.gpx"), content));
  // Five waypoints: the metadata name is not one, and the wpt without lat still counts, with y
  // left at 0.
  ASSERT_EQ(content.waypoints.size(), 5u);
  EXPECT_EQ(Decoded(content.waypoints[0].name), "Home & garden");
  EXPECT_DOUBLE_EQ(content.waypoints[0].z, 12.5);
  EXPECT_EQ(Decoded(content.waypoints[1].name), "Caf<e>");
  EXPECT_FALSE(content.waypoints[2].name.found);
  EXPECT_DOUBLE_EQ(content.waypoints[4].y, 0);
  ASSERT_EQ(content.routes.size(), 2u);
  EXPECT_TRUE(content.routes[0].isTrack);
  // A track keeps only its first segment as points, while allPoints counts all three points of
  // both segments.
  EXPECT_EQ(content.routes[0].count, 2u);  // the first segment only
  EXPECT_EQ(content.routes[0].allPoints, 3u);
  EXPECT_FALSE(content.routes[1].isTrack);
  EXPECT_FALSE(content.routes[1].name.found);
  EXPECT_EQ(content.routes[1].count, 2u);
}

TEST(ImportGpx, AsksForTheWaypointsThenTheTracksAndAddsWhatIsMarked) {
  FormatsRig rig;
  rig.dir.Write("mixed.gpx", kMixed);
  rig.platform.ui.messageAnswers = {IDYES, IDYES};
  // Yes to both questions; the first list leaves out D (the fourth item), and the second keeps
  // both tracks.
  rig.platform.ui.listAnswers = {std::vector<bool>{true, true, true, false, true}, std::vector<bool>{true, true}};
  rig.ImportGpx(rig.dir.File("mixed.gpx"));

  EXPECT_EQ(rig.MessageTexts(),
            (std::vector<std::string>{"Import 5 waypoints from this GPX?", "Import 2 tracks from this GPX?"}));
  ASSERT_EQ(rig.platform.ui.listPrompts.size(), 2u);
  EXPECT_EQ(rig.platform.ui.listPrompts[0].title, "Waypoint");
  EXPECT_EQ(rig.platform.ui.listPrompts[0].prompt, "Choose the waypoints to import:");
  EXPECT_EQ(rig.platform.ui.listPrompts[0].items,
            (std::vector<std::string>{"Home & garden", "Caf<e>", "Wp #3", "D", "no lat"}));
  EXPECT_EQ(rig.platform.ui.listPrompts[1].items, (std::vector<std::string>{"Two segments", "Trk #2"}));

  XMLDocument saved(rig.main.path);
  std::vector<XMLElement*> ws;
  saved.GetRoot()->GetAllDescendants("? == \"w\"", ws);
  // Four waypoints are stored, since D was not marked; that is why ws[2] is Wp #3 and ws[3] is "no
  // lat".
  ASSERT_EQ(ws.size(), 4u);
  EXPECT_EQ(ws[0]->FindAttribute("n")->GetValue(), "Home & garden");
  EXPECT_EQ(ws[2]->FindAttribute("n")->GetValue(), "Wp #3");
  EXPECT_EQ(ws[3]->FindAttribute("n")->GetValue(), "no lat");

  auto document = rig.TrackDocument();
  std::vector<XMLElement*> ts;
  document->GetRoot()->GetAllDescendants("? == \"t\"", ts);
  ASSERT_EQ(ts.size(), 2u);
  EXPECT_EQ(ts[0]->FindAttribute("n")->GetValue(), "Two segments");
  // Only the first segment's two points are stored for "Two segments".
  ASSERT_EQ(ts[0]->GetChildCount(), 2u);
  // x and y are the single-precision values; z only with an ele, n only with a name
  XMLElement* p0 = ts[0]->GetChild(0);
  // 10.987654321 passes through single precision and comes out as 10.987655.
  EXPECT_EQ(p0->FindAttribute("x")->GetValue(), "10.987655");
  EXPECT_EQ(p0->FindAttribute("y")->GetValue(), "50.123455");
  EXPECT_EQ(p0->FindAttribute("z")->GetValue(), "5.000000");
  EXPECT_EQ(p0->FindAttribute("n"), nullptr);
  XMLElement* p1 = ts[0]->GetChild(1);
  EXPECT_EQ(p1->FindAttribute("z"), nullptr);
  EXPECT_EQ(p1->FindAttribute("n")->GetValue(), "named \"pt\"");
  EXPECT_EQ(ts[1]->FindAttribute("n")->GetValue(), "Trk #2");
  // The route's second point keeps its negative ele.
  EXPECT_EQ(ts[1]->GetChild(1)->FindAttribute("z")->GetValue(), "-3.000000");
}

TEST(ImportGpx, NoAnswersNoChoiceAndBrokenFilesAddNothing) {
  FormatsRig rig;
  rig.dir.Write("mixed.gpx", kMixed);
  // With no answers queued, both questions get No, so there are two messages and no lists.
  rig.ImportGpx(rig.dir.File("mixed.gpx"));  // No to both questions
  EXPECT_EQ(rig.platform.ui.messages.size(), 2u);
  EXPECT_TRUE(rig.platform.ui.listPrompts.empty());
  EXPECT_TRUE(rig.TrackNames().empty());

  // Yes to both, but with no list answers queued the lists are cancelled and nothing is added.
  rig.platform.ui.messageAnswers = {IDYES, IDYES};  // Yes, but the lists are cancelled
  rig.ImportGpx(rig.dir.File("mixed.gpx"));
  EXPECT_TRUE(rig.TrackNames().empty());

  rig.platform.ui.messages.clear();
  for (const char* text : {"", "<gpx><wpt lat=\"1\" lon=\"2\">", "\x00\x01\x02 not xml", "<gpx><trk><trkseg><trkpt"}) {
    rig.dir.Write("bad.gpx", text);
    rig.ImportGpx(rig.dir.File("bad.gpx"));
  }
  rig.ImportGpx(rig.dir.File("missing.gpx"));
  // Neither the broken texts nor a missing file shows any message.
  EXPECT_TRUE(rig.platform.ui.messages.empty());
}

}  // namespace
}  // namespace norvane::test

namespace norvane::test {
namespace {

// Each point becomes x,y (six decimals), z (three decimals), the hasEle and name.found flags, and
// its decoded name. Each route adds its kind, name and count/allPoints, then its points taken from
// c.points[first, first + count).
std::string Summary(const GpxContent& c) {
  std::string s;
  char t[200];
  auto point = [&](const GpxReadPoint& p) {
    std::snprintf(t, sizeof t, "%.6f,%.6f,%.3f,%d,%d:", p.x, p.y, p.z, int(p.hasEle), int(p.name.found));
    s += t + Decoded(p.name) + ";";
  };
  for (const GpxReadPoint& p : c.waypoints) point(p);
  for (const GpxReadRoute& r : c.routes) {
    s += "|" + std::string(r.isTrack ? "trk " : "rte ") + Decoded(r.name) + " " + std::to_string(r.count) + "/" +
         std::to_string(r.allPoints) + ":";
    for (size_t k = r.first; k < r.first + r.count; ++k) point(c.points[k]);
  }
  return s;
}

// The stream reader (every UTF-8 file) reads what the XML library's tree gives.
TEST(GpxReader, TheStreamReadsWhatTheDocumentGives) {
  TempDir dir;
  dir.Write("mixed.gpx", kMixed);
  std::vector<std::string> files = {dir.File("mixed.gpx")};
  // Every file in the test data's gpx folder is compared as well.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(NORVANE_DATA_DIR) / "gpx"))
    files.push_back(entry.path().string());
  int streamed = 0;
  for (const std::string& file : files) {
    GpxContent stream, document;
    bool otherEncoding = false;
    const bool read = ReadGpxStream(file, stream, otherEncoding);
    if (otherEncoding) continue;  // the XML library converts those
    ++streamed;
    ASSERT_EQ(read, ReadGpxDocument(file, document)) << file;
    EXPECT_EQ(Summary(stream), Summary(document)) << file;
  }
  // At least ten files must have been read by the stream reader.
  EXPECT_GE(streamed, 10);
}

// Files of many pieces: tags, texts and references cut by the 1 MB pieces read alike.
TEST(GpxReader, TheStreamReadsAcrossItsPieces) {
  TempDir dir;
  // Each shift adds one waypoint, which moves where the piece boundaries fall in the file.
  for (size_t shift = 0; shift < 3; ++shift) {
    const files::SaveResult saved = NewGpxDocument(dir.File("big.gpx"), [&](GpxWriter& w) {
      GpxPoint point;
      for (size_t k = 0; k < 30000 + shift; ++k) {
        // The &, <, > and quotes must be escaped, so entities are spread through the file and some
        // land on piece boundaries.
        point.name = "A&B <" + std::to_string(k) + "> \"q\"";
        point.x = 8 + double(k) * 1e-5;
        point.y = -47 - double(k) * 1e-5;
        point.z = double(k);
        GpxPointElement(w, point, GpxPointKind::Waypoint, 1);
      }
    });
    ASSERT_TRUE(saved.ok);
    // Over 2 MB, so the file is read in at least three pieces.
    ASSERT_GT(std::filesystem::file_size(dir.File("big.gpx")), 2u << 20);
    GpxContent stream, document;
    bool otherEncoding = false;
    ASSERT_TRUE(ReadGpxStream(dir.File("big.gpx"), stream, otherEncoding));
    ASSERT_TRUE(ReadGpxDocument(dir.File("big.gpx"), document));
    ASSERT_EQ(stream.waypoints.size(), 30000 + shift);
    EXPECT_EQ(Decoded(stream.waypoints[11999].name), "A&B <11999> \"q\"");
    EXPECT_EQ(Summary(stream), Summary(document));
  }
  // a reference, a tag and an attribute cut exactly at the end of the first piece
  for (size_t back = 1; back <= 12; ++back) {
    const std::string head = "<gpx><!--", tail = "--><wpt lat=\"1.5\" lon=\"2.5\"><name>A&amp;B</name></wpt></gpx>";
    // With the padding used below, the '&' lands at byte at - 2, so "&a" ends exactly at byte
    // `at`.
    const size_t cut = tail.find("&amp;") + 2;  // "&a" | "mp;"
    // Then '&' sits at 2^20 - back. With back 2, the first piece ends just after "&a"; with larger
    // back, the boundary moves past the reference into "B</name></wpt>".
    const size_t at = (1u << 20) - back + 2;    // where the cut falls for this round
    dir.Write("cut.gpx", head + std::string(at - head.size() - cut, '-') + tail);
    GpxContent stream;
    bool otherEncoding = false;
    ASSERT_TRUE(ReadGpxStream(dir.File("cut.gpx"), stream, otherEncoding)) << back;
    ASSERT_EQ(stream.waypoints.size(), 1u);
    EXPECT_EQ(Decoded(stream.waypoints[0].name), "A&B") << back;
    EXPECT_EQ(stream.waypoints[0].y, 1.5) << back;
  }
}

}  // namespace
}  // namespace norvane::test

/*
 * Tests the export commands of the formats area through FormatsRig. Each test writes a main
 * document and a track store, selects list rows, queues answers for the fake save dialogs and
 * Yes/No questions, runs command ids, and checks the dialog requests, the messages, the files the
 * shell opened and the XML written. Run waits for any background job and runs the steps it posted.
 * The LongWork tests call OnCommand or ImportGpx directly so they can look at the state before
 * Finish. Queued answers are used in the order the dialogs appear; once the file answers run out,
 * a save dialog counts as cancelled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/gpx_writer.h"
#include "formats_rig.h"

namespace norvane::test {
namespace {

// Two top-level waypoints and a category "Cat" holding a third, so exports of every waypoint must
// go into categories, and Deep comes third. Home has six-decimal text and Office has short text,
// which shows that output is reformatted.
constexpr const char* kBranch =
    R"(<w n="Home" x="23.500000" y="37.900000" z="10.000000"/><w n="Office" x="23.6" y="38" z="0"/>)"
    R"(<c n="Cat"><w n="Deep" x="1" y="2" z="3"/></c>)";
// The exact text every whole-collection export shows when the rig stores its tracks in a folder.
constexpr const char* kRefusal =
    "This function is not supported when tracks are stored as files in a directory (Please use Explorer).";

// Every element named `name` in the document. A root with that name is put first, ahead of the
// matching descendants; a document without a root gives an empty list.
std::vector<XMLElement*> All(const XMLDocument& d, const char* name) {
  std::vector<XMLElement*> out;
  if (d.GetRoot()) d.GetRoot()->GetAllDescendants(std::string("? == \"") + name + "\"", out);
  if (d.GetRoot() && d.GetRoot()->NameIs(name)) out.insert(out.begin(), d.GetRoot());
  return out;
}

TEST(ExportTrackGpx, AsksRouteOrTrackAndOpensTheFile) {
  FormatsRig rig;
  rig.AddTrack("Walk", {{10, 50}, {10.5, 50.5}, {11, 51}});
  // IDNO exports a track (trk, one trkseg, trkpt) and IDYES exports a route (rte, rtept, no
  // trkseg); each round queues one path and one answer.
  for (int answer : {IDNO, IDYES}) {
    rig.ShowTracks({0});
    const std::string path = rig.dir.File(answer == IDNO ? "walk.gpx" : "walk-route.gpx");
    rig.platform.ui.fileAnswers.push_back(path);
    rig.platform.ui.messageAnswers.push_back(answer);
    rig.Run(1314);
    // The dialog's suggested file name is the track's name plus ".gpx".
    EXPECT_EQ(rig.platform.ui.fileRequests.back(), "save|GPX files|*.gpx;*.GPX|Walk.gpx");
    EXPECT_EQ(rig.platform.ui.messages.back().text,
              "Press YES to export as 'Route'\r\nPress NO to export as 'Track'\r\n");
    EXPECT_EQ(rig.platform.shell.opened.back(), path);
    XMLDocument file(path);
    ASSERT_EQ(file.GetRoot()->GetName(), "gpx");
    const char* kind = answer == IDNO ? "trk" : "rte";
    ASSERT_EQ(All(file, kind).size(), 1u);
    EXPECT_EQ(All(file, kind)[0]->FindElement("number")->GetContents()[0]->GetText(), "1");
    EXPECT_EQ(All(file, answer == IDNO ? "trkpt" : "rtept").size(), 3u);
    EXPECT_EQ(All(file, "trkseg").size(), answer == IDNO ? 1u : 0u);
  }
  // Cancel in the save dialog writes nothing and asks nothing more
  rig.platform.ui.messages.clear();
  // Both queued paths are used by now, so the dialog is cancelled. No message appears, which shows
  // the Route/Track question comes only after a file is chosen.
  rig.Run(1314);
  EXPECT_TRUE(rig.platform.ui.messages.empty());
}

TEST(ExportWaypoints, EachSelectedWaypointGoesToItsOwnFileUpToACategoryRow) {
  FormatsRig rig(kBranch);
  rig.ShowWaypoints({});
  // The category row sits between the two waypoints; only Home reaches a file, so the export stops
  // at the category row.
  rig.platform.list.selected = {rig.Row("Home"), rig.Row("<Cat>"), rig.Row("Office")};
  // One path per command, named after its id: 1313 writes GPX, 1301 writes KML, 1311 writes LOC.
  for (int id : {1313, 1301, 1311}) rig.platform.ui.fileAnswers.push_back(rig.dir.File("home" + std::to_string(id)));
  for (int id : {1313, 1301, 1311}) rig.Run(id);
  EXPECT_EQ(rig.platform.ui.fileRequests,
            (std::vector<std::string>{"save|GPX files|*.gpx;*.GPX|Home.gpx", "save|KML files|*.kml;*.KML|Home.kml",
                                      "save|LOC files|*.loc;*.LOC|Home.loc"}));
  EXPECT_EQ(rig.platform.shell.opened.size(), 3u);  // exactly one waypoint each time
  // The exact GPX 1.0 bytes: CRLF line ends, one space of indent per level, lat and lon with six
  // decimals, and no time element.
  EXPECT_EQ(rig.dir.Read("home1313"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
            "<gpx version=\"1.0\" creator=\"Norvane GPS\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns=\"http://www.topografix.com/GPX/1/0\" xsi:schemaLocation=\"http://www.topografix.com/GPX/1/0 "
            "http://www.topografix.com/GPX/1/0/gpx.xsd\">\r\n"
            " <wpt lat=\"37.900000\" lon=\"23.500000\">\r\n  <ele>10.000000</ele>\r\n  <name>Home</name>\r\n </wpt>\r\n"
            "</gpx>\r\n");
  // KML writes the same waypoint's coordinates in lon,lat,ele order.
  XMLDocument kml(rig.dir.File("home1301"));
  EXPECT_EQ(kml.GetRoot()->FindAttribute("xmlns")->GetValue(), "http://earth.google.com/kml/2.1");
  XMLElement* placemark = kml.GetRoot()->FindElement("Placemark");
  std::string children;
  for (const auto& c : placemark->GetChildren()) children += c->GetName() + " ";
  EXPECT_EQ(children, "name description Point ");
  EXPECT_EQ(placemark->FindElement("description")->GetContents()[0]->GetText(), "Waypoint exported by NORV");
  EXPECT_EQ(placemark->FindElementByPath("Point\\coordinates")->GetContents()[0]->GetText(),
            "23.500000,37.900000,10.000000");

  // two waypoints: two files, none opened; Cancel ends the command
  rig.platform.shell.opened.clear();
  rig.platform.list.selected = {rig.Row("Home"), rig.Row("Office")};
  // The first Run uses a.gpx and b.gpx for the two waypoints; the second Run gets the nullopt, a
  // cancel, and ends.
  rig.platform.ui.fileAnswers = {rig.dir.File("a.gpx"), rig.dir.File("b.gpx"), std::nullopt};
  rig.Run(1313);
  EXPECT_TRUE(rig.dir.Exists("a.gpx") && rig.dir.Exists("b.gpx"));
  EXPECT_TRUE(rig.platform.shell.opened.empty());
  rig.Run(1313);
  EXPECT_FALSE(rig.dir.Exists("c.gpx"));
}

TEST(ExportAll, EveryWaypointAndEveryTrackInDocumentOrder) {
  FormatsRig rig(kBranch);
  rig.AddTrack("One", {{10, 50}, {11, 51}});
  rig.AddTrack("Two", {{12, 52}, {13, 53}, {14, 54}});
  // 1319, 1320, 1317 and 1318 take these paths in that order: waypoints GPX, tracks GPX, waypoints
  // KML, tracks KML. The single IDNO makes the tracks GPX use trk.
  rig.platform.ui.fileAnswers = {rig.dir.File("w.gpx"), rig.dir.File("t.gpx"), rig.dir.File("w.kml"),
                                 rig.dir.File("t.kml")};
  rig.platform.ui.messageAnswers = {IDNO};
  for (int id : {1319, 1320, 1317, 1318}) rig.Run(id);
  // A whole-collection export suggests no file name.
  EXPECT_EQ(rig.platform.ui.fileRequests[0], "save|GPX files|*.gpx;*.GPX|");
  EXPECT_EQ(rig.platform.ui.messages.size(), 1u);  // the Route/Track question, once for all

  XMLDocument w(rig.dir.File("w.gpx"));
  const auto wpts = All(w, "wpt");
  ASSERT_EQ(wpts.size(), 3u);
  // Deep, from inside the category, comes after the two top-level waypoints, in document order.
  EXPECT_EQ(wpts[2]->FindElement("name")->GetContents()[0]->GetText(), "Deep");
  EXPECT_EQ(wpts[0]->FindElement("time"), nullptr);

  XMLDocument t(rig.dir.File("t.gpx"));
  const auto trks = All(t, "trk");
  ASSERT_EQ(trks.size(), 2u);
  EXPECT_EQ(trks[1]->FindElement("name")->GetContents()[0]->GetText(), "Two");
  EXPECT_EQ(trks[1]->FindElement("number")->GetContents()[0]->GetText(), "0");
  EXPECT_EQ(All(t, "trkpt").size(), 5u);
  EXPECT_EQ(All(t, "time").size(), 0u);  // stored points have no time here

  XMLDocument wk(rig.dir.File("w.kml"));
  // Unlike the single-waypoint KML, this root has no xmlns attribute.
  EXPECT_EQ(wk.GetRoot()->GetAttributeCount(), 0u);
  const auto marks = All(wk, "Placemark");
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0]->FindElement("description")->GetContents()[0]->GetText(), "NORV Waypoint");
  // Here coordinates take seven decimals and elevation three, not the six used by the
  // single-waypoint export.
  EXPECT_EQ(marks[0]->FindElementByPath("Point\\coordinates")->GetContents()[0]->GetText(),
            "23.5000000,37.9000000,10.000");
  XMLDocument tk(rig.dir.File("t.kml"));
  const auto lines = All(tk, "Placemark");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->FindElement("description")->GetContents()[0]->GetText(), "NORV Track");
  // Each track point is printed as lon,lat,ele followed by a space; the 100 is the z that AddTrack
  // gives every point.
  EXPECT_THAT(rig.dir.Read("t.kml"), testing::HasSubstr("<coordinates>\r\n\t\t\t\t\t10.0000000,50.0000000,100.000 "
                                                        "11.0000000,51.0000000,100.000 \r\n"));
  EXPECT_TRUE(rig.platform.shell.opened.size() == 2u);  // the GPX exports open, the KML ones do not
}

TEST(ExportAll, TracksStoredInAFolderRefuseTheAllExportsWithText614) {
  // The second argument keeps the tracks in the folder "store" instead of norvtrk.xml.
  FormatsRig rig(kBranch, true);
  // Each of these ids shows the refusal alone and asks for no file.
  for (int id : {1317, 1318, 1319, 1320, 1322}) {
    rig.platform.ui.messages.clear();
    rig.Run(id);
    ASSERT_EQ(rig.MessageTexts(), std::vector<std::string>{kRefusal}) << id;
  }
  EXPECT_TRUE(rig.platform.ui.fileRequests.empty());
  // 1323 shows no refusal and asks for nothing.
  rig.Run(1323);  // the folder export does nothing at all
  EXPECT_TRUE(rig.platform.ui.fileRequests.empty());
}

TEST(FormatsRouter, IdsOutsideTheTableDoNothing) {
  FormatsRig rig(kBranch);
  rig.ShowWaypoints({0});
  // These ids lie inside or near the block but run no command: each returns 0 and shows nothing.
  for (int id : {1300, 1304, 1310, 1315, 1316, 1324, 1330, 1334, 1350, 1371, 1398}) EXPECT_EQ(rig.Run(id), 0);
  EXPECT_TRUE(rig.platform.ui.fileRequests.empty());
  EXPECT_TRUE(rig.platform.ui.messages.empty());
  // the seam's table owns the whole block
  EXPECT_TRUE(rig.formats->Commands()[0].Contains(1301) && rig.formats->Commands()[0].Contains(1333));
}

}  // namespace
}  // namespace norvane::test

namespace norvane::test {
namespace {

TEST(LongWork, ATrackIsWrittenOffTheCommandStepWithProgressInTheWindow) {
  FormatsRig rig;
  std::vector<std::pair<double, double>> positions;
  // 50000 points, so writing takes long enough to report progress several times.
  for (int k = 0; k < 50000; ++k) positions.emplace_back(8 + k * 1e-5, 47 + (k % 100) * 1e-5);
  rig.AddTrack("Long", positions);
  rig.ShowTracks({0});
  rig.platform.ui.fileAnswers = {rig.dir.File("long.gpx")};
  // Called directly instead of Run, so the job is still pending at the checks below. No message
  // answer is queued, so the Route/Track question gets No.
  rig.formats->OnCommand(1314, 0);
  // the command step is over; what follows the writing waits for the UI thread
  EXPECT_TRUE(rig.platform.shell.opened.empty());
  ASSERT_FALSE(rig.window.infoBoxes.empty());
  // The first info box names the file and shows no percentage yet.
  EXPECT_EQ(rig.window.infoBoxes[0], "Writing long.gpx");
  rig.Finish();
  EXPECT_EQ(rig.platform.shell.opened, std::vector<std::string>{rig.dir.File("long.gpx")});
  ASSERT_GE(rig.window.infoBoxes.size(), 5u);
  // Progress is shown in steps of 5%, from 5% up to 95%.
  EXPECT_EQ(rig.window.infoBoxes[1], "Writing long.gpx 5%");
  EXPECT_EQ(rig.window.infoBoxes.back(), "Writing long.gpx 95%");
  XMLDocument file(rig.dir.File("long.gpx"));
  std::vector<XMLElement*> points;
  file.GetRoot()->GetAllDescendants("? == \"trkpt\"", points);  // No: a track
  EXPECT_EQ(points.size(), 50000u);

  // a write that fails says why once it is over, and leaves nothing behind
  rig.platform.ui.messages.clear();
  // The folder "missing" does not exist, so the write fails.
  rig.platform.ui.fileAnswers = {rig.dir.File("missing/long.gpx")};
  rig.Run(1314);
  ASSERT_EQ(rig.platform.ui.messages.size(), 2u);  // the Route/Track question, then the failure
  EXPECT_THAT(rig.platform.ui.messages[1].text, testing::HasSubstr(rig.dir.File("missing")));
  EXPECT_EQ(rig.platform.ui.messages[1].flags, unsigned(kMbOk | kMbIconError));
  // The failed write does not create the folder.
  EXPECT_FALSE(rig.dir.Exists("missing"));
}

TEST(LongWork, AGpxFileIsReadOffTheCommandStepAndTheQuestionsFollow) {
  FormatsRig rig;
  rig.dir.Write("w.gpx", "<gpx><wpt lat='1' lon='2'/></gpx>");
  // Called directly: before Finish only the reading info box shows, and the question waits for the
  // job.
  rig.formats->ImportGpx(rig.dir.File("w.gpx"));
  EXPECT_TRUE(rig.platform.ui.messages.empty());
  EXPECT_EQ(rig.window.infoBoxes, std::vector<std::string>{"Reading w.gpx"});
  rig.Finish();
  EXPECT_EQ(rig.MessageTexts(), std::vector<std::string>{"Import 1 waypoints from this GPX?"});
  // a file of several pieces tells how much of it is read
  rig.window.infoBoxes.clear();
  // 40000 waypoints with long names make a file large enough to be read in more than one piece, so
  // percentages appear.
  ASSERT_TRUE(NewGpxDocument(rig.dir.File("big.gpx"), [](GpxWriter& w) {
                GpxPoint point;
                point.name = "a name long enough to make a file of some megabytes";
                for (int k = 0; k < 40000; ++k) GpxPointElement(w, point, GpxPointKind::Waypoint, 1);
              }).ok);
  rig.ImportGpx(rig.dir.File("big.gpx"));
  ASSERT_GE(rig.window.infoBoxes.size(), 3u);
  EXPECT_EQ(rig.window.infoBoxes[0], "Reading big.gpx");
  EXPECT_EQ(rig.window.infoBoxes.back(), "Reading big.gpx 100%");
  EXPECT_EQ(rig.MessageTexts().back(), "Import 40000 waypoints from this GPX?");
  // the area waits for its job when the program ends
  rig.formats->ImportGpx(rig.dir.File("w.gpx"));
  // Shutdown returns only after the pending import job is done, with no Finish, so Busy is false
  // right after it.
  rig.formats->Shutdown();
  EXPECT_FALSE(rig.formats->Busy());
}

}  // namespace
}  // namespace norvane::test

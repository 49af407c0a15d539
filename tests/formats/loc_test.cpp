#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/loc_file.h"
#include "formats_rig.h"

namespace norvane::test {
namespace {

TEST(Loc, AWaypointHomeGivesTheExactDocument) {
  FormatsRig rig(R"(<w n="Home" x="23.5" y="37.9" z="0"/>)");
  rig.ShowWaypoints({0});
  rig.platform.ui.fileAnswers = {rig.dir.File("home.loc")};
  rig.Run(1311);
  EXPECT_EQ(rig.dir.Read("home.loc"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
            "<loc version=\"1.0\" src=\"NORV\">\r\n"
            "\t<waypoint>\r\n"
            "\t\t<name id=\"Home\"/>\r\n"
            "\t\t<coord lat=\"37.900000\" lon=\"23.500000\"/>\r\n"
            "\t\t<type>\r\n\t\t\tGeocache\r\n\t\t</type>\r\n"
            "\t</waypoint>\r\n"
            "</loc>\r\n");
  EXPECT_EQ(rig.platform.shell.opened, std::vector<std::string>{rig.dir.File("home.loc")});
}

TEST(Loc, ATrackOfFourPointsGivesWp1ToWp4AndIsNotOpened) {
  FormatsRig rig;
  rig.AddTrack("Four", {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  rig.ShowTracks({0});
  rig.platform.ui.fileAnswers = {rig.dir.File("four.loc")};
  rig.Run(1312);
  EXPECT_EQ(rig.platform.ui.fileRequests[0], "save|LOC files|*.loc;*.LOC|Four.loc");
  std::vector<WAYPOINT> points;
  ASSERT_TRUE(ReadLoc(rig.dir.File("four.loc"), points));
  ASSERT_EQ(points.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(WaypointName(points[i]), "WP " + std::to_string(i + 1));
    EXPECT_EQ(points[i].x, 1 + 2.0 * i);
    EXPECT_EQ(points[i].y, 2 + 2.0 * i);
  }
  EXPECT_TRUE(rig.platform.shell.opened.empty());
}

TEST(Loc, ReadsBothQuoteFormsEntitiesAndMissingParts) {
  TempDir dir;
  dir.Write("a.loc",
            "<?xml version='1.0' encoding='ISO-8859-1'?><loc version='1.0' src='Groundspeak'>"
            "<waypoint><name id='GC1 &amp; \xe9'><![CDATA[text]]></name><coord lat='-1.5' lon=\"2.5\"/>"
            "<extra/></waypoint><waypoint><coord lon='7'/></waypoint><waypoint/></loc>");
  std::vector<WAYPOINT> points;
  ASSERT_TRUE(ReadLoc(dir.File("a.loc"), points));
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(WaypointName(points[0]), "GC1 & \xc3\xa9");
  EXPECT_EQ(points[0].y, -1.5);
  EXPECT_EQ(points[0].x, 2.5);
  EXPECT_EQ(WaypointName(points[1]), "");
  EXPECT_EQ(points[1].x, 7);
  EXPECT_EQ(points[2].x, 0);
  dir.Write("b.loc", "<kml><waypoint/></kml>");
  EXPECT_FALSE(ReadLoc(dir.File("b.loc"), points));
  EXPECT_TRUE(points.empty());
}

TEST(Loc, ThreeEntriesReadThroughTheKmlImportAskText420) {
  FormatsRig rig;
  rig.dir.Write("three.loc",
                "<loc><waypoint><name id='a'/><coord lat='1' lon='2'/></waypoint>"
                "<waypoint><name id='b'/><coord lat='3' lon='4'/></waypoint>"
                "<waypoint><name id='c'/><coord lat='5' lon='6'/></waypoint></loc>");
  rig.platform.ui.messageAnswers = {IDYES};
  rig.ImportPlacemarks(1321, rig.dir.File("three.loc"));
  EXPECT_EQ(rig.MessageTexts(),
            (std::vector<std::string>{"This file has many points.Do you want to create a track instead?",
                                      "1 track imported (3 points)"}));
}

TEST(TracksXml, TwoExportedTracksImportAsTwoTracks) {
  FormatsRig rig;
  rig.AddTrack("One", {{1, 2}, {3, 4}});
  rig.AddTrack("Two", {{5, 6}, {7, 8}, {9, 10}});
  rig.ShowTracks({0, 1});
  rig.platform.ui.fileAnswers = {rig.dir.File("two.xml")};
  rig.Run(1322);
  EXPECT_EQ(rig.platform.ui.fileRequests[0], "save|XML files|*.xml;*.XML|");
  XMLDocument exported(rig.dir.File("two.xml"));
  ASSERT_EQ(exported.GetRoot()->GetName(), "root");
  ASSERT_EQ(exported.GetRoot()->GetChildCount(), 2u);
  EXPECT_EQ(exported.GetRoot()->GetChild(1)->GetChildCount(), 3u);

  rig.platform.ui.fileAnswers = {rig.dir.File("two.xml")};
  rig.Run(1331);
  EXPECT_EQ(rig.MessageTexts(), std::vector<std::string>{"2 track(s) imported"});
  EXPECT_EQ(rig.TrackNames(), (std::vector<std::string>{"One", "Two", "One", "Two"}));
  EXPECT_EQ(rig.platform.list.rows.size(), 4u);  // the tracks list shows them

  // a file that loads only repaired, or broken, imports nothing
  rig.platform.ui.messages.clear();
  rig.dir.Write("bad.XML", "<root><t n='x'><p x='1'");
  rig.ImportTracksXml(rig.dir.File("bad.XML"));
  rig.dir.Write("empty.xml", "");
  rig.ImportPlacemarks(1321, rig.dir.File("empty.xml"));
  EXPECT_TRUE(rig.platform.ui.messages.empty());
  EXPECT_EQ(rig.TrackNames().size(), 4u);
}

TEST(TracksToDirectory, WritesTheTreeUnderNorvTracks) {
  FormatsRig rig;
  rig.dir.Write("norvtrk.xml",
                "<?xml version=\"1.0\"?><root><tracks>"
                "<c n=\"Hikes\"><t n=\"Olympus\"><p x=\"22.35\" y=\"40.08\"/></t><c n=\"../up\"/></c>"
                "<t n=\"Commute\"><p x=\"1\" y=\"2\"/></t><t n=\"a/b\"/></tracks></root>");
  const std::string target = rig.dir.File("D");
  std::filesystem::create_directories(target);
  rig.dir.Write("D/NORV Tracks/Commute.XML", "old");
  rig.platform.ui.fileAnswers = {target};
  rig.platform.ui.messageAnswers = {IDYES};
  rig.Run(1323);
  EXPECT_EQ(rig.MessageTexts(), std::vector<std::string>{"Export all tracks to " + target + "/NORV Tracks?"});
  EXPECT_EQ(rig.dir.Files("D/NORV Tracks"), (std::vector<std::string>{"Commute.XML", "Hikes", "a_b.XML"}));
  EXPECT_EQ(rig.dir.Files("D/NORV Tracks/Hikes"), (std::vector<std::string>{".._up", "Olympus.XML"}));
  XMLDocument olympus(rig.dir.File("D/NORV Tracks/Hikes/Olympus.XML"));
  ASSERT_EQ(olympus.GetRoot()->GetName(), "t");
  EXPECT_EQ(olympus.GetRoot()->GetChild(0)->FindAttribute("x")->GetValue(), "22.35");
  XMLDocument commute(rig.dir.File("D/NORV Tracks/Commute.XML"));
  EXPECT_EQ(commute.GetRoot()->FindAttribute("n")->GetValue(), "Commute");

  // No writes nothing; Cancel in the folder chooser asks nothing
  rig.platform.ui.messages.clear();
  rig.platform.ui.fileAnswers = {rig.dir.File("E")};
  rig.Run(1323);
  EXPECT_FALSE(rig.dir.Exists("E/NORV Tracks"));
  rig.platform.ui.messages.clear();
  rig.Run(1323);
  EXPECT_TRUE(rig.platform.ui.messages.empty());
}

TEST(SafeFileName, NoNameLeavesItsFolder) {
  EXPECT_EQ(SafeFileName("a/b"), "a_b");
  EXPECT_EQ(SafeFileName(".."), "_");
  EXPECT_EQ(SafeFileName(""), "_");
  EXPECT_EQ(SafeFileName("x\ny"), "x_y");
  EXPECT_EQ(SafeFileName("..."), "...");
}

}  // namespace
}  // namespace norvane::test

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/kml_file.h"
#include "formats_rig.h"

namespace norvane::test {
namespace {

std::string Tuples(std::string_view text) {
  std::string out;
  SplitKmlTuples(text, [&](double x, double y, double z) {
    char t[96];
    std::snprintf(t, sizeof t, "%g,%g,%g;", x, y, z);
    out += t;
  });
  return out;
}

TEST(KmlTuples, SplitAtLineEndsWhenAnyFollowElseAtBlanks) {
  const struct {
    const char* text;
    const char* points;
  } cases[] = {
      {"1,2,3 4,5,6 7,8,9", "1,2,3;4,5,6;7,8,9;"},
      {"1,2,3\r\n4,5,6\r\n", "1,2,3;4,5,6;"},
      {"1,2,3 4,5,6\r\n7,8,9", "1,2,3;7,8,9;"},
      {"0,0,0 1,2,3", "1,2,3;"},
      {"1,2,3\n4,5,6\n", "1,2,3;4,5,6;"},  // line feeds alone end lines too
      {"1,2,3\t4,5,6", "1,2,3;4,5,6;"},    // and tabs are blanks
      {"  1.5,-2.25  \r\n\r\n 3,4,5 ", "1.5,-2.25,0;3,4,5;"},
      {"x,1,2 1,y,2 +1,2,3", "1,0,0;1,2,3;"},  // values from the first that does not read are 0
      {"", ""},
      {"1e400,2,3 -1e400,1e-400,1", "inf,2,3;-inf,0,1;"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tuples(c.text), c.points) << c.text;
}

TEST(KmzExtension, KeepsOnlyLettersAndDigitsOfTheLastExtension) {
  const struct {
    const char* file;
    const char* extension;
  } cases[] = {
      {"/pics/a.jpg", "jpg"},  {"b.P_n-g", "Png"},          {"/x/noext", ""},
      {"/d.e/f.tar.gz", "gz"}, {"/p/q.j/../../../etc", ""}, {"/p/q.\xc3\xa9jp\x01g", "jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(KmzExtension(c.file), c.extension) << c.file;
}

TEST(IconKml, IsA48By48RgbaPng) {
  const std::vector<uint8_t>& png = IconKmlPng();
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(png[19], 48);  // width
  EXPECT_EQ(png[23], 48);  // height
  EXPECT_EQ(png[24], 8);   // bits
  EXPECT_EQ(png[25], 6);   // RGBA
}

TRACK_PARAMS TenPoints() {
  TRACK_PARAMS track;
  track.name = "Pictures";
  for (int i = 0; i < 10; ++i) {
    GPS_CURRENT p;
    p.x = 10 + i * 0.5;
    p.y = 50;
    p.z = i;
    track.points.push_back(p);
  }
  return track;
}

TEST(WriteTrackKml, TheTemplateGetsTheCoordinatesAndTheTrackName) {
  TempDir dir;
  TRACK_PARAMS track = TenPoints();
  track.points.resize(2);
  ASSERT_TRUE(WriteTrackKml(track, dir.File("t.kml"), false).ok);
  XMLDocument kml(dir.File("t.kml"));
  XMLElement* root = kml.GetRoot();
  EXPECT_EQ(root->FindAttribute("xmlns")->GetValue(), "http://earth.google.com/kml/2.1");
  EXPECT_EQ(root->FindElementByPath("Document\\name")->GetContents()[0]->GetText(), "Paths");
  EXPECT_EQ(root->FindElementByPath("Document\\description")->GetContents()[0]->GetText(), "Pictures");
  EXPECT_EQ(root->FindElementByPath("Document\\Placemark\\styleUrl")->GetContents()[0]->GetText(), "#sty1");
  EXPECT_THAT(dir.Read("t.kml"),
              testing::HasSubstr("10.000000,50.000000,0.000000\r\n10.500000,50.000000,1.000000\r\n"));
  std::vector<XMLElement*> styles;
  root->GetAllDescendants("? == \"Style\"", styles);
  ASSERT_EQ(styles.size(), 2u);
  EXPECT_EQ(styles[1]->FindElementByPath("IconStyle\\Icon\\href")->GetContents()[0]->GetText(), "icon1.png");
}

TEST(WriteTrackKmz, PacksTheTrackTheIconAndTheAssociatedFiles) {
  FormatsRig rig;
  TRACK_PARAMS track = TenPoints();
  rig.dir.Write("pics/a.jpg", std::string(5000, 'j'));
  rig.dir.Write("pics/b.png", "png bytes");
  track.associations = {
      {3, rig.dir.File("pics/a.jpg")}, {7, rig.dir.File("pics/b.png")}, {8, rig.dir.File("pics/gone.gif")}};
  const std::string kmz = rig.dir.File("out/t.kmz");
  std::filesystem::create_directories(rig.dir.File("out"));
  const files::SaveResult saved = WriteTrackKmz(track, kmz, rig.dir.Path());
  ASSERT_TRUE(saved.ok) << saved.why;
  // the temporary files are gone from the program folder and from beside the archive
  EXPECT_EQ(rig.dir.Files(), (std::vector<std::string>{"norv.xml", "out", "pics"}));
  EXPECT_EQ(rig.dir.Files("out"), std::vector<std::string>{"t.kmz"});

  const std::string test = CommandOutput("unzip -t '" + kmz + "' 2>&1");
  EXPECT_THAT(test, testing::HasSubstr("No errors detected"));
  const std::string listing = CommandOutput("unzip -Z1 '" + kmz + "' 2>&1");
  EXPECT_EQ(listing, "doc.kml\nicon1.png\nref1.jpg\nref2.png\n");
  const std::string verbose = CommandOutput("unzip -v '" + kmz + "' 2>&1");
  EXPECT_THAT(verbose, testing::HasSubstr("Defl:N"));
  EXPECT_EQ(CommandOutput("unzip -p '" + kmz + "' ref2.png"), "png bytes");

  const std::string doc = CommandOutput("unzip -p '" + kmz + "' doc.kml");
  TempDir unpacked;
  unpacked.Write("doc.kml", doc);
  XMLDocument kml(unpacked.File("doc.kml"));
  std::vector<XMLElement*> marks;
  kml.GetRoot()->GetAllDescendants("? == \"Placemark\"", marks);
  ASSERT_EQ(marks.size(), 4u);  // the track, and one per association whose point exists
  XMLElement* first = marks[1];
  std::string children;
  for (const auto& c : first->GetChildren()) children += c->GetName() + " ";
  EXPECT_EQ(children, "visibility name Point styleUrl description ");
  EXPECT_EQ(first->FindElement("name")->GetContents()[0]->GetText(), "Reference 1");
  EXPECT_EQ(first->FindElementByPath("Point\\coordinates")->GetContents()[0]->GetText(),
            "11.500000,50.000000,3.000000");
  EXPECT_EQ(first->FindElement("styleUrl")->GetContents()[0]->GetText(), "sty2");
  EXPECT_EQ(std::string(first->FindElement("description")->GetCDatas()[0]->GetText()),
            "Reference 1<br><img src=\"ref1.jpg\" >");
  EXPECT_EQ(marks[2]->FindElement("name")->GetContents()[0]->GetText(), "Reference 2");
}

TEST(WriteTrackKmz, AFailureLeavesNoArchiveAndNoTemporaryFile) {
  FormatsRig rig;
  rig.dir.Write("t.kmz/inside", "a folder stands where the archive should go");
  const files::SaveResult saved = WriteTrackKmz(TenPoints(), rig.dir.File("t.kmz"), rig.dir.Path());
  EXPECT_FALSE(saved.ok);
  EXPECT_THAT(saved.why, testing::HasSubstr(rig.dir.File("t.kmz")));
  EXPECT_EQ(rig.dir.Files(), (std::vector<std::string>{"norv.xml", "t.kmz"}));
  EXPECT_EQ(rig.dir.Files("t.kmz"), std::vector<std::string>{"inside"});
}

constexpr const char* kLine50Head = R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><name>Fifty &amp; more</name>
<Placemark><name>line</name><LineString><coordinates>
)";

std::string Line50() {
  std::string text = kLine50Head;
  for (int i = 1; i <= 50; ++i) text += std::to_string(10 + i * 0.01) + ",50," + std::to_string(i) + "\r\n";
  return text + "</coordinates></LineString></Placemark></Document></kml>\n";
}

TEST(ImportPlacemarks, ALineOf50TuplesAsksForATrackAndYesMakesOne) {
  FormatsRig rig;
  rig.dir.Write("line.kml", Line50());
  rig.platform.ui.fileAnswers = {rig.dir.File("line.kml")};
  rig.platform.ui.messageAnswers = {IDYES};
  rig.Run(1321);
  EXPECT_EQ(rig.platform.ui.fileRequests[0], "open|KML/LOC/XML files|*.kml;*.loc;*.xml;*.KML;*.LOC;*.XML");
  ASSERT_EQ(rig.platform.ui.messages.size(), 2u);
  EXPECT_EQ(rig.platform.ui.messages[0].text, "This file has many points.Do you want to create a track instead?");
  EXPECT_EQ(rig.platform.ui.messages[0].flags & 0xF, unsigned(kMbYesNoCancel));
  EXPECT_EQ(rig.platform.ui.messages[1].text, "1 track imported (50 points)");
  auto document = rig.TrackDocument();
  std::vector<XMLElement*> ts;
  document->GetRoot()->GetAllDescendants("? == \"t\"", ts);
  ASSERT_EQ(ts.size(), 1u);
  EXPECT_EQ(ts[0]->FindAttribute("n")->GetValue(), "Fifty & more");
  ASSERT_EQ(ts[0]->GetChildCount(), 50u);
  EXPECT_EQ(ts[0]->GetChild(49)->FindAttribute("z")->GetValue(), "50.000000");
  EXPECT_EQ(ts[0]->GetChild(0)->FindAttribute("n"), nullptr);

  // Cancel does nothing; No lists the points and adds the marked ones as waypoints
  rig.platform.ui.messages.clear();
  rig.Run(1321);                                         // the open dialog is cancelled now
  rig.ImportPlacemarks(1321, rig.dir.File("line.kml"));  // the question is cancelled
  EXPECT_EQ(rig.platform.ui.messages.size(), 1u);
  rig.platform.ui.messages.clear();
  rig.platform.ui.messageAnswers = {IDNO};
  std::vector<bool> marked(50, false);
  marked[0] = marked[49] = true;
  rig.platform.ui.listAnswers = {marked};
  rig.ImportPlacemarks(1321, rig.dir.File("line.kml"));
  ASSERT_EQ(rig.platform.ui.listPrompts.size(), 1u);
  EXPECT_EQ(rig.platform.ui.listPrompts[0].title, "Waypoint");
  EXPECT_EQ(rig.platform.ui.listPrompts[0].items[0], "#1 : line - 10.010000,50.000000,1.000000");
  EXPECT_EQ(rig.MessageTexts().back(), "2 waypoints imported.");
  XMLDocument saved(rig.main.path);
  std::vector<XMLElement*> ws;
  saved.GetRoot()->GetAllDescendants("? == \"w\"", ws);
  ASSERT_EQ(ws.size(), 2u);
  EXPECT_EQ(ws[1]->FindAttribute("n")->GetValue(), "line");
}

constexpr const char* kStations = R"(<kml><Document><name>Bus 7</name>
<Placemark><name>Start</name><Point><coordinates>23.5,37.9,0</coordinates></Point></Placemark>
<Placemark><name>Road</name><LineString><coordinates>1,1,1 2,2,2</coordinates></LineString></Placemark>
<Placemark><name>Middle</name><Point><coordinates> 23.6,38.0 </coordinates></Point></Placemark>
<Folder><Placemark><name>End</name><Point><coordinates>23.7,38.1,5</coordinates></Point></Placemark></Folder>
</Document></kml>)";

TEST(ImportPlacemarks, TransportRouteTakesEveryPointPlacemarkAsANamedStation) {
  FormatsRig rig;
  rig.dir.Write("bus.kml", kStations);
  rig.ImportPlacemarks(1332, rig.dir.File("bus.kml"));
  EXPECT_TRUE(rig.platform.ui.listPrompts.empty());
  EXPECT_EQ(rig.MessageTexts(), std::vector<std::string>{"1 transport route imported (3 stations)"});
  auto document = rig.TrackDocument();
  std::vector<XMLElement*> ps;
  document->GetRoot()->GetAllDescendants("? == \"p\"", ps);
  ASSERT_EQ(ps.size(), 3u);
  EXPECT_EQ(ps[2]->FindAttribute("n")->GetValue(), "End");
  EXPECT_EQ(ps[2]->FindAttribute("m")->GetValue(), "1");
  EXPECT_EQ(ps[1]->FindAttribute("x")->GetValue(), "23.600000");
  EXPECT_EQ(ps[1]->FindAttribute("z")->GetValue(), "0.000000");
}

TEST(ImportPlacemarks, SeveralPlacemarksAreChosenFromCollections) {
  FormatsRig rig;
  rig.dir.Write("bus.kml", kStations);
  // the track command chooses one collection: the line placemark, two points
  rig.platform.ui.listAnswers = {std::vector<bool>{false, true, false, false}};
  rig.ImportPlacemarks(1331, rig.dir.File("bus.kml"));
  ASSERT_EQ(rig.platform.ui.listPrompts.size(), 1u);
  EXPECT_EQ(rig.platform.ui.listPrompts[0].title, "Placemark");
  EXPECT_EQ(rig.platform.ui.listPrompts[0].prompt, "Choose the placemark to import:");
  EXPECT_EQ(rig.platform.ui.listPrompts[0].items,
            (std::vector<std::string>{"Collection 1", "Collection 2", "Collection 3", "Collection 4"}));
  EXPECT_FALSE(rig.platform.ui.listPrompts[0].multiple);
  EXPECT_EQ(rig.MessageTexts(), std::vector<std::string>{"1 track imported (2 points)"});

  // one point for the track command: text 419, Yes makes a waypoint and says 503
  rig.platform.ui.messages.clear();
  rig.platform.ui.listAnswers = {std::vector<bool>{true, false, false, false}};
  rig.platform.ui.messageAnswers = {IDYES};
  rig.ImportPlacemarks(1331, rig.dir.File("bus.kml"));
  EXPECT_EQ(rig.MessageTexts(),
            (std::vector<std::string>{"This file has only 1 point.Do you want to create a waypoint instead?",
                                      "1 waypoint imported."}));
  // the waypoint command takes one point without asking; Cancel in the chooser takes nothing
  rig.platform.ui.messages.clear();
  rig.platform.ui.listAnswers = {std::vector<bool>{false, false, true, false}};
  rig.ImportPlacemarks(1321, rig.dir.File("bus.kml"));
  EXPECT_TRUE(rig.platform.ui.listPrompts.back().multiple);
  EXPECT_EQ(rig.MessageTexts(), std::vector<std::string>{"1 waypoint imported."});
  rig.platform.ui.messages.clear();
  rig.ImportPlacemarks(1321, rig.dir.File("bus.kml"));
  EXPECT_TRUE(rig.platform.ui.messages.empty());
  XMLDocument saved(rig.main.path);
  std::vector<XMLElement*> ws;
  saved.GetRoot()->GetAllDescendants("? == \"w\"", ws);
  ASSERT_EQ(ws.size(), 2u);
  EXPECT_EQ(ws[0]->FindAttribute("n")->GetValue(), "Start");
  EXPECT_EQ(ws[1]->FindAttribute("n")->GetValue(), "Middle");
}

TEST(ImportPlacemarks, ShortNamesFilesWithoutPlacemarksAndBrokenFilesDoNothing) {
  FormatsRig rig;
  rig.dir.Write("a.k", "<kml/>");
  rig.dir.Write("noext", "<kml/>");
  rig.dir.Write("empty.kml", "<kml><Document><name>x</name></Document></kml>");
  rig.dir.Write("broken.kml", "<kml><Placemark><Point><coordinates>1,2,3");
  rig.dir.Write("stops.kml",
                "<kml><Placemark><name>no coordinates</name></Placemark>"
                "<Placemark><Point><coordinates>1,2,3</coordinates></Point></Placemark></kml>");
  for (const char* name : {"a.k", "noext", "empty.kml", "broken.kml", "missing.kml"})
    rig.ImportPlacemarks(1331, rig.dir.File(name));
  EXPECT_TRUE(rig.platform.ui.messages.empty());
  // a placemark without any coordinates ends the reading of the ones after it
  rig.platform.ui.listAnswers = {std::vector<bool>{true, true}};
  rig.ImportPlacemarks(1321, rig.dir.File("stops.kml"));
  EXPECT_TRUE(rig.platform.ui.messages.empty());
}

}  // namespace
}  // namespace norvane::test

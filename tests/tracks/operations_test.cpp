/*
 * Exercises the track list's commands against both storage modes: one XML document holding tracks
 * and categories, or a folder with one XML file per track. The parameterised fixture seeds tracks
 * in whichever form its parameter selects, shows the list, and maps a track name to its list row,
 * its stored TRACK_PARAMS or its element on disk, so each test reads the same in both modes. Each
 * test queues scripted answers on the fake platform before sending a command through OnCommand,
 * then checks the prompts shown, the list rows and the files written. The unparameterised suites
 * cover behaviour of one storage mode, map display, overlays and drawing.
 */
#include <gtest/gtest.h>

#include "tracks_rig.h"

namespace norvane::test {
namespace {

// The points of a stored track: x = 1 .. n, y = 1, with extra attributes on point `extraAt`.
std::string PointsXml(int n, int extraAt = -1, const std::string& extra = "", const std::string& inner = "") {
  std::string text;
  for (int k = 1; k <= n; ++k) {
    // x counts up from 1.0 and z is ten times the index, so n = 3 gives three points with x 1.0,
    // 2.0, 3.0 and z 10, 20, 30.
    text += "<p x=\"" + std::to_string(k) + ".0\" y=\"1.0\" z=\"" + std::to_string(10 * k) + "\"";
    if (k == extraAt) text += " " + extra;
    // Inner content is used only on point extraAt and needs an end tag; every other point is
    // self-closing.
    text += k == extraAt && !inner.empty() ? ">" + inner + "</p>" : "/>";
  }
  return text;
}

// A track to seed: its name and the <p> elements that make up its body.
struct Seeded {
  std::string name, points;
};

// Each test runs once per Storage value; the rig is built in folder mode only when the parameter
// is Directory.
class TrackOperations : public testing::TestWithParam<Storage> {
 protected:
  TrackOperations() : rig(GetParam() == Storage::Directory) {}
  bool Directory() const { return GetParam() == Storage::Directory; }

  // The tracks, in this order in both storage modes (file names sort as the names do).
  void Seed(const std::vector<Seeded>& tracks) {
    // In folder mode each track becomes store/<name>.XML with a <t> root; in file mode all tracks
    // go into one norvtrk.xml under root/tracks, each with its name in n.
    if (Directory()) {
      for (const Seeded& t : tracks) rig.dir.Write("store/" + t.name + ".XML", "<t>" + t.points + "</t>");
    } else {
      std::string text = "<root><tracks>";
      for (const Seeded& t : tracks) text += "<t n=\"" + t.name + "\">" + t.points + "</t>";
      rig.dir.Write("norvtrk.xml", text + "</tracks></root>");
    }
    // The list is loaded only after the files are written, so Row, Select and Track see the seeded
    // tracks.
    rig.ShowTracks();
  }
  // The folder list shows file names, so a row carries the .XML suffix there.
  std::string RowName(const std::string& name) const { return Directory() ? name + ".XML" : name; }
  int Row(const std::string& name) {
    const auto names = rig.ListNames();
    const auto it = std::find(names.begin(), names.end(), RowName(name));
    // Returns -1 when no row has that name.
    return it == names.end() ? -1 : int(it - names.begin());
  }
  // Replaces the whole selection with one row; an unknown name selects row -1.
  void Select(const std::string& name) { rig.platform.list.selected = {Row(name)}; }
  TRACK_PARAMS Track(const std::string& name) {
    const int row = Row(name);
    // EXPECT rather than ASSERT, so a missing track records a failure and the test goes on.
    EXPECT_GE(row, 0) << name;
    return rig.Stored(row);
  }
  std::vector<double> Xs(const std::string& name) {
    std::vector<double> xs;
    for (const auto& p : Track(name).points) xs.push_back(p.x);
    return xs;
  }
  // The stored element of a track, from disk.
  std::unique_ptr<XMLDocument> Load(const std::string& name) {
    // Folder mode reads the track's own file; file mode returns the whole document and Element
    // then looks the track up.
    if (Directory()) return std::make_unique<XMLDocument>(rig.dir.File("store/" + name + ".XML"));
    return rig.Document();
  }
  XMLElement* Element(XMLDocument& document, const std::string& name) {
    // In folder mode the root element is the track itself.
    if (Directory()) return document.GetRoot();
    // Only direct children of tracks are searched, so a track inside a category is not found here.
    for (const auto& t : document.GetRoot()->FindElement("tracks")->GetChildren())
      if (t->FindAttribute("n") && t->FindAttribute("n")->GetValue() == name) return t.get();
    return nullptr;
  }

  TracksRig rig;
};

TEST_P(TrackOperations, SplittingATenPointTrackAtItsFourthPoint) {
  Seed({{"Ten", PointsXml(10, 4, "m=\"1\"")}});
  Select("Ten");
  std::vector<bool> marks(10);
  marks[3] = true;
  // One answer marks the fourth point as the split point.
  rig.platform.ui.listAnswers.push_back(marks);
  rig.tracks->OnCommand(kCmdSplitTrack);
  ASSERT_EQ(rig.platform.ui.listPrompts.size(), 1u);
  const auto& prompt = rig.platform.ui.listPrompts[0];
  EXPECT_EQ(prompt.title, "Split");
  EXPECT_EQ(prompt.prompt, "Select the split points:");
  // The fourth point has m="1", so its label gets the (M) suffix.
  EXPECT_EQ(prompt.items[3], "P #4 (M)");
  EXPECT_EQ(prompt.items[9], "P #10");
  EXPECT_EQ(rig.window.view, kViewIdTracks);
  // The split point belongs to both parts: the first ends at point 4 and the second starts there.
  EXPECT_EQ(Xs("Split 1"), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(Xs("Split 2"), (std::vector<double>{4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(Xs("Ten").size(), 10u);  // the source stays
}

TEST_P(TrackOperations, JoiningFiveAndSevenPointsMovesTheSecondTracksAssociations) {
  Seed({{"A Five", PointsXml(5)}, {"B Seven", PointsXml(7, 2, "", "<ass><n n=\"Item 1\" f=\"/notes/v.wav\"/></ass>")}});
  rig.platform.list.selected = {};
  // With nothing selected the command returns without any message.
  rig.tracks->OnCommand(kCmdJoinSelected);  // nothing selected: nothing at all
  EXPECT_TRUE(rig.platform.ui.messages.empty());
  Select("A Five");
  rig.tracks->OnCommand(kCmdJoinSelected);
  EXPECT_EQ(rig.platform.ui.messages.back().text, "You must first start Track Joining by selecting 'Join Tracks'.");

  rig.tracks->OnCommand(kCmdJoinStart);
  EXPECT_EQ(rig.platform.ui.messages.back().text,
            "Select each track to join and select 'Join Selected Track'.\r\nTo finish, select 'End Joining'.");
  // A Five is still selected, so this joins it as the first track.
  rig.tracks->OnCommand(kCmdJoinSelected);
  EXPECT_EQ(rig.platform.ui.messages.back().text, "Done!");
  Select("B Seven");
  rig.tracks->OnCommand(kCmdJoinSelected);
  ASSERT_EQ(rig.tracks->JoinList().size(), 2u);
  rig.tracks->OnCommand(kCmdJoinFinish);
  EXPECT_FALSE(rig.tracks->JoinMode());
  EXPECT_TRUE(rig.tracks->JoinList().empty());
  const TRACK_PARAMS joined = Track("Track Join");
  ASSERT_EQ(joined.points.size(), 12u);
  // Index 5 is the first point of the second track, which restarts at x = 1 after the first
  // track's five points.
  EXPECT_EQ(joined.points[5].x, 1);
  // The association sat on index 1 of B Seven; after the five points of A Five it moves to 5 + 1 =
  // 6.
  EXPECT_EQ(joined.associations, (std::vector<TRACK_FILE_ASSOC>{{6, "/notes/v.wav"}}));
  // the joined tracks stay as they were
  EXPECT_EQ(Track("B Seven").associations, (std::vector<TRACK_FILE_ASSOC>{{1, "/notes/v.wav"}}));
  // After finishing, join mode is off, so a second finish gives the hint again.
  rig.tracks->OnCommand(kCmdJoinFinish);
  EXPECT_EQ(rig.platform.ui.messages.back().text, "You must first start Track Joining by selecting 'Join Tracks'.");
}

TEST_P(TrackOperations, NormalisationStoresOnlyThePositionsAndMarksTheTrack) {
  Seed({{"Walk",
         "<p x=\"1\" y=\"1\" z=\"5\" spd=\"3\" time=\"07-03-2011 14:05:09\" br=\"10\" m=\"1\" s=\"30\" c=\"4\">"
         "<ass><n n=\"Item 1\" f=\"/a.wav\"/></ass></p>"
         "<p x=\"1.001\" y=\"1\" z=\"5\" c=\"4\"/><p x=\"1.002\" y=\"1\" z=\"5\" c=\"4\"/>"
         "<p x=\"2\" y=\"2\" z=\"7\" c=\"4\"/><ass><n n=\"Item 1\" f=\"/track.txt\"/></ass>"}});
  Select("Walk");
  // The seeded track has four points; the second lies on the line from the first to the third.
  rig.tracks->OnCommand(kCmdNormalize);
  auto document = Load("Walk");
  XMLElement* t = Element(*document, "Walk");
  ASSERT_NE(t, nullptr);
  std::string stored;
  // The track's attributes, then a separator, then each child's name and attributes, in stored
  // order.
  for (const auto& a : t->GetAttributes()) stored += a->GetName() + "=" + a->GetValue() + " ";
  stored += "|";
  for (const auto& p : t->GetChildren()) {
    stored += " " + p->GetName() + ":";
    for (const auto& a : p->GetAttributes()) stored += " " + a->GetName() + "=" + a->GetValue();
    // No child of a point survives, so the per-point association goes.
    EXPECT_EQ(p->GetChildCount(), 0u);
  }
  // the middle point lay on the straight line east and went
  const std::string points =
      "| p: x=1.000000 y=1.000000 z=5.000000 s=30 c=4 p: x=1.002000 y=1.000000 z=5.000000 c=4"
      " p: x=2.000000 y=2.000000 z=7.000000 c=4";
  // Only x, y, z, s and c are kept on the points; spd, time, br and m are dropped, the track-level
  // association is gone too, and the track gains norm=1 next to its name in file mode.
  EXPECT_EQ(stored, (Directory() ? "norm=1 " : "n=Walk norm=1 ") + points);

  // once normalised, it asks first; No leaves it alone
  const std::string before = Directory() ? rig.dir.Read("store/Walk.XML") : rig.dir.Read("norvtrk.xml");
  rig.ShowTracks();
  Select("Walk");
  rig.tracks->OnCommand(kCmdRoundNormalize3D);
  // No answer is queued, so the question is answered No.
  EXPECT_EQ(rig.platform.ui.messages.back().text, "Track is already normalized.\r\nRetry normalization?");
  EXPECT_EQ(before, Directory() ? rig.dir.Read("store/Walk.XML") : rig.dir.Read("norvtrk.xml"));
}

TEST_P(TrackOperations, DeleteRemovesEverySelectedRowAfterTheQuestion) {
  Seed({{"A", PointsXml(1)}, {"B", PointsXml(2)}, {"C", PointsXml(3)}});
  // Rows in reverse order; the first attempt has no answer queued and so deletes nothing.
  rig.platform.list.selected = {2, 0};
  rig.tracks->OnCommand(kCmdDeleteTracks);  // No: nothing goes
  EXPECT_EQ(rig.ListNames().size(), 3u);
  EXPECT_EQ(rig.platform.ui.messages.back().text, "Delete selected tracks/categories?");
  rig.platform.list.selected = {2, 0};
  // Yes removes rows 2 and 0, leaving B; reloading from disk below shows the delete reached
  // storage.
  rig.platform.ui.messageAnswers.push_back(IDYES);
  rig.tracks->OnCommand(kCmdDeleteTracks);
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{RowName("B")}));
  rig.ShowTracks();
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{RowName("B")}));
}

TEST_P(TrackOperations, RenameChangesTheNameOrMovesTheFile) {
  Seed({{"A", PointsXml(1)}, {"B", PointsXml(2)}});
  Select("A");
  // In folder mode the typed name is a file name, so it carries .XML.
  rig.platform.ui.textAnswers.push_back(std::string("Renamed") + (Directory() ? ".XML" : ""));
  rig.tracks->OnCommand(kCmdRenameTrack);
  ASSERT_EQ(rig.platform.ui.prompts.size(), 1u);
  EXPECT_EQ(rig.platform.ui.prompts[0].title, "Track");
  EXPECT_EQ(rig.platform.ui.prompts[0].prompt, "Enter track name:");
  EXPECT_EQ(rig.platform.ui.prompts[0].initial, RowName("A"));
  // a document keeps its order; a folder lists by name
  const std::vector<std::string> expected =
      Directory() ? std::vector<std::string>{"B.XML", "Renamed.XML"} : std::vector<std::string>{"Renamed", "B"};
  EXPECT_EQ(rig.ListNames(), expected);
  EXPECT_EQ(Xs("Renamed").size(), 1u);
  if (Directory()) {
    // a move never replaces another track
    Select("Renamed");
    // Renaming onto an existing file leaves both tracks as they were, and B keeps its two points.
    rig.platform.ui.textAnswers.push_back(std::string("B.XML"));
    rig.tracks->OnCommand(kCmdRenameTrack);
    EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"B.XML", "Renamed.XML"}));
    EXPECT_EQ(Xs("B").size(), 2u);
  }
}

TEST_P(TrackOperations, AddCategoryMakesOneInTheCurrentCategory) {
  Seed({});
  rig.platform.ui.textAnswers.push_back(std::string("Holidays"));
  rig.tracks->OnCommand(kCmdAddCategory);
  EXPECT_EQ(rig.platform.ui.prompts[0].title, "Category");
  EXPECT_EQ(rig.platform.ui.prompts[0].prompt, "Category");
  // A category is listed with angle brackets around its name.
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"<Holidays>"}));
  if (Directory()) {
    // Folder mode creates a subfolder; file mode adds a <c> element with the name in n.
    EXPECT_TRUE(std::filesystem::is_directory(rig.dir.File("store/Holidays")));
  } else {
    auto cDocument = rig.Document();
    XMLElement* c = cDocument->GetRoot()->FindElement("tracks")->GetChild(0);
    EXPECT_EQ(c->GetName(), "c");
    EXPECT_EQ(c->FindAttribute("n")->GetValue(), "Holidays");
  }
}

TEST_P(TrackOperations, DuplicateSavesACopyUnderTheSameName) {
  Seed({{"Walk", PointsXml(3)}});
  Select("Walk");
  rig.tracks->OnCommand(kCmdDuplicateTrack);
  if (Directory()) {
    // A file cannot share a name, so the copy gets " - 1" and sorts before the original.
    EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"Walk - 1.XML", "Walk.XML"}));
    EXPECT_EQ(Xs("Walk - 1"), (std::vector<double>{1, 2, 3}));
  } else {
    EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"Walk", "Walk"}));
    // The document allows two tracks with the same name; row 1 is the copy.
    EXPECT_EQ(rig.Stored(1).points.size(), 3u);
  }
}

TEST_P(TrackOperations, LengthGoesIntoTheFourthColumn) {
  Seed({{"One", PointsXml(1)}, {"Two", "<p x=\"10\" y=\"50\" z=\"0\"/><p x=\"10\" y=\"51\" z=\"3000\"/>"}});
  Select("One");
  rig.tracks->OnCommand(kCmdTrackLength);
  // A one-point track has length zero.
  EXPECT_EQ(rig.platform.list.rows[size_t(Row("One"))][3], "0.00 Km");
  Select("Two");
  rig.tracks->OnCommand(kCmdTrackLength);
  // One degree of latitude along a great circle is about 111.195 km, shown as 111.19.
  EXPECT_EQ(rig.platform.list.rows[size_t(Row("Two"))][3], "111.19 Km");
  rig.tracks->OnCommand(kCmdTrackLength3D);
  // The 3000 m climb is added as 3 km: sqrt(111.195² + 3²) ≈ 111.24 km.
  EXPECT_EQ(rig.platform.list.rows[size_t(Row("Two"))][3], "111.24 Km");
  rig.settings.longDistanceUnit = 2;
  rig.tracks->OnCommand(kCmdTrackLength);
  // Unit 2 shows nautical miles: 111.195 / 1.852 ≈ 60.04.
  EXPECT_EQ(rig.platform.list.rows[size_t(Row("Two"))][3], "60.04 Nmi");
}

TEST_P(TrackOperations, AssociationsOfATrackAreWrittenBack) {
  Seed({{"Walk", PointsXml(2)}});
  Select("Walk");
  rig.tracks->OnCommand(kCmdAssociateVoice);
  // The command passes one operation to the associations fake, whose file then appears in the
  // track's ass element.
  EXPECT_EQ(rig.associations.operations, (std::vector<int>{1353}));
  auto document = Load("Walk");
  XMLElement* ass = Element(*document, "Walk")->FindElement("ass");
  ASSERT_NE(ass, nullptr);
  EXPECT_EQ(ass->GetChild(0)->FindAttribute("f")->GetValue(), "/notes/voice.wav");

  // a click on the track pops up its files; the one chosen opens
  rig.ShowTracks();
  // The popup answer picks the track's first file, which the shell opens.
  rig.platform.ui.popupAnswers.push_back(1);
  EXPECT_TRUE(rig.tracks->OnListClick(Row("Walk"), 5, 5));
  EXPECT_EQ(rig.platform.shell.opened, (std::vector<std::string>{"/notes/voice.wav"}));
}

TEST_P(TrackOperations, RunLoadsTheTrackIntoTheMainTrackAndStartsPlayback) {
  Seed({{"Walk", PointsXml(4)}});
  Select("Walk");
  rig.playback.confirm = false;
  // With the playback confirmation declining, nothing is loaded into the main track.
  rig.tracks->OnCommand(kCmdRunReversed);
  EXPECT_TRUE(rig.tracks->MainTrack().MainTrackCopy().points.empty());
  rig.playback.confirm = true;
  rig.tracks->OnCommand(kCmdRunReversed);
  // No answer is queued for the normalise question, so the track plays as stored.
  EXPECT_EQ(rig.platform.ui.messages.back().text, "Normalize track before playback?");
  const TRACK_PARAMS main = rig.tracks->MainTrack().MainTrackCopy();
  ASSERT_EQ(main.points.size(), 4u);
  // Reversed: the last stored point, x = 4, comes first in the track and the drawn path.
  EXPECT_EQ(main.points.front().x, 4);
  EXPECT_EQ(rig.tracks->MainTrack().MainPathCopy().front().x, 4);
  EXPECT_EQ(rig.playback.runs, 1);
  // not while recording
  rig.StartRecording();
  // While recording, a run command starts no playback.
  rig.tracks->OnCommand(kCmdRunStraight);
  EXPECT_EQ(rig.playback.runs, 1);
}

// StorageName gives each instantiation a readable name.
INSTANTIATE_TEST_SUITE_P(BothStores, TrackOperations, testing::Values(Storage::File, Storage::Directory), StorageName);

TEST(TrackOperationsFile, MoveToTheParentCategoryUsesDotDot) {
  TracksRig rig;
  rig.dir.Write("norvtrk.xml",
                "<root><tracks><t n=\"Top\"/><c n=\"Trips\"><t n=\"Alps\"/><c n=\"Old\"/></c></tracks></root>");
  // Row 0, the track Top, is selected.
  rig.ShowTracks({0});
  rig.tracks->OnCommand(kCmdMoveToCategory);  // choices: "Trips"; cancelled
  ASSERT_EQ(rig.platform.ui.listPrompts.size(), 1u);
  // At the top level only the category Trips is offered, with no ".." entry; no answer is queued,
  // so the move is cancelled.
  EXPECT_EQ(rig.platform.ui.listPrompts[0].items, (std::vector<std::string>{"Trips"}));
  EXPECT_EQ(rig.platform.ui.listPrompts[0].title, "Category");
  EXPECT_EQ(rig.platform.ui.listPrompts[0].prompt, "Choose the category:");

  // Inside Trips the list shows Alps and the category Old; row 0 is Alps.
  rig.tracks->OpenRow(1);
  rig.platform.list.selected = {0};
  // The second choice, "..", moves Alps up to the top level.
  rig.platform.ui.listAnswers.push_back(std::vector<bool>{false, true});
  rig.tracks->OnCommand(kCmdMoveToCategory);
  EXPECT_EQ(rig.platform.ui.listPrompts[1].items, (std::vector<std::string>{"Old", ".."}));
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"<Old>"}));
  ASSERT_TRUE(rig.tracks->ListGoUp());
  // The moved track is appended after the existing entries of its new parent, as child 2 in the
  // document.
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"Top", "<Trips>", "Alps"}));
  auto tracksDocument = rig.Document();
  XMLElement* tracks = tracksDocument->GetRoot()->FindElement("tracks");
  EXPECT_EQ(tracks->GetChild(2)->FindAttribute("n")->GetValue(), "Alps");

  // a category cannot go into itself
  rig.platform.list.selected = {1};
  // The category Trips is selected and the first offered choice answered, yet the list stays
  // unchanged.
  rig.platform.ui.listAnswers.push_back(std::vector<bool>{true});
  rig.tracks->OnCommand(kCmdMoveToCategory);
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"Top", "<Trips>", "Alps"}));
}

TEST(TrackOperationsFile, TrackCommandsLeaveACategoryRowAlone) {
  TracksRig rig;
  const std::string text =
      "<root><tracks><c n=\"Trips\"><t n=\"Alps\"><p x=\"1\" y=\"1\" z=\"0\"/></t></c></tracks></root>";
  rig.dir.Write("norvtrk.xml", text);
  // Each command runs with the category row selected.
  for (int command : {kCmdNormalize, kCmdRoundNormalize3D, kCmdDuplicateTrack, kCmdSplitTrack, kCmdTrackLength}) {
    rig.ShowTracks({0});
    rig.tracks->OnCommand(command);
  }
  // The document is byte for byte unchanged, no point list was shown and the length column stays
  // empty.
  EXPECT_EQ(rig.dir.Read("norvtrk.xml"), text);
  EXPECT_TRUE(rig.platform.ui.listPrompts.empty());
  EXPECT_EQ(rig.platform.list.rows[0][3], "");
}

TEST(TrackOperationsDirectory, MoveIsLeftToTheFileManager) {
  TracksRig rig(true);
  rig.dir.Write("store/A.XML", "<t/>");
  rig.ShowTracks({0});
  rig.tracks->OnCommand(kCmdMoveToCategory);
  ASSERT_EQ(rig.platform.ui.messages.size(), 1u);
  EXPECT_EQ(rig.platform.ui.messages[0].text,
            "This function is not supported when tracks are stored as files in a directory (Please use Explorer).");
}

TEST(TrackOperationsDirectory, DeleteRemovesAFolderOnlyWhenEmpty) {
  TracksRig rig(true);
  rig.dir.Write("store/Full/A.XML", "<t/>");
  std::filesystem::create_directories(rig.dir.File("store/Empty"));
  // The folder list sorts Empty before Full, so both folders are selected.
  rig.ShowTracks({0, 1});
  rig.platform.ui.messageAnswers.push_back(IDYES);
  rig.tracks->OnCommand(kCmdDeleteTracks);
  // Only the empty folder is removed; the one holding A.XML stays.
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"<Full>"}));
}

TEST(TracksInMap, InMapReplacesTheMainPathUnlessARecordingDrawsIt) {
  TracksRig rig;
  rig.dir.Write("norvtrk.xml",
                "<root><tracks><t n=\"Walk\"><p x=\"1\" y=\"2\" z=\"3\" c=\"5\"/>"
                "<p x=\"4\" y=\"5\" z=\"6\" m=\"1\" n=\"Summit\"/></t></tracks></root>");
  rig.ShowTracks({0});
  rig.tracks->OnCommand(kCmdInMap);
  // Each path entry takes x, y, z and then the point's c and m: the first point has c=5, the
  // second is marked.
  const std::vector<GPS_POSITION> path{{1, 2, 3, 5, 0}, {4, 5, 6, 0, 1}};
  EXPECT_EQ(rig.tracks->MainTrack().MainPathCopy(), path);
  EXPECT_EQ(rig.window.view, kViewIdMap);
  ASSERT_EQ(rig.map.fits.size(), 1u);
  EXPECT_EQ(rig.map.fits[0].path, path);
  EXPECT_FALSE(rig.map.fits[0].withOverlays);
  // The store is closed once the track is on the map.
  EXPECT_FALSE(rig.tracks->Store().IsOpen());
  ASSERT_EQ(rig.tracks->Layers().markedNames.size(), 1u);
  // The name of the marked point is taken for the map's marked names.
  EXPECT_EQ(rig.tracks->Layers().markedNames[0].name, "Summit");

  rig.StartRecording();
  rig.ShowTracks({0});
  rig.tracks->OnCommand(kCmdInMap);
  EXPECT_EQ(rig.platform.ui.messages.back().text,
            "You cannot view a track as main track now because you are recording; Use 'Add to existing view' "
            "options.");
  EXPECT_EQ(rig.platform.ui.messages.back().flags, unsigned(kMbOk));
  EXPECT_TRUE(rig.tracks->MainTrack().MainPathCopy().empty());
}

TEST(TracksInMap, OverlaysTakeTheirKindZoneAndTheChosenColours) {
  TracksRig rig;
  rig.dir.Write("norvtrk.xml", "<root><tracks><t n=\"Zone\"><p x=\"1\" y=\"2\" z=\"0\" c=\"3\"/></t></tracks></root>");
  rig.ShowTracks({0});
  // The first overlay is added before any colour is chosen.
  rig.tracks->OnCommand(kCmdOverlayTrack);
  rig.platform.ui.colourAnswers.push_back(Rgb(1, 2, 3));
  rig.tracks->OnCommand(kCmdOverlayPenColour);
  // No colour answer is queued, so the brush colour stays unset.
  rig.tracks->OnCommand(kCmdOverlayBrushColour);  // cancelled: stays unchosen
  struct Case {
    int command, kind, zone;
  };
  // Each case: command, the overlay kind it should add and its zone type.
  for (Case c : {Case{kCmdOverlayZone, 5, 0}, Case{kCmdAllowedZone, 5, 1}, Case{kCmdForbiddenZone, 5, 2},
                 Case{kCmdOverlayTransportRoute, 6, 0}}) {
    rig.ShowTracks({0});
    rig.tracks->OnCommand(c.command);
    const POINTDRAWINGX& overlay = rig.tracks->Layers().overlays.back();
    EXPECT_EQ(overlay.kind, c.kind) << c.command;
    EXPECT_EQ(overlay.zoneType, c.zone) << c.command;
    EXPECT_EQ(overlay.penColour, Rgb(1, 2, 3));
    EXPECT_FALSE(overlay.fillColour);
  }
  const auto& overlays = rig.tracks->Layers().overlays;
  ASSERT_EQ(overlays.size(), 5u);
  // The plain overlay has kind 1, no pen colour and the track's single point with its c as the
  // fourth field.
  EXPECT_EQ(overlays[0].kind, 1);
  EXPECT_FALSE(overlays[0].penColour);
  EXPECT_EQ(overlays[0].points, (std::vector<GPS_POSITION>{{1, 2, 0, 3, 0}}));
  EXPECT_TRUE(rig.map.fits.back().withOverlays);
  EXPECT_EQ(rig.window.view, kViewIdMap);

  rig.tracks->OnCommand(kCmdClearZones);
  // Clearing zones keeps the overlays and resets each zone type to 0.
  for (const auto& o : overlays) EXPECT_EQ(o.zoneType, 0);
  // A drawn path entry is added so the clear can be seen to empty the path.
  rig.tracks->MainTrack().WithMainPath([](std::vector<GPS_POSITION>& p) { p.push_back({}); });
  rig.tracks->OnCommand(kCmdClearMap);
  // overlays refers to the live layer list, so it sees the clear.
  EXPECT_TRUE(overlays.empty());
  EXPECT_TRUE(rig.tracks->MainTrack().MainPathCopy().empty());
}

TEST(TracksInMap, ClearingTheMapKeepsThePathOfARecordingThatDrawsIt) {
  TracksRig rig;
  rig.StartRecording();
  rig.RecordPoints({{10, 50}});
  rig.tracks->OnCommand(kCmdClearMap);
  // The recording draws the path, so clearing the map keeps its point.
  EXPECT_EQ(rig.tracks->MainTrack().MainPathCopy().size(), 1u);
}

TEST(TrackDrawing, ADrawnTrackIsSavedAfterItsQuestions) {
  TracksRig rig;
  rig.tracks->OnCommand(kCmdTrackDrawingMode);
  EXPECT_TRUE(rig.tracks->IsDrawing());
  EXPECT_EQ(rig.window.view, kViewIdMap);
  EXPECT_EQ(rig.platform.ui.messages.back().text,
            "Use the mouse/stylus to create the track.\r\n After finishing, select 'Track Drawing Mode' again.");
  // Four drawn points; both entries at x = 10.002 get y 50.01.
  for (float x : {10.0f, 10.001f, 10.002f, 10.002f}) rig.tracks->AddDrawnPoint({x, x == 10.002f ? 50.01f : 50.0f});
  // Three message answers, in the order of the questions.
  rig.platform.ui.messageAnswers = {IDYES, IDYES, IDNO};  // save, close the path, do not normalise
  rig.platform.ui.textAnswers.push_back(std::string("Drawn"));
  rig.tracks->OnCommand(kCmdTrackDrawingMode);
  EXPECT_FALSE(rig.tracks->IsDrawing());
  ASSERT_EQ(rig.platform.ui.prompts.size(), 1u);
  EXPECT_EQ(rig.platform.ui.prompts[0].title, "Track Name");
  EXPECT_EQ(rig.platform.ui.prompts[0].initial, "Track");
  std::vector<std::string> asked;
  for (const auto& m : rig.platform.ui.messages) asked.push_back(m.text);
  EXPECT_EQ(std::vector<std::string>(asked.end() - 3, asked.end()),
            (std::vector<std::string>{"Save the track?", "Close track path?", "Normalize Track?"}));
  auto tDocument = rig.Document();
  XMLElement* t = tDocument->GetRoot()->FindElement("tracks")->GetChild(0);
  EXPECT_EQ(t->FindAttribute("n")->GetValue(), "Drawn");
  // Four drawn points plus the closing copy of the first make five.
  EXPECT_EQ(t->GetChildCount(), 5u);  // the first point again at the end
  EXPECT_EQ(rig.tracks->MainTrack().MainPathCopy().size(), 5u);

  // an empty drawing asks nothing; No to saving forgets the drawing
  const size_t messages = rig.platform.ui.messages.size();
  rig.tracks->OnCommand(kCmdTrackDrawingMode);
  rig.tracks->OnCommand(kCmdTrackDrawingMode);
  // Entering the mode shows its instructions once; leaving with no points asks nothing more.
  EXPECT_EQ(rig.platform.ui.messages.size(), messages + 1);
}

}  // namespace
}  // namespace norvane::test

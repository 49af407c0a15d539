/*
 * Tests the track store in its two modes through the TracksRig fixture. In file mode it keeps one
 * XML document of tracks and nested categories; in directory mode it keeps a folder of one XML
 * file per track. Each test writes files into the rig's directory and drives the tracks view with
 * ShowTracks, OpenRow, ListGoUp, SaveRecording or a command. It then checks the listed rows, the
 * messages shown, and the document or files the store leaves behind. The mode is chosen when the
 * store opens, from the configured track location.
 */
#include <gtest/gtest.h>

#include "tracks/track_files.h"
#include "tracks_rig.h"

namespace norvane::test {
namespace {

using Positions = std::vector<std::pair<double, double>>;

// One track "Morning" with two points sits at the top, and a category "Trips" holds track "Alps"
// and an empty category "Old". Both top rows therefore list 2 in the Pts column: a point count for
// the track and a child count for the category.
const char* const kTwoTracks =
    "<?xml version=\"1.0\"?>\n<root><tracks>"
    "<t n=\"Morning\"><p x=\"10.0\" y=\"50.0\" z=\"0\"/><p x=\"10.1\" y=\"50.1\" z=\"0\"/></t>"
    "<c n=\"Trips\"><t n=\"Alps\"><p x=\"11.0\" y=\"47.0\" z=\"900\"/></t><c n=\"Old\"/></c>"
    "</tracks></root>";

TEST(TrackStoreFile, AFreshStoreIsEmptyAndTheFirstRecordingCreatesTheDocument) {
  TracksRig rig;
  rig.ShowTracks();
  EXPECT_EQ(rig.platform.list.columns, (std::vector<std::string>{"#", "Name", "Pts", "Km", "Type"}));
  EXPECT_EQ(rig.platform.list.columnWidths, (std::map<int, int>{{0, 40}, {1, 40}, {2, 40}, {3, 40}, {4, 40}}));
  EXPECT_TRUE(rig.platform.list.rows.empty());
  // Showing the empty view only lists; the document file is written by the first save.
  EXPECT_FALSE(rig.dir.Exists("norvtrk.xml"));

  rig.window.view = 1;
  rig.SaveRecording({{10.5, 50.5}});
  auto document = rig.Document();
  ASSERT_EQ(document->GetStatus(), LoadStatus::Loaded);
  XMLElement* root = document->GetRoot();
  EXPECT_EQ(root->GetName(), "root");
  XMLElement* tracks = root->FindElement("tracks");
  ASSERT_NE(tracks, nullptr);
  ASSERT_EQ(tracks->GetChildCount(), 1u);
  // The recording's name is one more than the number of children already in the category, so an
  // empty category gives "Track 1".
  EXPECT_EQ(tracks->GetChild(0)->FindAttribute("n")->GetValue(), "Track 1");
  // The saved track holds one point element for the single recorded position.
  EXPECT_EQ(tracks->GetChild(0)->GetChildCount(), 1u);
  // the tracks view is not shown: the store was closed after the save
  EXPECT_FALSE(rig.tracks->Store().IsOpen());
}

TEST(TrackStoreFile, ARecordingInTheTopCategoryWithTwoTracksBecomesTrack3) {
  TracksRig rig;
  rig.dir.Write("norvtrk.xml", "<root><tracks><t n=\"A\"/><t n=\"B\"/><c n=\"Trips\"><t n=\"x\"/></c></tracks></root>");
  // two tracks and a category: the name counts every child of the category
  rig.SaveRecording({{10.5, 50.5}});
  auto tracksDocument = rig.Document();
  XMLElement* tracks = tracksDocument->GetRoot()->FindElement("tracks");
  ASSERT_EQ(tracks->GetChildCount(), 4u);
  EXPECT_EQ(tracks->GetChild(3)->FindAttribute("n")->GetValue(), "Track 4");

  // Without the category the count is two, so the name is "Track 3".
  TracksRig two;
  two.dir.Write("norvtrk.xml", "<root><tracks><t n=\"A\"/><t n=\"B\"/></tracks></root>");
  two.SaveRecording({{10.5, 50.5}});
  EXPECT_EQ(two.Document()->GetRoot()->FindElement("tracks")->GetChild(2)->FindAttribute("n")->GetValue(), "Track 3");
}

TEST(TrackStoreFile, ACorruptDocumentShows604AndKeepsTheFile) {
  TracksRig rig;
  // The track and root elements are never closed, so the document fails to load.
  const std::string broken = "<root><tracks><t n=\"A\"><p x=\"1\" y=\"2\" z=\"3\"/>";
  rig.dir.Write("norvtrk.xml", broken);
  rig.ShowTracks();
  ASSERT_EQ(rig.platform.ui.messages.size(), 1u);
  EXPECT_EQ(rig.platform.ui.messages[0].text, "Track file (Default = NORVTRK.XML) is corrupted and can't be loaded!");
  EXPECT_EQ(rig.platform.ui.messages[0].caption, "NORV DEBUG");
  EXPECT_EQ(rig.platform.ui.messages[0].flags, unsigned(kMbOk | kMbIconError));
  EXPECT_TRUE(rig.platform.list.rows.empty());
  EXPECT_FALSE(rig.tracks->Store().IsOpen());

  rig.window.view = 1;
  rig.SaveRecording({{10.5, 50.5}});
  // The save after a failed load leaves the broken document byte for byte as it was.
  EXPECT_EQ(rig.dir.Read("norvtrk.xml"), broken);
}

TEST(TrackStoreFile, TheListShowsCategoriesInBracketsAndNavigatesThem) {
  TracksRig rig;
  rig.dir.Write("norvtrk.xml", kTwoTracks);
  rig.ShowTracks();
  const auto& rows = rig.platform.list.rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "Morning", "2", "", ""}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "<Trips>", "2", "", ""}));
  EXPECT_TRUE(rig.platform.list.visible);

  // OpenRow descends only into a category; on a track row the listing stays the same.
  rig.tracks->OpenRow(0);  // a track row opens nothing
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"Morning", "<Trips>"}));
  rig.tracks->OpenRow(1);
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"Alps", "<Old>"}));
  // Stored reads the track at the given row of the current listing, here one level inside Trips.
  TRACK_PARAMS alps = rig.Stored(0);
  EXPECT_EQ(alps.name, "Alps");
  ASSERT_EQ(alps.points.size(), 1u);
  EXPECT_DOUBLE_EQ(alps.points[0].z, 900);

  // "Old" has no children, so the listing becomes empty.
  rig.tracks->OpenRow(1);
  EXPECT_TRUE(rig.platform.list.rows.empty());
  // Going up succeeds while a parent category exists.
  EXPECT_TRUE(rig.tracks->ListGoUp());
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"Alps", "<Old>"}));
  EXPECT_TRUE(rig.tracks->ListGoUp());
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"Morning", "<Trips>"}));
  // at the top the store closes and the window leaves the view
  EXPECT_FALSE(rig.tracks->ListGoUp());
  EXPECT_FALSE(rig.tracks->Store().IsOpen());
}

TEST(TrackStoreFile, AnElementWithoutANameGetsAnEmptyOneFromTheListing) {
  TracksRig rig;
  rig.dir.Write("norvtrk.xml", "<root><tracks><t><p x=\"1\" y=\"1\" z=\"0\"/></t></tracks></root>");
  rig.ShowTracks();
  EXPECT_EQ(rig.platform.list.rows[0][1], "");
  ASSERT_TRUE(rig.tracks->Store().SaveTrackStore());
  // Saving gives the unnamed track an n attribute; only its presence is checked, not its value.
  EXPECT_NE(rig.Document()->GetRoot()->FindElement("tracks")->GetChild(0)->FindAttribute("n"), nullptr);
}

TEST(TrackStoreFile, ARepairedDocumentIsAcceptedAndSavedWhereItCameFrom) {
  TracksRig rig;
  // Unlike the unclosed document above, content with no element raises no message. The save then
  // builds the tracks element in this same file.
  rig.dir.Write("norvtrk.xml", "no element at all");
  rig.ShowTracks();
  EXPECT_TRUE(rig.platform.ui.messages.empty());
  rig.window.view = 1;
  rig.SaveRecording({{10.5, 50.5}});
  EXPECT_EQ(rig.Document()->GetRoot()->FindElement("tracks")->GetChildCount(), 1u);
}

TEST(TrackStoreModes, NamingAnExistingFolderSwitchesToDirectoryStorageAtTheNextOpen) {
  TracksRig rig;
  rig.dir.Write("norvtrk.xml", kTwoTracks);
  rig.ShowTracks();
  EXPECT_EQ(rig.tracks->Store().Mode(), TrackStoreMode::File);
  // A file placed in a folder named as the location makes the next open pick directory mode.
  rig.dir.Write("folder/Walk.XML", "<t><p x=\"1\" y=\"1\" z=\"0\"/></t>");
  rig.main.trackLocation = rig.dir.File("folder");
  rig.ShowTracks();
  EXPECT_EQ(rig.tracks->Store().Mode(), TrackStoreMode::Directory);
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"Walk.XML"}));
  // and back to a document: the one named now, not the one that was open before
  rig.main.trackLocation = rig.dir.File("other.xml");
  rig.ShowTracks();
  EXPECT_EQ(rig.tracks->Store().Mode(), TrackStoreMode::File);
  EXPECT_TRUE(rig.platform.list.rows.empty());
}

TEST(TrackStoreDirectory, TheListingShowsFilesFoldersAndGoesUpThroughDotDot) {
  TracksRig rig(true);
  // The listing puts files before folders, shows folders in angle brackets and leaves the Pts
  // column empty.
  rig.dir.Write("store/b walk.XML", "<t><p x=\"1\" y=\"1\" z=\"0\"/></t>");
  rig.dir.Write("store/A ride.xml", "<t/>");
  rig.dir.Write("store/Holidays/Beach.XML", "<t><p x=\"2\" y=\"2\" z=\"0\"/><p x=\"3\" y=\"3\" z=\"0\"/></t>");
  rig.ShowTracks();
  const auto& rows = rig.platform.list.rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "A ride.xml", "", "", ""}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "b walk.XML", "", "", ""}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"3", "<Holidays>", "", "", ""}));

  rig.tracks->OpenRow(2);
  // Below the store's top folder, the listing begins with a "<..>" row, which shifts the file rows
  // by one.
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"<..>", "Beach.XML"}));
  EXPECT_EQ(rig.Stored(1).points.size(), 2u);
  // With both flags set, the path is the bare name without folder or extension; with both cleared,
  // it is the full file path.
  EXPECT_EQ(rig.tracks->Store().TrackPath(1, true, true), "Beach");
  EXPECT_EQ(rig.tracks->Store().TrackPath(1, false, false), rig.dir.File("store/Holidays/Beach.XML"));
  // Backspace leaves the view in directory storage; the ".." row goes up
  EXPECT_FALSE(rig.tracks->ListGoUp());
  rig.tracks->OpenRow(0);
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"A ride.xml", "b walk.XML", "<Holidays>"}));
  // the current folder stays for the run
  rig.tracks->OpenRow(2);
  rig.ShowTracks();
  EXPECT_EQ(rig.ListNames(), (std::vector<std::string>{"<..>", "Beach.XML"}));
}

TEST(TrackStoreDirectory, ABrokenFileLoadsNothing) {
  TracksRig rig(true);
  // The element is unclosed, so the file is listed but cannot be read.
  rig.dir.Write("store/Broken.XML", "<t><p x=\"1\" y=\"1\" z=\"0\"/>");
  rig.ShowTracks();
  TRACK_PARAMS track;
  EXPECT_FALSE(rig.tracks->Store().LoadTrack(0, track, false));
  EXPECT_FALSE(rig.tracks->Store().GetTrackElement(0));
}

TEST(TrackStoreDirectory, ImportsOfOneNameBecomeNumberedFiles) {
  TracksRig rig(true);
  // In directory mode the store can be opened with a null argument before any track is added.
  ASSERT_TRUE(rig.tracks->Store().OpenTrackStore(nullptr));
  for (int k = 0; k < 2; ++k) {
    auto t = std::make_unique<XMLElement>(nullptr, "t");
    t->AddAttribute("n", "N");
    t->AddElement("<p x=\"5.000000\" y=\"6.000000\" z=\"0.000000\" />");
    ASSERT_TRUE(rig.tracks->Store().AddTrackElement(std::move(t)));
  }
  ASSERT_TRUE(rig.tracks->Store().AddTrackElement(std::make_unique<XMLElement>(nullptr, "t")));
  // Each added element becomes a file named from its n attribute plus a number, even the first
  // one. An element without n is named "Import-1".
  EXPECT_EQ(rig.dir.Files("store"), (std::vector<std::string>{"Import-1.XML", "N-1.XML", "N-2.XML"}));
  XMLDocument second(rig.dir.File("store/N-2.XML"));
  EXPECT_EQ(second.GetRoot()->GetName(), "t");
  EXPECT_EQ(second.GetRoot()->FindAttribute("n")->GetValue(), "N");
}

TEST(TrackStoreDirectory, RecordingsAreNamedByTheClockAndNumberedWhenTaken) {
  TracksRig rig(true);
  // A recording's file name is built from the clock's local day, month, year, hour and minute; its
  // root t carries no n attribute.
  rig.SaveRecording({{10.5, 50.5}});
  // the fake clock's local time: 13 December 2026, 09:30
  EXPECT_EQ(rig.dir.Files("store"), (std::vector<std::string>{"Track13_12_2026_09_30.XML"}));
  XMLDocument saved(rig.dir.File("store/Track13_12_2026_09_30.XML"));
  EXPECT_EQ(saved.GetRoot()->GetName(), "t");
  EXPECT_EQ(saved.GetRoot()->FindAttribute("n"), nullptr);
  EXPECT_EQ(saved.GetRoot()->GetChildCount(), 1u);
  // a second recording in the same minute gets a number; each recording starts unnamed
  rig.SaveRecording({{10.6, 50.6}});
  // Moving the clock one minute ahead makes a fresh base name, so the third file needs no number.
  rig.platform.clock.local.wMinute = 31;
  rig.SaveRecording({{10.7, 50.7}});
  EXPECT_EQ(rig.dir.Files("store"),
            (std::vector<std::string>{"Track13_12_2026_09_30 - 1.XML", "Track13_12_2026_09_30.XML",
                                      "Track13_12_2026_09_31.XML"}));
}

TEST(TrackStoreDirectory, DuplicatesAreNumberedUntilTenNamesAreTaken) {
  TracksRig rig(true);
  rig.dir.Write("store/Walk.XML", "<t><p x=\"1\" y=\"1\" z=\"0\"/></t>");
  // Each pass lists again and finds the row of Walk.XML by name, because every new duplicate adds
  // a row that can shift it.
  for (int k = 0; k < 10; ++k) {
    rig.ShowTracks();
    const auto names = rig.ListNames();
    const int row = int(std::find(names.begin(), names.end(), "Walk.XML") - names.begin());
    rig.platform.list.selected = {row};
    rig.tracks->OnCommand(kCmdDuplicateTrack);
  }
  auto files = rig.dir.Files("store");
  // The original and nine numbered copies; sorted by name, " - 1" comes first and the unnumbered
  // original last.
  ASSERT_EQ(files.size(), 10u);
  EXPECT_EQ(files.front(), "Walk - 1.XML");
  EXPECT_EQ(files.back(), "Walk.XML");
  // the tenth duplicate found every name taken and wrote nothing
  EXPECT_FALSE(rig.dir.Exists("store/Walk - 10.XML"));
}

}  // namespace
}  // namespace norvane::test

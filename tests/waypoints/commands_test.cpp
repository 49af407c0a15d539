/*
 * Drives the waypoint area's commands end to end through WaypointsRig. Each test queues answers on
 * the fake UI (dialog scripts and text, message, list, file and popup answers), sends a command,
 * and then checks three things: the prompts shown, the saved norv.xml, and the rebuilt flat list
 * and list columns. Answers are taken in the order they were queued, so every test pushes them in
 * the order the command asks. AreasRig adds a real track area whose association commands are
 * forwarded back to the waypoint area, so both areas go through one set of association operations.
 */
#include <gtest/gtest.h>

#include "tracks/tracks.h"
#include "waypoints/around.h"
#include "waypoints/wave_file.h"
#include "waypoints/waypoint_tree.h"
#include "waypoints_rig.h"

namespace norvane::test {
namespace {

// The branch every test loads: waypoint A at the top, then category Cat holding B, Star (its `a`
// attribute makes it a space entry), an empty Inner category and B2. The normal list leaves Star
// out, while FlatNames gives every waypoint, space entries included, in document order.
const char* kBranch =
    "<w n=\"A\" x=\"1.000000\" y=\"2.000000\" z=\"3.000000\"/>"
    "<c n=\"Cat\">"
    "<w n=\"B\" x=\"4.5\" y=\"-5.25\" z=\"6\"/>"
    "<w a=\"1\" x=\"10\" y=\"11\" z=\"12\" n=\"Star\"/>"
    "<c n=\"Inner\"/>"
    "<w n=\"B2\" x=\"1\" y=\"1\" z=\"1\"/>"
    "</c>";

// The XYZ dialog answered with these texts.
FakeUi::DialogScript TypeXyz(const std::string& x, const std::string& y, const std::string& z) {
  // Controls 101, 102 and 103 take the x, y and z texts, and Ok then accepts the dialog.
  return [=](FakeDialog& d) {
    d.Type(101, x);
    d.Type(102, y);
    d.Type(103, z);
    d.Ok();
  };
}

// With Cat opened, the new waypoint is appended as Cat's last child, its attributes written in the
// order x, y, z, n with six decimals, as 7.25 becomes 7.250000. The list columns and the flat
// names are then rebuilt from the saved file.
TEST(AddCommands, ManuallyInsideACategoryIsSavedThere) {
  WaypointsRig rig(kBranch);
  rig.Show();
  rig.waypoints->OpenRow(rig.Row("<Cat>"));
  rig.platform.ui.dialogScripts.push_back(TypeXyz("7.25", "48.5", "300"));
  rig.platform.ui.textAnswers.push_back("Hut");
  rig.waypoints->OnCommand(kCmdAddManually);
  EXPECT_EQ(rig.platform.ui.dialogsRun, (std::vector<std::string>{"DIALOG_XYZ"}));
  EXPECT_EQ(rig.platform.ui.prompts.back().title, "Waypoint");
  EXPECT_EQ(rig.platform.ui.prompts.back().prompt, "Enter name:");
  // saved, rebuilt, refilled
  auto saved = rig.Saved();
  XMLElement* cat = WaypointsRig::Branch(*saved)->GetChild(1);
  XMLElement* hut = cat->GetChild(cat->GetChildCount() - 1);
  EXPECT_EQ(WaypointsRig::AttributeNames(*hut), "x,y,z,n");
  EXPECT_EQ(hut->FindAttribute("x")->GetValue(), "7.250000");
  EXPECT_EQ(hut->FindAttribute("y")->GetValue(), "48.500000");
  EXPECT_EQ(hut->FindAttribute("n")->GetValue(), "Hut");
  EXPECT_EQ(rig.FlatNames().back(), "Hut");
  EXPECT_EQ(rig.Column(1).back(), "Hut");

  // the space variant puts `a` first
  rig.Show(true);
  // Show(true) switches to the space list, which runs the AXYZ dialog instead and writes the `a`
  // attribute ahead of x, y, z and n.
  rig.platform.ui.dialogScripts.push_back(TypeXyz("1", "2", "3"));
  rig.platform.ui.textAnswers.push_back("Vega");
  rig.waypoints->OnCommand(kCmdAddManually);
  EXPECT_EQ(rig.platform.ui.dialogsRun.back(), "DIALOG_AXYZ");
  saved = rig.Saved();
  XMLElement* branch = WaypointsRig::Branch(*saved);
  EXPECT_EQ(WaypointsRig::AttributeNames(*branch->GetChild(branch->GetChildCount() - 1)), "a,x,y,z,n");

  // Cancel at either step changes nothing
  const std::string before = rig.dir.Read("norv.xml");
  rig.waypoints->OnCommand(kCmdAddManually);  // the dialog is cancelled
  rig.platform.ui.dialogScripts.push_back(TypeXyz("1", "2", "3"));
  // A null text answer cancels at the name prompt, after the coordinates were already typed; the
  // file must still match its earlier bytes.
  rig.platform.ui.textAnswers.push_back(std::nullopt);
  rig.waypoints->OnCommand(kCmdAddManually);
  EXPECT_EQ(rig.dir.Read("norv.xml"), before);
}

// With fixStatus 0 the question is asked as Yes/No with the second button, No, as the default. No
// answer is queued, so the command stops before any name prompt.
TEST(AddCommands, CurrentPositionAsksAboutAnInvalidOrSimulatedFix) {
  WaypointsRig rig(kBranch);
  rig.Show();
  rig.fix.fixStatus = 0;
  rig.waypoints->OnCommand(kCmdAddCurrentPosition);  // No (the default) ends it
  ASSERT_EQ(rig.platform.ui.messages.size(), 1u);
  EXPECT_EQ(rig.platform.ui.messages[0].text, "Warning: Invalid/Simulated GPS Position! Continue?");
  EXPECT_EQ(rig.platform.ui.messages[0].flags & 0xF, unsigned(kMbYesNo));
  EXPECT_TRUE(rig.platform.ui.messages[0].flags & kMbDefaultButton2);
  EXPECT_TRUE(rig.platform.ui.prompts.empty());

  // A valid but simulated fix still asks the question; Yes lets the command go on to the name
  // prompt.
  rig.fix = WaypointsRig::Fix(13.404954, 52.520008);
  rig.fix.z = 34;
  rig.simulating = true;
  rig.platform.ui.messageAnswers.push_back(IDYES);
  rig.platform.ui.textAnswers.push_back("Here");
  rig.waypoints->OnCommand(kCmdAddCurrentPosition);
  EXPECT_EQ(rig.platform.ui.messages.size(), 2u);

  rig.simulating = false;
  rig.platform.ui.textAnswers.push_back("There");
  rig.waypoints->OnCommand(kCmdAddCurrentPosition);
  EXPECT_EQ(rig.platform.ui.messages.size(), 2u);  // a real valid fix asks nothing

  // Current-position waypoints write n first (n, x, y, z), unlike manual ones. They land at the
  // top level after A and Cat, with z written to six decimals.
  auto saved = rig.Saved();
  XMLElement* branch = WaypointsRig::Branch(*saved);
  XMLElement* here = branch->GetChild(2);
  EXPECT_EQ(WaypointsRig::AttributeNames(*here), "n,x,y,z");
  EXPECT_EQ(here->FindAttribute("x")->GetValue(), "13.404954");
  EXPECT_EQ(here->FindAttribute("z")->GetValue(), "34.000000");
  EXPECT_EQ(rig.Column(1), (std::vector<std::string>{"A", "<Cat>", "Here", "There"}));
}

// In the space list the new category gets `a` and `n`, and it is the only row there, since A and
// Cat are not space entries. In the normal list a new category gets only `n`.
TEST(AddCommands, CategoryInEitherList) {
  WaypointsRig rig(kBranch);
  rig.Show(true);
  rig.platform.ui.textAnswers.push_back("Galaxies");
  rig.waypoints->OnCommand(kCmdAddWaypointCategory);
  EXPECT_EQ(rig.platform.ui.prompts.back().title, "Category");
  auto saved = rig.Saved();
  XMLElement* c = WaypointsRig::Branch(*saved)->GetChild(2);
  EXPECT_TRUE(c->NameIs("c"));
  EXPECT_EQ(WaypointsRig::AttributeNames(*c), "a,n");
  EXPECT_EQ(rig.Column(1), (std::vector<std::string>{"<Galaxies>"}));
  rig.Show();
  rig.platform.ui.textAnswers.push_back("Huts");
  rig.waypoints->OnCommand(kCmdAddWaypointCategory);
  EXPECT_EQ(WaypointsRig::AttributeNames(*WaypointsRig::Branch(*rig.Saved())->GetChild(3)), "n");
}

// Edit asks for the name first, offering the current one, and then for the coordinates. The
// coordinates pass through single precision, so 10.1234567 is stored as 10.123457.
TEST(EditCommand, RenamesAndMovesInSinglePrecision) {
  WaypointsRig rig(kBranch);
  rig.Show();
  rig.Select("A");
  rig.platform.ui.textAnswers.push_back("Alpha");
  rig.platform.ui.dialogScripts.push_back(TypeXyz("10.1234567", "-20.5", "1.1"));
  rig.waypoints->OnCommand(kCmdEditWaypoint);
  EXPECT_EQ(rig.platform.ui.prompts[0].title, "Name");
  EXPECT_EQ(rig.platform.ui.prompts[0].initial, "A");
  auto saved_a = rig.Saved();
  XMLElement* a = WaypointsRig::Branch(*saved_a)->GetChild(0);
  EXPECT_EQ(WaypointsRig::AttributeNames(*a), "n,x,y,z");
  EXPECT_EQ(a->FindAttribute("n")->GetValue(), "Alpha");
  EXPECT_EQ(a->FindAttribute("x")->GetValue(), "10.123457");
  EXPECT_EQ(a->FindAttribute("z")->GetValue(), "1.100000");  // 1.1f is 1.10000002
  EXPECT_EQ(rig.FlatNames()[0], "Alpha");
  // a category row is not edited
  rig.Select("<Cat>");
  // A category row is passed over without prompting, so the prompt count stays at the single one
  // from the edit above.
  rig.waypoints->OnCommand(kCmdEditWaypoint);
  EXPECT_EQ(rig.platform.ui.prompts.size(), 1u);
}

// Selections index the rows shown, so 0 and 2 are B and B2; Star, which is not in the list, and
// Inner both survive. The first request has no answer queued and changes nothing.
TEST(DeleteCommand, RemovesExactlyTheSelectedRowsElements) {
  WaypointsRig rig(kBranch);
  rig.Show();
  rig.waypoints->OpenRow(rig.Row("<Cat>"));
  // rows: B, <Inner>, B2 (Star is a space entry between them)
  rig.platform.list.selected = {0, 2};
  rig.waypoints->OnCommand(kCmdDeleteWaypoints);  // No
  EXPECT_EQ(rig.platform.ui.messages.back().text, "Delete selected waypoints/categories?");
  EXPECT_EQ(rig.platform.list.rows.size(), 3u);
  rig.platform.ui.messageAnswers.push_back(IDYES);
  rig.waypoints->OnCommand(kCmdDeleteWaypoints);
  EXPECT_EQ(rig.Column(1), (std::vector<std::string>{"<Inner>"}));
  auto saved_cat = rig.Saved();
  XMLElement* cat = WaypointsRig::Branch(*saved_cat)->GetChild(1);
  ASSERT_EQ(cat->GetChildCount(), 2u);
  EXPECT_EQ(cat->GetChild(0)->FindAttribute("n")->GetValue(), "Star");
  EXPECT_EQ(cat->GetChild(1)->FindAttribute("n")->GetValue(), "Inner");
  EXPECT_EQ(rig.FlatNames(), (std::vector<std::string>{"A", "Star"}));
}

// Inside Cat, the choices are the sibling categories plus ".." for the parent, and the answer
// marks one entry true. B moves into Inner, and the list refreshes to Inner and B2.
TEST(MoveCommand, IntoASiblingUpwardsAndNeverIntoItself) {
  WaypointsRig rig(kBranch);
  rig.Show();
  rig.waypoints->OpenRow(rig.Row("<Cat>"));
  // B into Inner
  rig.Select("B");
  rig.platform.ui.listAnswers.push_back(std::vector<bool>{true, false});
  rig.waypoints->OnCommand(kCmdMoveWaypoint);
  ASSERT_EQ(rig.platform.ui.listPrompts.size(), 1u);
  EXPECT_EQ(rig.platform.ui.listPrompts[0].items, (std::vector<std::string>{"Inner", ".."}));
  EXPECT_EQ(rig.platform.ui.listPrompts[0].title, "Category");
  EXPECT_EQ(rig.platform.ui.listPrompts[0].prompt, "Choose the category:");
  EXPECT_FALSE(rig.platform.ui.listPrompts[0].multiple);
  EXPECT_EQ(rig.Column(1), (std::vector<std::string>{"<Inner>", "B2"}));
  {
    auto saved = rig.Saved();
    XMLElement* inner = WaypointsRig::Branch(*saved)->GetChild(1)->GetChild(1);
    ASSERT_EQ(inner->GetChildCount(), 1u);
    EXPECT_EQ(inner->GetChild(0)->FindAttribute("n")->GetValue(), "B");
  }
  // Inner into itself: nothing
  const std::string before = rig.dir.Read("norv.xml");
  // Choosing Inner as the target for Inner itself is refused, and the file stays exactly as
  // before.
  rig.Select("<Inner>");
  rig.platform.ui.listAnswers.push_back(std::vector<bool>{true, false});
  rig.waypoints->OnCommand(kCmdMoveWaypoint);
  EXPECT_EQ(rig.dir.Read("norv.xml"), before);
  // B2 to ".." lands beside its former category
  rig.Select("B2");
  // The ".." choice appends B2 to the top-level branch, which then holds A, Cat and B2.
  rig.platform.ui.listAnswers.push_back(std::vector<bool>{false, true});
  rig.waypoints->OnCommand(kCmdMoveWaypoint);
  auto saved = rig.Saved();
  XMLElement* branch = WaypointsRig::Branch(*saved);
  ASSERT_EQ(branch->GetChildCount(), 3u);
  EXPECT_EQ(branch->GetChild(2)->FindAttribute("n")->GetValue(), "B2");
  EXPECT_EQ(rig.FlatNames(), (std::vector<std::string>{"A", "Star", "B", "B2"}));  // B now lies in Inner
  // at the top with no category of the mode nothing is offered
  rig.Show(true);
  rig.platform.ui.listPrompts.clear();
  rig.platform.list.selected = {};
  // With nothing selected in the space list and no space category to offer, the list prompt is
  // never shown.
  rig.waypoints->OnCommand(kCmdMoveWaypoint);
  EXPECT_TRUE(rig.platform.ui.listPrompts.empty());
}

// Go and Go at Distance hand navigation the command, whether a waypoint is selected, and that
// waypoint, z included. A category row is handed on with selected false.
TEST(GoAndView, HandTheSelectedWaypointOn) {
  WaypointsRig rig(kBranch);
  rig.Show();
  rig.Select("A");
  rig.waypoints->OnCommand(kCmdGo);
  rig.waypoints->OnCommand(kCmdGoAtDistance);
  rig.Select("<Cat>");
  rig.waypoints->OnCommand(kCmdGo);
  ASSERT_EQ(rig.navigation.calls.size(), 3u);
  EXPECT_EQ(rig.navigation.calls[0].command, kCmdGo);
  EXPECT_EQ(rig.navigation.calls[1].command, kCmdGoAtDistance);
  EXPECT_TRUE(rig.navigation.calls[1].selected);
  EXPECT_EQ(WaypointName(rig.navigation.calls[1].waypoint), "A");
  EXPECT_DOUBLE_EQ(rig.navigation.calls[1].waypoint.z, 3);
  EXPECT_FALSE(rig.navigation.calls[2].selected);

  rig.Select("A");
  // The live map receives the waypoint's x and y as floats. View in Map sends window command 204
  // and centres the map on x and y with 10 steps.
  rig.waypoints->OnCommand(kCmdViewInLiveMap);
  ASSERT_EQ(rig.online.liveMaps.size(), 1u);
  EXPECT_EQ(rig.online.liveMaps[0], std::make_pair(1.0f, 2.0f));
  rig.waypoints->OnCommand(kCmdViewInMap);
  EXPECT_EQ(rig.window.commands.back(), 204);
  ASSERT_EQ(rig.map.centres.size(), 1u);
  EXPECT_EQ(rig.map.centres[0].x, 1);
  EXPECT_EQ(rig.map.centres[0].y, 2);
  EXPECT_EQ(rig.map.centres[0].steps, 10);
}

// Command 217 reaches the waypoint area through the window even before Show. It only shows the
// warning, and the contact list stays empty.
TEST(Contacts, TheViewOnlyTellsTheyAreNotAvailable) {
  WaypointsRig rig(kBranch);
  rig.window.SendCommand(217, 0);
  ASSERT_EQ(rig.platform.ui.messages.size(), 1u);
  EXPECT_EQ(rig.platform.ui.messages[0].text, "Contact association is only possible with WM versions only!");
  EXPECT_TRUE(rig.waypoints->Contacts().empty());
}

// The waypoint area with a real track area beside it (store in norvtrk.xml).
class NullTracksWindow : public TracksWindow {
 public:
  // A track window that reports view 1 and drops every command and repaint, so the track area runs
  // without a real window.
  int CurrentView() const override { return 1; }
  int SendCommand(int, intptr_t) override { return 0; }
  void RequestRepaint(bool) override {}
};
struct AreasRig {
  // Hands the track area's association commands to the waypoint area.
  struct Forward : TrackAssociations {
    Waypoints* waypoints = nullptr;
    // Each association operation from the track area is passed straight to the waypoint area's
    // Apply.
    bool Apply(int operation, XMLElement& element) override { return waypoints->Apply(operation, element); }
  };
  // rig is declared last, so when its initializer calls TracksOf, the directory, platform, texts,
  // document, settings, window and forwarder already exist. forward.waypoints is set only in the
  // body, once rig is built.
  explicit AreasRig(const std::string& branch) : rig(branch, Links(TracksOf())) {
    forward.waypoints = rig.waypoints.get();
  }
  static WaypointsLinks Links(Tracks& tracks) {
    WaypointsLinks links;
    links.tracks = &tracks;
    return links;
  }
  Tracks& TracksOf() {
    // The track area gets its own main document and keeps its tracks in norvtrk.xml in the same
    // directory; Start runs before the waypoint area is constructed.
    main.document = std::make_unique<XMLDocument>();
    main.programDir = dir.Path();
    main.path = dir.File("tracks-norv.xml");
    main.trackLocation = dir.File("norvtrk.xml");
    TracksLinks links;
    links.associations = &forward;
    tracks = std::make_unique<Tracks>(platform.Get(), texts, main, settings, window, links);
    tracks->Start();
    return *tracks;
  }
  WaypointDir dir;
  FakePlatform platform;
  TextTable texts;
  MainDocument main;
  SettingsValues settings;
  NullTracksWindow window;
  Forward forward;
  std::unique_ptr<Tracks> tracks;
  WaypointsRig rig;
};

// Each command asks for a radius, answered 1.0, and a point count, answered 4. The ring starts due
// north and steps clockwise by 360 / count, so with 4 points, point 1 lies 1 km away at bearing
// 90.
TEST(Around, RingsBecomeMapLayersWithTheirKinds) {
  AreasRig areas("<w n=\"A\" x=\"10\" y=\"50\" z=\"0\"/>");
  WaypointsRig& rig = areas.rig;
  rig.Show();
  rig.Select("A");
  struct Case {
    int command, kind, zone;
  };
  const Case cases[] = {{kCmdAroundTrackInMap, kOverlayTrack, kZonePlain},
                        {kCmdAroundArea, kOverlayZone, kZonePlain},
                        {kCmdAroundAllowedZone, kOverlayZone, kZoneAllowed},
                        {kCmdAroundForbiddenZone, kOverlayZone, kZoneForbidden},
                        {kCmdAroundTransportRoute, kOverlayTransportRoute, kZonePlain}};
  for (const Case& c : cases) {
    // After each command the map view is showing, so the list is shown again and A reselected
    // before the next command.
    rig.Show();  // the map view took the list's place
    rig.Select("A");
    rig.platform.ui.textAnswers.push_back("1.0");
    rig.platform.ui.textAnswers.push_back("4");
    rig.waypoints->OnCommand(c.command);
    const auto& overlays = areas.tracks->Layers().overlays;
    ASSERT_EQ(overlays.size(), 1u) << c.command;  // the earlier layers are cleared
    EXPECT_EQ(overlays[0].kind, c.kind);
    EXPECT_EQ(overlays[0].zoneType, c.zone);
    // The generated layer carries no pen or fill colour.
    EXPECT_FALSE(overlays[0].penColour);
    EXPECT_FALSE(overlays[0].fillColour);
    ASSERT_EQ(overlays[0].points.size(), 4u);
    EXPECT_EQ(overlays[0].points[1].x, DestinationPoint(10, 50, 90, 1).x);
    EXPECT_EQ(rig.window.commands.back(), 204);
  }
  // The prompt defaults are a radius of 1.0 and 72 points.
  EXPECT_EQ(rig.platform.ui.prompts[0].title, "Radius");
  EXPECT_EQ(rig.platform.ui.prompts[0].initial, "1.0");
  EXPECT_EQ(rig.platform.ui.prompts[1].prompt, "How many points to generate:");
  EXPECT_EQ(rig.platform.ui.prompts[1].initial, "72");

  // 500 points give 72; the radius is in statute miles
  rig.settings.dmvl = 1;
  // An answer of 500 points yields a 72-point ring. With dmvl 1 the radius 2 is in statute miles,
  // so 2 × 1.609344 ≈ 3.219 km, checked at point 18 of the ring.
  rig.Show();
  rig.Select("A");
  rig.platform.ui.textAnswers.push_back("2");
  rig.platform.ui.textAnswers.push_back("500");
  rig.waypoints->OnCommand(kCmdAroundArea);
  const auto& ring = areas.tracks->Layers().overlays[0].points;
  ASSERT_EQ(ring.size(), 72u);
  EXPECT_NEAR(GreatCircleKm(10, 50, float(ring[18].x), float(ring[18].y)), 2 * 1.609344, 1e-3);
}

// A category row stands for position (0, 0). The third prompt names the track, defaulting to
// Around Track, and window command 206 follows the save.
TEST(Around, CreateTrackStoresTheRingAsATrack) {
  AreasRig areas("<c n=\"Cat\"/>");
  WaypointsRig& rig = areas.rig;
  rig.Show();
  rig.Select("<Cat>");  // a category reads as (0, 0)
  rig.platform.ui.textAnswers.push_back("1.0");
  rig.platform.ui.textAnswers.push_back("7");
  rig.platform.ui.textAnswers.push_back("Ring");
  rig.waypoints->OnCommand(kCmdAroundTrack);
  EXPECT_EQ(rig.platform.ui.prompts[2].title, "Track");
  EXPECT_EQ(rig.platform.ui.prompts[2].initial, "Around Track");
  EXPECT_EQ(rig.window.commands.back(), 206);
  // The track store holds one track named Ring with 7 points, the first at bearing 0, which is 1
  // km north of (0, 0).
  XMLDocument store(areas.dir.File("norvtrk.xml"));
  XMLElement* tracks = store.GetRoot()->FindElement("tracks");
  ASSERT_EQ(tracks->GetChildCount(), 1u);
  XMLElement* track = tracks->GetChild(0);
  EXPECT_EQ(track->FindAttribute("n")->GetValue(), "Ring");
  ASSERT_EQ(track->GetChildCount(), 7u);
  const float lat = DestinationPoint(0, 0, 0, 1).y;
  EXPECT_NEAR(NumberAttribute(*track->GetChild(0), "y"), lat, 1e-5);
}

// The chosen file must exist, and the name prompt defaults to its stem. The entry is stored under
// an `ass` child of A as an unnamed element with n written before f.
TEST(Associations, ExistingFileIsAttachedUnderAnEmptyNamedEntry) {
  WaypointsRig rig(kBranch);
  rig.dir.Write("photo.jpg", "jpeg");
  rig.Show();
  rig.Select("A");
  rig.platform.ui.fileAnswers.push_back(rig.dir.File("photo.jpg"));
  rig.platform.ui.textAnswers.push_back(std::string("Summit"));
  rig.waypoints->OnCommand(kCmdWpAssociateFile);
  EXPECT_EQ(rig.platform.ui.prompts.back().title, "Name");
  EXPECT_EQ(rig.platform.ui.prompts.back().prompt, "Name");
  EXPECT_EQ(rig.platform.ui.prompts.back().initial, "photo");
  {
    auto saved = rig.Saved();
    XMLElement* a = WaypointsRig::Branch(*saved)->GetChild(0);
    XMLElement* ass = a->FindElement("ass");
    ASSERT_NE(ass, nullptr);
    ASSERT_EQ(ass->GetChildCount(), 1u);
    XMLElement* entry = ass->GetChild(0);
    EXPECT_EQ(entry->GetName(), "");
    EXPECT_EQ(WaypointsRig::AttributeNames(*entry), "n,f");
    EXPECT_EQ(entry->FindAttribute("f")->GetValue(), rig.dir.File("photo.jpg"));
  }
  // the flat list is unchanged by the association list
  EXPECT_EQ(rig.FlatNames(), (std::vector<std::string>{"A", "B", "Star", "B2"}));
  // a click on the row offers the files; the one chosen opens
  rig.platform.ui.popupAnswers.push_back(1);
  // A click on a row with associations offers its files, and popup answer 1 opens the only one
  // through the shell. A category row does not handle the click.
  EXPECT_TRUE(rig.waypoints->OnListClick(rig.Row("A"), 5, 5));
  EXPECT_EQ(rig.platform.shell.opened, (std::vector<std::string>{rig.dir.File("photo.jpg")}));
  EXPECT_FALSE(rig.waypoints->OnListClick(rig.Row("<Cat>"), 5, 5));

  // a path that does not open for reading adds nothing
  rig.Select("A");
  // A file that cannot be opened stops the command before the name prompt, so the text answer
  // stays queued and the entry count stays at 1.
  rig.platform.ui.fileAnswers.push_back(rig.dir.File("missing.jpg"));
  rig.platform.ui.textAnswers.push_back(std::string("Never"));
  rig.waypoints->OnCommand(kCmdWpAssociateFile);
  EXPECT_EQ(rig.platform.ui.textAnswers.size(), 1u);  // not even asked
  EXPECT_EQ(WaypointsRig::Branch(*rig.Saved())->GetChild(0)->FindElement("ass")->GetChildCount(), 1u);

  // Remove deletes the entries and the list (the refill dropped the selection)
  rig.Select("A");
  // Remove drops the whole `ass` element, not just its entries.
  rig.waypoints->OnCommand(kCmdWpRemoveAssociations);
  EXPECT_EQ(WaypointsRig::Branch(*rig.Saved())->GetChild(0)->FindElement("ass"), nullptr);
}

// The first command finds no queued answer and the question is accepted; the file answers and
// recordings are then cleared so the Cancel case starts fresh.
TEST(Associations, VoiceNoteIsFiveSecondsOfPcmInAWaveFile) {
  WaypointsRig rig(kBranch);
  rig.Show();
  rig.Select("A");
  rig.waypoints->OnCommand(kCmdWpAssociateSound);  // Cancel on the question (unscripted: OK)
  rig.platform.ui.messageAnswers.push_back(IDCANCEL);
  rig.platform.ui.fileAnswers.clear();
  rig.platform.sound.recorded.clear();
  rig.waypoints->OnCommand(kCmdWpAssociateSound);
  EXPECT_TRUE(rig.platform.sound.recorded.empty());
  EXPECT_EQ(rig.platform.ui.messages.back().text, "Press OK, then talk for 5 seconds to record a message.");
  EXPECT_EQ(rig.platform.ui.messages.back().flags & 0xF, unsigned(kMbOkCancel));

  // The note is 5 s of 11025 Hz mono 16-bit PCM, so 11025 × 2 bytes × 5 = 110250 data bytes follow
  // a 44-byte WaveHeader. Data byte 300 is checked against the fake device's pattern, 300 mod 251.
  rig.platform.ui.fileAnswers.push_back(rig.dir.File("note"));  // the default extension is added
  rig.platform.ui.textAnswers.push_back(std::string("Voice"));
  rig.waypoints->OnCommand(kCmdWpAssociateSound);
  EXPECT_EQ(rig.platform.sound.recorded, (std::vector<std::string>{"pcm:11025:1:16:110250"}));
  const std::string bytes = rig.dir.Read("note.wav");
  ASSERT_EQ(bytes.size(), 44u + 110250u);
  const auto header = WaveHeader(11025, 1, 16, 110250);
  EXPECT_EQ(bytes.substr(0, 44), std::string(header.begin(), header.end()));
  EXPECT_EQ(uint8_t(bytes[44 + 300]), 300 % 251);
  auto saved = rig.Saved();
  XMLElement* entry = WaypointsRig::Branch(*saved)->GetChild(0)->FindElement("ass")->GetChild(0);
  EXPECT_EQ(entry->FindAttribute("n")->GetValue(), "Voice");
  EXPECT_EQ(entry->FindAttribute("f")->GetValue(), rig.dir.File("note.wav"));

  // a device that fails adds nothing and asks for no file
  rig.platform.sound.failPcm = true;
  // When the device fails, no file is written and the queued file answer is left unused.
  rig.platform.ui.fileAnswers.push_back(rig.dir.File("second.wav"));
  rig.waypoints->OnCommand(kCmdWpAssociateSound);
  EXPECT_FALSE(rig.dir.Exists("second.wav"));
  EXPECT_EQ(rig.platform.ui.fileAnswers.size(), 1u);
}

// The fake device calls the hook mid-recording. The hook clears itself and sends a second request,
// which sees Recording() true and is ignored: no extra message, no second recording, and
// Recording() is false afterwards.
TEST(Associations, ASecondRecordingWhileOneRunsIsIgnored) {
  WaypointsRig rig(kBranch);
  rig.Show();
  rig.Select("A");
  bool inner = false;
  rig.platform.sound.whileRecordingPcm = [&] {
    rig.platform.sound.whileRecordingPcm = nullptr;
    inner = rig.waypoints->Recording();
    rig.waypoints->OnCommand(kCmdWpAssociateSound);
  };
  rig.platform.ui.fileAnswers.push_back(rig.dir.File("one.wav"));
  rig.platform.ui.textAnswers.push_back(std::string("One"));
  rig.waypoints->OnCommand(kCmdWpAssociateSound);
  EXPECT_TRUE(inner);
  EXPECT_EQ(rig.platform.sound.recorded.size(), 1u);
  EXPECT_EQ(rig.platform.ui.messages.size(), 1u);  // the second request asked nothing
  EXPECT_FALSE(rig.waypoints->Recording());
  auto saved = rig.Saved();
  EXPECT_EQ(WaypointsRig::Branch(*saved)->GetChild(0)->FindElement("ass")->GetChildCount(), 1u);
}

// A track stored with EndRecording is listed and selected. Track command 1361 attaches a file
// through the forwarder to the waypoint area's Apply, which asks for it through the waypoint rig's
// platform; track command 1364 removes the association again.
TEST(Associations, TheTrackAreaUsesTheSameOperations) {
  AreasRig areas("");
  // a stored track
  TRACK_PARAMS track;
  track.name = "Walk";
  track.points.resize(2);
  track.points[0].x = track.points[0].y = 1;
  track.points[1].x = track.points[1].y = 2;
  areas.tracks->EndRecording(&track, false);
  areas.dir.Write("map.pdf", "pdf");
  areas.platform.list.Clear();
  areas.tracks->OnViewCommand(kCmdViewTracks, 1);
  ASSERT_EQ(areas.platform.list.rows.size(), 1u);
  areas.platform.list.selected = {0};
  // the track area's platform asks: the waypoint area asks through its own
  areas.rig.platform.ui.fileAnswers.push_back(areas.dir.File("map.pdf"));
  areas.rig.platform.ui.textAnswers.push_back(std::string("Map"));
  areas.tracks->OnCommand(1361);
  XMLDocument store(areas.dir.File("norvtrk.xml"));
  XMLElement* ass = store.GetRoot()->FindElement("tracks")->GetChild(0)->FindElement("ass");
  ASSERT_NE(ass, nullptr);
  EXPECT_EQ(ass->GetChild(0)->FindAttribute("f")->GetValue(), areas.dir.File("map.pdf"));
  areas.tracks->OnCommand(1364);
  XMLDocument after(areas.dir.File("norvtrk.xml"));
  EXPECT_EQ(after.GetRoot()->FindElement("tracks")->GetChild(0)->FindElement("ass"), nullptr);
}

// Saving an empty sightseeing list only warns and writes no file. The leftover file answer is
// cleared so it cannot feed a later command.
TEST(SightseeingCommands, SaveLoadAndTheEmptyList) {
  WaypointsRig rig(kBranch);
  rig.Show();
  rig.platform.ui.fileAnswers.push_back(rig.dir.File("walk.nss"));
  rig.waypoints->OnCommand(kCmdSaveSights);
  EXPECT_EQ(rig.platform.ui.messages.back().text, "No sightseeing list created");
  EXPECT_FALSE(rig.dir.Exists("walk.nss"));
  rig.platform.ui.fileAnswers.clear();

  rig.Select("A");
  rig.waypoints->OnCommand(kCmdAddSights);
  rig.Select("<Cat>");
  // Adding a category adds every waypoint below it, space entries included, in document order.
  rig.waypoints->OnCommand(kCmdAddSights);
  ASSERT_EQ(rig.waypoints->Sights().size(), 4u);  // A, then B, Star and B2 below Cat
  rig.platform.ui.fileAnswers.push_back(rig.dir.File("walk.nss"));
  rig.waypoints->OnCommand(kCmdSaveSights);
  ASSERT_TRUE(rig.dir.Exists("walk.nss"));
  rig.waypoints->OnCommand(kCmdClearSights);
  rig.platform.ui.fileAnswers.push_back(rig.dir.File("walk.nss"));
  // Loading after Clear restores the saved names and coordinates in their saved order.
  rig.waypoints->OnCommand(kCmdLoadSights);
  std::vector<std::string> names;
  for (const WAYPOINT& s : rig.waypoints->Sights()) names.emplace_back(WaypointName(s));
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "Star", "B2"}));
  EXPECT_DOUBLE_EQ(rig.waypoints->Sights()[1].y, -5.25);
}

}  // namespace
}  // namespace norvane::test

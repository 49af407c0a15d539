/*
 * Tests the waypoint-alarm, speed-limit and sound-option dialogs of the alarms area on an
 * AlarmsRig. Each test first queues a script on the fake UI, along with any file or message-box
 * answers. It then runs the command that opens the dialog, and the script types, clicks and checks
 * the controls while the dialog is open. After the dialog closes, the test checks what it left
 * behind: the main XML document, the alarm list, the saved file, the settings and the cues played.
 * Scripts and answers must be queued before the command that uses them, because opening the dialog
 * is what consumes them.
 */
#include <gtest/gtest.h>

#include "alarms/alarms_dialogs.h"
#include "alarms_rig.h"
#include "settings/settings_store.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"

namespace norvane::test {
namespace {

// Flattens an element's attributes into name/value pairs in their stored order, so a whole element
// can be compared in one expectation.
std::vector<std::pair<std::string, std::string>> Attributes(const XMLElement& e) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& a : e.GetAttributes()) out.emplace_back(a->GetName(), a->GetValue());
  return out;
}

// --- waypoint alarms ---

TEST(WaypointAlarmsDialog, AddNeedsNameCoordinatesAndDistance) {
  AlarmsRig rig;
  // Runs the dialog four times, each time with a different required field left blank, so every
  // field is shown to block the add on its own.
  for (int missing : {kWyName, kWyX, kWyY, kWyDistance}) {
    rig.platform.ui.dialogScripts.push_back([missing](FakeDialog& d) {
      d.Type(kWyName, "Gate");
      d.Type(kWyX, "10.25");
      d.Type(kWyY, "50.5");
      d.Type(kWyDistance, "0.1");
      // Blanks just the one field for this run after all four were filled, so exactly one is
      // missing.
      d.Type(missing, "");
      d.Click(kWyAdd);
      // A rejected add moves the focus to the blank field and leaves the list empty.
      EXPECT_EQ(d.Focus(), missing);
      EXPECT_TRUE(d.At(kWyList).rows.empty());
    });
    rig.alarms->OnCommand(kCmdWaypointAlarms);
  }
  // None of the four rejected adds reached the document or the alarm list.
  EXPECT_EQ(WyAlarmsElement(*rig.main.document).GetChildCount(), 0u);
  EXPECT_TRUE(rig.alarms->AlarmList().empty());
}

TEST(WaypointAlarmsDialog, AddAppendsSavesReloadsAndRefills) {
  AlarmsRig rig;
  // Consumed by the Browse click below, which puts this path into the sound field.
  rig.platform.ui.fileAnswers.push_back(std::string("/s/bell.wav"));
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "Waypoint alarms");
    EXPECT_EQ(d.At(kWyList).columns, (std::vector<std::string>{"#", "Name", "x", "y", "z", "d", "s"}));
    d.Type(kWyName, "Gate");
    d.Type(kWyX, "10.25");
    d.Type(kWyY, "50.5");
    // A negative distance is accepted and kept as typed: it shows up as -0.100000 in the row and
    // the element, and as a radius of -0.1f.
    d.Type(kWyDistance, "-0.1");
    d.Click(kWyBrowse);
    EXPECT_EQ(d.GetText(kWySound), "/s/bell.wav");
    d.Click(kWyAdd);
    // After an add only the name stays filled; the coordinates, height, distance and sound are
    // cleared for the next entry.
    EXPECT_EQ(d.GetText(kWyName), "Gate");
    for (int id : {kWyX, kWyY, kWySound, kWyDistance, kWyZ}) EXPECT_EQ(d.GetText(id), "") << id;
    ASSERT_EQ(d.At(kWyList).rows.size(), 1u);
    // The row starts with a 1-based number, and numbers get six decimals; the height left blank is
    // stored as 0.000000.
    EXPECT_EQ(d.At(kWyList).rows[0], (std::vector<std::string>{"1", "Gate", "10.250000", "50.500000", "0.000000",
                                                               "-0.100000", "/s/bell.wav"}));
    d.Cancel();
  });
  // Cancel closes the dialog with IDCANCEL, but the add made before it is kept.
  EXPECT_EQ(rig.alarms->OnCommand(kCmdWaypointAlarms), IDCANCEL);
  ASSERT_EQ(rig.platform.ui.dialogsRun, std::vector<std::string>{"DIALOG_WYALARMS"});
  const XMLElement& list = WyAlarmsElement(*rig.main.document);
  ASSERT_EQ(list.GetChildCount(), 1u);
  EXPECT_EQ(Attributes(*list.GetChild(0)), (std::vector<std::pair<std::string, std::string>>{{"n", "Gate"},
                                                                                             {"x", "10.250000"},
                                                                                             {"y", "50.500000"},
                                                                                             {"z", "0.000000"},
                                                                                             {"d", "-0.100000"},
                                                                                             {"s", "/s/bell.wav"}}));
  ASSERT_EQ(rig.alarms->AlarmList().size(), 1u);
  EXPECT_FLOAT_EQ(rig.alarms->AlarmList()[0].radius, -0.1f);
  // saved with the add
  XMLDocument saved(rig.main.path);
  ASSERT_NE(saved.GetRoot(), nullptr);
  EXPECT_NE(saved.GetRoot()->FindElement("WyAlarms"), nullptr);
}

TEST(WaypointAlarmsDialog, RemoveDeletesTheSelectedRowsElement) {
  AlarmsRig rig;
  // Puts the three alarms straight into the document; LoadAlarms then builds the alarm list from
  // it before the dialog opens.
  for (const char* name : {"A", "B", "C"}) AddAlarmElement(*rig.main.document, name, 1, 2, 0, 0.1, "");
  rig.alarms->LoadAlarms();
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    ASSERT_EQ(d.At(kWyList).rows.size(), 3u);
    d.Click(kWyRemove);  // nothing selected
    EXPECT_EQ(d.At(kWyList).rows.size(), 3u);
    // Selects row index 1, alarm "B"; after the removal the rows are renumbered, so "C" shows as
    // "2".
    d.Choose(kWyList, 1);
    d.Click(kWyRemove);
    ASSERT_EQ(d.At(kWyList).rows.size(), 2u);
    EXPECT_EQ(d.At(kWyList).rows[1][0], "2");
    EXPECT_EQ(d.At(kWyList).rows[1][1], "C");
  });
  rig.alarms->OnCommand(kCmdWaypointAlarms);
  // The alarm list follows the removal, leaving A and C.
  ASSERT_EQ(rig.alarms->AlarmList().size(), 2u);
  EXPECT_EQ(rig.alarms->AlarmList()[1].name, "C");
}

TEST(WaypointAlarmsDialog, FromGpsAsksEveryTimeAndFromWptEndsWithNinetyNine) {
  AlarmsRig rig;
  // The warning below shows that this fix counts as invalid or simulated, so every From GPS click
  // asks first.
  rig.fix.fixStatus = 1;
  rig.fix.x = 11.5;
  rig.fix.y = 48.25;
  rig.fix.z = 512;
  // One answer per click: No to the first, which leaves the fields empty, then Yes to the second,
  // which fills them.
  rig.platform.ui.messageAnswers = {IDNO, IDYES};
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Click(kWyFromGps);
    EXPECT_EQ(d.GetText(kWyX), "");
    d.Click(kWyFromGps);
    EXPECT_EQ(d.GetText(kWyX), "11.500000");
    EXPECT_EQ(d.GetText(kWyY), "48.250000");
    EXPECT_EQ(d.GetText(kWyZ), "512.000000");
    d.Click(kWyFromWaypoint);
  });
  // From waypoint ends the dialog with kWyPickWaypoint as the command's result, leaving the
  // picking to the caller.
  EXPECT_EQ(rig.alarms->OnCommand(kCmdWaypointAlarms), kWyPickWaypoint);
  ASSERT_EQ(rig.platform.ui.messages.size(), 2u);
  EXPECT_EQ(rig.platform.ui.messages[0].text, "Warning: Invalid/Simulated GPS Position! Continue?");
  // The warning's default button is the second one, so pressing Enter does not accept the
  // position.
  EXPECT_NE(rig.platform.ui.messages[0].flags & kMbDefaultButton2, 0u);

  // reopened with the picked waypoint
  WAYPOINT w;
  SetWaypointName(w, "Hut");
  w.x = 7.125;
  w.y = 46.5;
  w.z = 2000;
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.GetText(kWyName), "Hut");
    EXPECT_EQ(d.GetText(kWyX), "7.125000");
    EXPECT_EQ(d.GetText(kWyY), "46.500000");
    EXPECT_EQ(d.GetText(kWyZ), "2000.000000");
    EXPECT_EQ(d.GetText(kWyDistance), "");
  });
  // Reopening with a pointer to a WAYPOINT as the parameter prefills the name and coordinates and
  // leaves the distance empty.
  rig.alarms->OnCommand(kCmdWaypointAlarms, reinterpret_cast<intptr_t>(&w));
}

// --- speed limits ---

TEST(SpeedLimitsDialog, ButtonsAndUpDownsStepByFiveNeverBelowZero) {
  // Only the high limit is set; the dialog shows the low limit as 0.
  AlarmsRig rig;
  rig.alarms->Limits().SetHigh(60);
  rig.platform.ui.dialogScripts.push_back([&rig](FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "Speed Limits");
    EXPECT_EQ(d.GetText(kSlLowText), "0");
    EXPECT_EQ(d.GetText(kSlHighText), "60");
    // The low limit is already 0, so a down step leaves it at 0.
    d.Click(kSlLowDown);
    EXPECT_EQ(rig.alarms->Limits().Low(), 0);
    // Two up steps of five take the low limit from 0 to 10, written to the limits at once.
    d.Click(kSlLowUp);
    d.Click(kSlLowUp);
    EXPECT_EQ(rig.alarms->Limits().Low(), 10);  // at once, before OK
    EXPECT_EQ(d.GetText(kSlLowText), "10");
    d.Click(kSlHighDown);
    EXPECT_EQ(d.GetText(kSlHighText), "55");
    // Moving a spin value by one and reporting it acts as an arrow press, which steps by five:
    // high 55 becomes 60, and low 10 becomes 5.
    d.At(kSlHighSpin).value += 1;  // the up arrow
    d.Choose(kSlHighSpin, d.At(kSlHighSpin).value);
    EXPECT_EQ(rig.alarms->Limits().High(), 60);
    d.At(kSlLowSpin).value -= 1;  // the down arrow
    d.Choose(kSlLowSpin, d.At(kSlLowSpin).value);
    EXPECT_EQ(rig.alarms->Limits().Low(), 5);
    d.Cancel();
  });
  rig.alarms->SpeedLimitsDialog();
  // Because each step is written at once, Cancel has nothing to undo.
  EXPECT_EQ(rig.alarms->Limits().Low(), 5);  // Cancel keeps the changes
  EXPECT_EQ(rig.alarms->Limits().High(), 60);
}

// --- sound options ---

TEST(SoundOptionsDialog, OkStoresThePathsIntoTheCuesAndTheSettings) {
  AlarmsRig rig;
  // Start loads the cues from these settings, so the dialog opens showing the old turn path.
  rig.settings.sound_turn = "/old/turn.wav";
  rig.alarms->Start();
  rig.platform.ui.fileAnswers.push_back(std::string("/new/zone.wav"));
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "Sound Options");
    EXPECT_EQ(d.GetText(kSoTurn), "/old/turn.wav");
    // This is the browse button whose answer lands in the zone field.
    d.Click(kSoBrowseFirst + 4);
    EXPECT_EQ(d.GetText(kSoZone), "/new/zone.wav");
    d.Type(kSoOk, "/new/ok.wav");
    // The turn path is cleared, which makes the TURN cue fall back to its built-in sound.
    d.Type(kSoTurn, "");
    d.Ok();
  });
  rig.alarms->OnCommand(kCmdSoundOptions);
  EXPECT_EQ(rig.settings.sound_ok, "/new/ok.wav");
  EXPECT_EQ(rig.settings.sound_zone, "/new/zone.wav");
  EXPECT_EQ(rig.settings.sound_turn, "");
  // OK also writes the paths into the document under cfg\norv.
  EXPECT_EQ(GetSettingString("cfg\\norv", "sound_zone", "", *rig.main.document), "/new/zone.wav");
  for (const char* cue : {"OK", "TURN", "FORBIDDEN"}) rig.alarms->Cues().PlayCue(cue);
  // OK and FORBIDDEN play the new files; FORBIDDEN uses the zone path, and TURN, with an empty
  // path, plays its built-in cue.
  EXPECT_EQ(rig.Played(), (std::vector<std::string>{"file:/new/ok.wav", "cue:TURN", "file:/new/zone.wav"}));

  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(kSoOk, "/other.wav");
    // Cancel throws away the typed path, so sound_ok keeps the value the earlier OK stored.
    d.Cancel();
  });
  rig.alarms->OnCommand(kCmdSoundOptions);
  EXPECT_EQ(rig.settings.sound_ok, "/new/ok.wav");
}

}  // namespace
}  // namespace norvane::test

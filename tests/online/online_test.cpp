// The online services' logic on the fake platform: addresses, answers, dialogs, timers, the
// pursuit targets of the flat waypoint list and the live map's address and ticks.
#include <gtest/gtest.h>

#include <thread>

#include "online/live_map.h"
#include "online/online_dialogs.h"
#include "online/pursuit.h"
#include "online/tracking.h"
#include "online/web_address.h"
#include "online_rig.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"

namespace norvane {
namespace {

using test::FakeDialog;
using test::OnlineRig;

// Each field is set to a value the tests can recognise in output: x prints as 11.516667 and y as
// 48.117300 with six decimals. The speeds differ per unit, so rows can tell which unit was picked,
// and 9:05:07 shows the two-digit padding. A fixStatus of 1 marks the fix valid; the tracking
// timer test sets it to 0 to make it invalid.
GPS_CURRENT KnownFix() {
  GPS_CURRENT fix;
  fix.fixStatus = 1;
  fix.x = 11.516667;
  fix.y = 48.1173;
  fix.z = 545.4;
  fix.course = 84.4;
  fix.speedKmh = 41.4848;
  fix.speedKnots = 22.4;
  fix.speedMs = 11.5236;
  fix.speedMph = 25.777;
  fix.localTime.wHour = 9;
  fix.localTime.wMinute = 5;
  fix.localTime.wSecond = 7;
  return fix;
}

// The rows pin the mapping: %1 is x, %2 y, %3 z, %4 the speed in the unit given by the third
// argument (0 km/h, 1 knots, 3 mph), %5 the course, and %6 to %8 hour, minute and second. Only the
// first occurrence of each placeholder is replaced, whatever its position. A template with none
// passes through unchanged.
TEST(TrackingUrl, ReplacesTheFirstOccurrenceOfEachPlaceholder) {
  struct Case {
    const char* tmpl;
    int unit;
    const char* url;
  } cases[] = {
      {"http://h/t?x=%1&y=%2&z=%3&s=%4&c=%5&t=%6:%7:%8", 0,
       "http://h/t?x=11.516667&y=48.117300&z=545.400000&s=41.484800&c=84.400000&t=09:05:07"},
      {"http://h/t?a=%1&b=%1", 0, "http://h/t?a=11.516667&b=%1"},  // a second "%1" stays
      {"http://h/t?s=%4", 1, "http://h/t?s=22.400000"},            // knots
      {"http://h/t?s=%4", 3, "http://h/t?s=25.777000"},            // mph
      {"http://h/t?t=%8%6", 0, "http://h/t?t=0709"},               // order in the text does not matter
      {"http://h/plain", 0, "http://h/plain"},
      {"", 0, ""},
  };
  // Each row gets a fresh fix, and the template is streamed so a failing row names itself.
  for (const Case& c : cases) EXPECT_EQ(TrackingUrl(c.tmpl, KnownFix(), c.unit), c.url) << c.tmpl;
}

// Each é is two bytes, so the first one would occupy bytes 1000 and 1001 and cross the limit. It
// is dropped whole, leaving 999 bytes rather than 1000 bytes ending in half a character.
TEST(TrackingUrl, IsCutAtAThousandBytesWithoutSplittingACharacter) {
  std::string tmpl = "http://h/" + std::string(990, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9";  // é é é
  std::string url = TrackingUrl(tmpl, KnownFix(), 0);
  EXPECT_EQ(url.size(), 999u);  // 9 + 990 = 999; the next é would end at 1001
  EXPECT_EQ(url.substr(0, 9), "http://h/");
}

// Accepted: an http or https scheme in any case, followed by a nonempty host; ports and queries
// are allowed. Refused: other schemes, no scheme, an empty host, a single slash and leading
// whitespace, which is not trimmed.
TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
  EXPECT_TRUE(IsWebAddress("http://example.com/x"));
  EXPECT_TRUE(IsWebAddress("HTTPS://example.com"));
  EXPECT_TRUE(IsWebAddress("http://127.0.0.1:8080/p?x=%1"));
  for (const char* bad : {"", "file:///etc/passwd", "ftp://example.com/", "example.com/track", "http://", "http:///x",
                          "https:/x", "dict://127.0.0.1:11211/", " http://example.com"})
    EXPECT_FALSE(IsWebAddress(bad)) << bad;
}

// A trailing CRLF adds no empty entry, but an empty line in the middle is kept as "".
// PursuitPollUrl fills only the first %s with the number printed unsigned, so 4000000000 does not
// turn negative.
TEST(PursuitList, LinesAndTheChangingNumber) {
  EXPECT_EQ(SplitPursuitUrls(""), std::vector<std::string>{});
  EXPECT_EQ(SplitPursuitUrls("http://a\r\nhttp://b\r\nhttp://c"),
            (std::vector<std::string>{"http://a", "http://b", "http://c"}));
  EXPECT_EQ(SplitPursuitUrls("http://a\r\n"), std::vector<std::string>{"http://a"});
  EXPECT_EQ(SplitPursuitUrls("http://a\n\r\nhttp://c"), (std::vector<std::string>{"http://a", "", "http://c"}));
  EXPECT_EQ(PursuitPollUrl("http://a/p?n=%s&m=%s", 4000000000u), "http://a/p?n=4000000000&m=%s");
  EXPECT_EQ(PursuitPollUrl("http://a/p", 7), "http://a/p");
}

// Text that is not well-formed XML gives no answer at all. This covers garbage, empty text, an
// unclosed root and leading control bytes. Otherwise x, y, z and n come from the root's first
// child p when p has any of x, y or z, and from the root's own children when it has none. Missing
// elements stay empty, and an unparsable number reads as 0.
TEST(PursuitAnswerText, PositionNameAndNoDocument) {
  struct Case {
    const char* text;
    bool document;
    std::optional<double> x, y, z;
    std::optional<std::string> name;
  } cases[] = {
      {"<p><x>1.5</x><y>2.5</y></p>", true, 1.5, 2.5, {}, {}},  // the root is p: its own children
      {"<?xml version=\"1.0\"?><r><p><x>1.032</x><y>33.113</y><z>12</z><n>Bob</n><t>9</t></p></r>", true, 1.032, 33.113,
       12.0, "Bob"},
      {"<r><x>-4</x><y> 7.25</y></r>", true, -4.0, 7.25, {}, {}},
      {"<r><p><n>Only a name</n></p><x>3</x></r>", true, 3.0, {}, {}, {}},  // p has none of x, y, z
      {"<r><p><x>abc</x></p></r>", true, 0.0, {}, {}, {}},                  // no number reads as 0
      {"<r><x>1e2</x><y>2.5&#x41;</y></r>", true, 100.0, 2.5, {}, {}},
      {"<r/>", true, {}, {}, {}, {}},
      {"not xml at all", false, {}, {}, {}, {}},
      {"", false, {}, {}, {}, {}},
      {"<p><x>1.5</x><y>2.5</y>", false, {}, {}, {}, {}},  // left open: broken
      {"\x01\x02<p/>", false, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    std::optional<PursuitAnswer> answer = ReadPursuitAnswer(c.text);
    ASSERT_EQ(answer.has_value(), c.document) << c.text;
    if (!answer) continue;
    EXPECT_EQ(answer->x, c.x) << c.text;
    EXPECT_EQ(answer->y, c.y) << c.text;
    EXPECT_EQ(answer->z, c.z) << c.text;
    EXPECT_EQ(answer->name, c.name) << c.text;
  }
}

// Width and height lose 20 each and are clamped at 0: 750 by 650 gives 730 by 630, and 10 by 5
// gives 0 by 0. The fourth argument goes out as y and the fifth as x, only when both are nonzero.
// The script sends the fix with its altitude, or the fixed point with altitude 0 when one is set.
TEST(LiveMapAddress, SizeAndFixedPointTheWayThePageReadsThem) {
  EXPECT_EQ(LiveMapUrl("qrc:/livemap/g1.html", 750, 650, 0, 0), "qrc:/livemap/g1.html?w=730&h=630");
  EXPECT_EQ(LiveMapUrl("http://me/map", 100, 90, 11.5f, 48.25f), "http://me/map?w=80&h=70&y=11.500000&x=48.250000");
  EXPECT_EQ(LiveMapUrl("http://me/map?k=1", 10, 5, 0, 48.25f), "http://me/map?k=1&w=0&h=0");  // one zero: none
  EXPECT_EQ(LiveMapScript(11.5, 48.25, 500.5, 0, 0), "javascript:setposition(11.500000,48.250000,500.500000)");
  EXPECT_EQ(LiveMapScript(11.5, 48.25, 500.5, 1.5f, 2.5f), "javascript:setposition(1.500000,2.500000,0)");
}

// --- the dialogs ---

TEST(TrackingOptions, OkStoresTheSettingsAndRestartsTimer3) {
  // Each script runs when the next dialog opens. OnCommand returns 1 for a command it handled.
  OnlineRig rig;
  rig.fake.ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.GetText(kOnlineText), kTrackingExampleUrl);  // nothing stored yet
    EXPECT_FALSE(d.IsChecked(kOnlineEnable));
    EXPECT_EQ(d.GetText(kOnlinePeriod), "0");
    d.Click(kOnlineEnable);
    d.Type(kOnlinePeriod, "30");
    d.Type(kOnlineText, "https://me.example/t?x=%1&y=%2");
    d.Ok();
  });
  // Ok copies the dialog into the settings and into norv.xml under eit, its and itu. It restarts
  // the timer at period × 1000 ms and repaints the main window once.
  EXPECT_EQ(rig.online->OnCommand(kCmdTrackingOptions, 0), 1);
  EXPECT_EQ(rig.fake.ui.dialogsRun, std::vector<std::string>{"DIALOG_TRACKINGOPTIONS"});
  EXPECT_TRUE(rig.settings.trackingEnabled);
  EXPECT_EQ(rig.settings.trackingSeconds, 30);
  EXPECT_EQ(rig.settings.trackingUrl, "https://me.example/t?x=%1&y=%2");
  const XMLDocument& doc = *rig.main.document;
  EXPECT_EQ(GetSettingInt(kSectionNorv, "eit", 0, doc), 1);
  EXPECT_EQ(GetSettingInt(kSectionNorv, "its", 0, doc), 30);
  EXPECT_EQ(GetSettingString(kSectionNorv, "itu", "", doc), "https://me.example/t?x=%1&y=%2");
  EXPECT_EQ(rig.fake.timers.running.at(kTrackingTimer), 30000u);
  EXPECT_EQ(rig.window.repaints, 1);

  // a period of 0 kills the timer and starts none; the stored address shows
  rig.fake.ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.GetText(kOnlineText), "https://me.example/t?x=%1&y=%2");
    d.Type(kOnlinePeriod, "0");
    d.Ok();
  });
  // The period is 0 here, so the timer is killed and no new one is started.
  rig.online->OnCommand(kCmdTrackingOptions, 0);
  EXPECT_EQ(rig.fake.timers.running.count(kTrackingTimer), 0u);
}

// A refused Ok shows a message naming the address under the program caption and leaves the dialog
// open. Send Now is refused with a second message. Cancel then keeps the stored settings empty.
TEST(TrackingOptions, AnAddressThatIsNoWebAddressIsRefusedAndTheDialogStays) {
  OnlineRig rig;
  bool stayed = false;
  rig.fake.ui.dialogScripts.push_back([&](FakeDialog& d) {
    d.Click(kOnlineEnable);
    d.Type(kOnlineText, "file:///home/me/.ssh/id_rsa");
    d.Ok();
    stayed = !d.Ended();
    d.Click(kOnlineSendNow);  // refused the same way, nothing sent
    d.Cancel();
  });
  rig.online->OnCommand(kCmdTrackingOptions, 0);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(rig.fake.ui.messages.size(), 2u);
  EXPECT_NE(rig.fake.ui.messages[0].text.find("file:///home/me/.ssh/id_rsa"), std::string::npos);
  EXPECT_EQ(rig.fake.ui.messages[0].caption, kCaption);
  EXPECT_FALSE(rig.settings.trackingEnabled);
  EXPECT_TRUE(rig.settings.trackingUrl.empty());
  // Waiting for the workers first means a stray send would already show up in the request list.
  rig.online->WaitForWorkers();
  EXPECT_TRUE(rig.fake.http.requests.empty());
}

// Send Now builds the address from the edit's text and the current fix, not from the stored
// settings. The fetch runs off the caller's thread, so the test waits for the workers before
// reading the requests.
TEST(TrackingOptions, SendNowSendsTheAddressInTheEditOnAWorker) {
  OnlineRig rig;
  rig.SetFix(KnownFix());
  rig.fake.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(kOnlineText, "http://me.example/now?x=%1");
    d.Click(kOnlineSendNow);
    d.Cancel();
  });
  rig.online->OnCommand(kCmdTrackingOptions, 0);
  rig.online->WaitForWorkers();
  EXPECT_EQ(rig.fake.http.requests, std::vector<std::string>{"http://me.example/now?x=11.516667"});
  EXPECT_TRUE(rig.settings.trackingUrl.empty());  // Cancel kept the stored settings
}

// One document waypoint, Home, comes first in the flat list. Each pursuit line then adds a target
// after it, named "Target n" from 1 and placed at x 0 until a poll answers.
TEST(PursueOptions, OkStoresRestartsTimer5AndListsTheTargets) {
  OnlineRig rig(nullptr, R"(<w n="Home" x="1" y="2" z="3"/>)");
  rig.fake.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Click(kOnlineEnable);
    d.Type(kOnlinePeriod, "12");
    d.Type(kOnlineText, "http://a/p?%s\r\nhttp://b/p\r\nhttps://c/p");
    d.Ok();
  });
  rig.online->OnCommand(kCmdPursueOptions, 0);
  EXPECT_EQ(rig.fake.ui.dialogsRun, std::vector<std::string>{"DIALOG_PURSUEOPTIONS"});
  EXPECT_EQ(GetSettingString(kSectionNorv, "ipu", "", *rig.main.document),
            "http://a/p?%s\r\nhttp://b/p\r\nhttps://c/p");
  EXPECT_EQ(GetSettingInt(kSectionNorv, "ips", 0, *rig.main.document), 12);
  EXPECT_EQ(rig.fake.timers.running.at(kPursuitTimer), 12000u);
  const WaypointList& list = rig.waypointArea->List();
  ASSERT_EQ(list.Size(), 4u);
  EXPECT_EQ(list.DocumentCount(), 1u);
  for (size_t t = 0; t < 3; ++t) {
    WAYPOINT w = rig.Entry(1 + t);
    EXPECT_EQ(WaypointName(w), "Target " + std::to_string(t + 1));
    EXPECT_EQ(w.kind, kWaypointPursuitTarget);
    EXPECT_EQ(w.x, 0);
  }

  // a list line that is not a web address is refused; switching pursuit off drops the targets
  rig.fake.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(kOnlineText, "http://a/p\r\nftp://b/p");
    d.Ok();
    EXPECT_FALSE(d.Ended());
    d.Click(kOnlineEnable);
    d.Type(kOnlineText, "http://a/p");
    d.Ok();
  });
  // Only the refused line produced a message. Unchecking enable and pressing Ok stores pursuit
  // off, and the rebuilt list drops back to Home alone.
  rig.online->OnCommand(kCmdPursueOptions, 0);
  EXPECT_EQ(rig.fake.ui.messages.size(), 1u);
  EXPECT_FALSE(rig.settings.pursuitEnabled);
  EXPECT_EQ(list.Size(), 1u);
}

// The SMS dialog stores its template under stt and its number under stn. Neither Send Now nor the
// SMS timer fetches anything or shows a message.
TEST(SmsTrackingOptions, OkStoresAndRestartsTimer6AndSendingDoesNothing) {
  OnlineRig rig;
  rig.fake.ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.GetText(kOnlineText), kSmsTemplateText);
    d.Click(kOnlineEnable);
    d.Type(kOnlinePeriod, "600");
    d.Type(kOnlineNumber, "+4912345");
    d.Click(kOnlineSendNow);
    d.Ok();
  });
  // Timer 6 is restarted at 600 × 1000 = 600000 ms.
  rig.online->OnCommand(kCmdSmsTrackingOptions, 0);
  EXPECT_EQ(rig.fake.ui.dialogsRun, std::vector<std::string>{"DIALOG_SMSTRACKINGOPTIONS"});
  const XMLDocument& doc = *rig.main.document;
  EXPECT_EQ(GetSettingInt(kSectionNorv, "est", 0, doc), 1);
  EXPECT_EQ(GetSettingInt(kSectionNorv, "sts", 0, doc), 600);
  EXPECT_EQ(GetSettingString(kSectionNorv, "stt", "", doc), kSmsTemplateText);
  EXPECT_EQ(GetSettingString(kSectionNorv, "stn", "", doc), "+4912345");
  EXPECT_EQ(rig.fake.timers.running.at(kSmsTimer), 600000u);
  rig.online->OnTimer(kSmsTimer);
  rig.online->WaitForWorkers();
  EXPECT_TRUE(rig.fake.http.requests.empty());
  EXPECT_TRUE(rig.fake.ui.messages.empty());
}

// Leading spaces are skipped, digits are read up to the first non-digit, and no digits give 0.
// Large values clamp to 4294967, since 4294967 × 1000 = 4294967000 is still below 2^32 =
// 4294967296.
TEST(OnlinePeriods, DigitsAsTyped) {
  EXPECT_EQ(PeriodFromText("15"), 15u);
  EXPECT_EQ(PeriodFromText(" 7s"), 7u);
  EXPECT_EQ(PeriodFromText("x"), 0u);
  EXPECT_EQ(PeriodFromText("99999999999"), 4294967u);  // the period in ms still fits 32 bits
}

// --- the timers ---

TEST(TrackingTimer, SendsOnlyWhenOnAndTheFixIsValid) {
  // The body is registered under the exact address the fix should produce; %6 becomes the
  // two-digit hour 09.
  OnlineRig rig;
  rig.settings.trackingUrl = "http://me.example/t?x=%1&h=%6";
  rig.fake.http.bodies["http://me.example/t?x=11.516667&h=09"] = "thanks";
  rig.SetFix(KnownFix());
  // Tracking is switched off, so this tick sends nothing even with a valid fix.
  rig.online->OnTimer(kTrackingTimer);  // switched off
  rig.settings.trackingEnabled = true;
  GPS_CURRENT invalid = KnownFix();
  invalid.fixStatus = 0;
  rig.SetFix(invalid);
  rig.online->OnTimer(kTrackingTimer);
  rig.online->WaitForWorkers();
  EXPECT_TRUE(rig.fake.http.requests.empty());
  rig.SetFix(KnownFix());
  rig.online->OnTimer(kTrackingTimer);
  rig.online->WaitForWorkers();
  EXPECT_EQ(rig.fake.http.requests, std::vector<std::string>{"http://me.example/t?x=11.516667&h=09"});
  // a stored address of another scheme (the grid or a hand-edited norv.xml) is never fetched
  rig.settings.trackingUrl = "file:///etc/passwd?%1";
  rig.online->OnTimer(kTrackingTimer);
  rig.online->WaitForWorkers();
  EXPECT_EQ(rig.fake.http.requests.size(), 1u);
}

// The clock tick 1234567 fills %s in the first line. Every line gets a target, including the file
// address, which is never fetched.
TEST(PursuitTimer, MovesRenamesAndPlacesTargets) {
  OnlineRig rig(nullptr, R"(<w n="Home" x="1" y="2" z="3"/>)");
  rig.fake.clock.tick = 1234567;
  rig.Pursue("http://a/p?t=%s\r\nhttp://b/p\r\nhttp://c/p\r\nfile:///etc/hosts");
  rig.fake.http.bodies["http://a/p?t=1234567"] = "<r><p><x>1.5</x><y>2.5</y><n>Anna</n><t>1</t></p></r>";
  rig.fake.http.bodies["http://b/p"] = "<p><z>700</z></p>";
  // http://c/p fails; the file address is never fetched
  rig.online->OnTimer(kPursuitTimer);  // switched on by Pursue, so it polls
  rig.online->WaitForWorkers();
  EXPECT_EQ(rig.fake.http.requests, (std::vector<std::string>{"http://a/p?t=1234567", "http://b/p", "http://c/p"}));
  // The answer for a sets x, y and the name but has no z, so z stays 0. The answer for b has only
  // z, so b keeps its default name. The failed line c and the unfetched line d are placed at x =
  // 1234567 % 30 = 7 and y = 5 × their zero-based target index: 2 gives 10 and 3 gives 15.
  WAYPOINT a = rig.Entry(1), b = rig.Entry(2), c = rig.Entry(3), d = rig.Entry(4);
  EXPECT_EQ(WaypointName(a), "Anna");
  EXPECT_EQ(a.x, 1.5);
  EXPECT_EQ(a.y, 2.5);
  EXPECT_EQ(a.z, 0);
  EXPECT_EQ(WaypointName(b), "Target 2");
  EXPECT_EQ(b.z, 700);
  EXPECT_EQ(c.x, 1234567 % 30);  // the placeholder: tick modulo 30, 5 x its number
  EXPECT_EQ(c.y, 10);
  EXPECT_EQ(d.x, 1234567 % 30);
  EXPECT_EQ(d.y, 15);
  EXPECT_EQ(rig.Entry(0).x, 1);  // the document's waypoint is left alone
  EXPECT_EQ(rig.fake.uiThread.RunPosted(), 1);
  EXPECT_EQ(rig.window.repaints, 1);
  // the answer went to the program folder's answer file
  EXPECT_TRUE(std::filesystem::exists(rig.dir.File("norvpursue.xml")));
}

// An answer longer than kMaxPursuitAnswer is not parsed. The single target keeps its placeholder:
// x is the tick modulo 30 and y is 5 × index 0 = 0.
TEST(PursuitTimer, ALargeAnswerIsNotReadAndASwitchedOffPursuitPollsNothing) {
  OnlineRig rig;
  rig.Pursue("http://a/p");
  rig.fake.http.bodies["http://a/p"] = "<p><x>1</x><y>2</y>" + std::string(kMaxPursuitAnswer, ' ') + "</p>";
  rig.online->OnTimer(kPursuitTimer);
  rig.online->WaitForWorkers();
  EXPECT_EQ(rig.Entry(0).x, rig.fake.clock.tick % 30);  // the placeholder, not 1
  EXPECT_EQ(rig.Entry(0).y, 0);
  EXPECT_EQ(rig.online->PursuitTargetCount(), 1u);
  // PursuitTargetCount follows the setting directly, with no list rebuild, and the next tick then
  // polls nothing.
  rig.settings.pursuitEnabled = false;
  EXPECT_EQ(rig.online->PursuitTargetCount(), 0u);
  rig.online->OnTimer(kPursuitTimer);
  rig.online->WaitForWorkers();
  EXPECT_EQ(rig.fake.http.requests.size(), 1u);
}

// --- the live map ---

TEST(LiveMapWindow, OpensOnceTicksEveryThreeSecondsAndIsForgottenWhenClosed) {
  // Opening the live map loads the default page sized as LiveMapUrl gives for 750 by 650 and
  // starts a 3000 ms timer.
  OnlineRig rig;
  GPS_CURRENT fix = KnownFix();
  rig.SetFix(fix);
  EXPECT_EQ(rig.online->OnCommand(kCmdLivePosition, 0), 1);
  EXPECT_EQ(rig.fake.liveMap.url, "qrc:/livemap/g1.html?w=730&h=630");
  EXPECT_EQ(rig.fake.timers.running.at(kLiveMapTimer), 3000u);
  // ShowLiveMap while the window is open changes neither the page nor the address.
  rig.online->ShowLiveMap(5, 6);  // open already: nothing
  EXPECT_EQ(rig.fake.liveMap.url, "qrc:/livemap/g1.html?w=730&h=630");
  // With no fixed point, a tick sends the current fix with its altitude.
  rig.online->OnTimer(kLiveMapTimer);
  EXPECT_EQ(rig.fake.liveMap.scripts,
            std::vector<std::string>{"javascript:setposition(11.516667,48.117300,545.400000)"});

  rig.fake.liveMap.Close();  // the user closed the window
  // The first tick after the window closed kills the timer and sends no script.
  rig.online->OnTimer(kLiveMapTimer);
  EXPECT_EQ(rig.fake.timers.running.count(kLiveMapTimer), 0u);
  EXPECT_EQ(rig.fake.liveMap.scripts.size(), 1u);

  // a waypoint's "Google Map" (1399) opens it on that point, from the page the setting names
  SetSettingString(kSectionNorv, kLiveMapPageKey, "https://me.example/live.html", *rig.main.document);
  // The page now comes from the setting, and the point is passed as the fixed point. Later ticks
  // send that point with altitude 0 instead of the fix.
  rig.online->ShowLiveMap(11.5f, 48.25f);
  EXPECT_EQ(rig.fake.liveMap.url, "https://me.example/live.html?w=730&h=630&y=11.500000&x=48.250000");
  rig.online->OnTimer(kLiveMapTimer);
  EXPECT_EQ(rig.fake.liveMap.scripts.back(), "javascript:setposition(11.500000,48.250000,0)");
}

}  // namespace
}  // namespace norvane

// Sport timing (laps, samples, the list) and the statistics rows.
#include <gtest/gtest.h>

#include "support/fake_platform.h"
#include "views/sport.h"
#include "views/statistics.h"

namespace norvane {
namespace {

// Builds a valid fix at horizontal coordinates x and y with altitude z, where x behaves as
// longitude: 0.001 of x at y 48 is about 74 m below. Knots are derived from km/h, so 18.52 km/h
// gives the 10 knots the smv 1 sample relies on.
GPS_CURRENT At(double x, double y, double kmh = 0, double z = 0) {
  GPS_CURRENT fix;
  fix.fixStatus = 1;
  fix.x = x, fix.y = y, fix.z = z;
  fix.speedKmh = kmh;
  fix.speedKnots = kmh / 1.852;
  return fix;
}

// Each Tick adds the lap's seconds, and each Sample back at the start position closes a lap, so
// the laps are 62, 58 and 60 s. That gives current 60, best 58, average (62 + 58 + 60) / 3 = 60
// and a total time of 180.
TEST(Sport, LapsGiveTheBestAndTheRunningAverage) {
  SportTiming sport;
  ASSERT_TRUE(sport.Start(At(11, 48)));
  EXPECT_FALSE(sport.Start(At(11, 48)));  // ignored while running
  for (unsigned lap : {62u, 58u, 60u}) {
    sport.Tick(lap);
    sport.Sample(At(11, 48), 0);  // back at the lap start: an automatic lap
  }
  const SportFigures& lap = sport.Results().lap;
  EXPECT_FLOAT_EQ(lap.first, 60);
  EXPECT_FLOAT_EQ(lap.second, 58);
  EXPECT_FLOAT_EQ(lap.third, 60);
  EXPECT_FLOAT_EQ(sport.Results().time.first, 180);

  // Stop reports whether it changed anything, and Reset clears the lap and time figures back to
  // zero.
  EXPECT_TRUE(sport.Stop());
  EXPECT_FALSE(sport.Stop());
  sport.Reset();
  EXPECT_FLOAT_EQ(sport.Results().lap.second, 0);
  EXPECT_FLOAT_EQ(sport.Results().time.first, 0);
}

TEST(Sport, AutomaticLapNeedsFiveSecondsAndTenMetres) {
  SportTiming sport;
  sport.Start(At(11, 48));
  sport.Tick(3);
  sport.Sample(At(11.00005, 48), 0);  // about 4 m away, 3 s on: no lap
  EXPECT_FLOAT_EQ(sport.Results().lap.first, 0);
  sport.Tick(2);
  sport.Sample(At(11.001, 48), 0);  // 5 s on but 74 m away: no lap
  EXPECT_FLOAT_EQ(sport.Results().lap.first, 0);
  sport.Sample(At(11.00005, 48), 0);  // 5 s on and within 10 m: a lap
  EXPECT_FLOAT_EQ(sport.Results().lap.first, 5);
  sport.Tick(2);
  sport.Sample(At(11.00005, 48), 0);  // the lap starts afresh here: 2 s is too soon
  EXPECT_FLOAT_EQ(sport.Results().lap.first, 5);
}

// Speeds of 10, 0 and 20 km/h give current 20, maximum 20 and average 15: the standing sample is
// left out, so (10 + 20) / 2. Altitudes 100, 200 and 150 give maximum 200 and current 150.
TEST(Sport, SpeedAndAltitudeSamples) {
  SportTiming sport;
  sport.Start(At(0, 0));
  sport.Sample(At(1, 0, 10, 100), 0);
  sport.Sample(At(2, 0, 0, 200), 0);  // standing: the average speed stays
  sport.Sample(At(3, 0, 20, 150), 0);
  const SportResults& r = sport.Results();
  EXPECT_FLOAT_EQ(r.speed.first, 20);
  EXPECT_FLOAT_EQ(r.speed.second, 20);
  EXPECT_FLOAT_EQ(r.speed.third, 15);
  EXPECT_FLOAT_EQ(r.altitude.second, 200);
  EXPECT_FLOAT_EQ(r.altitude.third, 150);
  // With smv 1 the speed is taken in knots: 18.52 km/h is 10 knots, so the current figure becomes
  // 10.
  sport.Sample(At(3, 0, 18.52, 150), 1);  // smv 1: knots
  EXPECT_NEAR(sport.Results().speed.first, 10, 1e-4);
  // A Tick is booked to run or pause time by the speed of the latest sample. After the moving
  // 18.52 sample the 4 s go to run, and after the 0 sample the 2 s go to pause.
  sport.Tick(4);  // moving: run time
  sport.Sample(At(3, 0, 0, 150), 0);
  sport.Tick(2);  // standing: pause time
  EXPECT_FLOAT_EQ(sport.Results().time.second, 4);
  EXPECT_FLOAT_EQ(sport.Results().time.third, 2);
  // The 2D and 3D distances are passed separately and appear unchanged in distance and distance3D.
  sport.AddDistance(1.5, 1.6);
  EXPECT_FLOAT_EQ(sport.Results().distance.first, 1.5f);
  EXPECT_FLOAT_EQ(sport.Results().distance3D.first, 1.6f);
}

// The 62 s Tick comes while the only sample is the standing start fix, so it counts as pause:
// total 00:01:02, run 00:00:00, pause 00:01:02. The sample back at the start closes a first lap of
// 62 s, which is current, best and average at once.
TEST(Sport, ListRowsAndHeadings) {
  test::FakeListControl list;
  TextTable texts;
  SportTiming sport;
  sport.Start(At(11, 48));
  sport.Tick(62);
  sport.Sample(At(11, 48, 12.5, 300), 0);
  FillSportList(list, texts, sport.Results());
  // Rows have fixed positions: 0 is the column heading, 1 Speed, 3 Altitude, 8 and 9 Time, 11 and
  // 12 Lap.
  ASSERT_EQ(list.rows.size(), 13u);
  EXPECT_TRUE(list.visible);
  EXPECT_EQ(list.rows[0], (std::vector<std::string>{"", "Cur", "Max", "Avg"}));
  EXPECT_EQ(list.rows[1], (std::vector<std::string>{"Speed", "12.50", "12.50", "12.50"}));
  EXPECT_EQ(list.rows[3][0], "Altitude");
  EXPECT_EQ(list.rows[3][1], "300.00");
  // the "Time" and "Lap" rows head their figures in the row below
  EXPECT_EQ(list.rows[8], (std::vector<std::string>{"Time", "Total", "Run", "Pause"}));
  EXPECT_EQ(list.rows[9], (std::vector<std::string>{"", "00:01:02", "00:00:00", "00:01:02"}));
  EXPECT_EQ(list.rows[11], (std::vector<std::string>{"Lap", "Cur", "Best", "Avg"}));
  EXPECT_EQ(list.rows[12], (std::vector<std::string>{"", "00:01:02", "00:01:02", "00:01:02"}));
  EXPECT_EQ(list.rows[6][0], "");  // 956 has no text
}

// 3725 s is 1 h 2 min 5 s, written 01:02:05, and 65 s is 00:01:05. Numbers get two decimals, so
// 88.126 shows as 88.13 and 12.346 as 12.35.
TEST(Statistics, RowsInOrderWithTheirForms) {
  StatisticsInput in;
  in.upSeconds = 3725, in.runSeconds = 65, in.trackSeconds = 0;
  in.maxSpeed = 88.126, in.maxAltitude = 100;
  in.totalDistance = 12.346, in.totalDistance3D = 12.5, in.trackDistance = 3, in.trackDistance3D = 3.25;
  in.sunrise.wHour = 6, in.sunrise.wMinute = 5, in.sunset.wHour = 18, in.sunset.wMinute = 41;
  in.moonIllumination = 23.456;
  in.pdop = 1.8, in.hdop = 0.9, in.vdop = 1.5, in.magneticVariation = -2.25;
  TextTable texts;
  using Rows = std::vector<std::pair<std::string, std::string>>;
  // Distances come in the order total, track, total 3D, track 3D, regardless of the order the
  // input fields were set in.
  EXPECT_EQ(StatisticsRows(in, texts), (Rows{{"Up time", "01:02:05"},
                                             {"Run time", "00:01:05"},
                                             {"Track time", "00:00:00"},
                                             {"Max Speed", "88.13 Km/H"},
                                             {"Max Alt", "100.00m"},
                                             {"Total Distance", "12.35 Km"},
                                             {"Track Distance", "3.00 Km"},
                                             {"Total Distance 3D", "12.50 Km"},
                                             {"Track Distance 3D", "3.25 Km"},
                                             {"Sunrise", "06:05"},
                                             {"Sunset", "18:41"},
                                             {"Moon", "23.46%"},
                                             {"Total Precision", "1.80"},
                                             {"Horz Precision", "0.90"},
                                             {"Vertical Precision", "1.50"},
                                             {"Magnetic Variation", "-2.25"}}));
  // the other units
  in.units = {1, 2, 2, 0};
  // With units {1, 2, 2, 0}, speed and distance keep their numbers and only change the label.
  // Altitude is converted: 100 becomes 328.00ft, a factor of 3.28.
  const Rows rows = StatisticsRows(in, texts);
  EXPECT_EQ(rows[3].second, "88.13 Knots");
  EXPECT_EQ(rows[4].second, "328.00ft");
  EXPECT_EQ(rows[5].second, "12.35 Nmi");

  // FillStatistics replaces what the list held: the old row is gone and exactly the 16 statistics
  // rows remain.
  test::FakeListControl list;
  list.AddRow({"old"}, 0);
  FillStatistics(list, in, texts);
  ASSERT_EQ(list.rows.size(), 16u);
  EXPECT_EQ(list.rows[15], (std::vector<std::string>{"Magnetic Variation", "-2.25"}));
}

}  // namespace
}  // namespace norvane

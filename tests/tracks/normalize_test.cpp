#include "tracks/normalize.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "core/bearing.h"
#include "core/geodesy.h"
#include "tracks_rig.h"

namespace norvane::test {
namespace {

// About 1.11 m of latitude per 0.00001 degree.
constexpr double kMetre = 0.000009;

TrackPoint P(double x, double y, uint32_t cell = 0, double course = 45) {
  TrackPoint p;
  p.x = x;
  p.y = y;
  p.currentCellId = cell;
  p.course = course;
  return p;
}

std::vector<double> Ys(const TRACK_PARAMS& t) {
  std::vector<double> ys;
  for (const auto& p : t.points) ys.push_back(p.y);
  return ys;
}

const LoopQuestion kNeverAsked = [](unsigned) {
  ADD_FAILURE() << "no loop question expected";
  return false;
};

TEST(NormalizeTrack, TheDistancePassThinsAStraightLineInOneCell) {
  // points 4 m apart going north: a triangle of neighbours has a perimeter of 16 m
  TRACK_PARAMS track;
  for (int k = 0; k < 6; ++k) track.points.push_back(P(10, 50 + k * 4 * kMetre / 1.0));
  TRACK_PARAMS at17 = track;
  // an angle below 0 keeps the direction pass from removing anything
  NormalizeTrack(at17, false, false, {17, -1}, kNeverAsked);
  // 17 m: the first interior point goes (perimeter 16 m), then its successor's triangle is 24 m
  EXPECT_EQ(at17.points.size(), 4u);
  TRACK_PARAMS at100 = track;
  NormalizeTrack(at100, false, false, {100, -1}, kNeverAsked);
  EXPECT_EQ(at100.points.size(), 2u);
  EXPECT_EQ(at100.points.front().y, track.points.front().y);
  EXPECT_EQ(at100.points.back().y, track.points.back().y);
  for (const auto& p : at100.points) EXPECT_EQ(p.course, 0);
}

TEST(NormalizeTrack, PointsInOtherCellsStayInTheDistancePassButNotInTheDirectionPass) {
  TRACK_PARAMS track;
  for (int k = 0; k < 5; ++k) track.points.push_back(P(10, 50 + k * 4 * kMetre, k == 2 ? 9 : 1));
  TRACK_PARAMS distanceOnly = track;
  NormalizeTrack(distanceOnly, false, false, {100, -1}, kNeverAsked);
  // the cell-9 point stays, and so do its neighbours, whose triangles include it
  EXPECT_EQ(distanceOnly.points.size(), 5u);
  TRACK_PARAMS both = track;
  NormalizeTrack(both, false, false, {100, 5}, kNeverAsked);
  EXPECT_EQ(both.points.size(), 2u);
}

TEST(NormalizeTrack, TheDirectionPassKeepsTurnsAndCountsATurnAcrossNorthAsLarge) {
  TRACK_PARAMS track;
  // east, east, then a right angle north, then north
  track.points = {P(10, 50), P(10.01, 50), P(10.02, 50), P(10.02, 50.01), P(10.02, 50.02)};
  NormalizeTrack(track, false, false, {0, 10}, kNeverAsked);
  EXPECT_EQ(Ys(track), (std::vector<double>{50, 50, 50.02}));
  EXPECT_EQ(track.points[1].x, 10.02);

  // a line that wavers one degree either side of north: its bearings read 359 and 1 degrees
  TRACK_PARAMS north;
  north.points = {P(10, 50), P(10.0001, 50.01), P(10, 50.02), P(10.0001, 50.03)};
  const float b = RelativeBearing({10, 50, 0}, {10.0001, 50.01, 0});
  ASSERT_LT(b, 0.02f);
  NormalizeTrack(north, false, false, {0, 10}, kNeverAsked);
  EXPECT_EQ(north.points.size(), 4u);
}

TEST(RemoveLoop, AsksWithTheNumberOfPointsAndGoesOnToTheNextPointOnNo) {
  // a square walk that comes back 5.6 m and then 11 m from its start
  TRACK_PARAMS track;
  track.points = {P(10, 50),         P(10.001, 50),     P(10.002, 50),     P(10.003, 50),    P(10.003, 50.001),
                  P(10.002, 50.001), P(10.001, 50.001), P(10.0, 50.00005), P(10.0, 50.0001), P(9.999, 50.002)};
  std::vector<unsigned> asked;
  std::deque<bool> answers{false, true};
  const LoopQuestion ask = [&](unsigned n) {
    asked.push_back(n);
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  };
  EXPECT_TRUE(RemoveLoop(track, false, {15, 10}, ask));
  EXPECT_EQ(asked, (std::vector<unsigned>{8, 9}));
  ASSERT_EQ(track.points.size(), 1u);
  EXPECT_EQ(track.points[0].x, 9.999);
}

TEST(RemoveLoop, NeedsSixPointsBetweenTheEnds) {
  TRACK_PARAMS track;
  for (int k = 0; k < 6; ++k) track.points.push_back(P(10, 50));
  EXPECT_FALSE(RemoveLoop(track, false, {15, 10}, kNeverAsked));
  track.points.push_back(P(10, 50));
  std::vector<unsigned> asked;
  EXPECT_TRUE(RemoveLoop(track, false, {15, 10}, [&](unsigned n) {
    asked.push_back(n);
    return true;
  }));
  EXPECT_EQ(asked, (std::vector<unsigned>{7}));
  EXPECT_TRUE(track.points.empty());
}

// The loop removal exactly as described: restart from the first point after every removal.
void ReferenceRemoveLoops(std::vector<TrackPoint>& points, float limit, bool use3D, const LoopQuestion& ask) {
  for (;;) {
    bool removed = false;
    const size_t n = points.size();
    for (size_t i = 0; n >= 7 && i < n - 6 && !removed; ++i) {
      for (size_t j = i + 6; j <= n - 1; ++j) {
        if (PointDistance(points[i], points[j], 0, use3D, 0) <= limit && ask(unsigned(j - i + 1))) {
          points.erase(points.begin() + std::ptrdiff_t(i), points.begin() + std::ptrdiff_t(j) + 1);
          removed = true;
          break;
        }
      }
    }
    if (!removed) return;
  }
}

TEST(RemoveLoop, TheSearchMatchesTheStraightforwardOneQuestionForQuestion) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 60; ++trial) {
    // a wandering walk that crosses itself, with altitude, near the date line or a pole now and then
    std::vector<TrackPoint> points;
    double x = trial % 5 == 0 ? 179.9995 : 8.5, y = trial % 7 == 0 ? 89.9995 : 47.3;
    std::uniform_real_distribution<double> step(-0.0002, 0.0002), height(-30, 30);
    const int n = 40 + int(random() % 200);
    for (int k = 0; k < n; ++k) {
      x += step(random);
      y = std::clamp(y + step(random), -90.0, 90.0);
      if (x > 180) x -= 360;
      TrackPoint p = P(x, y);
      p.z = 400 + height(random);
      points.push_back(p);
    }
    const bool use3D = trial % 2 == 1;
    const int ntm = 5 + int(random() % 30);
    // both searches hear the same answers in the same order
    std::vector<bool> script;
    for (int k = 0; k < 400; ++k) script.push_back(random() % 3 != 0);
    auto answering = [&script](std::vector<unsigned>& asked) {
      return [&script, &asked](unsigned count) {
        asked.push_back(count);
        return asked.size() <= script.size() ? bool(script[asked.size() - 1]) : true;
      };
    };
    std::vector<unsigned> askedReference, askedFast;
    std::vector<TrackPoint> reference = points;
    ReferenceRemoveLoops(reference, float(ntm) / 1000.0f, use3D, answering(askedReference));
    NormalizeSettings settings{ntm, -1};
    TRACK_PARAMS only;
    only.points = points;
    while (RemoveLoop(only, use3D, settings, answering(askedFast))) {
    }
    ASSERT_EQ(askedFast, askedReference) << "trial " << trial;
    ASSERT_EQ(only.points.size(), reference.size()) << "trial " << trial;
    for (size_t k = 0; k < reference.size(); ++k) ASSERT_EQ(only.points[k].x, reference[k].x);

    // NormalizeTrack's own loop search gives the same when no question is refused before a Yes
    std::vector<unsigned> askedAllYes, askedAllYesReference;
    std::vector<TrackPoint> allYes = points;
    ReferenceRemoveLoops(allYes, float(ntm) / 1000.0f, use3D, [&](unsigned c) {
      askedAllYesReference.push_back(c);
      return true;
    });
    TRACK_PARAMS normalized;
    normalized.points = points;
    NormalizeSettings loopsOnly{ntm, -1};
    // keep the passes from removing anything: every point in a cell of its own
    for (size_t k = 0; k < normalized.points.size(); ++k) normalized.points[k].currentCellId = uint32_t(k);
    NormalizeTrack(normalized, true, use3D, loopsOnly, [&](unsigned c) {
      askedAllYes.push_back(c);
      return true;
    });
    ASSERT_EQ(askedAllYes, askedAllYesReference) << "trial " << trial;
    ASSERT_EQ(normalized.points.size(), allYes.size()) << "trial " << trial;
  }
}

TEST(RemoveLoop, NormalizeTrackAsksAgainWhatWasRefusedBeforeALaterLoopWent) {
  // two loops; the first refused, the second accepted: the next search starts over and asks the
  // first again
  TRACK_PARAMS track;
  for (int k = 0; k < 7; ++k) track.points.push_back(P(10 + k * 0.001, 50, uint32_t(k)));
  track.points[6] = P(10, 50, 6);  // back to the start: loop (0, 6)
  for (int k = 0; k < 7; ++k) track.points.push_back(P(11 + k * 0.001, 50, uint32_t(7 + k)));
  track.points[13] = P(11, 50, 13);  // loop (7, 13)
  std::vector<unsigned> asked;
  std::deque<bool> answers{false, true, false};
  NormalizeTrack(track, true, false, {15, -1}, [&](unsigned n) {
    asked.push_back(n);
    const bool a = answers.front();
    answers.pop_front();
    return a;
  });
  EXPECT_EQ(asked, (std::vector<unsigned>{7, 7, 7}));
  EXPECT_EQ(track.points.size(), 7u);
}

}  // namespace
}  // namespace norvane::test

#include "tracks/normalize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/bearing.h"
#include "core/geodesy.h"

namespace norvane {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

double Dist(const TrackPoint& a, const TrackPoint& b, bool use3D) {
  return PointDistance(a, b, kKilometres, use3D, kKilometres);
}

float Limit(const NormalizeSettings& settings) {
  return float(settings.ntm) / 1000.0f;
}

void ZeroCourses(std::vector<TrackPoint>& points) {
  if (points.size() < 3) return;
  for (TrackPoint& p : points) p.course = 0;
}

// Both passes walk the track once: a point that goes leaves its predecessor in place and brings
// its successor under test next, exactly as a removal in place followed by a second look at the
// same position. `drop(P, C, N)` says whether C goes.
template <class Drop>
void ThinPass(std::vector<TrackPoint>& points, Drop drop) {
  ZeroCourses(points);
  const size_t n = points.size();
  size_t kept = 0;
  for (size_t r = 0; r < n; ++r) {
    if (kept > 0 && r + 1 < n && drop(points[kept - 1], points[r], points[r + 1])) continue;
    if (kept != r) points[kept] = points[r];
    ++kept;
  }
  points.resize(kept);
}

// The loop search over the track as it shrinks. A point's neighbours within the limit are found
// through a grid of cubes (edge a little above the limit) over the points' places on the sphere:
// the straight line between two points is never longer than their great-circle distance, and the
// 3D distance never shorter than the 2D one, so every pair within the limit lies in neighbouring
// cubes. Points that go are unlinked, not moved, until Apply.
//
// After a loop goes, the next search starts where the one before would show the same questions
// again: at the first point of that search whose question was answered No, else right after the
// points that went (no pair before them can newly qualify: removals only bring points closer in
// the order, and every pair that is far enough apart now was already looked at).
class LoopRemover {
 public:
  LoopRemover(const std::vector<TrackPoint>& points, bool use3D, float limitKm)
      : points_(points), use3D_(use3D), limit_(limitKm) {
    const size_t n = points.size();
    next_.resize(n);
    prev_.resize(n);
    alive_.assign(n, 1);
    for (size_t k = 0; k < n; ++k) {
      next_[k] = int32_t(k + 1 < n ? k + 1 : -1);
      prev_[k] = int32_t(k) - 1;
    }
    head_ = n ? 0 : -1;
    start_ = head_;
    // a cube edge a little above the limit absorbs the rounding of the single-precision distance
    edge_ = std::max(double(limit_), 0.0) + 0.01;
    cells_.reserve(n);
    for (size_t k = 0; k < n; ++k) cells_.push_back({CellOf(points[k]), int32_t(k)});
    std::sort(cells_.begin(), cells_.end());
  }

  // Searches for the next loop, asks, and unlinks its points on Yes.
  bool RemoveNext(const LoopQuestion& ask) {
    if (limit_ < 0) return false;  // no distance is negative
    int32_t firstNo = -1;
    for (int32_t a = start_; a >= 0; a = next_[a]) {
      // j must lie at least six points further on; with fewer points left the search ends
      int32_t first = a;
      for (int step = 0; step < 6 && first >= 0; ++step) first = next_[first];
      if (first < 0) break;
      Candidates(a, first);
      for (int32_t b : candidates_) {
        if (!alive_[size_t(b)] || Dist(points_[size_t(a)], points_[size_t(b)], use3D_) > limit_) continue;
        if (!ask(unsigned(Count(a, b)))) {
          if (firstNo < 0) firstNo = a;
          continue;
        }
        const int32_t after = next_[b];
        Unlink(a, b);
        start_ = firstNo >= 0 ? firstNo : after;
        return true;
      }
    }
    return false;
  }

  // Moves the remaining points together.
  void Apply(std::vector<TrackPoint>& points) const {
    size_t kept = 0;
    for (size_t k = 0; k < points.size(); ++k) {
      if (!alive_[k]) continue;
      if (kept != k) points[kept] = points[k];
      ++kept;
    }
    points.resize(kept);
  }

 private:
  struct Cell {
    uint64_t key;
    int32_t index;
    friend bool operator<(const Cell& a, const Cell& b) { return a.key != b.key ? a.key < b.key : a.index < b.index; }
  };
  static constexpr int64_t kBias = int64_t(1) << 20;

  static uint64_t Pack(int64_t x, int64_t y, int64_t z) {
    return (uint64_t(x + kBias) << 42) | (uint64_t(y + kBias) << 21) | uint64_t(z + kBias);
  }
  void Cube(const TrackPoint& p, int64_t& x, int64_t& y, int64_t& z) const {
    // the same single-precision radians the distance is computed from
    const double phi = double(float(p.y) * kDegToRad), lambda = double(float(p.x) * kDegToRad);
    const double r = kEarthRadiusKm;
    x = int64_t(std::floor(r * std::cos(phi) * std::cos(lambda) / edge_));
    y = int64_t(std::floor(r * std::cos(phi) * std::sin(lambda) / edge_));
    z = int64_t(std::floor(r * std::sin(phi) / edge_));
    // a limit far beyond the earth's size puts everything into few cubes; keep the keys packed
    x = std::clamp<int64_t>(x, -kBias + 2, kBias - 2);
    y = std::clamp<int64_t>(y, -kBias + 2, kBias - 2);
    z = std::clamp<int64_t>(z, -kBias + 2, kBias - 2);
  }
  uint64_t CellOf(const TrackPoint& p) const {
    int64_t x, y, z;
    Cube(p, x, y, z);
    return Pack(x, y, z);
  }

  // The living points from `first` on that share a neighbouring cube with `a`, in track order.
  void Candidates(int32_t a, int32_t first) {
    candidates_.clear();
    int64_t x, y, z;
    Cube(points_[size_t(a)], x, y, z);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          const uint64_t key = Pack(x + dx, y + dy, z + dz);
          auto it = std::lower_bound(cells_.begin(), cells_.end(), Cell{key, first});
          for (; it != cells_.end() && it->key == key; ++it)
            if (alive_[size_t(it->index)]) candidates_.push_back(it->index);
        }
    std::sort(candidates_.begin(), candidates_.end());
  }

  // Points from a to b, both included.
  size_t Count(int32_t a, int32_t b) const {
    size_t count = 1;
    for (int32_t k = a; k != b; k = next_[k]) ++count;
    return count;
  }

  void Unlink(int32_t a, int32_t b) {
    for (int32_t k = a;; k = next_[k]) {
      alive_[size_t(k)] = 0;
      if (k == b) break;
    }
    const int32_t before = prev_[a], after = next_[b];
    if (before >= 0)
      next_[before] = after;
    else
      head_ = after;
    if (after >= 0) prev_[after] = before;
  }

  const std::vector<TrackPoint>& points_;
  bool use3D_;
  float limit_;
  double edge_ = 0;
  std::vector<int32_t> next_, prev_;
  std::vector<uint8_t> alive_;
  int32_t head_ = -1;
  int32_t start_ = -1;
  std::vector<Cell> cells_;
  std::vector<int32_t> candidates_;
};

}  // namespace

void NormalizeTrack(TRACK_PARAMS& track, bool removeLoops, bool use3D, const NormalizeSettings& settings,
                    const LoopQuestion& ask) {
  const float limit = Limit(settings);
  const float angle = float(settings.angle) * kRadiansPerDegree;
  std::vector<TrackPoint>& points = track.points;

  ThinPass(points, [&](const TrackPoint& p, const TrackPoint& c, const TrackPoint& n) {
    return c.currentCellId == p.currentCellId && c.currentCellId == n.currentCellId &&
           limit >= Dist(p, c, use3D) + Dist(c, n, use3D) + Dist(p, n, use3D);
  });

  ThinPass(points, [&](const TrackPoint& p, const TrackPoint& c, const TrackPoint& n) {
    const float b1 = RelativeBearing(ToCoursePoint(p), ToCoursePoint(c));
    const float b2 = RelativeBearing(ToCoursePoint(c), ToCoursePoint(n));
    const float b3 = RelativeBearing(ToCoursePoint(p), ToCoursePoint(n));
    return std::fabs(b2 - b1) <= angle && std::fabs(b3 - b2) <= angle && std::fabs(b3 - b1) <= angle;
  });

  if (!removeLoops) return;
  LoopRemover remover(points, use3D, limit);
  while (remover.RemoveNext(ask)) {
  }
  remover.Apply(points);
}

bool RemoveLoop(TRACK_PARAMS& track, bool use3D, const NormalizeSettings& settings, const LoopQuestion& ask) {
  LoopRemover remover(track.points, use3D, Limit(settings));
  if (!remover.RemoveNext(ask)) return false;
  remover.Apply(track.points);
  return true;
}

}  // namespace norvane

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace norvane {

// The values of WAYPOINT::kind.
inline constexpr int32_t kWaypointOrdinary = 0;
inline constexpr int32_t kWaypointPursuitTarget = 2;  // an entry appended for pursuit
inline constexpr int32_t kSightNotVisited = 0;        // the sightseeing list keeps its visited
inline constexpr int32_t kSightVisited = 1;           // mark in the same field

// One entry of the flat waypoint list and of the sightseeing list. The layout (144 bytes) is the
// one the exporters copy: the name as a zero-terminated narrow text (UTF-8, cut at a character
// boundary to fit), the position (x longitude, y latitude, z altitude; for a space object x the
// declination, y the right ascension, z the distance), a reserved zero and the kind.
struct WAYPOINT {
  char name[100] = {};
  double x = 0, y = 0, z = 0;
  double reserved = 0;
  int32_t kind = kWaypointOrdinary;
};
static_assert(sizeof(WAYPOINT) == 144);

// The name as a view of the record's own buffer.
inline std::string_view WaypointName(const WAYPOINT& w) {
  return std::string_view(w.name, strnlen(w.name, sizeof w.name));
}

// Stores a name, cut to 99 bytes without splitting a UTF-8 character.
inline void SetWaypointName(WAYPOINT& w, std::string_view name) {
  size_t n = name.size() < sizeof w.name ? name.size() : sizeof w.name - 1;
  if (n < name.size())
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  if (n > 0) std::memcpy(w.name, name.data(), n);  // an empty view may have no data at all
  std::memset(w.name + n, 0, sizeof w.name - n);
}

// A contact waypoint (the contact list is always empty on this platform).
struct CONTACT {
  char name[100] = {};
  float x = 0, y = 0;
};

// The program-wide flat waypoint list: every waypoint of the main document's `waypoints` branch
// at any depth in document order (space objects included), followed by the pursuit targets when
// pursuit is on. The number of document waypoints is also the index of the first target.
//
// Threads: the waypoint area replaces the list on the UI thread (RebuildWaypointList); any thread
// may read it (the per-fix checks, the map, the views) and the pursuit worker moves its targets.
// Each call takes the list's own lock; Read holds it while the function runs, so that function
// must not wait for another thread.
class WaypointList {
 public:
  // Any thread: the total length and the number of document waypoints.
  size_t Size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }
  size_t DocumentCount() const {
    std::lock_guard lock(mutex_);
    return documentCount_;
  }
  // Any thread: a copy of entry i (0-based); false when there is none.
  bool Get(size_t i, WAYPOINT& out) const {
    std::lock_guard lock(mutex_);
    if (i >= items_.size()) return false;
    out = items_[i];
    return true;
  }
  // Any thread: a copy of the whole list.
  std::vector<WAYPOINT> Snapshot() const {
    std::lock_guard lock(mutex_);
    return items_;
  }
  // Any thread: runs fn(entries, documentCount) under the lock, without copying.
  template <class Fn>
  void Read(Fn&& fn) const {
    std::lock_guard lock(mutex_);
    fn(std::span<const WAYPOINT>(items_), documentCount_);
  }
  // Pursuit worker thread: moves target t (0-based, counted from the first target) and, when name
  // is not empty, renames it. False when there is no such target.
  bool UpdateTarget(size_t t, double x, double y, double z, std::string_view name = {}) {
    std::lock_guard lock(mutex_);
    size_t i = documentCount_ + t;
    if (i >= items_.size()) return false;
    items_[i].x = x;
    items_[i].y = y;
    items_[i].z = z;
    if (!name.empty()) SetWaypointName(items_[i], name);
    return true;
  }
  // UI thread (the waypoint area): the new contents. The vector is swapped in, so a rebuild
  // reuses the old storage.
  void Replace(std::vector<WAYPOINT>& items, size_t documentCount) {
    std::lock_guard lock(mutex_);
    items_.swap(items);
    documentCount_ = documentCount;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<WAYPOINT> items_;
  size_t documentCount_ = 0;
};

}  // namespace norvane

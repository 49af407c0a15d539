#include "app/command_routes.h"

namespace norvane {

namespace {

using enum CommandRoute;

// Order matters: 1301 to 1398 must not swallow the associations (1351 to 1370), and the wide
// 322 to 507 range comes after the SiRF commands it overlaps.
constexpr CommandRange kRanges[] = {
    {7001, 7002, PopupMenu},    {400, 500, Sirf},           {801, 805, ScreenSize},     {4000, 4999, UserScreens},
    {1101, 1109, Calculators},  {1230, 1250, Waypoints},    {1701, 1799, Online},       {1501, 1510, Contacts},
    {1201, 1229, Tracks},       {1251, 1290, Tracks},       {1401, 1499, Tracks},       {1291, 1299, CustomMaps},
    {1351, 1370, Associations}, {1301, 1398, ImportExport}, {1399, 1400, ViewWaypoint}, {1511, 1599, Sport},
    {11001, 11050, Map3D},      {321, 321, DayColours},     {101, 299, Main},           {900, 900, DebugPoint},
    {322, 507, MapAndTools},    {1891, 1891, LiveMap},      {901, 901, Help},           {998, 998, PickOk},
    {999, 999, Back},           {1901, 1999, Options},
};

}  // namespace

std::span<const CommandRange> CommandRanges() {
  return kRanges;
}

CommandRoute RouteOf(int id) {
  for (const CommandRange& r : kRanges)
    if (id >= r.first && id <= r.last) return r.route;
  return Ignored;
}

}  // namespace norvane

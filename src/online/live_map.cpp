/*
 * Builds the live map page's address and the script for each tick, from either the fix or a fixed
 * point. Both treat a fixed point as set only when both of its coordinates are non-zero.
 */
#include "online/live_map.h"

#include <algorithm>
#include <cstdio>

namespace norvane {

std::string LiveMapUrl(std::string_view page, int pageWidth, int pageHeight, float fixedX, float fixedY) {
  char query[160];
  // For example, a 300 by 200 page without a query gets "?w=280&h=180"; one that already has a
  // query gets "&w=280&h=180".
  const char separator = page.find('?') == std::string_view::npos ? '?' : '&';
  std::snprintf(query, sizeof query, "%cw=%u&h=%u", separator, unsigned(std::max(pageWidth - 20, 0)),
                unsigned(std::max(pageHeight - 20, 0)));
  std::string url = std::string(page) + query;
  if (fixedX != 0 && fixedY != 0) {
    char point[160];
    std::snprintf(point, sizeof point, "&y=%f&x=%f", double(fixedX), double(fixedY));
    url += point;
  }
  return url;
}

std::string LiveMapScript(double fixX, double fixY, double fixZ, float fixedX, float fixedY) {
  char script[256];
  if (fixedX != 0 && fixedY != 0) {
    std::snprintf(script, sizeof script, "javascript:setposition(%f,%f,0)", double(fixedX), double(fixedY));
  } else {
    std::snprintf(script, sizeof script, "javascript:setposition(%f,%f,%f)", fixX, fixY, fixZ);
  }
  return script;
}

}  // namespace norvane

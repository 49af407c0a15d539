#pragma once

#include <string>
#include <string_view>

namespace norvane {

// The live map's page address: `page` (the setting "glp", or the page shipped with the program)
// with the query "?w=%u&h=%u" (the page area less 20 pixels each way, never below 0) and, when a
// fixed point with both coordinates non-zero is given, "&y=%f&x=%f" with the point's x in the
// parameter named y and its y in the one named x (the page reads them that way round). A page
// address that already has a query gets "&" instead of "?". Any thread (pure).
std::string LiveMapUrl(std::string_view page, int pageWidth, int pageHeight, float fixedX, float fixedY);

// The script of one tick: "javascript:setposition(%f,%f,%f)" with the fix's longitude, latitude
// and altitude, or, with a fixed point (both non-zero), "javascript:setposition(%f,%f,0)" with it.
std::string LiveMapScript(double fixX, double fixY, double fixZ, float fixedX, float fixedY);

}  // namespace norvane

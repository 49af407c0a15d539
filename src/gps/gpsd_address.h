#pragma once

#include <string>

namespace norvane {

class XMLDocument;

// Where the location service (a gpsd) listens: the hidden options "gpsdhost" and "gpsdport" of
// Cfg\Other, by default localhost and 2947. Start-up makes the location service from it.
struct GpsdAddress {
  std::string host = "localhost";
  std::string port = "2947";
};

GpsdAddress ReadGpsdAddress(const XMLDocument& document);

}  // namespace norvane

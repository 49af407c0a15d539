/*
 * Reads the gpsd host and port from the hidden settings section, passing the struct's own defaults
 * as each setting's fallback value.
 */
#include "gps/gpsd_address.h"

#include "settings/catalogue.h"
#include "settings/settings_store.h"

namespace norvane {

GpsdAddress ReadGpsdAddress(const XMLDocument& document) {
  GpsdAddress address;
  address.host = GetSettingString(kSectionHidden, "gpsdhost", address.host, document);
  address.port = GetSettingString(kSectionHidden, "gpsdport", address.port, document);
  return address;
}

}  // namespace norvane

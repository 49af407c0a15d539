/*
 * Builds the tracking address for a fix by filling the numbered placeholders of the template with
 * formatted fix values, then caps the result at kMaxTrackingUrl bytes.
 */
#include "online/tracking.h"

#include <cstdio>

#include "gps/gps_types.h"

namespace norvane {

namespace {

std::string Decimal(double value) {
  char text[64];
  // "%f" always gives six decimals, so 12.5 becomes "12.500000".
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

std::string TwoDigits(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u", value);
  return text;
}

}  // namespace

bool ReplaceFirst(std::string& text, std::string_view placeholder, std::string_view value) {
  const size_t at = text.find(placeholder);
  if (at == std::string::npos) return false;
  text.replace(at, placeholder.size(), value);
  return true;
}

std::string TrackingUrl(std::string_view urlTemplate, const GPS_CURRENT& fix, int speedUnit) {
  const std::string values[] = {
      Decimal(fix.x),
      Decimal(fix.y),
      Decimal(fix.z),
      Decimal(SpeedInUnit(fix, speedUnit)),
      Decimal(fix.course),
      TwoDigits(fix.localTime.wHour),
      TwoDigits(fix.localTime.wMinute),
      TwoDigits(fix.localTime.wSecond),
  };
  std::string url(urlTemplate);
  char placeholder[] = "%1";
  for (int i = 0; i < 8; ++i) {
    // The digit of the placeholder is rewritten in place, stepping through "%1" to "%8" in the
    // same order as values.
    placeholder[1] = char('1' + i);
    ReplaceFirst(url, placeholder, values[i]);
  }
  if (url.size() > kMaxTrackingUrl) {
    size_t n = kMaxTrackingUrl;
    while (n > 0 && (static_cast<unsigned char>(url[n]) & 0xC0) == 0x80) --n;
    url.resize(n);
  }
  return url;
}

}  // namespace norvane

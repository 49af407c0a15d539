/*
 * Implements the Clock interface over the POSIX clocks and converts between struct tm, timespec
 * and SYSTEMTIME. Tick counts come from CLOCK_MONOTONIC, so changing the calendar time never moves
 * them. Calendar reads and writes use CLOCK_REALTIME. Setting the clock goes through the setter
 * chosen at construction, and its errno result is turned into a message for the user.
 */
#include "platform/posix/posix_clock.h"

#include <cerrno>
#include <cstring>

namespace norvane {

namespace {

int SetRealtime(const timespec& ts) {
  // errno is taken at once, before any other call can overwrite it.
  return clock_settime(CLOCK_REALTIME, &ts) == 0 ? 0 : errno;
}

timespec Now(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return ts;
}

}  // namespace

PosixClock::PosixClock() : setter_(SetRealtime) {}

PosixClock::PosixClock(RealtimeSetter setter) : setter_(std::move(setter)) {}

uint32_t PosixClock::TickCount() {
  timespec ts = Now(CLOCK_MONOTONIC);
  uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
  // Truncating to 32 bits wraps after 4294967296 ms, about 49.7 days of uptime.
  return uint32_t(ms);  // wraps like every 32-bit tick count
}

SYSTEMTIME PosixClock::LocalTime() {
  timespec ts = Now(CLOCK_REALTIME);
  std::tm tm{};
  tzset();  // localtime_r alone need not notice a changed zone
  localtime_r(&ts.tv_sec, &tm);
  return SystemTimeFromTm(tm, unsigned(ts.tv_nsec / 1000000));
}

SYSTEMTIME PosixClock::SystemTime() {
  timespec ts = Now(CLOCK_REALTIME);
  std::tm tm{};
  gmtime_r(&ts.tv_sec, &tm);
  return SystemTimeFromTm(tm, unsigned(ts.tv_nsec / 1000000));
}

int PosixClock::UtcMinusLocalMinutes() {
  time_t now = time(nullptr);
  std::tm tm{};
  tzset();
  localtime_r(&now, &tm);
  // Example: a zone five and a half hours ahead of UTC has tm_gmtoff 19800, which gives -330.
  return int(-tm.tm_gmtoff / 60);  // tm_gmtoff is local minus UTC in seconds, so half-hour zones stay exact
}

bool PosixClock::SetSystemTime(const SYSTEMTIME& utc, std::string& error) {
  timespec ts{};
  if (!TimespecFromUtcSystemTime(utc, ts)) {
    error = "The time to set is not a valid date and time.";
    return false;
  }
  // A PosixClock built with an empty setter reports EPERM, so it fails with the message about
  // administrator rights.
  int err = setter_ ? setter_(ts) : EPERM;
  if (err == 0) return true;
  if (err == EPERM || err == EACCES) {
    error = "Setting the system clock needs administrator rights (" + std::string(strerror(err)) + ").";
  } else {
    error = "The system clock could not be set: " + std::string(strerror(err)) + ".";
  }
  return false;
}

SYSTEMTIME SystemTimeFromTm(const std::tm& tm, unsigned milliseconds) {
  SYSTEMTIME st;
  st.wYear = uint16_t(tm.tm_year + 1900);
  st.wMonth = uint16_t(tm.tm_mon + 1);
  st.wDayOfWeek = uint16_t(tm.tm_wday);
  st.wDay = uint16_t(tm.tm_mday);
  st.wHour = uint16_t(tm.tm_hour);
  st.wMinute = uint16_t(tm.tm_min);
  st.wSecond = uint16_t(tm.tm_sec);
  st.wMilliseconds = uint16_t(milliseconds);
  return st;
}

bool TimespecFromUtcSystemTime(const SYSTEMTIME& utc, timespec& out) {
  // Years before 1970 are refused, which keeps tv_sec from going negative.
  if (utc.wYear < 1970 || utc.wMonth < 1 || utc.wMonth > 12 || utc.wDay < 1 || utc.wHour > 23 || utc.wMinute > 59 ||
      utc.wSecond > 59 || utc.wMilliseconds > 999) {
    return false;
  }
  std::tm tm{};
  tm.tm_year = utc.wYear - 1900;
  tm.tm_mon = utc.wMonth - 1;
  tm.tm_mday = utc.wDay;
  tm.tm_hour = utc.wHour;
  tm.tm_min = utc.wMinute;
  tm.tm_sec = utc.wSecond;
  time_t t = timegm(&tm);
  // timegm normalises an impossible day (31 April becomes 1 May): refuse those.
  if (t == time_t(-1) || tm.tm_mday != utc.wDay || tm.tm_mon != utc.wMonth - 1) return false;
  out.tv_sec = t;
  out.tv_nsec = long(utc.wMilliseconds) * 1000000L;
  return true;
}

}  // namespace norvane

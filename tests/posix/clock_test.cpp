/*
 * Checks the POSIX clock against the system. The tick count must lie within a CLOCK_MONOTONIC
 * window, and the UTC offset and local time are checked under zones set through TZ. The calendar
 * conversion from a std::tm is checked, and so is SetSystemTime through an injected setter.
 * ZoneScope restores TZ after each zone test so later tests see the process's original zone.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/posix/posix_clock.h"

namespace norvane {
namespace {

// Sets TZ for the life of one test and restores the previous zone.
class ZoneScope {
 public:
  // The getenv result is copied before setenv, which may overwrite it. tzset makes the C time
  // functions pick up the new TZ.
  explicit ZoneScope(const char* zone) {
    const char* old = getenv("TZ");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    if (hadOld_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // This flag tells an unset TZ apart from an empty one, so the destructor unsets TZ rather than
  // setting it to "".
  bool hadOld_ = false;
  std::string old_;
};

int MinutesOfDay(const SYSTEMTIME& t) {
  return t.wHour * 60 + t.wMinute;
}

TEST(PosixClock, TickCountFollowsTheMonotonicClockInMilliseconds) {
  PosixClock clock;
  timespec before{};
  clock_gettime(CLOCK_MONOTONIC, &before);
  uint32_t tick = clock.TickCount();
  timespec after{};
  clock_gettime(CLOCK_MONOTONIC, &after);
  auto ms = [](const timespec& ts) { return uint32_t(uint64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000); };
  // Unsigned differences stay right across a wrap of the 32-bit count.
  EXPECT_LE(uint32_t(tick - ms(before)), uint32_t(ms(after) - ms(before)));
}

TEST(PosixClock, UtcOffsetOfWholeAndHalfHourZones) {
  PosixClock clock;
  struct Case {
    const char* zone;  // POSIX zone strings need no zone database
    int utcMinusLocal;
  };
  // POSIX zone strings give the offset west of UTC: "CET-1" is an hour east, so UTC minus local is
  // -60. "NST3:30" is 3.5 hours west, so it is 210.
  for (Case c :
       {Case{"UTC0", 0}, Case{"CET-1", -60}, Case{"IST-5:30", -330}, Case{"NST3:30", 210}, Case{"EST5", 300}}) {
    ZoneScope zone(c.zone);
    EXPECT_EQ(clock.UtcMinusLocalMinutes(), c.utcMinusLocal) << c.zone;
  }
}

TEST(PosixClock, LocalTimeIsUtcShiftedByTheZone) {
  ZoneScope zone("IST-5:30");
  PosixClock clock;
  SYSTEMTIME utc = clock.SystemTime();
  SYSTEMTIME local = clock.LocalTime();
  // Adding 1440 before the modulo keeps the difference positive when local time has passed
  // midnight. UTC 23:00 (1380) and local 04:30 (270) give 270 - 1380 + 1440 = 330.
  int diff = (MinutesOfDay(local) - MinutesOfDay(utc) + 24 * 60) % (24 * 60);
  // The two readings may straddle a minute boundary.
  EXPECT_TRUE(diff == 330 || diff == 331) << diff;
  EXPECT_LE(utc.wMilliseconds, 999);
  EXPECT_GE(utc.wYear, 2024);
}

TEST(PosixClock, CalendarFieldsIncludeDayOfWeek) {
  std::tm tm{};
  time_t t = 1798761599;  // Thursday 31 December 2026, 23:59:59 UTC
  gmtime_r(&t, &tm);
  SYSTEMTIME st = SystemTimeFromTm(tm, 250);
  EXPECT_EQ(st.wYear, 2026);
  EXPECT_EQ(st.wMonth, 12);
  EXPECT_EQ(st.wDay, 31);
  EXPECT_EQ(st.wDayOfWeek, 4);
  EXPECT_EQ(st.wHour, 23);
  EXPECT_EQ(st.wMinute, 59);
  EXPECT_EQ(st.wSecond, 59);
  EXPECT_EQ(st.wMilliseconds, 250);
}

TEST(PosixClock, SetSystemTimeHandsTheExactInstantToTheSetter) {
  timespec seen{};
  PosixClock clock([&](const timespec& ts) {
    seen = ts;
    return 0;
  });
  std::string error;
  // The fields are year, month, day of week, day, hour, minute, second and milliseconds. The
  // instant is the one in the calendar test, and 250 ms becomes 250000000 ns.
  ASSERT_TRUE(clock.SetSystemTime(SYSTEMTIME{2026, 12, 4, 31, 23, 59, 59, 250}, error)) << error;
  EXPECT_EQ(seen.tv_sec, 1798761599);
  EXPECT_EQ(seen.tv_nsec, 250000000L);
}

TEST(PosixClock, SetSystemTimeReportsRefusalAndNeverSuccess) {
  struct Case {
    int err;
    const char* expected;
  };
  for (Case c : {Case{EPERM, "needs administrator rights"}, Case{EINVAL, "could not be set"}}) {
    // The setter returns an errno value. EPERM maps to the rights message and other codes to the
    // general one.
    PosixClock clock([&](const timespec&) { return c.err; });
    std::string error;
    EXPECT_FALSE(clock.SetSystemTime(SYSTEMTIME{2026, 12, 0, 13, 8, 30, 0, 0}, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(PosixClock, SetSystemTimeRefusesImpossibleDatesWithoutCallingTheSetter) {
  bool called = false;
  PosixClock clock([&](const timespec&) {
    called = true;
    return 0;
  });
  // These are 31 February, month 13, hour 24, day 0, 1000 ms and an all-zero time. Each must be
  // refused with a message before the setter is reached.
  for (SYSTEMTIME bad : {SYSTEMTIME{2026, 2, 0, 31, 12, 0, 0, 0}, SYSTEMTIME{2026, 13, 0, 1, 0, 0, 0, 0},
                         SYSTEMTIME{2026, 1, 0, 1, 24, 0, 0, 0}, SYSTEMTIME{2026, 1, 0, 0, 0, 0, 0, 0},
                         SYSTEMTIME{2026, 1, 0, 1, 0, 0, 0, 1000}, SYSTEMTIME{}}) {
    std::string error;
    EXPECT_FALSE(clock.SetSystemTime(bad, error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace norvane

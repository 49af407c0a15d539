#pragma once

#include <cstdint>

#include "core/systemtime.h"

namespace norvane {

// Angle constants of the sun and moon computations. The program has always kept them as
// single-precision numbers widened to double; the results depend on these exact values.
namespace astro {
constexpr double kFullTurn = 6.2831854820251465;
constexpr double kPi = 3.1415927410125732;
constexpr double kHalfPi = 1.5707963705062866;
constexpr double kDegreesPerRadian = 57.2957763671875;
constexpr double kRadiansPerDegree = 0.01745329238474369;
}  // namespace astro

// Brings an angle (radians) into (-pi, pi]. A non-finite angle gives NaN.
double NormaliseAngleToPi(double angle);
// Brings an angle (radians) into [0, full turn). A non-finite angle gives NaN.
double NormaliseAngleToTurn(double angle);

// A calendar time as a count of 100-nanosecond intervals since 1 January 1601 00:00 on the
// proleptic Gregorian calendar, counted with calendar days (no time zone is applied: a local
// time gives a local count). Only differences of two counts are meaningful to the callers.
int64_t CalendarTimeTicks(const SYSTEMTIME& time);

}  // namespace norvane

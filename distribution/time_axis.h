// The time axis under the map: the year at a point of it and the place of its ticks. The scale,
// (AxisRight - AxisLeft) / (MaxYear - MinYear) pixels per year, is kept as that fraction, so
// that a half rounds to the even neighbour exactly.
#pragma once

#include <cstdint>

namespace kvelan::distribution {

// Set once at start-up from the map window.
extern int AxisY, AxisLeft, AxisRight;

// n / d rounded to the nearest integer, halves to the even neighbour; d > 0.
int RoundHalfEven(int64_t n, int64_t d);

// At least one locality has a year.
bool HaveYears();
// MaxYear - MinYear; 0 when there are fewer than two years, so that the axis has no scale.
int YearSpan();

// The year at x on the axis, counted from MinYear whatever the period; MinYear everywhere when
// the axis has no scale.
int16_t XToYear(int x);

// The x of the point q years after MinYear (q <= YearSpan()).
int YearX(int q);

}  // namespace kvelan::distribution

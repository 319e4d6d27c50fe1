/*
 * Converts between pixels on the axis and years by one integer ratio, both directions rounding
 * through RoundHalfEven.
 */
#include "distribution/time_axis.h"

#include "distribution/localities.h"

namespace kvelan::distribution {

int AxisY = 0, AxisLeft = 0, AxisRight = 0;

int RoundHalfEven(int64_t n, int64_t d) {
  int64_t q = n / d, r = n % d;
  // C++ division truncates: -7 / 2 gives q = -3, r = -1, corrected here to q = -4, r = 1.
  if (r < 0) {  // floor division
    --q;
    r += d;
  }
  if (2 * r > d || (2 * r == d && q % 2 != 0)) ++q;
  return static_cast<int>(q);
}

bool HaveYears() { return MinYear <= MaxYear; }

int YearSpan() { return HaveYears() ? MaxYear - MinYear : 0; }

int16_t XToYear(int x) {
  const int span = YearSpan();
  if (span == 0) return MinYear;
  return static_cast<int16_t>(MinYear +
                              RoundHalfEven(int64_t{x - AxisLeft} * span, AxisRight - AxisLeft));
}

int YearX(int q) {
  const int span = YearSpan();
  if (span == 0) return AxisLeft;
  return AxisLeft + RoundHalfEven(int64_t{q} * (AxisRight - AxisLeft), span);
}

}  // namespace kvelan::distribution

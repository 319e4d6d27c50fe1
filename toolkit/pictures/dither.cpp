#include "toolkit/pictures/dither.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kvelan::tools {

namespace {

struct Lab {
  float l = 0, a = 0, b = 0;
  Lab& operator+=(const Lab& o) {
    l += o.l, a += o.a, b += o.b;
    return *this;
  }
};
Lab operator-(const Lab& x, const Lab& y) { return {x.l - y.l, x.a - y.a, x.b - y.b}; }
Lab operator*(const Lab& x, float k) { return {x.l * k, x.a * k, x.b * k}; }

float Linear(int srgb) {
  const float c = static_cast<float>(srgb) / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

const std::array<float, 256>& LinearTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = Linear(i);
    return t;
  }();
  return table;
}

Lab OklabOf(uint8_t red, uint8_t green, uint8_t blue) {
  const auto& linear = LinearTable();
  const float r = linear[red], g = linear[green], b = linear[blue];
  const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
  const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
  const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

const std::array<Lab, 16>& PaletteLab() {
  static const std::array<Lab, 16> palette = [] {
    std::array<Lab, 16> p{};
    for (int i = 0; i < 16; ++i) {
      const uint32_t c = platform::kPalette[i];
      p[i] = OklabOf(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                     static_cast<uint8_t>(c));
    }
    return p;
  }();
  return palette;
}

// Colour differences count twice as much as lightness differences (squared): with the 16 colours so
// far apart, a grey between two greys would otherwise be dotted with cyan and magenta, which are as
// near to it as the greys are.
constexpr float kChromaWeight = 2.0f;

int Nearest(const Lab& c) {
  const auto& palette = PaletteLab();
  int best = 0;
  float bestDistance = 1e9f;
  for (int i = 0; i < 16; ++i) {
    const Lab d = c - palette[i];
    const float distance = d.l * d.l + kChromaWeight * (d.a * d.a + d.b * d.b);
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return best;
}

// Of the colour part of each error only four fifths go on: the 16 colours mix a near-grey such as
// a herbarium sheet's paper from hues far apart, and passing on all of it dots beige paper with
// light red; the lightness goes on whole, so tones stay.
constexpr float kChromaPassedOn = 0.8f;

// A colour far outside what the palette can mix would pile up error without end and burst out
// later as streaks of wrong colours; the error a pixel carries is kept within this reach.
constexpr float kMaxCarried = 0.25f;

Lab Bounded(Lab e) {
  e.l = std::clamp(e.l, -kMaxCarried, kMaxCarried);
  e.a = std::clamp(e.a, -kMaxCarried, kMaxCarried);
  e.b = std::clamp(e.b, -kMaxCarried, kMaxCarried);
  return e;
}

// Floyd and Steinberg's weights, the row read in alternate directions so that the error does not
// drift one way and draw diagonal worms.
struct Spread {
  int dx, dy;
  float weight;
};
constexpr Spread kSpread[] = {
    {1, 0, 7 / 16.0f}, {-1, 1, 3 / 16.0f}, {0, 1, 5 / 16.0f}, {1, 1, 1 / 16.0f}};

}  // namespace

platform::IndexedPicture DitherTo16Colours(std::span<const uint8_t> rgb, int width, int height,
                                           float diffusion) {
  platform::IndexedPicture out{width, height,
                               std::vector<uint8_t>(static_cast<std::size_t>(width) * height)};
  // The error carried to this row and the next, one pixel of room at each end.
  std::vector<Lab> here(static_cast<std::size_t>(width) + 2), next(here.size());
  const auto& palette = PaletteLab();
  for (int y = 0; y < height; ++y) {
    const bool leftwards = y % 2 == 1;
    for (int i = 0; i < width; ++i) {
      const int x = leftwards ? width - 1 - i : i;
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      Lab wanted = OklabOf(rgb[3 * at], rgb[3 * at + 1], rgb[3 * at + 2]);
      wanted += Bounded(here[static_cast<std::size_t>(x) + 1]);
      const int colour = Nearest(wanted);
      out.pixels[at] = static_cast<uint8_t>(colour);
      Lab error = (wanted - palette[colour]) * diffusion;
      error.a *= kChromaPassedOn, error.b *= kChromaPassedOn;
      for (const Spread& s : kSpread) {
        const int to = x + (leftwards ? -s.dx : s.dx) + 1;
        (s.dy == 0 ? here : next)[static_cast<std::size_t>(to)] += error * s.weight;
      }
    }
    std::swap(here, next);
    std::fill(next.begin(), next.end(), Lab{});
  }
  return out;
}

}  // namespace kvelan::tools

// The nine data files and the constants of their framing, shared by the program and the data
// builder.
#pragma once

#include <array>
#include <cstdint>

namespace kvelan::catalogue {

// In the order of the start-up presence test, which decides the one file a refusal names.
enum DataFile { kAdt, kAdx, kDsc, kDtb, kIcn, kImg, kLsf, kRes, kPnt, kDataFileCount };

inline constexpr std::array<const char*, kDataFileCount> kDataFileNames = {
    "KVELAN.ADT", "KVELAN.ADX", "KVELAN.DSC", "KVELAN.DTB", "KVELAN.ICN",
    "KVELAN.IMG", "KVELAN.LSF", "KVELAN.RES", "KVELAN.PNT"};

// A block opens with "Gk" and closes with "Xo"; a stored picture has them the other way round.
inline constexpr char kOpenTag[] = "Gk";
inline constexpr char kCloseTag[] = "Xo";

inline constexpr int32_t kNoPoints = -255;  // Points offset of a species without localities

}  // namespace kvelan::catalogue

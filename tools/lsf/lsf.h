// KVELAN.LSF: a PCL 5 bitmap soft font for code page 866, made permanent and selected as the
// primary font, built from the public-domain console fonts.
#pragma once

#include <cstdint>
#include <vector>

namespace kvelan::lsf {

// The bytes of KVELAN.LSF. They hold no byte 1Ah: the program turns every 1Ah it copies to the
// printer into 1Eh.
std::vector<uint8_t> BuildLaserSoftFont();

}  // namespace kvelan::lsf

/*
 * Replaces the caller's bytes with the font that lsf::BuildLaserSoftFont returns, and reports
 * success.
 */
#include "toolkit/datafiles/laser_font.h"

#include "tools/lsf/lsf.h"

namespace kvelan::tools {

bool LaserSoftFont(std::vector<uint8_t>& bytes) {
  bytes = lsf::BuildLaserSoftFont();
  return true;
}

}  // namespace kvelan::tools

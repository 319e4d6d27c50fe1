/*
 * Fills the buffer with the laser soft font if KVELAN_HAVE_LSF is defined; otherwise empties it
 * and returns false.
 */
#include "tools/build/source.h"

#ifdef KVELAN_HAVE_LSF
#include "tools/lsf/lsf.h"
#endif

namespace kvelan::tools {

bool LaserSoftFont(std::vector<uint8_t>& bytes) {
#ifdef KVELAN_HAVE_LSF
  bytes = lsf::BuildLaserSoftFont();
  return true;
#else
  bytes.clear();
  return false;
#endif
}

}  // namespace kvelan::tools

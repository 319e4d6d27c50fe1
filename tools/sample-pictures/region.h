// The fictional region: its outline, districts, rivers, lakes and towns, drawn as the 416 x 310
// map and asked where a point lies, so that the localities and their texts agree with the map.
#pragma once

#include <array>
#include <string>

#include "canvas.h"

namespace kvelan::tools::samplepics {

inline constexpr int kMapWidth = 416, kMapHeight = 310;
inline constexpr uint8_t kLandColour = kYellow;

enum class District {
  kLarimovets,
  kOzersk,
  kBerezhany,
  kSosnovka,
  kKamenka,
  kPrirechye,
  kVerkhniyDol,
  kTumanovo
};
inline constexpr int kDistrictCount = 8;

struct DistrictInfo {
  const char* name;  // "Озерский", followed by "р-н" on labels
  const char* town;  // "Озерск", its centre
};
const DistrictInfo& Info(District district);

struct WaterBody {
  const char* name;  // "оз. Тихое", "р. Ларима"
  Path shape;        // a lake's outline or a river's course
  bool lake;
};

// Where a point of the map lies.
bool InsideRegion(Pt p);
District DistrictAt(Pt p);
Pt TownOf(District district);
// The nearest named lake or river and its distance.
const WaterBody& NearestWater(Pt p, double& distance);

Canvas DrawRegionMap();

}  // namespace kvelan::tools::samplepics

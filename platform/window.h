// The SDL2 window platform of the real program.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kvelan::platform {

std::unique_ptr<Platform> CreateWindowPlatform();

}  // namespace kvelan::platform

// The window platform of the real program: the SDL2 window on Linux (window.cpp), the Win32
// window on Windows (win32/window.cpp).
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace kvelan::platform {

std::unique_ptr<Platform> CreateWindowPlatform();

// The size that a /proc/meminfo text gives for a field such as "MemAvailable", in bytes; none
// when no line names the field with a size in kB.
std::optional<uint64_t> MeminfoBytes(std::istream& meminfo, std::string_view field);

}  // namespace kvelan::platform

// What each host gives the common file functions (files_posix.cpp, win32/files.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

namespace kvelan::platform {

// A read-only stream of the bytes, which stay in place while it is open; null when none opens.
std::FILE* OpenMemoryStream(std::span<const uint8_t> bytes);

}  // namespace kvelan::platform

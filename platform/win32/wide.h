// Texts as the wide (UTF-16) Win32 functions take them.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/cp866.h"

namespace kvelan::platform {

inline std::wstring WideFromUtf8(std::string_view utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// Code page 866 lies wholly within the basic plane: one UTF-16 unit a byte.
inline std::wstring WideFromCp866(std::string_view cp866) {
  std::wstring wide;
  wide.reserve(cp866.size());
  for (const char c : cp866)
    wide.push_back(static_cast<wchar_t>(CodePointFromCp866(static_cast<uint8_t>(c))));
  return wide;
}

}  // namespace kvelan::platform

// A case of the targets that take the nine data files at once: the files one after the other,
// parted by a separator the mutations may also cut or repeat.
#pragma once

#include <algorithm>
#include <string_view>

#include "toolkit/datafiles/datafiles.h"

namespace kvelan::fuzz {

inline constexpr std::string_view kFileSeparator = "@@KVELAN-FILE@@";

inline tools::DataFiles SplitFiles(std::string_view all) {
  tools::DataFiles files;
  for (auto& file : files) {
    const std::size_t end = std::min(all.find(kFileSeparator), all.size());
    file.assign(all.begin(), all.begin() + static_cast<long>(end));
    all.remove_prefix(std::min(all.size(), end + kFileSeparator.size()));
  }
  return files;
}

}  // namespace kvelan::fuzz

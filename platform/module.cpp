/*
 * Finds shared modules relative to the running program and looks up a symbol in one of them at run
 * time. ModulePlaces yields candidate paths in order of preference, a list in the form
 * ModuleSymbol searches.
 */
#include "platform/module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace kvelan::platform {

std::vector<std::string> ModulePlaces(std::string_view folder, std::string_view name) {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return {};
  const std::filesystem::path here = program.parent_path();
  // For a program in /opt/bin and folder lib, these are /opt/bin/lib and then /opt/lib.
  return {(here / folder / name).string(), (here.parent_path() / folder / name).string()};
}

void* ModuleSymbol(const std::vector<std::string>& files, const char* symbol, std::string& error) {
  error = "not found";
  for (const std::string& file : files) {
    error += (&file == &files.front() ? " in " : " nor in ") + file;
    std::error_code failed;
    // Only a missing file lets the search go on; one that exists but fails to open or lacks the
    // symbol ends it, with its own error replacing the list of places.
    if (!std::filesystem::is_regular_file(file, failed)) continue;
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* reason = dlerror();
      error = reason ? reason : file + ": cannot be opened";
      return nullptr;
    }
    dlerror();
    if (void* address = dlsym(module, symbol)) return address;
    error = file + ": has no " + symbol;
    return nullptr;
  }
  return nullptr;
}

}  // namespace kvelan::platform

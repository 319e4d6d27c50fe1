// Shared modules of the program's own, opened when first needed: code whose libraries only some
// runs need (the picture converter and the hundred libraries of its picture library) is kept
// in a module of its own, so that the other runs never load them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvelan::platform {

// Where a module of the program's lies: in `folder` beside the running program (its build
// folder), then in `folder` beside the program's own folder (an installation, bin/ and lib/
// under one prefix). Empty when the running program's path cannot be read.
std::vector<std::string> ModulePlaces(std::string_view folder, std::string_view name);

// The address of `symbol` in the first of the files that opens, which stays open for the rest of
// the run; null when none does, with `error` saying why in one line.
void* ModuleSymbol(const std::vector<std::string>& files, const char* symbol, std::string& error);

}  // namespace kvelan::platform

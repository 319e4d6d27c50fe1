// What every fuzz target shares: the files of one case served from memory, the program's ending
// caught as a normal outcome, and checks that end the run as a crash when an invariant breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/datafile_error.h"
#include "platform/files.h"
#include "platform/headless.h"

namespace kvelan::fuzz {

// Ends the run so that the fuzzer keeps the case, naming the broken invariant.
inline void Require(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

// How one read ended: returned, or ended the program with an exit code and a message.
struct Outcome {
  bool returned = false;
  int code = 0;
  std::string message;  // CP866
  int messages = 0;     // endings reported; a read ends the program at most once
};

namespace detail {
inline Outcome* current = nullptr;
inline void KeepMessage(std::string_view cp866Message) {
  current->message = cp866Message;
  ++current->messages;
}
}  // namespace detail

// Runs the read with the given files as the only ones that open. A data-file error is a normal
// outcome; it must come with a message and exit code 1.
template <typename Read>
Outcome ReadFiles(const platform::MemoryFileTable& files, Read read) {
  static platform::HeadlessPlatform platform;
  platform::SetCurrent(&platform);
  catalogue::SetAbnormalEndHandler(detail::KeepMessage);
  platform::InstallMemoryFiles(&files);
  Outcome outcome;
  detail::current = &outcome;
  try {
    read();
    outcome.returned = true;
  } catch (const platform::ProgramExit& exit) {
    outcome.code = exit.code;
  }
  platform::InstallMemoryFiles(nullptr);
  detail::current = nullptr;
  Require(outcome.returned ? outcome.messages == 0 : outcome.messages == 1,
          "a read that ends the program reports one message, one that returns none");
  Require(outcome.returned || (outcome.code == 1 && !outcome.message.empty()),
          "a data-file error gives a message and exit code 1");
  return outcome;
}

// One file's bytes: the case itself.
template <typename Read>
Outcome ReadFile(const char* name, const uint8_t* data, std::size_t size, Read read) {
  const platform::MemoryFileTable files = {{name, std::span<const uint8_t>(data, size)}};
  return ReadFiles(files, read);
}

// A counted string holds no more than its capacity; a padded one holds exactly that.
template <typename Text>
bool Fits(const Text& text) {
  return text.length <= Text::kCapacity;
}
template <typename Text>
bool Padded(const Text& text) {
  return text.length == Text::kCapacity;
}

// A catalogue of one species whose blocks all lie at the start of their files, so that a case is
// one block.
inline void OneSpeciesAtStart() {
  catalogue::ClearCatalogue();
  catalogue::SpeciesCount = 1;
  catalogue::SpeciesTable[0].idNum = 1;
}

}  // namespace kvelan::fuzz

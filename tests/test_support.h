// Shared test fixtures: a scratch directory as the current directory, byte builders for data
// files, and a whole-program ending caught as a value.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/datafile_error.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/lifecycle.h"

namespace kvelan::testing {

// A fresh directory made current for the life of the fixture.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    previous_ = std::filesystem::current_path();
    // Tests run as parallel processes: the name must differ between processes too.
    static const std::string run =
        std::to_string(std::random_device{}()) + "-" +
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("kvelan-test-" + run + "-" + std::to_string(counter_++));
    } while (!std::filesystem::create_directories(path_));
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& Path() const { return path_; }

  static void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path previous_, path_;
};

// Bytes of a data file, each piece carrying the message its reader gives when the file ends
// inside it.
class FileImage {
 public:
  FileImage& Raw(std::vector<uint8_t> bytes, std::string message) {
    pieces_.push_back({std::move(bytes), std::move(message)});
    return *this;
  }
  FileImage& Byte(uint8_t b, std::string message) { return Raw({b}, std::move(message)); }
  FileImage& Word(uint16_t w, std::string message) {
    return Raw({static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)}, std::move(message));
  }
  FileImage& Offset(int32_t v, std::string message) {
    const auto u = static_cast<uint32_t>(v);
    return Raw({static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)},
               std::move(message));
  }
  FileImage& Tag(const char* tag, std::string message) {
    return Raw({static_cast<uint8_t>(tag[0]), static_cast<uint8_t>(tag[1])}, std::move(message));
  }
  // A length byte and its characters.
  FileImage& Text(std::string_view text, std::string lengthMessage, std::string textMessage) {
    Byte(static_cast<uint8_t>(text.size()), std::move(lengthMessage));
    if (!text.empty()) Raw(std::vector<uint8_t>(text.begin(), text.end()), std::move(textMessage));
    return *this;
  }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> all;
    for (const auto& p : pieces_) all.insert(all.end(), p.bytes.begin(), p.bytes.end());
    return all;
  }
  // The message of the piece that byte position `at` falls in.
  std::string MessageAt(std::size_t at) const {
    for (const auto& p : pieces_) {
      if (at < p.bytes.size()) return p.message;
      at -= p.bytes.size();
    }
    return {};
  }

 private:
  struct Piece {
    std::vector<uint8_t> bytes;
    std::string message;
  };
  std::vector<Piece> pieces_;
};

// How a run ended: exit code and console lines (UTF-8).
struct Ending {
  int code = -1;
  std::vector<std::string> console;
  std::string LastLine() const { return console.empty() ? std::string() : console.back(); }
};

// Runs the code with a headless platform, catching the program's end; a data-file error ends
// through the shell's abnormal ending, as in the program.
inline Ending RunToEnd(platform::HeadlessPlatform& platform, const std::function<void()>& body) {
  platform::SetCurrent(&platform);
  catalogue::SetAbnormalEndHandler(shell::AbnormalTermination);
  Ending ending;
  try {
    body();
  } catch (const platform::ProgramExit& exit) {
    ending.code = exit.code;
  }
  ending.console = platform.ConsoleLinesUtf8();
  return ending;
}

inline Ending RunToEnd(const std::function<void()>& body) {
  static platform::HeadlessPlatform* platform = nullptr;
  delete platform;
  platform = new platform::HeadlessPlatform;
  return RunToEnd(*platform, body);
}

// The last console line of a data-file error with this message.
inline std::string ErrorLine(std::string_view message) {
  return "       " + std::string(message) + "....";
}

}  // namespace kvelan::testing

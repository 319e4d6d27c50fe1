// make-fonts OUTPUT.cpp          writes the program's font tables
// make-fonts --preview DIR       writes PNG pictures of the three fonts
// make-fonts --sheet FILE.jhf OUT.png   numbers every glyph of a Hershey file
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "fontgen.h"
#include "preview.h"

namespace {

using namespace kvelan::tools;

struct Fonts {
  std::array<uint8_t, 4096> screen{};
  std::vector<uint8_t> large, small;
};

bool BuildAll(Fonts& fonts, std::string& error) {
  const FontSources sources;
  PsfFont console;
  return ReadPsf(sources.consoleFont, console, error) &&
         BuildScreenFont(console, fonts.screen, error) &&
         BuildLargeStrokeFont(sources, fonts.large, error) &&
         BuildSmallStrokeFont(sources, fonts.small, error);
}

bool WriteSource(const std::string& path, const Fonts& fonts, std::string& error) {
  std::error_code ignored;  // a missing folder shows as the failed write below
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::ofstream out(path, std::ios::binary);
  out << FontsSource(fonts.screen, fonts.large, fonts.small);
  out.close();
  if (!out) error = path + ": cannot be written";
  return static_cast<bool>(out);
}

int Usage() {
  std::cerr << "usage: make-fonts OUTPUT.cpp | --preview DIR | --sheet FILE.jhf OUT.png\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc < 2 || (first == "--preview" && argc != 3) || (first == "--sheet" && argc != 4))
    return Usage();
  Fonts fonts;
  std::string error;
  bool ok = BuildAll(fonts, error);
  if (ok && first == "--preview")
    ok = WritePreviews(argv[2], fonts.screen, fonts.large, fonts.small, error);
  else if (ok && first == "--sheet") ok = WriteHersheySheet(argv[2], argv[3], fonts.screen, error);
  else if (ok) ok = WriteSource(first, fonts, error);
  if (!ok) {
    std::cerr << "make-fonts: " << error << "\n";
    return 1;
  }
  return 0;
}

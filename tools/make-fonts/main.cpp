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

// The && chain stops at the first failure, so error keeps that step's message. The console font
// must be read before the screen font is built from it; the stroke fonts get their own paths from
// sources.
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
  // A bare file name has an empty parent path; whatever error that gives is dropped as well.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::ofstream out(path, std::ios::binary);
  out << FontsSource(fonts.screen, fonts.large, fonts.small);
  // Closing flushes the buffer, so a write that fails only at that point is still seen by the test
  // below.
  out.close();
  if (!out) error = path + ": cannot be written";
  return static_cast<bool>(out);
}

const char* const kUsage =
    "usage: make-fonts OUTPUT.cpp | --preview DIR | --sheet FILE.jhf OUT.png";

void PrintHelp() {
  std::cout << kUsage << "\n\n"
            << "  OUTPUT.cpp   writes the program's font tables as C++ source\n"
            << "  --preview    writes PNG pictures of the screen font and the two stroke fonts\n"
            << "  --sheet      writes a picture of every glyph of a Hershey file, numbered\n"
            << "\nThe fonts are made from Debian's console and Hershey font files. Exit code 0 "
               "when the\nfiles are written, 1 when they could not be.\n";
}

// The arguments' fault in one line, or empty when they are right.
std::string ArgumentFault(int argc, char** argv) {
  if (argc < 2) return "nothing to write";
  const std::string first = argv[1];
  // The counts include the program's name: --preview DIR makes 3, --sheet with its two files 4, a
  // lone output path 2.
  const int wanted = first == "--preview" ? 3 : first == "--sheet" ? 4 : 2;
  // Only the two known options change wanted from 2, so a dash with wanted still 2 means an
  // unknown option.
  if (first.starts_with("-") && wanted == 2) return "unknown option " + first;
  if (argc != wanted) return "wrong number of arguments";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before ArgumentFault, which would reject --help as an unknown option.
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    PrintHelp();
    return 0;
  }
  if (const std::string fault = ArgumentFault(argc, argv); !fault.empty()) {
    std::cerr << "make-fonts: " << fault << " (" << kUsage << ")\n";
    return 1;
  }
  const std::string first = argv[1];
  Fonts fonts;
  std::string error;
  // Every mode builds all three fonts first, so --sheet also fails when a stroke font cannot be
  // built, though it uses only the screen font.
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

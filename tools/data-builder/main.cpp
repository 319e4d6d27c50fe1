// kvelan-build: the curator's toolkit. Each command is one row of the table below; `kvelan-build
// --help` lists them.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/data-builder/builder.h"

namespace {

using Arguments = std::vector<std::string>;

// Prints the warnings and the problems, one a line, and gives the exit code.
int Finish(const std::vector<std::string>& errors, const std::vector<std::string>& warnings = {}) {
  // Both lists go to the error stream, and warnings alone still give exit code 0.
  for (const auto& line : warnings) std::cerr << line << '\n';
  for (const auto& line : errors) std::cerr << line << '\n';
  return errors.empty() ? 0 : 1;
}

// One line for each picture converted to the 16 colours, as it is made.
void TellOfConversion(const kvelan::tools::PictureConversion& conversion) {
  // std::endl flushes, so each line shows while the work is still going on.
  std::cout << kvelan::tools::ConversionLine(conversion) << std::endl;
}

// a[0] and a[1] need no check here or in the other commands: main compares the argument count with
// the command's row first.
int Build(const Arguments& a) {
  std::vector<std::string> warnings;
  const auto errors = kvelan::tools::BuildDataFiles(a[0], a[1], warnings, TellOfConversion);
  return Finish(errors, warnings);
}

int Preview(const Arguments& a) {
  std::vector<std::string> warnings;
  const auto errors = kvelan::tools::PreviewPictures(a[0], a[1], warnings, TellOfConversion);
  return Finish(errors, warnings);
}

int Extract(const Arguments& a) { return Finish(kvelan::tools::ExtractDataFiles(a[0], a[1])); }

// One command as main, PrintUsage and PrintHelp see it, so a new row is enough for dispatch, usage
// and help. fewest must cover every argument that run reads without checking.
struct Command {
  const char* option;        // nullptr: the command given without an option
  std::size_t fewest, most;  // arguments after the option, options of the command included
  const char* usage;
  const char* summary;
  int (*run)(const Arguments&);
};

const Command kCommands[] = {
    {nullptr, 2, 2, "SOURCE_DIR OUT_DIR",
     "builds the nine KVELAN.* data files from a source folder", Build},
    {"--preview", 2, 2, "SOURCE_DIR OUT_DIR",
     "writes each picture the build converts as the 16-colour PNG the screen will show", Preview},
    {"--extract", 2, 2, "DATA_DIR SOURCE_DIR",
     "turns the nine data files back into a new source folder", Extract},
};

// Only the first line starts with "usage: "; the others get seven blanks, so that the commands
// line up.
void PrintUsage(std::ostream& out) {
  const char* lead = "usage: ";
  for (const Command& c : kCommands) {
    out << lead << "kvelan-build " << (c.option ? std::string(c.option) + " " : "") << c.usage
        << "\n";
    lead = "       ";
  }
}

// Summaries of several lines carry their own six blanks of indent after each line break, to match
// the one printed here.
void PrintHelp() {
  PrintUsage(std::cout);
  std::cout << "\n";
  for (const Command& c : kCommands)
    std::cout << "  " << (c.option ? c.option : "(no option)") << "\n      " << c.summary << "\n";
  std::cout << "\nExit code 0 when the command did its work, 1 when it could not (nothing is "
               "then written,\nbut --preview writes the pictures it could convert).\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Called before any command runs, so that it holds for all the files they write.
  kvelan::platform::TreatOversizeWritesAsErrors();
  Arguments args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    PrintHelp();
    return 0;
  }
  // An option must match its row exactly. The row without an option takes any first argument that
  // does not start with "-", so a source folder with such a name has to be given as "./-name".
  for (const Command& c : kCommands) {
    const bool named = c.option && !args.empty() && args[0] == c.option;
    const bool plain = !c.option && !args.empty() && !args[0].starts_with("-");
    if (!named && !plain) continue;
    // A named command loses its option; the plain one keeps args[0], which is its SOURCE_DIR.
    Arguments rest(args.begin() + (named ? 1 : 0), args.end());
    // A wrong count ends the search and falls through to the usage and exit code 1, as an unknown
    // option does. "--atlas data" leaves one argument where two are needed.
    if (rest.size() < c.fewest || rest.size() > c.most) break;
    return c.run(rest);
  }
  PrintUsage(std::cerr);
  return 1;
}

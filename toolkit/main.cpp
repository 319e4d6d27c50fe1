// kvelan-build: the curator's toolkit. Each command is one row of the table below; `kvelan-build
// --help` lists them.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "toolkit/commands/atlas.h"
#include "toolkit/commands/build.h"
#include "toolkit/commands/extract.h"
#include "toolkit/commands/preview.h"
#include "toolkit/export/archive.h"
#include "toolkit/import/import.h"

namespace {

using Arguments = std::vector<std::string>;

// Prints the warnings and the problems, one a line, and gives the exit code.
int Finish(const std::vector<std::string>& errors, const std::vector<std::string>& warnings = {}) {
  for (const auto& line : warnings) std::cerr << line << '\n';
  for (const auto& line : errors) std::cerr << line << '\n';
  // Warnings alone leave the code at 0; a single error makes it 1, and main returns that number as
  // the program's own.
  return errors.empty() ? 0 : 1;
}

// One line for each picture converted to the 16 colours, as it is made.
void TellOfConversion(const kvelan::tools::PictureConversion& conversion) {
  // std::endl flushes each line, so progress shows during a long run even when the output goes to
  // a pipe or a file.
  std::cout << kvelan::tools::ConversionLine(conversion) << std::endl;
}

// Reads a[0] and a[1] unchecked, as the other commands do: main has already held the argument
// count against the command's row in kCommands.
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

int ExportDwc(const Arguments& a) {
  std::string report;
  const auto errors = kvelan::tools::ExportDarwinCore(a[0], a[1], report);
  // The report is printed only for an export without errors; otherwise stdout stays empty and
  // stderr tells why.
  if (errors.empty()) std::cout << report << '\n';
  return Finish(errors);
}

int ImportDarwinCore(const Arguments& a) {
  kvelan::tools::ImportOptions options;
  // Progress goes to stderr, which leaves stdout to the report.
  options.progress = &std::cerr;
  std::size_t at = 0;
  // The last two arguments are kept for the paths, so the loop ends with at on the first of them.
  // With "--replace a.zip src" it handles index 0, stops at 1 since 1 + 2 is not below 3, and a[1]
  // and a[2] are the paths.
  for (; at + 2 < a.size(); ++at) {
    if (a[at] == "--all-records") {
      options.allRecords = true;
    } else if (a[at] == "--replace") {
      // Three arguments must follow: the name and both paths. In "--encoding a.zip src" 0 + 3 is
      // not below 3, so a.zip is not swallowed as the name and the next branch reports the missing
      // one.
      options.replace = true;
    } else if (a[at] == "--encoding" && at + 3 < a.size()) {
      options.encoding = a[++at];
    } else if (a[at] == "--encoding") {
      return Finish({"kvelan-build --import-dwc: --encoding needs a NAME before the two paths"});
    } else if (a[at] == "--threads") {
      // The count is tested first, so a path is never parsed as the number and a[at + 1] exists.
      if (at + 3 >= a.size() || !kvelan::tools::ParseNumber(a[at + 1], 1, 1024, options.threads))
        return Finish({"kvelan-build --import-dwc: --threads takes a number from 1 to 1024"});
      ++at;
    } else {
      return Finish({"kvelan-build --import-dwc: unknown option " + a[at]});
    }
  }
  // An option here stands where the first path belongs: "--replace src" has only two arguments, so
  // the loop never ran and at is still 0.
  if (a[at].starts_with("--"))
    return Finish(
        {"kvelan-build --import-dwc: ARCHIVE_OR_TABLE SOURCE_DIR expected after " + a[at]});
  std::string report;
  const auto errors = kvelan::tools::ImportDarwinCore(a[at], a[at + 1], options, report);
  // Printed even when there are errors, and with no newline added, unlike the reports of the other
  // commands.
  std::cout << report;
  return Finish(errors);
}

int Atlas(const Arguments& a) {
  kvelan::tools::AtlasOptions options;
  // Options come in pairs after the two folders, hence the step of 2; a repeated option keeps its
  // last value.
  for (std::size_t i = 2; i < a.size(); i += 2) {
    // The first test catches an option without its file before a[i + 1] is read: in "data out
    // --world" i is 2 and 2 + 1 equals the size.
    if (i + 1 == a.size() || (a[i] != "--world" && a[i] != "--prj"))
      return Finish({"kvelan-build --atlas: " + a[i] + ": --world FILE or --prj FILE expected"});
    (a[i] == "--world" ? options.world : options.prj) = a[i + 1];
  }
  // Checked after the loop, so --prj may stand before --world.
  if (!options.prj.empty() && options.world.empty())
    return Finish({"kvelan-build --atlas: --prj needs the world file given with --world"});
  std::string report;
  const auto errors = kvelan::tools::AtlasCommand(a[0], a[1], options, report);
  if (errors.empty()) std::cout << report << "\n";
  return Finish(errors);
}

struct Command {
  const char* option;        // nullptr: the command given without an option
  // For --import-dwc the most is 8: two paths, two lone options, and two options with a value
  // each.
  std::size_t fewest, most;  // arguments after the option, options of the command included
  const char* usage;
  const char* summary;
  // Gets the arguments without the option itself and returns the exit code.
  int (*run)(const Arguments&);
};

// Both the dispatch in main and the help text read this table, so a new command needs only its
// function and a row. Further lines of a summary carry six spaces of their own to line up with
// PrintHelp's indent.
const Command kCommands[] = {
    {nullptr, 2, 2, "SOURCE_DIR OUT_DIR",
     "builds the nine KVELAN.* data files from a source folder", Build},
    {"--preview", 2, 2, "SOURCE_DIR OUT_DIR",
     "writes each picture the build converts as the 16-colour PNG the screen will show", Preview},
    {"--extract", 2, 2, "DATA_DIR SOURCE_DIR",
     "turns the nine data files back into a new source folder", Extract},
    {"--import-dwc", 2, 8,
     "[--all-records] [--replace] [--encoding NAME] [--threads N] ARCHIVE_OR_TABLE SOURCE_DIR",
     "places the finds of a Darwin Core archive (zip or unpacked folder) or occurrence table\n"
     "      on the folder's map (resources/map.pgw) and adds them to its localities.csv, keeping\n"
     "      every earlier find (--replace: the download's alone, the earlier file kept as\n"
     "      localities.csv.bak); a folder without species.csv also gets a catalogue of the 30\n"
     "      species with most records. Preserved specimens only, unless --all-records. Files are\n"
     "      read in the encoding meta.xml declares, else --encoding (any iconv knows), else the\n"
     "      one their bytes show (UTF-8, Windows-1251, Windows-1252). A long table is read by as\n"
     "      many threads as the machine has, or N; the result is the same",
     ImportDarwinCore},
    {"--export-dwc", 2, 2, "SOURCE_DIR ARCHIVE.zip",
     "writes the finds of a source folder as a Darwin Core Archive (the map needs its world file)",
     ExportDwc},
    {"--atlas", 2, 6, "DATA_DIR OUT_DIR [--world FILE [--prj FILE]]",
     "writes the reference as a static web atlas (HTML pages, PNG pictures, one script)\n"
     "      from the nine data files; --world and --prj (the region map's world file for its\n"
     "      416 x 310 pixels and its coordinate system) add coordinates to the labels",
     Atlas},
};

void PrintUsage(std::ostream& out) {
  const char* lead = "usage: ";
  for (const Command& c : kCommands) {
    // The null test matters: a std::string must not be built from the null option of the plain
    // command.
    out << lead << "kvelan-build " << (c.option ? std::string(c.option) + " " : "") << c.usage
        << "\n";
    // Seven blanks, as wide as "usage: ", to align the later rows.
    lead = "       ";
  }
}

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
  kvelan::platform::TreatOversizeWritesAsErrors();
  Arguments args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    PrintHelp();
    return 0;
  }
  for (const Command& c : kCommands) {
    const bool named = c.option && !args.empty() && args[0] == c.option;
    // The plain command is recognised by a first argument without a leading dash, so a source
    // folder named "-x" has to be given as "./-x". A mistyped option matches no row and ends at
    // the usage text.
    const bool plain = !c.option && !args.empty() && !args[0].starts_with("-");
    if (!named && !plain) continue;
    // The plain command has no option to drop; its first argument is already the source folder.
    Arguments rest(args.begin() + (named ? 1 : 0), args.end());
    // No other row can match, so a wrong count leaves the loop for the usage text.
    if (rest.size() < c.fewest || rest.size() > c.most) break;
    return c.run(rest);
  }
  // Reached with no arguments, an unknown option or a wrong count; unlike --help, it writes to
  // stderr and fails.
  PrintUsage(std::cerr);
  return 1;
}

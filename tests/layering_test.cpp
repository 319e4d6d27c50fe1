// Which folder may include which: every #include of the source tree is checked against one
// short table, so that no change brings a cycle between folders, and only platform/ reaches
// the host's libraries and system calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace kvelan {
namespace {

namespace fs = std::filesystem;

using Rules = std::map<std::string, std::set<std::string>>;

std::set<std::string> Plus(std::set<std::string> folders, const std::string& folder) {
  folders.insert(folder);
  return folders;
}

// The curator's toolkit from the bottom up: the nine files, pictures, the source folder and the
// georeference, then the concerns built on them, the commands over those and main over all. Of
// the program it reuses only the readers and rules the files share with the screens.
void AddToolkitRules(Rules& rules) {
  const std::set<std::string> files = {"toolkit/datafiles", "toolkit/source", "toolkit/georef",
                                       "platform"};
  rules["toolkit/datafiles"] = {"tools/lsf", "catalogue", "graphics", "platform"};
  rules["toolkit/pictures"] = {"toolkit/datafiles", "platform"};
  rules["toolkit/source"] = {"toolkit/pictures", "toolkit/datafiles", "platform"};
  rules["toolkit/georef"] = {"toolkit/source", "toolkit/pictures", "toolkit/datafiles", "platform"};
  rules["toolkit/dwc"] = files;
  rules["toolkit/import"] = Plus(files, "toolkit/dwc");
  // The export takes the year rule of a date and the program's title.
  rules["toolkit/export"] = Plus(Plus(files, "distribution"), "shell");
  // The atlas sorts, names and dates as the program does.
  rules["toolkit/atlas"] = Plus(Plus(Plus(files, "card"), "distribution"), "catalogue");
  std::set<std::string> concerns = Plus(files, "toolkit/pictures");
  for (const char* concern : {"toolkit/dwc", "toolkit/import", "toolkit/export", "toolkit/atlas"})
    concerns.insert(concern);
  rules["toolkit/commands"] = concerns;
  rules["toolkit"] = Plus(concerns, "toolkit/commands");  // main
}

// The subsystems from the bottom up; a folder may always include its own files.
Rules IncludeRules() {
  const std::set<std::string> screens = {"printing", "ui",        "input",
                                         "graphics", "catalogue", "platform"};
  const std::set<std::string> program = {"shell",     "card",    "distribution", "articles",
                                         "printing",  "ui",      "graphics",     "input",
                                         "catalogue", "platform"};
  Rules rules = {
      {"platform", {}},
      {"input", {"platform"}},
      {"catalogue", {"platform"}},
      {"graphics", {"catalogue", "platform"}},
      {"ui", {"graphics", "input", "platform"}},
      {"printing", {"ui", "input", "graphics", "catalogue", "platform"}},
      {"distribution", screens},
      {"card", Plus(screens, "distribution")},  // the card reads its species' locality block
      {"articles", screens},
      {"shell",
       {"card", "distribution", "articles", "printing", "ui", "input", "graphics", "catalogue",
        "platform"}},
      // The font generator and the picture generator are built before and without the program.
      {"tools/make-fonts", {"platform"}},
      {"tools/sample-pictures", {"graphics", "platform"}},  // the colours' names only
      {"tools/lsf", {"tools/make-fonts", "platform"}},
      {"tools/limit-dataset", {"toolkit/datafiles", "toolkit/source", "platform"}},
      {"tools", program},  // the single-file tools over the program
  };
  AddToolkitRules(rules);
  std::set<std::string> toolkit, everything = program;
  for (const auto& [folder, uses] : rules) {
    if (folder.starts_with("toolkit")) toolkit.insert(folder);
    if (folder.starts_with("tools") || folder.starts_with("toolkit")) everything.insert(folder);
  }
  // the tests' headless start-up and picture makers; the toolkit's picture conversion and
  // Darwin Core import
  rules["benchmarks"] = Plus(program, "tests");
  rules["benchmarks"].insert(toolkit.begin(), toolkit.end());
  rules["tests"] = everything;
  return rules;
}

// Headers of the host's libraries and of POSIX, which only platform/ includes.
bool HostHeader(const std::string& header) {
  static const std::vector<std::string> prefixes = {"SDL",        "png",       "cups/", "sys/",
                                                    "arpa/",      "netinet/",  "X11/",  "cairo",
                                                    "fontconfig", "emscripten"};
  static const std::set<std::string> names = {
      "unistd.h",  "fcntl.h",    "dirent.h",   "pthread.h",  "poll.h",   "signal.h",
      "termios.h", "dlfcn.h",    "spawn.h",    "pwd.h",      "sched.h",  "semaphore.h",
      "iconv.h",   "windows.h",  "windowsx.h", "winspool.h", "wingdi.h", "winuser.h",
      "winbase.h", "shellapi.h", "commdlg.h",  "mmsystem.h"};
  for (const std::string& prefix : prefixes)
    if (header.starts_with(prefix)) return true;
  std::string lower = header;  // Windows' file names are written in either case
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return names.contains(lower);
}

// tools/ holds one folder per tool and the single-file tools, toolkit/ one folder per concern
// and main; everywhere else the top folder is the subsystem.
std::string FolderOf(const fs::path& relative) {
  auto part = relative.begin();
  const std::string top = part->string();
  if ((top != "tools" && top != "toolkit") || std::distance(relative.begin(), relative.end()) < 3)
    return top;
  return top + "/" + (++part)->string();
}

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// Every source file below root, build trees and hidden folders left out.
std::vector<fs::path> SourceFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name.starts_with(".") || fs::exists(top.path() / "CMakeCache.txt"))
      continue;
    for (const auto& entry : fs::recursive_directory_iterator(top.path()))
      if (entry.is_regular_file() && IsSource(entry.path()))
        files.push_back(fs::relative(entry.path(), root));
  }
  return files;
}

// The header an #include line names, and whether in angle brackets; false for other lines.
bool ParseInclude(const std::string& line, std::string& header, bool& angled) {
  constexpr std::string_view kBlanks = " \t", kInclude = "include";
  std::size_t at = line.find_first_not_of(kBlanks);
  if (at == std::string::npos || line[at] != '#') return false;
  at = line.find_first_not_of(kBlanks, at + 1);
  if (at == std::string::npos || line.compare(at, kInclude.size(), kInclude) != 0) return false;
  at = line.find_first_not_of(kBlanks, at + kInclude.size());
  if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return false;
  angled = line[at] == '<';
  const std::size_t end = line.find(angled ? '>' : '"', at + 1);
  if (end == std::string::npos || end == at + 1) return false;
  header = line.substr(at + 1, end - at - 1);
  return true;
}

// Each broken rule as "file:line: what".
std::vector<std::string> IncludeViolations(const fs::path& root, const Rules& rules) {
  std::vector<std::string> violations;
  for (const fs::path& file : SourceFiles(root)) {
    const std::string from = FolderOf(file);
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::string header;
      bool angled = false;
      if (!ParseInclude(line, header, angled)) continue;
      const std::string where = file.generic_string() + ":" + std::to_string(number) + ": ";
      if (angled) {
        if (from != "platform" && HostHeader(header))
          violations.push_back(where + "<" + header + "> outside platform/");
        continue;
      }
      fs::path target = (file.parent_path() / header).lexically_normal();
      if (!fs::exists(root / target)) target = fs::path(header).lexically_normal();
      if (!fs::exists(root / target) || *target.begin() == "..") {
        violations.push_back(where + "\"" + header + "\" is not in the source tree");
        continue;
      }
      const std::string to = FolderOf(target);
      if (!rules.contains(from)) {
        violations.push_back(where + "folder " + from + " has no row in the table");
      } else if (!rules.contains(to)) {
        violations.push_back(where + "folder " + to + " has no row in the table");
      } else if (to != from && !rules.at(from).contains(to)) {
        violations.push_back(where + from + " -> " + to + " (\"" + header + "\")");
      }
    }
  }
  return violations;
}

// A folder that reaches itself through the table, or empty.
std::string CycleIn(const Rules& rules) {
  std::map<std::string, int> state;  // 1 on the current path, 2 done
  std::function<std::string(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    if (rules.contains(folder))
      for (const std::string& next : rules.at(folder)) {
        if (state[next] == 1) return next;
        if (state[next] == 0)
          if (std::string found = visit(next); !found.empty()) return found;
      }
    state[folder] = 2;
    return std::string();
  };
  for (const auto& [folder, uses] : rules)
    if (state[folder] == 0)
      if (std::string found = visit(folder); !found.empty()) return found;
  return {};
}

TEST(IncludeRules, TableHasNoCycle) {
  EXPECT_EQ(CycleIn(IncludeRules()), "");
  Rules looped = IncludeRules();
  looped["platform"].insert("ui");
  EXPECT_FALSE(CycleIn(looped).empty()) << "ui -> graphics -> platform -> ui";
}

TEST(IncludeRules, SourceTreeFollowsTheTable) {
  const fs::path root = KVELAN_SOURCE_DIR;
  ASSERT_TRUE(fs::exists(root / "catalogue" / "framing.h"));
  for (const std::string& violation : IncludeViolations(root, IncludeRules()))
    ADD_FAILURE() << violation;
}

TEST(IncludeRules, NamesFileLineAndEdge) {
  testing::ScratchDirectory dir;
  const fs::path root = dir.Path();
  const std::map<std::string, std::string> files = {
      {"platform/host.h", "#include <SDL.h>\n#include <sys/stat.h>\n"},
      {"catalogue/reader.cpp",
       "#include <string>\n\n  #  include \"graphics/unit.h\"\n// #include \"shell/entry.cpp\"\n"},
      {"graphics/unit.h", "#include \"catalogue/reader.h\"\n#include \"platform/host.h\"\n"},
      {"catalogue/reader.h", "#pragma once\n#include \"reader.h\"\n"},
      {"ui/button.cpp", "#include <png.h>\n#include <unistd.h>\n#include <zlib.h>\n"},
      {"shell/entry.cpp", "#include \"missing.h\"\n#include \"../../outside.h\"\n"},
      {"tools/make-fonts/emit.cpp",
       "#include \"../../platform/host.h\"\n#include \"../../graphics/unit.h\"\n"},
      {"sandbox/try.cpp", "#include \"platform/host.h\"\n"},
      {"platform/win32/host.cpp", "#include <windows.h>\n#include <winspool.h>\n"},
      {"printing/spool.cpp", "#include <Windows.h>\n#include <winspool.h>\n"},
      {"toolkit/import/fit.h", "#include \"../source/text.h\"\n"},
      {"toolkit/source/text.h", "#include \"toolkit/import/fit.h\"\n#include \"ui/button.cpp\"\n"},
      {"toolkit/main.cpp", "#include \"toolkit/import/fit.h\"\n#include \"shell/entry.cpp\"\n"},
  };
  for (const auto& [name, text] : files) {
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name) << text;
  }
  auto violations = IncludeViolations(root, IncludeRules());
  std::sort(violations.begin(), violations.end());
  EXPECT_EQ(violations, (std::vector<std::string>{
                            "catalogue/reader.cpp:3: catalogue -> graphics (\"graphics/unit.h\")",
                            "printing/spool.cpp:1: <Windows.h> outside platform/",
                            "printing/spool.cpp:2: <winspool.h> outside platform/",
                            "sandbox/try.cpp:1: folder sandbox has no row in the table",
                            "shell/entry.cpp:1: \"missing.h\" is not in the source tree",
                            "shell/entry.cpp:2: \"../../outside.h\" is not in the source tree",
                            "toolkit/main.cpp:2: toolkit -> shell (\"shell/entry.cpp\")",
                            "toolkit/source/text.h:1: toolkit/source -> toolkit/import "
                            "(\"toolkit/import/fit.h\")",
                            "toolkit/source/text.h:2: toolkit/source -> ui (\"ui/button.cpp\")",
                            "tools/make-fonts/emit.cpp:2: tools/make-fonts -> graphics "
                            "(\"../../graphics/unit.h\")",
                            "ui/button.cpp:1: <png.h> outside platform/",
                            "ui/button.cpp:2: <unistd.h> outside platform/",
                        }));
}

}  // namespace
}  // namespace kvelan

// kvelan-drive: runs the whole program on the headless platform from a script, in a directory
// of data files, and writes the snapshots, the console lines, the exit code and the print jobs.
//
//   kvelan-drive [--pause MS] SCRIPT DATA_DIR OUT_DIR
//
// Script lines (# starts a comment):
//   move X Y | press [left|right|middle] | release [...] | click X Y | hold X Y MS
//   key esc|enter|CODE|'c' | scan CODE (a key without a character: 0, then CODE)
//   wait MS (delay before the next step) | snapshot NAME (OUT_DIR/NAME.png) | quit
//   probe mouse 0|1 | probe display 0|1 | probe memory BYTES | probe disk BYTES
//   printer system (the jobs go to the system's default print queue instead of being recorded)
//
// Each print job the program sent is written as OUT_DIR/job-N.prn (printer bytes) or job-N.pdf.
//
// Each step is one event: click is a move, a press and a release; hold the same with MS before
// the release. The program sees every event on its own and in order, however soon the next one
// follows, so `hold 600 380 500` then `click 390 440` scrolls and then clicks at (390, 440).
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/cp866.h"
#include "platform/headless.h"
#include "shell/lifecycle.h"

namespace {

using kvelan::platform::HeadlessPlatform;
using kvelan::platform::Probes;

uint8_t ButtonNamed(const std::string& name) {
  if (name == "right") return kvelan::platform::kRightButton;
  if (name == "middle") return kvelan::platform::kMiddleButton;
  return kvelan::platform::kLeftButton;
}

bool KeyCode(const std::string& word, uint8_t& code) {
  if (word == "esc") code = 27;
  else if (word == "enter") code = 13;
  else if (word.size() >= 3 && word.front() == '\'' && word.back() == '\'') {
    std::string cp866;
    std::size_t bad = 0;
    if (!kvelan::Cp866FromUtf8(word.substr(1, word.size() - 2), cp866, bad) || cp866.size() != 1)
      return false;
    code = static_cast<uint8_t>(cp866[0]);
  } else {
    unsigned number = 0;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (fault != std::errc() || end != word.data() + word.size() || number > 255) return false;
    code = static_cast<uint8_t>(number);
  }
  return true;
}

// Parses one script line into steps; false on a line it does not understand.
bool ParseLine(const std::string& line, HeadlessPlatform& p, Probes& probes, uint32_t& delay,
               const std::filesystem::path& out) {
  std::istringstream in(line);
  std::string verb;
  if (!(in >> verb) || verb[0] == '#') return true;
  auto take = [&delay] { return std::exchange(delay, 0u); };
  int x = 0, y = 0;
  std::string word;
  if (verb == "move" && in >> x >> y) {
    p.Move(x, y, take());
  } else if (verb == "press") {
    in >> word;
    p.Press(ButtonNamed(word), take());
  } else if (verb == "release") {
    in >> word;
    p.Release(ButtonNamed(word), take());
  } else if (verb == "click" && in >> x >> y) {
    p.Move(x, y, take());
    p.Press();
    p.Release();
  } else if (uint32_t ms = 0; verb == "hold" && in >> x >> y >> ms) {
    p.Move(x, y, take());
    p.Press();
    p.Release(kvelan::platform::kLeftButton, ms);
  } else if (uint8_t code = 0; verb == "key" && in >> word && KeyCode(word, code)) {
    p.Key(code, take());
  } else if (int scan = 0; verb == "scan" && in >> scan) {
    p.TwoCodeKey(static_cast<uint8_t>(scan), take());
  } else if (uint32_t ms = 0; verb == "wait" && in >> ms) {
    delay += ms;
  } else if (verb == "snapshot" && in >> word) {
    p.Snapshot((out / (word + ".png")).string(), take());
  } else if (verb == "quit") {
    p.RequestQuit(take());
  } else if (verb == "printer" && in >> word && word == "system") {
    p.UseSystemPrinter();
  } else if (uint64_t value = 0; verb == "probe" && in >> word >> value) {
    if (word == "mouse") probes.pointerPresent = value != 0;
    else if (word == "display") probes.displaySuitable = value != 0;
    else if (word == "memory") probes.availableMemory = value;
    else if (word == "disk") probes.freeDiskSpace = value;
    else return false;
  } else {
    return false;
  }
  return true;
}

const char* const kUsage = "usage: kvelan-drive [--pause MS] SCRIPT DATA_DIR OUT_DIR";

void PrintHelp() {
  std::cout << kUsage << "\n\n"
            << "Runs the program on the headless platform in DATA_DIR, as the steps of SCRIPT\n"
            << "say, and writes the snapshots, console.txt, exit-code and the print jobs\n"
            << "(job-N.prn or job-N.pdf) to OUT_DIR. --pause is the program's pause in\n"
            << "milliseconds (1000 unless given). Script lines (# starts a comment):\n"
            << "  move X Y | press [left|right|middle] | release [...] | click X Y | hold X Y MS\n"
            << "  key esc|enter|CODE|'c' | scan CODE | wait MS | snapshot NAME | quit\n"
            << "  probe mouse|display 0|1 | probe memory|disk BYTES | printer system\n"
            << "\nExit code: the program's, or 1 when the arguments or the script are wrong.\n";
}

// The arguments' fault in one line, or empty when they are right.
std::string ReadArguments(int argc, char** argv, int& pauseMs, int& first) {
  if (argc > 1 && std::string(argv[1]) == "--pause") {
    const std::string ms = argc > 2 ? argv[2] : "";
    const auto [end, fault] = std::from_chars(ms.data(), ms.data() + ms.size(), pauseMs);
    if (ms.empty() || fault != std::errc() || end != ms.data() + ms.size() || pauseMs < 0)
      return "--pause takes milliseconds, not '" + ms + "'";
    first = 3;
  }
  if (argc > first && argv[first][0] == '-') return "unknown option " + std::string(argv[first]);
  if (argc - first != 3) return "wrong number of arguments";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    PrintHelp();
    return 0;
  }
  int pauseMs = 1000, first = 1;
  if (const std::string fault = ReadArguments(argc, argv, pauseMs, first); !fault.empty()) {
    std::cerr << "kvelan-drive: " << fault << " (" << kUsage << ")\n";
    return 1;
  }
  const std::filesystem::path script = std::filesystem::absolute(argv[first]);
  const std::filesystem::path data = argv[first + 1];
  const std::filesystem::path out = std::filesystem::absolute(argv[first + 2]);
  std::filesystem::create_directories(out);

  HeadlessPlatform platform;
  Probes probes;
  std::ifstream lines(script);
  if (!lines) {
    std::cerr << "kvelan-drive: " << script.string() << ": cannot be read\n";
    return 1;
  }
  std::string line;
  uint32_t delay = 0;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!ParseLine(line, platform, probes, delay, out)) {
      std::cerr << script.string() << ":" << number << ": cannot understand: " << line << "\n";
      return 1;
    }
  }
  platform.SetProbes(probes);
  std::filesystem::current_path(data);
  kvelan::platform::SetCurrent(&platform);

  int code = -1;
  try {
    kvelan::shell::RunKvelan(pauseMs);
  } catch (const kvelan::platform::ProgramExit& exit) {
    code = exit.code;
  }
  std::ofstream console(out / "console.txt");
  for (const std::string& text : platform.ConsoleLinesUtf8()) {
    console << text << "\n";
    std::cout << text << "\n";
  }
  std::ofstream(out / "exit-code") << code << "\n";
  const auto& jobs = platform.PrintedJobs();
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const bool pdf = platform.PrintedFormats()[i] == kvelan::platform::PrinterFormat::Pdf;
    std::ofstream job(out / ("job-" + std::to_string(i + 1) + (pdf ? ".pdf" : ".prn")),
                      std::ios::binary);
    job.write(reinterpret_cast<const char*>(jobs[i].data()),
              static_cast<std::streamsize>(jobs[i].size()));
  }
  return code;
}

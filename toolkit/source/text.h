// The curator's text files: CSV tables and line files in UTF-8, turned into code page 866 with
// one message per problem.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kvelan::tools {

class Problems {
 public:
  void At(const std::string& file, int line, const std::string& message) {
    lines_.push_back(file + ":" + std::to_string(line) + ": " + message);
  }
  void In(const std::string& file, const std::string& message) {
    lines_.push_back(file + ": " + message);
  }
  // A warning tells of something that works but shows badly; the build goes on.
  void WarnAt(const std::string& file, int line, const std::string& message) {
    warnings_.push_back(file + ":" + std::to_string(line) + ": warning: " + message);
  }
  void WarnIn(const std::string& file, const std::string& message) {
    warnings_.push_back(file + ": warning: " + message);
  }
  bool Empty() const { return lines_.empty(); }
  std::size_t Count() const { return lines_.size(); }
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  std::vector<std::string> lines_, warnings_;
};

struct CsvRecord {
  int line = 0;  // where the record starts, from 1
  std::vector<std::string> fields;
};

// RFC 4180 with CRLF or LF and an optional BOM; the first record must equal header. Empty lines
// are skipped. Rows with another field count are reported and left out.
std::vector<CsvRecord> ParseCsv(std::string_view text, const std::string& file,
                                const std::vector<std::string>& header, Problems& problems);
std::string CsvRow(const std::vector<std::string>& fields);

// LF or CRLF; a final line break does not start another line.
std::vector<std::string> SplitLines(std::string_view text);

// UTF-8 to code page 866 for a field of the given capacity; adds a message and returns false
// when the text is malformed, holds a control character or one the code page lacks, or is too long.
bool ConvertText(std::string_view utf8, int capacity, const std::string& what, std::string& cp866,
                 std::string& problem);

// Outside text (a file's name or content) as a message or report line quotes it: one line that
// sets nothing off on a terminal, every control character, line separator and byte that is not
// UTF-8 shown as "?", and at most `most` characters, the rest as "...".
std::string Shown(std::string_view text, std::size_t most = 80);

// A whole number lo..hi written in plain digits.
bool ParseNumber(std::string_view text, int lo, int hi, int& value);

}  // namespace kvelan::tools

/*
 * Reads the curator's UTF-8 text into CSV records, lines, numbers and code page 866 strings, and
 * writes CSV rows. ParseCsv drives a CsvScanner field by field and reports to Problems under file
 * and line, while ConvertText hands a single message back to its caller. ConvertText and Shown put
 * text through the same DecodeUtf8 and ShortestForm test, so a sequence the first refuses as
 * malformed is a "?" in the second.
 */
#include "toolkit/source/text.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/cp866.h"

namespace kvelan::tools {

namespace {

// A BOM left in place would become part of the first header field, and the header comparison in
// ParseCsv would fail.
std::string_view WithoutBom(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// A cursor over the text. After a successful Field, pos rests on a comma, a line break or the end;
// the caller consumes the comma or the break.
struct CsvScanner {
  std::string_view text;
  std::size_t pos = 0;
  int line = 1;

  bool AtRecordEnd() const { return pos >= text.size() || text[pos] == '\n' || text[pos] == '\r'; }
  // CR LF counts as one break, and so does either character alone.
  void SkipLineBreak() {
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    ++line;
  }
  // One field; returns false with a message when the quoting is broken.
  bool Field(std::string& out, std::string& problem) {
    out.clear();
    // A quote opens a quoted field only as the first character; in a"b it is kept as plain text.
    if (pos < text.size() && text[pos] == '"') return QuotedField(out, problem);
    while (pos < text.size() && text[pos] != ',' && text[pos] != '\n' && text[pos] != '\r')
      out += text[pos++];
    return true;
  }
  bool QuotedField(std::string& out, std::string& problem) {
    ++pos;
    for (;;) {
      if (pos >= text.size()) {
        problem = "a quoted field is not closed";
        return false;
      }
      const char c = text[pos++];
      // A doubled quote stands for one, so "a""b" yields a"b; a single one closes the field.
      if (c == '"' && pos < text.size() && text[pos] == '"') {
        out += '"', ++pos;
      } else if (c == '"') {
        break;
      } else {
        // Line breaks inside quotes belong to the field but must still be counted, or later
        // messages would name the wrong line.
        if (c == '\n') ++line;
        out += c;
      }
    }
    if (pos < text.size() && text[pos] != ',' && text[pos] != '\n' && text[pos] != '\r') {
      problem = "characters follow a closing quote";
      return false;
    }
    return true;
  }
};

std::string HeaderText(const std::vector<std::string>& header) { return CsvRow(header); }

std::string CodePointName(char32_t cp) {
  // Room for "U+", the eight hex digits of any 32-bit value and the terminator. Short values are
  // padded: 9 gives U+0009.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

// Only the shortest sequence of a code point is UTF-8: an overlong one (C1 81 for "A") would
// slip a character past the checks of the one it imitates. Surrogates are not characters.
bool ShortestForm(std::string_view sequence, char32_t cp) {
  std::string shortest;
  AppendUtf8(shortest, cp);
  return sequence == shortest && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
}

}  // namespace

// Broken quoting ends the parse, since the next record's start is then unknown, and the rows read
// so far are returned. A wrong header returns none. Rows alone therefore do not show success;
// problems must be looked at too.
std::vector<CsvRecord> ParseCsv(std::string_view text, const std::string& file,
                                const std::vector<std::string>& header, Problems& problems) {
  CsvScanner s{WithoutBom(text)};
  std::vector<CsvRecord> records;
  bool headerSeen = false;
  while (s.pos < s.text.size()) {
    if (s.AtRecordEnd()) {
      s.SkipLineBreak();
      continue;
    }
    // The line is taken before the fields are read, because a quoted field may move s.line on.
    CsvRecord record{s.line, {}};
    std::string field, problem;
    for (;;) {
      if (!s.Field(field, problem)) {
        problems.At(file, record.line, problem);
        return records;
      }
      record.fields.push_back(field);
      // A comma always leads to another field, even at the end of the text: "a," gives "a" and an
      // empty field.
      if (s.pos < s.text.size() && s.text[s.pos] == ',') {
        ++s.pos;
        continue;
      }
      break;
    }
    s.SkipLineBreak();
    if (!headerSeen) {
      headerSeen = true;
      if (record.fields != header) {
        problems.At(file, record.line, "the header must be \"" + HeaderText(header) + "\"");
        return {};
      }
    } else if (record.fields.size() != header.size()) {
      problems.At(file, record.line,
                  "the row has " + std::to_string(record.fields.size()) +
                      " fields; the header has " + std::to_string(header.size()));
    } else {
      records.push_back(std::move(record));
    }
  }
  if (!headerSeen) problems.In(file, "the header \"" + HeaderText(header) + "\" is missing");
  return records;
}

// Quotes only fields that hold a comma, a quote or a line break, so a"b becomes "a""b". No line
// break is added; the caller ends the row.
std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) row += ',';
    const std::string& f = fields[i];
    if (f.find_first_of(",\"\r\n") == std::string::npos) {
      row += f;
      continue;
    }
    row += '"';
    for (char c : f) row += c == '"' ? std::string("\"\"") : std::string(1, c);
    row += '"';
  }
  return row;
}

// "a\n\nb\n" gives "a", "" and "b": inner empty lines are kept, so an index plus one is the line
// number.
std::vector<std::string> SplitLines(std::string_view text) {
  text = WithoutBom(text);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

// cp866 may hold the part converted so far when this returns false, so use it only on true.
bool ConvertText(std::string_view utf8, int capacity, const std::string& what, std::string& cp866,
                 std::string& problem) {
  cp866.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t cp = DecodeUtf8(utf8, i);
    if (cp == 0xFFFFFFFF || !ShortestForm(utf8.substr(start, i - start), cp)) {
      problem = what + " is not valid UTF-8";
      return false;
    }
    if (cp < 0x20 || cp == 0x7F) {
      problem = what + " holds the control character " + CodePointName(cp);
      return false;
    }
    const int byte = Cp866FromCodePoint(cp);
    if (byte < 0) {
      problem = what + " holds \"" + std::string(utf8.substr(start, i - start)) + "\" (" +
                CodePointName(cp) + "), which code page 866 lacks";
      return false;
    }
    cp866 += static_cast<char>(byte);
  }
  // Measured after conversion, where each character is one byte; the UTF-8 length would count a
  // Cyrillic letter twice.
  if (static_cast<int>(cp866.size()) > capacity) {
    problem = what + " has " + std::to_string(cp866.size()) + " characters; at most " +
              std::to_string(capacity) + " fit";
    return false;
  }
  return true;
}

std::string Shown(std::string_view text, std::size_t most) {
  std::string shown;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    // Tested only while text remains, so exactly `most` characters appear whole and one more
    // brings the "...".
    if (count == most) return shown + "...";
    const std::size_t start = i;
    const char32_t cp = DecodeUtf8(text, i);
    const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
    if (cp == 0xFFFFFFFF || control || !ShortestForm(text.substr(start, i - start), cp))
      shown += '?';
    else shown.append(text.substr(start, i - start));
  }
  return shown;
}

// Six digits at most keep the sum within int before the range is tested. Signs and spaces are
// refused, leading zeros accepted. value can change on failure: "12x" leaves 12 in it.
bool ParseNumber(std::string_view text, int lo, int hi, int& value) {
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= lo && value <= hi;
}

}  // namespace kvelan::tools

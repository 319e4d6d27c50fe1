/*
 * Turns the description's lines and the herbarium labels into indented text lines in the print
 * buffer. Both printers share the same line builders; they differ in what goes ahead of the text
 * and, for the description, in the indent. The dot-matrix modules first send a reset and NLQ mode,
 * the laser ones just a line break. LabelLines builds a label as plain strings without touching
 * the buffer, and EmitLabel sends them.
 */
#include "printing/text_modules.h"

#include <string>

#include "platform/cp866.h"
#include "platform/text.h"
#include "printing/print_buffer.h"

namespace kvelan::printing {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t kDotMatrixIndent = 13, kLaserIndent = 12, kPlaceIndent = 13;

constexpr std::string_view kLabelHeading = "         Этикетка #"_cp;
constexpr std::string_view kOf = " из "_cp;
constexpr std::string_view kHerbarium = ". Гербарий: "_cp;
constexpr std::string_view kDate = "             Дата: "_cp;
constexpr std::string_view kNumber = " N#";
constexpr std::string_view kCollector = " Коллектор: "_cp;
constexpr std::size_t kSeparatorIndent = 9, kSeparatorLength = 55;

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

void EmitLine(std::string_view text, std::size_t indent) {
  EmitText(Blanks(indent));
  EmitText(text);
  EmitText(kCrLf);
}

// The data line leaves out each empty field with its heading.
std::string DataLine(const HerbariumLabel& label) {
  std::string line;
  // The date's heading carries the 13 blanks of indent. A label with only the number 7 gives "
  // N#7" from the first column, and one with no fields gives an empty string, which EmitLabel
  // still sends as a blank line.
  if (!label.date.empty()) line.append(kDate).append(label.date);
  if (!label.number.empty()) line.append(kNumber).append(label.number);
  if (!label.collector.empty()) line.append(kCollector).append(label.collector);
  return line;
}

void EmitLabel(const HerbariumLabel& label, std::size_t k, std::size_t n) {
  for (const std::string& line : LabelLines(label, k, n)) {
    EmitText(line);
    EmitText(kCrLf);
  }
}

void EmitLabels(std::span<const HerbariumLabel> labels) {
  for (std::size_t k = 1; k <= labels.size(); ++k) EmitLabel(labels[k - 1], k, labels.size());
}

}  // namespace

std::array<std::string, kLabelLineCount> LabelLines(const HerbariumLabel& label, std::size_t k,
                                                    std::size_t n) {
  std::string heading(kLabelHeading);
  // Label 2 of 5 reads "Этикетка #2 из 5. Гербарий: ", then the herbarium and a full stop.
  heading.append(UnsignedToText(static_cast<uint16_t>(k))).append(kOf);
  heading.append(UnsignedToText(static_cast<uint16_t>(n))).append(kHerbarium);
  heading.append(label.herbarium).append(".");
  std::array<std::string, kLabelLineCount> lines = {heading};
  // Fills slots 1 to 3; a fourth place line would be overwritten by the data line in slot 4.
  for (std::size_t i = 0; i < label.place.size(); ++i)
    lines[1 + i] = Blanks(kPlaceIndent).append(label.place[i]);
  lines[4] = DataLine(label);
  lines[5] = Blanks(kSeparatorIndent).append(kSeparatorLength, '_');
  return lines;
}

void EmitIndentedLines(std::span<const std::string_view> lines, std::size_t indent) {
  for (std::string_view line : lines) EmitLine(line, indent);
}

void PrintDescriptionDotMatrix(std::span<const std::string_view> lines) {
  // The reset goes first, since it would cancel an NLQ mode set before it.
  EmitReset();
  EmitCrLf();
  EmitNlqOn();
  EmitIndentedLines(lines, kDotMatrixIndent);
}

void PrintDescriptionLaser(std::span<const std::string_view> lines) {
  EmitCrLf();
  EmitIndentedLines(lines, kLaserIndent);
}

void PrintLabelsDotMatrix(std::span<const HerbariumLabel> labels) {
  if (labels.empty()) return;
  EmitReset();
  EmitCrLf();
  EmitNlqOn();
  EmitLabels(labels);
}

void PrintLabelsLaser(std::span<const HerbariumLabel> labels) {
  if (labels.empty()) return;
  EmitCrLf();
  EmitLabels(labels);
}

}  // namespace kvelan::printing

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

void EmitBlanks(std::size_t count) { EmitText(std::string(count, ' ')); }

void EmitLine(std::string_view text, std::size_t indent) {
  EmitBlanks(indent);
  EmitText(text);
  EmitText(kCrLf);
}

// The data line leaves out each empty field with its heading.
void EmitDataLine(const HerbariumLabel& label) {
  if (!label.date.empty()) {
    EmitText(kDate);
    EmitText(label.date);
  }
  if (!label.number.empty()) {
    EmitText(kNumber);
    EmitText(label.number);
  }
  if (!label.collector.empty()) {
    EmitText(kCollector);
    EmitText(label.collector);
  }
  EmitText(kCrLf);
}

void EmitLabel(const HerbariumLabel& label, std::size_t k, std::size_t n) {
  EmitText(kLabelHeading);
  EmitText(UnsignedToText(static_cast<uint16_t>(k)));
  EmitText(kOf);
  EmitText(UnsignedToText(static_cast<uint16_t>(n)));
  EmitText(kHerbarium);
  EmitText(label.herbarium);
  EmitText(".");
  EmitText(kCrLf);
  for (std::string_view place : label.place) EmitLine(place, kPlaceIndent);
  EmitDataLine(label);
  EmitBlanks(kSeparatorIndent);
  EmitText(std::string(kSeparatorLength, '_'));
  EmitText(kCrLf);
}

void EmitLabels(std::span<const HerbariumLabel> labels) {
  for (std::size_t k = 1; k <= labels.size(); ++k) EmitLabel(labels[k - 1], k, labels.size());
}

}  // namespace

void EmitIndentedLines(std::span<const std::string_view> lines, std::size_t indent) {
  for (std::string_view line : lines) EmitLine(line, indent);
}

void PrintDescriptionDotMatrix(std::span<const std::string_view> lines) {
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

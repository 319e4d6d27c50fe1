// The text modules of the print runs: the description, the herbarium labels and an article's
// text, each written into the open print buffer.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "printing/print_data.h"

namespace kvelan::printing {

// Each line after `indent` blanks, with CR LF.
void EmitIndentedLines(std::span<const std::string_view> lines, std::size_t indent);

void PrintDescriptionDotMatrix(std::span<const std::string_view> lines);
void PrintDescriptionLaser(std::span<const std::string_view> lines);

// Label k of n, line by line as the label modules write them, without the CR LF: the heading,
// the three place lines, the data line and the separator.
inline constexpr int kLabelLineCount = 6;
std::array<std::string, kLabelLineCount> LabelLines(const HerbariumLabel& label, std::size_t k,
                                                    std::size_t n);

// Nothing at all for a species without finds.
void PrintLabelsDotMatrix(std::span<const HerbariumLabel> labels);
void PrintLabelsLaser(std::span<const HerbariumLabel> labels);

}  // namespace kvelan::printing

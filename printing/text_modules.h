// The text modules of the print runs: the description, the herbarium labels and an article's
// text, each written into the open print buffer.
#pragma once

#include <span>
#include <string_view>

#include "printing/print_data.h"

namespace kvelan::printing {

// Each line after `indent` blanks, with CR LF.
void EmitIndentedLines(std::span<const std::string_view> lines, std::size_t indent);

void PrintDescriptionDotMatrix(std::span<const std::string_view> lines);
void PrintDescriptionLaser(std::span<const std::string_view> lines);

// Nothing at all for a species without finds.
void PrintLabelsDotMatrix(std::span<const HerbariumLabel> labels);
void PrintLabelsLaser(std::span<const HerbariumLabel> labels);

}  // namespace kvelan::printing

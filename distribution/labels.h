// The herbarium labels of one species among the localities of a marked territory, as a
// scrollable list of text lines.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/counted_string.h"
#include "ui/button.h"
#include "ui/window.h"

namespace kvelan::distribution {

inline constexpr int kLabelWidth = 50;
inline constexpr int kVisibleLabelLines = 16;
inline constexpr int kMaxLinesPerLabel = 8;

struct LabelLine {
  CountedString<kLabelWidth> text;  // always the full width, padded with blanks
  uint8_t colour = 0;
};

// Room for every label of the species in the territory, taken when the window opens: the list
// is never cut.
extern std::vector<LabelLine> LabelLines;
extern uint16_t LabelLineCount, LabelTop;

extern ui::Window LabelsWindow;
extern ui::Button LabelsScrollUpButton, LabelsScrollDownButton;

// Part of SetUpDistribution.
void SetUpLabelsWindow();

// The labels of the species' `count` selected localities; from the territory's list, with the
// pointer hidden; returns when the window is closed, with the pointer hidden.
void OpenSpeciesLabels(int species, int count);
// Its first step: the lines of the labels, without the last label's separator.
void BuildLabelLines(int species, int count);
void DrawLabelLines();

}  // namespace kvelan::distribution

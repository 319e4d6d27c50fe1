// The card's Information page: the names panel beside the icon and the scrolling description.
#pragma once

#include <string>

#include "card/description.h"
#include "catalogue/catalogue.h"

namespace kvelan::card {

inline constexpr int kNameLineWidth = 50;
// A synonym line this long or longer shows its first 46 characters and "~".
inline constexpr int kSynonymLineCut = 47;

// The Latin name without its trailing blanks, a blank and the author, at most 50 characters.
std::string NameLine(int speciesIndex);
// The synonym without its trailing blanks, a blank and its author; cut as above.
std::string SynonymLine(const catalogue::SynonymRecord& synonym);
// The distance between the panel's lines: 180 div (n + 9) with n synonyms, 22 without.
int NamesLineStep(int synonymCount);

// The ten visible rows of the text from its top line, opaque on white; rows below the last line
// are left as they are. The caller has hidden the pointer and selected the screen font.
void DrawDescriptionLines(const DescriptionText& text);

// One line up or down while the text has somewhere to go; false at the end.
bool ScrollDescription(DescriptionText& text, int step);

// The handlers of the two scroll buttons: one line per displayed frame while held.
void ScrollDescriptionUp();
void ScrollDescriptionDown();

}  // namespace kvelan::card

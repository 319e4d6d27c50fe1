// Points inside the controls of the program's screens, for tests that drive the whole program:
// where to click to open a screen and to act in it.
#pragma once

#include <map>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/species_list.h"
#include "platform/headless.h"
#include "test_support.h"

namespace kvelan::testing {

struct Point {
  int x, y;
};

// The main screen. Its column of buttons closes up when it holds five articles.
inline int ColumnButtonTop(int slot, int articleCount) {
  return articleCount < 5 ? 230 + 40 * slot : 268 + 34 * (slot - 1);
}
inline Point ArticleButton(int article, int articleCount) {
  return {153, ColumnButtonTop(article, articleCount) + 15};
}
inline Point DistributionButton(int articleCount) {
  return {153, ColumnButtonTop(articleCount + 1, articleCount) + 15};
}
inline constexpr Point kListScrollDown{606, 387}, kListScrollUp{606, 78};
inline constexpr Point kAcceptedNamesBox{393, 422}, kSynonymsBox{393, 442},
    kRussianNamesBox{393, 462};
inline constexpr int kVisibleListRows = 18;
// Row 1..18 of the list.
inline Point ListRow(int row) { return {440, 60 + 17 * row + 8}; }

// The article viewer: picture buttons 1..3 above 4..6, the text's scroll buttons, print, leave.
inline Point PictureButton(int picture) {
  return {314 + 65 * ((picture - 1) % 3 + 1), 167 + 33 * ((picture - 1) / 3)};
}
inline constexpr Point kArticleScrollUp{552, 250}, kArticleScrollDown{552, 400},
    kArticlePrint{402, 456}, kArticleLeave{494, 456};

inline void Click(platform::HeadlessPlatform& p, Point at) { p.Click(at.x, at.y); }

// Keys act as clicks at the pointer: each one a single step of a scroll button, however long a
// hold would last.
inline void StepAt(platform::HeadlessPlatform& p, Point at, int steps) {
  p.Move(at.x, at.y);
  for (int i = 0; i < steps; ++i) p.Key(13);
}

// Opens the list entry at this position of the main list (1-based) from the top of the list.
inline void OpenListEntry(platform::HeadlessPlatform& p, int position) {
  const int scroll = position > kVisibleListRows ? position - kVisibleListRows : 0;
  StepAt(p, kListScrollDown, scroll);
  Click(p, ListRow(position - scroll));
}

// What the program is made to do so that it reads a block: nothing beyond starting, or opening
// the distribution map, a card or an article with one of its pictures; then Esc twice.
enum class Opening { StartUp, MapScreen, Card, Article };

struct Visit {
  Opening opening = Opening::StartUp;
  int which = 0;  // the card's species (its position in the catalogue) or the article
  int picture = 1;
};

// The position in the main list of accepted names of each species, by its catalogue position,
// read with the program's own list from the data files in the current directory.
inline std::map<int, int> ListPositions() {
  std::map<int, int> positions;
  RunToEnd([&] {
    catalogue::ClearCatalogue();
    catalogue::ReadCatalogue();
    catalogue::BuildSpeciesList({true, false, false});
    catalogue::SortSpeciesList();
    for (int p = 1; p <= catalogue::SpeciesListCount; ++p)
      positions[catalogue::EntrySpecies(p)] = p;
  });
  return positions;
}

inline void QueueVisit(platform::HeadlessPlatform& p, const Visit& v, int articleCount,
                       const std::map<int, int>& listPositions = {}) {
  switch (v.opening) {
    case Opening::StartUp:
      break;
    case Opening::MapScreen:
      Click(p, DistributionButton(articleCount));
      break;
    case Opening::Card:
      OpenListEntry(p, listPositions.at(v.which));
      break;
    case Opening::Article:
      Click(p, ArticleButton(v.which, articleCount));
      if (v.picture > 1) Click(p, PictureButton(v.picture));
      break;
  }
  p.Key(27);
  p.Key(27);
}

}  // namespace kvelan::testing

// atlas-reference: the program's own figures for the atlas's browser test, from the program's
// readers and screens on a headless platform in a folder of data files.
//
//   atlas-reference DATA_DIR < QUERIES
//
// One answer line of JSON per query line; rectangles are in map pixels, edges included:
//   list MIX                     the main list's texts for a mix of kinds (1 accepted names,
//                                2 synonyms, 4 Russian names), in the program's order
//   count START END              the finds the map screen draws for the period
//   territory X1 Y1 X2 Y2 START END
//                                the territory's species (Russian names), counts, statistics,
//                                its export as hex and the diagram's counts per column
//   labels X1 Y1 X2 Y2 START END SPECIES
//                                the lines of the species' labels list in that territory
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/species_list.h"
#include "distribution/diagram.h"
#include "distribution/export.h"
#include "distribution/labels.h"
#include "distribution/localities.h"
#include "distribution/map_screen.h"
#include "distribution/territory.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "tests/headless_start.h"

namespace {

using namespace kvelan;

std::string Json(std::string_view cp866) {
  std::string out = "\"";
  for (char c : Utf8FromCp866(cp866)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Hex(std::string_view bytes) {
  std::string out;
  char pair[3];
  for (char c : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(static_cast<uint8_t>(c)));
    out += pair;
  }
  return out;
}

graphics::Rect OnScreen(int x1, int y1, int x2, int y2) {
  const auto& m = distribution::kMapRect;
  return {x1 + m.x1, y1 + m.y1, x2 + m.x1, y2 + m.y1};
}

void SetPeriod(int start, int end) {
  distribution::PeriodStart = static_cast<int16_t>(start);
  distribution::PeriodEnd = static_cast<int16_t>(end);
}

std::string List(int mix) {
  catalogue::BuildSpeciesList({(mix & 1) != 0, (mix & 2) != 0, (mix & 4) != 0});
  catalogue::SortSpeciesList();
  std::string out = "{\"entries\":[";
  for (int p = 1; p <= catalogue::SpeciesListCount; ++p)
    out += (p > 1 ? "," : "") + Json(StripTrailingBlanks(catalogue::EntryText(p)));
  return out + "]}";
}

std::string Count(int start, int end) {
  SetPeriod(start, end);
  distribution::DrawLocalityMarks();
  return "{\"count\":" + std::to_string(distribution::DisplayedCount) + "}";
}

std::string Territory(const graphics::Rect& r) {
  using namespace distribution;
  SelectLocalities(r);
  ListTerritorySpecies();
  NamingMode = kRussianNames;
  std::string out = "{\"species\":[";
  for (int e = 0; e < TerritorySpeciesCount; ++e) {
    const TerritoryEntry& entry = TerritorySpecies[e];
    out += std::string(e > 0 ? "," : "") +
           "{\"name\":" + Json(StripTrailingBlanks(ListedName(entry.species, NamingMode))) +
           ",\"count\":" + std::to_string(entry.count) + "}";
  }
  out += "],\"species_count\":" + std::to_string(TerritorySpeciesCount) +
         ",\"protected\":" + std::to_string(ProtectedSpeciesCount) +
         ",\"finds\":" + std::to_string(SelectedCount) + ",\"export\":\"" + Hex(ExportText()) +
         "\",\"diagram\":[";
  CountYears(r);
  const DiagramColumns columns = ColumnsOfYears();
  for (int d = 0; d < columns.count; ++d)
    out += (d > 0 ? "," : "") + std::to_string(YearCounts[static_cast<std::size_t>(d)]);
  return out + "]}";
}

std::string Labels(const graphics::Rect& r, int species) {
  using namespace distribution;
  SelectLocalities(r);
  BuildLabelLines(species, CountSelectedOfSpecies(species));
  std::string out = "{\"lines\":[";
  for (std::size_t i = 0; i < LabelLines.size(); ++i)
    out += (i > 0 ? "," : "") + Json(StripTrailingBlanks(LabelLines[i].text.View()));
  return out + "]}";
}

std::string Answer(const std::string& line) {
  std::istringstream in(line);
  std::string verb;
  int a = 0, b = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, species = 0;
  in >> verb;
  if (verb == "list" && in >> a) return List(a);
  if (verb == "count" && in >> a >> b) return Count(a, b);
  if (verb == "territory" && in >> x1 >> y1 >> x2 >> y2 >> a >> b) {
    SetPeriod(a, b);
    return Territory(OnScreen(x1, y1, x2, y2));
  }
  if (verb == "labels" && in >> x1 >> y1 >> x2 >> y2 >> a >> b >> species) {
    SetPeriod(a, b);
    return Labels(OnScreen(x1, y1, x2, y2), species);
  }
  return "{\"error\":\"cannot understand\"}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: atlas-reference DATA_DIR < QUERIES\n";
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  platform::HeadlessPlatform platform;
  platform::SetCurrent(&platform);
  try {
    testing::StartGraphicsWithPictograms();
    catalogue::ReadCatalogue();
    distribution::SetUpDistribution();
    distribution::OpenMapScreen();
    std::string line;
    while (std::getline(std::cin, line)) std::cout << Answer(line) << std::endl;
  } catch (const platform::ProgramExit& exit) {
    for (const std::string& text : platform.ConsoleLinesUtf8()) std::cerr << text << "\n";
    return exit.code == 0 ? 1 : exit.code;
  }
  return 0;
}

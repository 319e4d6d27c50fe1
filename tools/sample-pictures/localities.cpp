/*
 * Builds the localities table by drawing the region map once and scattering each species' finds
 * over its clear land. A species gets its own random generator, a few districts that suit its
 * habitat and some cluster centres; its finds are then spread around those centres. The texts of a
 * row are worked out from its final point, so they agree with the map, while date, collector and
 * number come from the same generator. Rows gather in species order and are turned into CSV at the
 * end. The order of random draws is part of the result: an added draw changes what follows it
 * within that species.
 */
#include "localities.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "random.h"
#include "region.h"

namespace kvelan::tools::samplepics {
namespace {

enum class Habitat { kMeadow, kForest, kRocky, kMarsh, kRiverside, kLakeShore, kRuderal };

// Finds per species, at index species - 1; they add up to 378 rows. Species 17 has none and so
// does not appear in the table, and species 23 has one.
constexpr std::array<int, 30> kCounts{18, 12, 25, 9,  14, 6, 21, 11, 16, 4, 13, 27, 8, 15, 10,
                                      19, 0,  7,  22, 12, 5, 17, 1,  14, 9, 20, 11, 3, 16, 13};

using enum Habitat;
// Indexed by species - 1 like kCounts, so both must grow together with the loop in LocalitiesCsv.
constexpr std::array<Habitat, 30> kHabitats{
    kMeadow,    kForest, kRocky,   kMarsh,   kRiverside, kLakeShore, kMeadow,    kForest,
    kRuderal,   kRocky,  kMarsh,   kMeadow,  kForest,    kRiverside, kLakeShore, kRocky,
    kMeadow,    kForest, kMarsh,   kRuderal, kMeadow,    kRiverside, kRocky,     kForest,
    kLakeShore, kMeadow, kRuderal, kRocky,   kMarsh,     kForest};

struct HabitatTexts {
  std::vector<District> districts;
  std::vector<const char*> places;   // the second line
  std::vector<const char*> details;  // the third line
  double nearWater;                  // how close to water the species keeps, 0 for no matter
};

// The table is indexed by the enum's value, so its entries must stay in the order of Habitat. A
// district listed twice is drawn twice as often: Kamenka takes two of the three places for rocky
// ground. The table is built once and lives to the end of the program, so references to it stay
// valid.
const HabitatTexts& TextsOf(Habitat habitat) {
  using D = District;
  static const std::array<HabitatTexts, 7> texts{{
      {{D::kBerezhany, D::kLarimovets, D::kPrirechye, D::kVerkhniyDol, D::kKamenka},
       {"суходольный луг", "разнотравный луг", "залежь", "край поля", "луг на склоне балки"},
       {"в траве", "на супеси", "по краю дороги", "обильно", "у межи"},
       0},
      {{D::kSosnovka, D::kVerkhniyDol, D::kBerezhany, D::kOzersk},
       {"сосновый бор", "опушка соснового бора", "смешанный лес", "березняк", "лесная поляна",
        "вырубка в ельнике"},
       {"на песчаной почве", "в моховом покрове", "среди черники", "у лесной дороги",
        "в тени деревьев"},
       0},
      {{D::kKamenka, D::kVerkhniyDol, D::kKamenka},
       {"каменистый склон холма", "известняковое обнажение", "осыпь на склоне", "скалы у карьера",
        "сухой склон южной экспозиции"},
       {"в трещинах камней", "на щебнистой почве", "среди лишайников", "небольшая группа",
        "единично"},
       0},
      {{D::kTumanovo, D::kOzersk, D::kTumanovo},
       {"осоковое болото", "окраина верхового болота", "заболоченный луг", "сфагновое болото",
        "кочкарник"},
       {"на кочках", "по краю мочажины", "на торфе", "среди осок", "массово"},
       0},
      {{D::kPrirechye, D::kLarimovets, D::kOzersk, D::kBerezhany, D::kVerkhniyDol},
       {"пойменный луг", "прибрежные заросли ивы", "старица", "высокий берег реки"},
       {"на песке", "в прибрежной полосе", "на илистом берегу", "по краю обрыва"},
       12},
      {{D::kOzersk, D::kTumanovo},
       {"сырой луг", "ольшаник", "заросли тростника", "песчаный пляж"},
       {"на мелководье", "на песчаной отмели", "среди тростника", "на влажной почве"},
       12},
      {{D::kLarimovets, D::kPrirechye, D::kBerezhany},
       {"пустырь", "окраина поселка", "обочина дороги", "у железной дороги", "заброшенный сад"},
       {"сорное место", "у забора", "на насыпи", "на мусорном месте"},
       0},
  }};
  return texts[static_cast<int>(habitat)];
}

struct Collector {
  const char* name;
  int from, to;
  const char* herbarium;
};

constexpr std::array<Collector, 10> kCollectors{{
    {"Зорянский И.П.", 1900, 1931, "LRM"},
    {"Тарханов С.Б.", 1908, 1940, "KVH"},
    {"Вельмина О.С.", 1924, 1958, "LRM"},
    {"Гордеев А.Л.", 1936, 1964, "ЛПИ"},
    {"Крутова Е.В.", 1950, 1979, "KVH"},
    {"Пашинцев В.Д.", 1962, 1990, "ОЗГ"},
    {"Озерова М.К.", 1968, 1995, "ОЗГ"},
    {"Лисовая Т.Н.", 1975, 1995, "LRM"},
    {"Бельчук Р.А.", 1985, 1995, "ЛПИ"},
    {"Студ. практика", 1955, 1992, "ЛПИ"},
}};

constexpr std::array<const char*, 12> kRoman{"I",   "II",   "III", "IV", "V",  "VI",
                                             "VII", "VIII", "IX",  "X",  "XI", "XII"};
constexpr std::array<const char*, 8> kDirections{"В", "СВ", "С", "СЗ", "З", "ЮЗ", "Ю", "ЮВ"};

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string DateText(Random& random, int year) {
  // Month, day and form are drawn whatever the form needs, so the later draws do not depend on it.
  // For 7 June 1931 the forms give, among others, "7.6.31", "VI.31", "7.VI.1931", "лето 1931" and
  // "1930-1931". The last return takes the 17 values from 23 to 39, so the full date is the
  // commonest.
  const int month = random.Between(5, 9), day = random.Between(1, 28);
  const int form = random.Below(40);
  if (form == 0) return "без даты";
  if (form == 1)
    return std::to_string(day) + "." + std::to_string(month) + "." + TwoDigits(year % 100);
  if (form == 2) return std::string(kRoman[month - 1]) + "." + TwoDigits(year % 100);
  if (form < 9) return std::string(kRoman[month - 1]) + "." + std::to_string(year) + " г.";
  if (form < 16) return std::to_string(day) + "." + kRoman[month - 1] + "." + std::to_string(year);
  if (form < 19)
    return std::string(month < 6   ? "весна "
                       : month < 9 ? "лето "
                                   : "осень ") +
           std::to_string(year);
  if (form < 21) return std::to_string(year - 1) + "-" + std::to_string(year);
  if (form < 23) return std::to_string(year) + " г.";
  return TwoDigits(day) + "." + TwoDigits(month) + "." + std::to_string(year);
}

std::string SheetNumber(Random& random, const Collector& collector, int year) {
  switch (random.Below(10)) {
    case 0:
      return "б/н";
    case 1:
    case 2:
      return "К-" + std::to_string(random.Between(1, 99)) + "/" +
             std::to_string(random.Between(1, 5));
    case 3:
      return std::to_string(year % 100) + "-" + std::to_string(random.Between(1, 250));
    default:
      // The start of the range rises by 40 for each year the collector began later: 400 for 1900,
      // 3800 for 1985.
      return std::to_string((collector.from - 1890) * 40 + random.Between(1, 4000));
  }
}

int Characters(const std::string& text) {
  int count = 0;
  // Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx: "сад"
  // has six bytes but counts as 3.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

std::string Csv(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  // A quote inside the field is doubled, so a"b becomes "a""b".
  for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Clear land: not on water, a border, the outline, a town or outside, even at the mark's rim.
bool OnLand(const Canvas& map, int x, int y) {
  // The centre must have exactly the land colour, while the 5 x 5 pixels around it need only avoid
  // the colours listed below; other map colours may touch the mark.
  if (map.Get(x, y) != kLandColour) return false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const uint8_t c = map.Get(x + dx, y + dy);
      if (!map.Inside(x + dx, y + dy) || c == kBlack || c == kBlue || c == kLightBlue ||
          c == kDarkGrey || c == kWhite)
        return false;
    }
  return true;
}

std::string PlaceLine(Pt p) {
  const District district = DistrictAt(p);
  const DistrictInfo& info = Info(district);
  const Pt town = TownOf(district);
  const double distance = Distance(p, town);
  std::string line = std::string(info.name) + " р-н, ";
  if (distance < 20) return line + "окр. г. " + info.town;
  // The angle is that of the point seen from the town, with y turned over so that north is
  // positive. A point 40 right of and 40 above the town gives 45 degrees, octant 1, "СВ", and 56.6
  // pixels * 0.35 = 20 km. Adding 8 before the remainder brings the negative octants into 0 to 7.
  const double angle = std::atan2(town.y - p.y, p.x - town.x);
  const int octant = static_cast<int>(std::lround(angle / (M_PI / 4)) + 8) % 8;
  return line + std::to_string(static_cast<int>(std::lround(distance * 0.35))) + " км " +
         kDirections[octant] + " г. " + info.town;
}

std::string WaterLine(Pt p, Random& random, const HabitatTexts& texts) {
  double distance = 0;
  const WaterBody& water = NearestWater(p, distance);
  // Drawn before the distance is tested, so the place uses up its draw even when the water's name
  // replaces it.
  const std::string place = texts.places[random.Below(static_cast<int>(texts.places.size()))];
  if (distance > 14) return place;
  const std::string near = water.lake
                               ? (random.Below(2) ? "берег " : "у ") + std::string(water.name)
                               : (random.Below(2) ? "долина " : "берег ") + std::string(water.name);
  const std::string both = near + ", " + place;
  // The limit is in characters, not bytes, because Cyrillic letters take two bytes each. A line
  // that would be too long keeps the water and drops the place.
  return Characters(both) <= 50 ? both : near;
}

struct Row {
  int species, x, y;
  std::string place1, place2, place3, date, herbarium, collector, number;
};

Pt ClusterCentre(const Canvas& map, Random& random, const HabitatTexts& texts,
                 const std::vector<District>& districts) {
  // Random points are tried until one fits. After 3000 failures the wishes for district and
  // nearness to water are dropped, but clear land is still required, so the map must have some or
  // the loop does not end.
  for (int tries = 0;; ++tries) {
    const Pt p{random.Range(4, kMapWidth - 4), random.Range(4, kMapHeight - 4)};
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (!OnLand(map, x, y)) continue;
    bool wanted = tries > 3000;
    for (District d : districts) wanted = wanted || DistrictAt(p) == d;
    double water = 0;
    NearestWater(p, water);
    if (wanted && (texts.nearWater == 0 || water < texts.nearWater || tries > 3000))
      return {double(x), double(y)};
  }
}

void SpeciesRows(const Canvas& map, int species, std::vector<Row>& rows) {
  // With a seed for each species, changing one species leaves the rows of the others as they were.
  // Raising a count just adds rows at the end of that species.
  Random random(0x4B56454C414E0000ull + species);
  const HabitatTexts& texts = TextsOf(kHabitats[species - 1]);
  std::vector<District> districts;
  const int wanted = random.Between(1, 3);
  for (int i = 0; i < wanted; ++i)
    districts.push_back(texts.districts[random.Below(static_cast<int>(texts.districts.size()))]);
  std::vector<Pt> clusters;
  for (int i = random.Between(2, 4); i > 0; --i)
    clusters.push_back(ClusterCentre(map, random, texts, districts));
  const Collector& favourite = kCollectors[random.Below(static_cast<int>(kCollectors.size()))];
  for (int n = 0; n < kCounts[species - 1]; ++n) {
    const Pt centre = clusters[random.Below(static_cast<int>(clusters.size()))];
    // If none of the 500 tries hits land, the find stays on the cluster centre, which
    // ClusterCentre has already tested. Candidates are rounded first so that the tested pixel is
    // the one written to the row.
    Pt p = centre;
    for (int tries = 0; tries < 500; ++tries) {
      const Pt candidate{std::round(centre.x + random.Bell() * 13),
                         std::round(centre.y + random.Bell() * 10)};
      if (OnLand(map, static_cast<int>(candidate.x), static_cast<int>(candidate.y))) {
        p = candidate;
        break;
      }
    }
    // The favourite is taken one time in three and can also turn up in the open choice, so it
    // collects about 1/3 + 2/3 * 1/10 = 0.4 of the finds.
    const Collector& collector =
        random.Below(3) == 0 ? favourite
                             : kCollectors[random.Below(static_cast<int>(kCollectors.size()))];
    const int year = random.Between(collector.from, collector.to);
    // The members are set in braces, which fixes their order of evaluation from left to right. The
    // random draws rely on this to give the same row each time.
    Row row{species,
            static_cast<int>(p.x),
            static_cast<int>(p.y),
            PlaceLine(p),
            WaterLine(p, random, texts),
            random.Below(10) == 0
                ? ""
                : texts.details[random.Below(static_cast<int>(texts.details.size()))],
            DateText(random, year),
            random.Below(8) == 0 ? "KVH" : collector.herbarium,
            collector.name,
            SheetNumber(random, collector, year)};
    rows.push_back(row);
  }
}

}  // namespace

std::string LocalitiesCsv() {
  const Canvas map = DrawRegionMap();
  std::vector<Row> rows;
  for (int species = 1; species <= 30; ++species) SpeciesRows(map, species, rows);
  std::string csv = "species,x,y,place1,place2,place3,date,herbarium,collector,number\n";
  for (const Row& r : rows)
    csv += std::to_string(r.species) + "," + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
           Csv(r.place1) + "," + Csv(r.place2) + "," + Csv(r.place3) + "," + Csv(r.date) + "," +
           Csv(r.herbarium) + "," + Csv(r.collector) + "," + Csv(r.number) + "\n";
  return csv;
}

}  // namespace kvelan::tools::samplepics

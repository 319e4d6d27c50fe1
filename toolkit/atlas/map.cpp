// The map page: every dated find, the period controls and the territory's parts that the script
// fills, with the data it works from.
#include "catalogue/catalogue.h"
#include "distribution/localities.h"
#include "distribution/time_axis.h"
#include "platform/cp866.h"
#include "toolkit/atlas/pages.h"
#include "toolkit/atlas/text.h"

namespace kvelan::tools::atlas {

namespace {

using std::to_string;

// The first and last year of the dated finds. The starting values are deliberately the wrong way
// round (3000 > 0), so Any() is false until a year is taken in. A single find of 1987 makes both
// 1987, which is a valid range of one year.
struct Years {
  int min = 3000, max = 0;  // as the program has them when no find is dated
  bool Any() const { return min <= max; }
};

// A year of 0 means that the date gave no year. Such finds are passed over here, otherwise they
// would pull min down to 0.
Years YearsOf(const Dataset& dataset) {
  Years years;
  for (const Species& s : dataset.species)
    for (const Locality& l : s.localities)
      if (const int year = distribution::YearFromDate(l.date); year != 0) {
        years.min = std::min(years.min, year);
        years.max = std::max(years.max, year);
      }
  return years;
}

// Calls visit(find, species, locality, year) for the dated finds in the program's table order
// (find and species counted from 1); undated ones are never drawn or counted.
template <typename Visit>
void ForEachDatedFind(const Dataset& dataset, Visit visit) {
  // Runs on across species and is not reset, so a find has one number in the whole atlas.
  int find = 0;
  for (std::size_t s = 0; s < dataset.species.size(); ++s)
    for (const Locality& l : dataset.species[s].localities) {
      // Counted before the date is looked at, so undated finds use up a number too. If species 1
      // has a dated and an undated find and species 2 a dated one, the visits are find 1 of
      // species 1 and find 3 of species 2.
      ++find;
      if (const int year = distribution::YearFromDate(l.date); year != 0)
        visit(find, s + 1, l, year);
    }
}

// One circle for each dated find, in map pixels. Adding ".5" moves the centre to the middle of the
// pixel: x = 100 gives cx = 100.5, and with r = 3.5 the disc spans 97 to 104, which is the seven
// pixels 97 to 103. The data-find numbers agree with those in FindsData because both come from
// ForEachDatedFind.
std::string Marks(const Dataset& dataset) {
  std::string marks;
  ForEachDatedFind(dataset, [&](int find, std::size_t, const Locality& l, int year) {
    marks += "<circle class=\"find\" data-find=\"" + to_string(find) + "\" data-year=\"" +
             to_string(year) + "\" cx=\"" + to_string(l.x) + ".5\" cy=\"" + to_string(l.y) +
             ".5\" r=\"3.5\"/>";
  });
  return marks;
}

// Adds each comparison as 0 or 1. The test is the one ForEachDatedFind uses, so the number shown
// equals the number of circles drawn.
int DatedFinds(const Dataset& dataset) {
  int count = 0;
  for (const Species& s : dataset.species)
    for (const Locality& l : s.localities) count += distribution::YearFromDate(l.date) != 0;
  return count;
}

// A slider over the years. Without dated finds it would run from 3000 to 0, so it is disabled
// then. The id and caption go in unescaped and must be ready for HTML.
std::string Range(std::string_view id, std::string_view caption, Years years, int value) {
  return "<label class=\"period c8\">" + std::string(caption) + " <input type=\"range\" id=\"" +
         std::string(id) + "\" min=\"" + to_string(years.min) + "\" max=\"" + to_string(years.max) +
         "\" step=\"1\" value=\"" + to_string(value) + "\"" + (years.Any() ? "" : " disabled") +
         "></label>\n";
}

// Every fifth year from the first, placed along the axis as the map screen places them.
std::string Ticks(Years years) {
  std::string ticks;
  // A span of 0 keeps the loop below from running, so nothing is divided by zero; a span under 5
  // gives no ticks either.
  const int span = years.Any() ? years.max - years.min : 0;
  // The axis is 460 units wide, so year q lies at q * 460 / span. With a span of 46 years the
  // ticks stand at 50, 100 and so on up to 450. The last tick falls on the right end only when the
  // span is a multiple of 5.
  for (int q = 5; q <= span; q += 5)
    ticks += "<line x1=\"" + to_string(distribution::RoundHalfEven(int64_t{q} * 460, span)) +
             "\" y1=\"0\" x2=\"" + to_string(distribution::RoundHalfEven(int64_t{q} * 460, span)) +
             "\" y2=\"4\"/>";
  return "<svg class=\"ticks\" viewBox=\"0 0 460 4\" preserveAspectRatio=\"none\" "
         "aria-hidden=\"true\">" +
         ticks + "</svg>\n";
}

std::string Axis(Years years) {
  std::string axis = "<div class=\"axis\">\n" +
                     Range("period-start", "Начало периода", years, years.min) +
                     Range("period-end", "Конец периода", years, years.max) + Ticks(years);
  // Without dated finds the years line is left out, so the starting values 3000 and 0 are not
  // shown as text.
  if (years.Any()) {
    const std::string start = to_string(years.min), end = to_string(years.max);
    axis += "<p class=\"years c8\"><span>" + start + "</span><span id=\"period\" class=\"c9\">(" +
            start + " - " + end + ")</span><span>" + end + "</span></p>\n";
  }
  return axis + "</div>\n";
}

// Fixed markup with empty places for the results. The section starts hidden, and so does the list
// of labels inside it; the ids are what the script finds its places by, so they cannot be renamed
// here alone.
std::string Territory() {
  return "<section id=\"territory\" hidden>\n"
         "<h2 class=\"c12\">Список видов для отмеченной территории</h2>\n"
         "<ul class=\"statistics c9\">"
         "<li>Количество видов: <span id=\"stat-species\"></span></li>"
         "<li>Из них охраняемых: <span id=\"stat-protected\"></span></li>"
         "<li>Общее количество местонахождений: <span id=\"stat-finds\"></span></li>"
         "<li>Период: <span id=\"stat-period\"></span> гг.</li></ul>\n"
         "<fieldset class=\"naming\"><legend>Названия</legend>"
         "<label><input type=\"radio\" name=\"naming\" id=\"naming-russian\" value=\"1\" "
         "checked> Русский</label> <label><input type=\"radio\" name=\"naming\" "
         "id=\"naming-latin\" value=\"2\"> Латинский</label></fieldset>\n"
         "<table class=\"territory-list\"><thead><tr><th>Название</th><th>Статус</th>"
         "<th>Кол-во</th></tr></thead><tbody id=\"territory-rows\"></tbody></table>\n"
         "<p class=\"export\"><a id=\"territory-export\" download=\"_KVELEXP.TXT\" "
         "href=\"map.html\">Экспорт</a> <span class=\"c8\">(файл _KVELEXP.TXT в кодировке "
         "CP866)</span></p>\n"
         "<section id=\"labels\" class=\"labels-list\" hidden><h3 class=\"c9\">Список "
         "этикеток</h3><p>Вид: <span id=\"labels-species\" class=\"c12\"></span></p>"
         "<div id=\"labels-lines\" class=\"lines\"></div></section>\n"
         "<section class=\"diagram\"><h3 class=\"c9\">Интенсивность исследований</h3>"
         "<div id=\"territory-diagram\" class=\"chart\"></div></section>\n"
         "</section>\n";
}

// Reads the program's catalogue tables and not the dataset, so LoadProgramTables must have run.
// The array starts at 0 while species are counted from 1: species 1 of a find is element 0 here.
std::string SpeciesData() {
  std::string out = "[";
  for (int s = 1; s <= catalogue::SpeciesCount; ++s) {
    const catalogue::SpeciesRecord& r = catalogue::Species(s);
    out += std::string(s > 1 ? "," : "") + "{\"latin\":" + Json(r.latinName.View()) +
           ",\"author\":" + Json(r.authorName.View()) +
           ",\"russian\":" + Json(catalogue::RussianNameOf(s).View()) +
           ",\"category\":" + to_string(r.securityStatus) +
           ",\"categoryName\":" + Json(catalogue::CategoryName(r.securityStatus)) +
           ",\"categoryLabel\":" + Json(catalogue::CategoryLabel(r.securityStatus)) + "}";
  }
  return out + "]";
}

std::string FindsData(const Dataset& dataset) {
  std::string out = "[";
  ForEachDatedFind(dataset, [&](int find, std::size_t species, const Locality& l, int year) {
    // The comma depends on the length of the output, not on the find number: the first dated find
    // may well be number 3, and only the opening bracket stands before it.
    out += std::string(out.size() > 1 ? "," : "") + "{\"find\":" + to_string(find) +
           ",\"x\":" + to_string(l.x) + ",\"y\":" + to_string(l.y) +
           ",\"species\":" + to_string(species) + ",\"year\":" + to_string(year) + ",\"place\":[" +
           Json(l.place[0]) + "," + Json(l.place[1]) + "," + Json(l.place[2]) +
           "],\"date\":" + Json(l.date) + ",\"herbarium\":" + Json(l.herbarium) +
           ",\"collector\":" + Json(l.collector) + ",\"number\":" + Json(l.number) + "}";
  });
  return out + "]";
}

// Element b stands for byte 128 + b, so the table covers the bytes above ASCII. The cast makes
// to_string print the code as a number.
std::string CodePage() {
  std::string out = "[";
  for (int b = 0; b < 128; ++b)
    out += (b > 0 ? "," : "") + to_string(static_cast<uint32_t>(kCp866High[b]));
  return out + "]";
}

// A script element of type application/json is data to the browser and is not run, so the pages'
// policy against inline scripts does not stop it. Without dated finds it holds minYear 3000,
// maxYear 0 and an empty list of finds.
std::string MapData(const Dataset& dataset, Years years) {
  return "<script type=\"application/json\" id=\"map-data\">{\"minYear\":" + to_string(years.min) +
         ",\"maxYear\":" + to_string(years.max) + ",\"species\":" + SpeciesData() +
         ",\"finds\":" + FindsData(dataset) + ",\"cp866\":" + CodePage() + "}</script>\n";
}

}  // namespace

std::string MapPage(const Dataset& dataset) {
  // Worked out once and handed to both the sliders and the data, so the two cannot disagree about
  // the period.
  const Years years = YearsOf(dataset);
  // Written out here because the navigation of the other pages has a link to the map, which this
  // page leaves out.
  std::string nav = "<nav class=\"site\"><a href=\"index.html\">Список видов</a>";
  for (std::size_t a = 0; a < dataset.articles.size(); ++a)
    nav += "<a href=\"" + ArticleFile(static_cast<int>(a) + 1) + "\">" +
           Html(Trimmed(dataset.articles[a].title)) + "</a>";
  // The viewBox has the size of the map picture, so find coordinates can be used unchanged at
  // whatever size the map is shown. The band comes after the marks because SVG paints in document
  // order, and it has to lie on top. It starts with no width or height and so is not visible.
  const std::string body =
      nav +
      "</nav>\n<main class=\"distribution\">\n<h1 class=\"c9\">Местонахождения видов</h1>\n"
      "<p class=\"hint c8\">Протяните рамку по карте, чтобы отметить территорию.</p>\n"
      "<noscript><p class=\"c12\">Отметить территорию и выбрать период можно, когда в "
      "браузере включён JavaScript; все находки и этикетки видны на страницах видов.</p>"
      "</noscript>\n"
      "<div id=\"map-area\" class=\"map\"><img id=\"map\" class=\"map-picture\" src=\"" +
      std::string(kMapFile) +
      "\" width=\"416\" height=\"310\" alt=\"Карта региона с местонахождениями видов\">"
      "<svg id=\"map-marks\" class=\"marks\" viewBox=\"0 0 416 310\" aria-hidden=\"true\">" +
      Marks(dataset) +
      "<rect id=\"band\" class=\"band\" x=\"0\" y=\"0\" width=\"0\" height=\"0\"/></svg></div>\n" +
      Axis(years) + "<p class=\"count c8\">Количество местонахождений: <span id=\"find-count\">" +
      to_string(DatedFinds(dataset)) + "</span></p>\n" + Territory() +
      "<section class=\"diagram\"><h2 class=\"c9\">Интенсивность исследований: вся "
      "карта</h2><div id=\"map-diagram\" class=\"chart\"></div></section>\n" +
      MapData(dataset, years) + "</main>\n";
  return Page("Распространение в регионе — Квеланы Ларимовецкой Области", body);
}

}  // namespace kvelan::tools::atlas

/*
 * Composes the atlas pages as HTML strings from a decoded dataset and the program's catalogue
 * tables. LoadProgramTables copies the dataset into those global tables and must run before the
 * index and species pages are made, since they take names, list order and colours from there;
 * descriptions, finds and articles come straight from the dataset. Each page maker joins fragments
 * into a body and hands it to Page, which adds the common head. Links and file names come from the
 * same small functions, so a page and the links to it agree.
 */
#include "toolkit/atlas/pages.h"

#include <map>

#include "card/information_page.h"
#include "catalogue/catalogue.h"
#include "catalogue/species_list.h"
#include "distribution/localities.h"
#include "toolkit/atlas/text.h"

namespace kvelan::tools::atlas {

namespace {

using std::to_string;

constexpr char kTitle[] = "Квеланы Ларимовецкой Области";
// Scripts and styles load only from the atlas's own files, so an inline handler or style attribute
// added to a page would have no effect. This is why colours are given as classes such as c9.
constexpr char kSecurityPolicy[] =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "base-uri 'none'; form-action 'none'";

// The alt text and the other strings go in as they are, so callers pass text that has already been
// through Html. An empty id leaves the attribute out, for pictures that nothing refers to. The
// stated size lets the browser keep the space free before the picture has loaded.
std::string Image(std::string_view id, std::string_view file, PictureSize size,
                  std::string_view alt, std::string_view classes) {
  std::string tag = "<img";
  if (!id.empty()) tag += " id=\"" + std::string(id) + "\"";
  tag += " class=\"" + std::string(classes) + "\" src=\"" + std::string(file) + "\" width=\"" +
         to_string(size.width) + "\" height=\"" + to_string(size.height) + "\" alt=\"" +
         std::string(alt) + "\">";
  return tag;
}

// Articles are numbered from 1 in dataset order, the same numbers under which their pages are
// stored.
std::string Navigation(const Dataset& dataset) {
  std::string nav =
      "<nav class=\"site\"><a href=\"index.html\">Список видов</a>"
      "<a href=\"map.html\">Распространение в регионе</a>";
  for (std::size_t a = 0; a < dataset.articles.size(); ++a)
    nav += "<a href=\"" + ArticleFile(static_cast<int>(a) + 1) + "\">" +
           Html(Trimmed(dataset.articles[a].title)) + "</a>";
  return nav + "</nav>\n";
}

std::string Lines(const std::vector<TextLine>& lines) {
  std::string out = "<div class=\"lines\">";
  for (const TextLine& line : lines) out += ColouredLine(line.text, line.colour);
  return out + "</div>";
}

// --- The index ---------------------------------------------------------------------------------

struct ListEntry {
  uint16_t code;
  std::string kind;
};

// The codes lie in three bands, and the highest bound has to be tested first because a Russian
// code is above the synonym bound as well. A code equal to a bound belongs to the band below it.
std::string EntryKind(uint16_t code) {
  return code > catalogue::kRussianCodes   ? "russian"
         : code > catalogue::kSynonymCodes ? "synonym"
                                           : "accepted";
}

// The list with every kind, then, for each mix of kinds (bit 0 accepted names, bit 1 synonyms,
// bit 2 Russian names), the order the program sorts that mix into, as places in the full list.
std::string SpeciesList() {
  // Building and sorting work on the program's one global list, so the full list must be turned
  // into markup before the loop below builds the other mixes over it.
  catalogue::BuildSpeciesList({true, true, true});
  catalogue::SortSpeciesList();
  // From an entry's code to its place in the full list, counted from 0. The code is the key
  // because it stays the same while the position changes from mix to mix.
  std::map<uint16_t, int> place;
  std::string items;
  for (int p = 1; p <= catalogue::SpeciesListCount; ++p) {
    const uint16_t code = catalogue::SpeciesList[p - 1];
    place[code] = p - 1;
    items += "<li><a class=\"species-link c" + to_string(catalogue::EntryColour(p)) +
             "\" data-kind=\"" + EntryKind(code) + "\" data-entry=\"" + to_string(p - 1) +
             "\" href=\"" + SpeciesFile(catalogue::EntrySpecies(p)) + "\">" +
             Html(Trimmed(catalogue::EntryText(p))) + "</a></li>\n";
  }
  std::string orders = "{";
  // Mix 5 is binary 101: accepted and Russian names without synonyms. Mix 0 would be an empty list
  // and is left out. Mix 7 comes last, so the global list ends up complete again.
  for (int mix = 1; mix < 8; ++mix) {
    catalogue::BuildSpeciesList({(mix & 1) != 0, (mix & 2) != 0, (mix & 4) != 0});
    catalogue::SortSpeciesList();
    // Writes, for example, "1":[0,2] when the accepted names stand at places 0 and 2 of the full
    // list with a synonym between them. The lookup would add a 0 for an unknown code, so it relies
    // on the full list holding the entries of each mix.
    orders += (mix > 1 ? ",\"" : "\"") + to_string(mix) + "\":[";
    for (int p = 1; p <= catalogue::SpeciesListCount; ++p)
      orders += (p > 1 ? "," : "") + to_string(place[catalogue::SpeciesList[p - 1]]);
    orders += "]";
  }
  return "<ol id=\"species-list\" class=\"entries\">\n" + items +
         "</ol>\n<script type=\"application/json\" id=\"list-orders\">" + orders + "}</script>\n";
}

// Starts checked, which fits the list as written: it contains all three kinds.
std::string Switch(std::string_view id, std::string_view caption, int colour) {
  return "<label class=\"c" + to_string(colour) + "\"><input type=\"checkbox\" id=\"" +
         std::string(id) + "\" checked> " + std::string(caption) + "</label>\n";
}

// --- A species ---------------------------------------------------------------------------------

std::string NamesPanel(int species) {
  const catalogue::SpeciesRecord& record = catalogue::Species(species);
  std::string synonyms;
  int count = 0;
  // Goes through the whole synonym table, so synonyms appear in table order. The counter is an int
  // because SynonymCount is 8 bits wide: a counter of that width could not get past 255.
  for (int k = 1; k <= catalogue::SynonymCount; ++k) {
    if (catalogue::Synonym(k).speciesReference != species) continue;
    synonyms += "<dd class=\"c1\">" + Html(card::SynonymLine(catalogue::Synonym(k))) + "</dd>";
    ++count;
  }
  std::string panel = "<dl class=\"names\"><dt class=\"c14\">Вид:</dt><dd class=\"c0\">" +
                      Html(card::NameLine(species)) + "</dd><dd class=\"c1\">" +
                      Html(Trimmed(catalogue::RussianNameOf(species).View())) + "</dd>" +
                      "<dt class=\"c14\">Хозяйственное значение:</dt><dd class=\"c1\">" +
                      Html(catalogue::ImportanceName(record.practicalImportance)) + "</dd>" +
                      "<dt class=\"c14\">Категория охраны:</dt><dd class=\"c1\">" +
                      Html(catalogue::CategoryName(record.securityStatus)) + "</dd>";
  // The heading is singular for one synonym and plural for more; a species without synonyms gets
  // no heading at all.
  if (count > 0)
    panel += std::string("<dt class=\"c14\">") + (count == 1 ? "Синоним:" : "Синонимы:") + "</dt>" +
             synonyms;
  return panel + "</dl>";
}

// Gives an empty string when there is no georeference or when it has no position for this pixel;
// the label then simply ends without coordinates.
std::string Coordinates(const Locality& l, const PixelDegrees& georeference) {
  if (!georeference) return {};
  const auto at = georeference(l.x, l.y);
  if (!at) return {};
  // Cyrillic letters and the degree sign take two bytes each in UTF-8. Even 90 and 180 degrees
  // need just 39 bytes and the terminator.
  char text[96];
  // The sign is shown by the letters, so the number is printed without it: latitude -12.5 becomes
  // "12.50000° ю. ш.". Zero counts as north and east.
  std::snprintf(text, sizeof text, "%.5f° %s, %.5f° %s", std::abs(at->latitude),
                at->latitude < 0 ? "ю. ш." : "с. ш.", std::abs(at->longitude),
                at->longitude < 0 ? "з. д." : "в. д.");
  return "<span class=\"coordinates c8\">" + std::string(text) + "</span>";
}

// A field of a label: its heading, and its value unless it is empty.
std::string Field(std::string_view heading, std::string_view cp866) {
  // The heading is trusted markup from the code, while the value is data and goes through Html.
  std::string field = "<span class=\"c9\">" + std::string(heading) + "</span>";
  if (!cp866.empty()) field += " <span class=\"c0\">" + Html(cp866) + "</span>";
  return field;
}

// The label as the card shows it for find i of n.
std::string Label(const Locality& l, int i, int n, const PixelDegrees& georeference) {
  std::string label = "<p class=\"label-head c8\"><span>(" + to_string(i) + " из " + to_string(n) +
                      ")</span> <span>Гербарий: " + Html(l.herbarium) + "</span></p>";
  // An empty place line becomes a break and is not dropped, so the lines after it keep their row.
  for (const std::string& line : l.place)
    label += line.empty() ? "<br>" : "<p class=\"place c0\">" + Html(line) + "</p>";
  label += "<p class=\"label-data\">" + Field("Дата:", l.date) + " " +
           Field("N:", Trimmed(l.number)) + " " + Field("Коллектор:", l.collector) + "</p>";
  return label + Coordinates(l, georeference);
}

// A mark's disc of radius 3 covers the 7 x 7 pixels around the find's pixel.
std::string Mark(const Locality& l, int i, int year) {
  // Here i counts the finds of one species, unlike the map page, where the numbers run on through
  // all species. It is also the number in the "find-" id of the label in the list.
  return "<circle class=\"find\" data-find=\"" + to_string(i) + "\" data-x=\"" + to_string(l.x) +
         "\" data-y=\"" + to_string(l.y) + "\" data-year=\"" + to_string(year) + "\" cx=\"" +
         to_string(l.x) + ".5\" cy=\"" + to_string(l.y) + ".5\" r=\"3.5\"/>";
}

// The viewBox is in map pixels, so the circles stay on their places when the map is scaled.
std::string MarksLayer(std::string_view id, std::string_view marks) {
  return "<svg id=\"" + std::string(id) +
         "\" class=\"marks\" viewBox=\"0 0 416 310\" aria-hidden=\"true\">" + std::string(marks) +
         "</svg>";
}

std::string Finds(const Species& s, const PixelDegrees& georeference) {
  // Counts undated finds too, so the totals of the species pages can add up to more than the count
  // on the map page.
  const int n = static_cast<int>(s.localities.size());
  if (n == 0)
    return "<section class=\"finds\"><h2>Находки</h2><p class=\"c8\">Нет информации о "
           "находках</p></section>\n";
  std::string marks, labels;
  for (int i = 1; i <= n; ++i) {
    const Locality& l = s.localities[static_cast<std::size_t>(i - 1)];
    // An undated find is still drawn here, with data-year 0; the map page skips it.
    marks += Mark(l, i, distribution::YearFromDate(l.date));
    labels += "<li id=\"find-" + to_string(i) + "\" class=\"label\">" +
              Label(l, i, n, georeference) + "</li>\n";
  }
  return "<section class=\"finds\"><h2>Находки</h2><p class=\"c8\">Всего Находок: " + to_string(n) +
         "</p>\n<div id=\"minimap\" class=\"map\">" +
         Image("", kMapFile, kMapSize, "Карта региона с находками вида", "map-picture") +
         MarksLayer("minimap-marks", marks) +
         "</div>\n<div id=\"label\" class=\"label pointed\" aria-live=\"polite\"></div>\n"
         "<h3>Этикетки</h3>\n<ol class=\"labels\">\n" +
         labels + "</ol></section>\n";
}

}  // namespace

// Entry i of a table is species i + 1, as catalogue::Species counts them. The dataset must fit the
// tables, because the indexes are not checked here.
void LoadProgramTables(const Dataset& dataset) {
  catalogue::ClearCatalogue();
  for (std::size_t i = 0; i < dataset.species.size(); ++i) {
    const Species& s = dataset.species[i];
    catalogue::SpeciesRecord& record = catalogue::SpeciesTable[i];
    record.idNum = s.idNum;
    record.latinName.Assign(s.latin);
    // Latin, Russian and synonym names are filled up with blanks, author names are not. Code that
    // prints a name directly from a table therefore passes it through Trimmed.
    record.latinName.PadWithBlanks();
    record.authorName.Assign(s.author);
    record.practicalImportance = s.importance;
    record.securityStatus = s.category;
    catalogue::RussianNameTable[i].Assign(s.russian);
    catalogue::RussianNameTable[i].PadWithBlanks();
  }
  catalogue::SpeciesCount = static_cast<uint16_t>(dataset.species.size());
  for (std::size_t k = 0; k < dataset.synonyms.size(); ++k) {
    catalogue::SynonymRecord& y = catalogue::SynonymTable[k];
    y.speciesReference = dataset.synonyms[k].species;
    y.synonym.Assign(dataset.synonyms[k].synonym);
    y.synonym.PadWithBlanks();
    y.authorName.Assign(dataset.synonyms[k].author);
  }
  // Eight bits hold a count of 255 at most. Both counts are set after their rows are filled, and
  // the loops over the tables end at them.
  catalogue::SynonymCount = static_cast<uint8_t>(dataset.synonyms.size());
}

// Title and body are inserted as they stand, so both must already be valid HTML. With defer the
// script runs after the whole page has been parsed; although its tag is in the head, the elements
// and data blocks of the body exist by then.
std::string Page(std::string_view title, std::string_view body) {
  return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
         std::string(kSecurityPolicy) +
         "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" +
         std::string(title) +
         "</title>\n<link rel=\"stylesheet\" href=\"atlas.css\">\n"
         "<script src=\"atlas.js\" defer></script>\n</head>\n<body>\n" +
         std::string(body) + "</body>\n</html>\n";
}

std::string ColouredLine(std::string_view cp866, int colour) {
  // Tests the trimmed text, so a line of blanks counts as empty too.
  if (Trimmed(cp866).empty()) return "<br>\n";  // an empty line keeps its height
  return "<span class=\"line c" + to_string(colour) + "\">" + Html(Trimmed(cp866)) + "</span>\n";
}

// Paths are relative to the atlas folder and numbers start from 1; picture 3 of article 2 is
// "img/article-2-3.png". They serve both as links and as the keys under which MakeAtlas stores the
// files.
std::string SpeciesFile(int species) { return "species-" + to_string(species) + ".html"; }
std::string ArticleFile(int article) { return "article-" + to_string(article) + ".html"; }
std::string IconFile(int species) { return "img/icon-" + to_string(species) + ".png"; }
std::string PictureFile(int species) { return "img/picture-" + to_string(species) + ".png"; }
std::string ArticlePictureFile(int article, int picture) {
  return "img/article-" + to_string(article) + "-" + to_string(picture) + ".png";
}

// Needs the catalogue tables loaded, and rebuilds the program's global species list through
// SpeciesList.
std::string IndexPage(const Dataset& dataset) {
  std::string articles;
  for (std::size_t a = 0; a < dataset.articles.size(); ++a)
    articles += "<li><a href=\"" + ArticleFile(static_cast<int>(a) + 1) + "\">" +
                Html(Trimmed(dataset.articles[a].title)) + "</a></li>\n";
  const std::string body =
      "<header class=\"banner\">" +
      Image("logo", kLogoFile, kLogoSize, "Логотип справочника", "picture") + "<div><h1>" + kTitle +
      "</h1><p class=\"c9\">Справочник видов семейства</p></div></header>\n"
      "<main class=\"index\">\n<section class=\"list\"><h2>Список видов:</h2>\n"
      "<fieldset class=\"switches\"><legend>Состав:</legend>\n" +
      Switch("show-accepted", "Принятые названия", 0) + Switch("show-synonyms", "Синонимы", 7) +
      Switch("show-russian", "Русские названия", 9) + "</fieldset>\n" + SpeciesList() +
      "</section>\n<section class=\"more\"><h2>Статьи</h2>\n<ul class=\"articles\">\n" + articles +
      "</ul>\n<p class=\"to-map\"><a href=\"map.html\">Распространение в регионе</a></p>"
      "</section>\n</main>\n";
  return Page(kTitle, body);
}

// The species number counts from 1 and is used for both the catalogue tables and the dataset, so
// this must be the dataset that was loaded into the tables.
std::string SpeciesPage(const Dataset& dataset, int species, const PixelDegrees& georeference) {
  const Species& s = dataset.species[static_cast<std::size_t>(species - 1)];
  // Already escaped here and then used in the heading and the title; a second pass through Html
  // would show the entities as text.
  const std::string name = Html(card::NameLine(species));
  const std::string latin = Html(Trimmed(catalogue::Species(species).latinName.View()));
  const std::string body =
      Navigation(dataset) + "<main class=\"card\">\n<h1 class=\"species-name\">" + name +
      "</h1>\n<section class=\"information\">" +
      Image("species-icon", IconFile(species), kIconSize, "Значок вида " + latin, "picture") +
      NamesPanel(species) + "</section>\n<section class=\"description\"><h2>Описание</h2>" +
      Lines(s.description) + "</section>\n<section class=\"image\"><h2>Рисунок</h2>" +
      Image("species-picture", PictureFile(species), kPictureSize, "Рисунок вида " + latin,
            "picture") +
      "</section>\n" + Finds(s, georeference) + "</main>\n";
  return Page(name + " — " + kTitle, body);
}

std::string ArticlePage(const Dataset& dataset, int article) {
  const Article& a = dataset.articles[static_cast<std::size_t>(article - 1)];
  const std::string title = Html(Trimmed(a.title));
  std::string figures;
  for (std::size_t k = 0; k < a.pictures.size(); ++k) {
    std::string caption, alt;
    // The first caption line gets colour 12 and the rest colour 9. The same lines are also joined
    // into the alt text.
    for (std::size_t line = 0; line < a.pictures[k].caption.size(); ++line) {
      const std::string text = Trimmed(a.pictures[k].caption[line]);
      caption += ColouredLine(text, line == 0 ? 12 : 9);
      // Puts one space between lines that have text and none for empty ones: "A", "", "B" gives "A
      // B".
      alt += (alt.empty() || text.empty() ? "" : " ") + Html(text);
    }
    // Without any caption text the alt falls back to the picture's number and the article title.
    // The title is not escaped again, as that was done above. A caption of blank lines still gets
    // its figcaption, since those lines became breaks.
    if (alt.empty()) alt = "Рисунок " + to_string(k + 1) + " к статье «" + title + "»";
    figures += "<figure>" +
               Image("", ArticlePictureFile(article, static_cast<int>(k) + 1), kArticlePictureSize,
                     alt, "picture") +
               (caption.empty() ? "" : "<figcaption>" + caption + "</figcaption>") + "</figure>\n";
  }
  const std::string body = Navigation(dataset) + "<main class=\"article\">\n<h1 class=\"c9\">" +
                           title + "</h1>\n<div class=\"figures\">\n" + figures +
                           "</div>\n<section class=\"text\">" + Lines(a.lines) +
                           "</section>\n</main>\n";
  return Page(title + " — " + kTitle, body);
}

}  // namespace kvelan::tools::atlas

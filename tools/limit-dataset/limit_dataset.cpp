/*
 * Builds in memory a dataset that fills the program's capacities, and hands it to WriteSource to
 * be put on disk. LimitDataset drives the work: it makes the species first, then the synonyms, the
 * localities that are attached to those species, the articles and the shared resources. Texts pass
 * through Cp and then Fill, so widths are measured in code page 866 bytes, one for each character.
 * Pictures come from Densest, which searches for the noisiest picture that still packs within a
 * limit. Texts, coordinates and picture seeds follow fixed formulas, so repeated runs give the
 * same records.
 */
#include "tools/limit-dataset/limit_dataset.h"

#include <array>
#include <cstdio>
#include <random>

#include "platform/cp866.h"
#include "toolkit/datafiles/laser_font.h"
#include "toolkit/datafiles/pack.h"
#include "toolkit/source/source.h"

namespace kvelan::tools {

namespace {

// Converts before any width is measured: a Cyrillic letter takes two bytes in UTF-8 but one in
// code page 866. The count in bad is dropped.
std::string Cp(std::string_view utf8) {
  std::string cp866;
  std::size_t bad = 0;
  Cp866FromUtf8(utf8, cp866, bad);
  return cp866;
}

// digits is a minimum width, padded with zeros: Number(7, 3) gives "007", while Number(123, 2)
// keeps all three digits.
std::string Number(int n, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", digits, n);
  return text;
}

// The head, then the filler over and over, to exactly width characters; the last one is never
// a blank, so that no trimming shortens the text.
std::string Fill(std::string head, const std::string& filler, int width) {
  // Needs a width of at least 1 and a filler that is not empty; otherwise back() has no character
  // to read or the loop cannot end.
  const auto w = static_cast<std::size_t>(width);
  while (head.size() < w) head += filler;
  // The loop may overshoot by part of a filler, and a head may itself be too long; both are cut
  // here.
  head.resize(w);
  if (head.back() == ' ') head.back() = '.';
  return head;
}

// Indexed by a number modulo 6, so number 1 takes "Larimovia" and number 6 returns to "Kvelania".
constexpr std::array<const char*, 6> kGenera = {"Kvelania", "Larimovia",     "Tumanella",
                                                "Dolnaria", "Petrokvelania", "Svetlitzia"};

// --- Pictures ------------------------------------------------------------------------------------

// Random colours in the top rows, white below.
platform::IndexedPicture Noise(int width, int height, int noisyRows, uint32_t seed) {
  // The same seed gives the same leading pixels whatever noisyRows is, so a picture with more
  // noisy rows extends one with fewer. Densest relies on this.
  std::mt19937 random(seed);
  platform::IndexedPicture p{width, height, {}};
  p.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 15);
  // noisyRows must not exceed height, or the loop would write past the end of pixels.
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(noisyRows);
       ++i)
    p.pixels[i] = static_cast<uint8_t>(random() % 16);
  return p;
}

// Measures the picture in its stored form, with the padding applied, because that is what the
// limit applies to.
std::size_t PackedSize(const platform::IndexedPicture& p, int storedWidth, int leftPad) {
  const auto planes = PlanesFromPicture(p, storedWidth, leftPad);
  return PackRows(planes, static_cast<std::size_t>(storedWidth / 8)).size();
}

// As many noisy rows as the packed picture's limit allows: the largest packed picture. Every
// picture of a kind is the same one, so the search runs once a kind.
platform::IndexedPicture Densest(PictureSize size, int storedWidth = 0, int leftPad = 0,
                                 int maxPacked = limits::kMaxPacked) {
  // A default argument cannot refer to another parameter, so 0 stands for the picture's own width.
  if (storedWidth == 0) storedWidth = size.width;
  const auto seed = static_cast<uint32_t>(size.width * 1000 + size.height);
  // Bisection: fits is the largest row count accepted so far (0 is taken without measuring), over
  // the smallest one rejected. Starting over at height + 1 lets a fully noisy picture win. With
  // height 7 and everything fitting, rows goes 4, 6, 7 and the loop ends with fits = 7. It counts
  // on the packed size not shrinking as noisy rows are added.
  int fits = 0, over = size.height + 1;
  while (over - fits > 1) {
    const int rows = (fits + over) / 2;
    const std::size_t packed =
        PackedSize(Noise(size.width, size.height, rows, seed), storedWidth, leftPad);
    (packed <= static_cast<std::size_t>(maxPacked) ? fits : over) = rows;
  }
  // Rebuilt from the seed used in the search, so this is exactly the picture that was measured.
  return Noise(size.width, size.height, fits, seed);
}

// --- Texts ---------------------------------------------------------------------------------------

std::vector<TextLine> Lines(int count, const std::string& head, const std::string& filler) {
  std::vector<TextLine> lines;
  // The first field of a line cycles through 1..14: i = 13 gives 14 and i = 14 gives 1 again.
  for (int i = 1; i <= count; ++i)
    lines.push_back(
        {static_cast<uint8_t>(1 + i % 14),
         Fill(head + Cp(", строка ") + Number(i, 3) + ": ", filler, limits::kTextLine)});
  return lines;
}

// The number stands near the front of each name, ahead of the filler, so that names padded with
// the same words still differ.
Species MakeSpecies(int n) {
  Species s;
  s.idNum = static_cast<uint8_t>(n);
  const std::string genus = kGenera[static_cast<std::size_t>(n) % kGenera.size()];
  s.latin = Fill(genus + " limitata" + Number(n, 2) + " ", "prolixissima", limits::kLatin);
  s.author = Fill("Auct" + Number(n, 2) + ". et ", "Prolixus", limits::kAuthor);
  s.russian =
      Fill(Cp("Квелания предельная ") + Number(n, 2) + " ", Cp("длиннейшая"), limits::kRussian);
  // Both values cycle from zero: species 5 gets importance 1 and category 5.
  s.importance = static_cast<uint8_t>(n % 4);
  s.category = static_cast<uint8_t>(n % 8);
  s.description =
      Lines(limits::kDescriptionLines, Cp("Вид ") + Number(n, 2), Cp(" текст описания"));
  return s;
}

// --- Localities ----------------------------------------------------------------------------------

// Species 1..6 have 50 localities each spread over the map from corner to corner, species 7
// has 50 at one point, species 8..17 five each: 400 in all.
int LocalitiesOf(int species) {
  // One test covers the spread species and the one-point species because the latter comes right
  // after them. Moving kOnePointSpecies to 8 would raise the total from 400 to 445.
  if (species <= kOnePointSpecies) return limits::kLocalitiesPerSpecies;
  return species <= 17 ? 5 : 0;
}

Locality MakeLocality(int species, int i) {
  Locality l;
  // Tested before the corner cases, so that the first and last localities of this species stay at
  // the common point too.
  if (species == kOnePointSpecies) {
    l.x = kOnePointX, l.y = kOnePointY;
  } else if (i == 0) {
    l.x = 0, l.y = 0;
  } else if (i == limits::kLocalitiesPerSpecies - 1) {
    l.x = limits::kMaxX, l.y = limits::kMaxY;
  } else {
    // The modulo keeps the point on the map. Species 1 with i = 1 starts from 90 and 54 before it
    // is applied.
    l.x = static_cast<uint16_t>((i * 37 + species * 53) % limits::kMapWidth);
    l.y = static_cast<uint16_t>((i * 23 + species * 31) % limits::kMapHeight);
  }
  const std::string where = Cp("Вид ") + Number(species, 2) + Cp(", находка ") + Number(i + 1, 2);
  l.place = {Fill(where + Cp(": район "), Cp("предельно длинное описание "), limits::kPlace),
             Fill(Cp("местообитание "), Cp("сырой луг у реки "), limits::kPlace),
             Fill(Cp("примечание "), Cp("обильно, в цвету "), limits::kPlace)};
  // Years 1801..2000; no other four digits follow the year.
  const int year = 1801 + (species * 7 + i * 13) % 200;
  // Species 1 with i = 0 gives the year 1808; dots fill the rest of the width.
  l.date = Fill(Cp("весна ") + std::to_string(year) + Cp(" г., сбор"), ".", limits::kDate);
  l.herbarium = Fill("KVH-", "LIMIT", limits::kHerbarium);
  l.collector = Fill(Cp("Собиратель"), Cp(" Длинный И."), limits::kCollector);
  l.number = Fill(Number(species, 2) + "-" + Number(i + 1, 2) + "-", "N", limits::kNumber);
  return l;
}

// --- Articles ------------------------------------------------------------------------------------

Article MakeArticle(int n, const platform::IndexedPicture& articlePicture) {
  Article a;
  a.title = Fill(Cp("Статья ") + std::to_string(n) + Cp(" о пределах: "), Cp("длинное название "),
                 limits::kTitle);
  a.lines = Lines(limits::kArticleLines, Cp("Статья ") + std::to_string(n), Cp(" текст статьи"));
  for (int k = 1; k <= limits::kPictures; ++k) {
    // The reference is used only within this pass, as the next emplace_back may move the elements.
    ArticlePicture& p = a.pictures.emplace_back();
    for (int j = 1; j <= limits::kCaptionLines; ++j)
      p.caption.push_back(
          Fill(Cp("Рис.") + std::to_string(k) + Cp(", строка ") + std::to_string(j) + " ",
               Cp("подпись"), limits::kCaptionLine));
    p.picture = articlePicture;
  }
  return a;
}

}  // namespace

Dataset LimitDataset() {
  Dataset d;
  const platform::IndexedPicture icon = Densest(kIconSize, kIconStoredWidth, kIconLeftPad),
                                 picture = Densest(kPictureSize),
                                 articlePicture = Densest(kArticlePictureSize, 0, 0,
                                                          limits::kMaxPackedArticlePicture);
  // Species n lands at index n - 1, which the locality loop below depends on.
  for (int n = 1; n <= limits::kSpecies; ++n) {
    d.species.push_back(MakeSpecies(n));
    d.species.back().icon = icon;
    d.species.back().picture = picture;
  }
  for (int k = 1; k <= limits::kSynonyms; ++k) {
    // Thirty for one species, then one each for species 2..21.
    const int species = k <= 30 ? kSynonymRichSpecies : k - 29;
    // The genus follows k, not the species: synonym 31 belongs to species 2, a Tumanella, but
    // begins with "Larimovia".
    const std::string genus = kGenera[static_cast<std::size_t>(k) % kGenera.size()];
    d.synonyms.push_back(
        {static_cast<uint8_t>(species),
         Fill(genus + " synonyma" + Number(k, 2) + " ", "verbosissima", limits::kSynonym),
         Fill("Syn" + Number(k, 2) + ". ex ", "Longus", limits::kSynonymAuthor)});
  }
  for (int s = 1; s <= limits::kSpecies; ++s)
    for (int i = 0; i < LocalitiesOf(s); ++i)
      d.species[static_cast<std::size_t>(s - 1)].localities.push_back(MakeLocality(s, i));
  for (int n = 1; n <= limits::kArticles; ++n) d.articles.push_back(MakeArticle(n, articlePicture));
  Resources& r = d.resources;
  r.map = Densest(kMapSize);
  r.logo = Densest(kLogoSize);
  // Pictograms are noisy in every row, with no search for a packed size; seeds 3, 4 and 5 make
  // them differ.
  for (int n = 0; n < 3; ++n)
    r.pictograms[static_cast<std::size_t>(n)] =
        Noise(kPictogramSize.width, kPictogramSize.height, kPictogramSize.height,
              static_cast<uint32_t>(3 + n));
  LaserSoftFont(d.printerFont);
  return d;
}

bool WriteLimitSource(const Dataset& dataset, const std::filesystem::path& folder,
                      std::string& error) {
  return WriteSource(dataset, folder, error);
}

}  // namespace kvelan::tools

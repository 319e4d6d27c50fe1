/*
 * Lays out a species or an article as a list of items with page and height, then draws that list
 * page by page into a PDF document. One of the LayOut calls must come before any drawing, since
 * the footer needs the final page count. The layout keeps pointers to the print data, which
 * therefore has to live until the last page is drawn. Heights are points from the top of the page
 * downwards.
 */
#include "printing/pdf_pages.h"

#include <algorithm>

#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/pdf_document.h"
#include "platform/text.h"
#include "printing/block_pixels.h"
#include "printing/text_modules.h"

namespace kvelan::printing {
namespace {

// The page, in points.
constexpr double kMargin = 56.7;  // 20 mm at the left, the right and the top
// Items end above this line, which leaves the strip below it to the footer.
constexpr double kContentBottom = kPdfPageHeight - 62;
constexpr double kFooterBaseline = kPdfPageHeight - 34;
constexpr double kFooterSize = 9;

constexpr double kTitleSize = 16, kTitleHeight = 30;
constexpr double kTextSize = 11, kLeading = 14.5;
constexpr double kModuleGap = kLeading;  // the blank line before a text module
constexpr double kLabelGap = 6;
constexpr double kTextRight = kPdfPageWidth - kMargin;

// The pictures at the laser printer's size: a pixel is 2 dots at 150 dots per inch.
constexpr double kPixel = 72.0 * 2 / 150;
constexpr int kPictureWidth = 320, kPictureLines = 400;
constexpr int kIconBlockWidth = 144, kIconLines = 175;
constexpr int kIconHidden = 4;  // pixels at the left of the icon's rows that the screen hides
constexpr int kIconWidth = kIconBlockWidth - kIconHidden;
constexpr double kPictureGap = 14;
// A pixel is 0.96 points, so 400 lines take 384, or 398 with the gap.
constexpr double kPictureHeight = kPictureLines * kPixel + kPictureGap;
// 175 lines take 168 points, or 182 with the gap.
constexpr double kInformationHeight = kIconLines * kPixel + kPictureGap;
constexpr double kInformationGap = 18;  // between the icon and its lines
// The information lines stand on every second 8-line band of the icon from the fifth, as on
// the dot-matrix printer; the baseline at the band's foot.
constexpr int kFirstLineBand = 4, kBandLines = 8;

constexpr std::string_view kUnderlineOn = "\x1B-1", kUnderlineOff = "\x1B-0";
constexpr std::string_view kPageWord = "Стр. "_cp, kOfWord = " из "_cp;
constexpr std::string_view kArticleWord = "Статья"_cp;
constexpr int kMaxFileNumber = 999;

// The colours of the block's pixels from column `left`, `width` columns of `lines` lines.
void BlockColours(const uint8_t* block, int lines, int left, int width, uint8_t* colours) {
  const BlockPixels pixels(block, lines);
  for (int y = 0; y < lines; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t eight[8];
      const int column = left + x;
      // BlockPixels gives white for what lies outside the block, so a block smaller than asked for
      // is filled up with white. With left at 4, the first pixel is number 4 of byte 0.
      pixels.Colours(column / 8, y, eight);
      colours[static_cast<std::size_t>(y) * width + x] = eight[column % 8];
    }
}

void DrawBlock(platform::PdfDocument& document, const uint8_t* block, int lines, int left,
               int width, double x, double y) {
  // The buffer holds the largest picture, 320 by 400 pixels or 128000 bytes, and is static to stay
  // off the stack. Each call overwrites it, so two threads must not draw at once, and width times
  // lines must not exceed its size.
  static std::array<uint8_t, kPictureWidth * kPictureLines> colours;
  BlockColours(block, lines, left, width, colours.data());
  document.DrawPicture({colours.data(), static_cast<std::size_t>(width) * lines}, width, lines,
                       {x, y, width * kPixel, lines * kPixel});
}

// A line in its size, or smaller when it would run into the right margin.
void DrawFitted(platform::PdfDocument& document, double x, double baseline, std::string_view text,
                double size) {
  const double width = document.TextWidth(text, size);
  // A text's width grows in step with its size: 500 points of text with 400 left before the margin
  // turn size 11 into 8.8.
  if (x + width > kTextRight) size *= (kTextRight - x) / width;
  document.DrawText(x, baseline, text, size);
}

// An information line: the parts between the printer's underline commands, underlined or not.
void DrawInformationLine(platform::PdfDocument& document, double x, double baseline,
                         std::string_view line) {
  bool underline = false;
  while (!line.empty()) {
    // The search is for the command that ends the present state, so the parts alternate, starting
    // without underline.
    const std::string_view command = underline ? kUnderlineOff : kUnderlineOn;
    const std::size_t end = line.find(command);
    const std::string_view part = line.substr(0, end);
    // An underlined part keeps its trailing blanks so that the rule runs on beneath them. A plain
    // part loses them, and they add nothing to x.
    const std::string text = underline ? std::string(part) : StripTrailingBlanks(part);
    document.DrawText(x, baseline, text, kTextSize, underline);
    x += document.TextWidth(text, kTextSize);
    if (end == std::string_view::npos) break;
    line.remove_prefix(end + command.size());
    underline = !underline;
  }
}

// A character a file name should not hold: a separator, a control character or a blank.
bool Unsafe(char c) {
  // Letters above 127 would be negative as a signed char and pass for control characters.
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' || c == '/' || c == '\\' || byte == 0x7F;
}

}  // namespace

void PdfPages::Start(std::string_view name) {
  name_ = StripTrailingBlanks(name);
  count_ = 0;
  pageCount_ = 1;
  // A next top equal to the margin means that the page is still empty; Place relies on this.
  nextTop_ = kMargin;
  Place(PdfItem::Kind::Title, 0, kTitleHeight);
}

// On the current page when it fits, else at the top of the next; a gap is left out there.
void PdfPages::Place(PdfItem::Kind kind, std::size_t index, double height, double gapBefore) {
  // The list has a fixed size, and items beyond it are left out.
  if (count_ == items_.size()) return;
  double top = nextTop_ + gapBefore;
  // The second test keeps an item taller than a page from leaving an empty page before it.
  if (top + height > kContentBottom && nextTop_ > kMargin) {
    ++pageCount_;
    top = kMargin;
  }
  items_[count_++] = {kind, static_cast<uint16_t>(index), static_cast<uint16_t>(pageCount_), top};
  nextTop_ = top + height;
}

void PdfPages::LayOutSpecies(const ModuleSettings& modules, const SpeciesPrintData& species) {
  // One of species_ and article_ is set and the other null; Line chooses its source by that.
  species_ = &species;
  article_ = nullptr;
  Start(species.name);
  if (modules[kPictureModule] && species.picture) Place(PdfItem::Kind::Picture, 0, kPictureHeight);
  if (modules[kInformationModule] && species.icon)
    Place(PdfItem::Kind::Information, 0, kInformationHeight);
  // The first line carries the gap that sets the module off; the others follow directly.
  if (modules[kDescriptionModule])
    for (std::size_t i = 0; i < species.descriptionCount; ++i)
      Place(PdfItem::Kind::TextLine, i, kLeading, i == 0 ? kModuleGap : 0);
  // A label is placed as one item of kLabelLineCount lines, so a page break cannot split it.
  if (modules[kLabelsModule])
    for (std::size_t k = 0; k < species.labelCount; ++k)
      Place(PdfItem::Kind::Label, k, kLabelLineCount * kLeading, k == 0 ? kModuleGap : kLabelGap);
}

void PdfPages::LayOutArticle(const ArticlePrintData& article) {
  article_ = &article;
  species_ = nullptr;
  Start(article.title);
  const std::size_t count = std::min<std::size_t>(article.lineCount, kMaxArticleLines);
  for (std::size_t i = 0; i < count; ++i) Place(PdfItem::Kind::TextLine, i, kLeading);
}

std::string_view PdfPages::Line(std::size_t index) const {
  return species_ ? species_->descriptionLines[index] : article_->lines[index];
}

void PdfPages::DrawItem(platform::PdfDocument& document, const PdfItem& item) const {
  switch (item.kind) {
    case PdfItem::Kind::Title:
      // The baseline lies one text size below the item's top, which keeps the letters inside the
      // item.
      DrawFitted(document, kMargin, item.top + kTitleSize, name_, kTitleSize);
      break;
    case PdfItem::Kind::Picture:
      DrawBlock(document, species_->picture, kPictureLines, 0, kPictureWidth,
                (kPdfPageWidth - kPictureWidth * kPixel) / 2, item.top);
      break;
    case PdfItem::Kind::Information: {
      DrawBlock(document, species_->icon, kIconLines, kIconHidden, kIconWidth, kMargin, item.top);
      const double x = kMargin + kIconWidth * kPixel + kInformationGap;
      for (int t = 0; t < kInformationLineCount; ++t) {
        const int band = kFirstLineBand + 2 * t;
        DrawInformationLine(document, x, item.top + (band + 1) * kBandLines * kPixel,
                            species_->informationLines[static_cast<std::size_t>(t)]);
      }
      break;
    }
    case PdfItem::Kind::TextLine:
      DrawFitted(document, kMargin, item.top + kTextSize, StripTrailingBlanks(Line(item.index)),
                 kTextSize);
      break;
    case PdfItem::Kind::Label: {
      const auto lines =
          LabelLines(species_->labels[item.index], item.index + 1u, species_->labelCount);
      for (std::size_t i = 0; i < lines.size(); ++i)
        DrawFitted(document, kMargin, item.top + kTextSize + static_cast<double>(i) * kLeading,
                   StripTrailingBlanks(lines[i]), kTextSize);
      break;
    }
  }
}

void PdfPages::DrawFooter(platform::PdfDocument& document, int page) const {
  document.DrawText(kMargin, kFooterBaseline, name_, kFooterSize);
  std::string number(kPageWord);
  number.append(UnsignedToText(static_cast<uint16_t>(page))).append(kOfWord);
  number.append(UnsignedToText(static_cast<uint16_t>(pageCount_)));
  const double width = document.TextWidth(number, kFooterSize);
  // The page number is measured first so that it ends exactly at the right margin.
  document.DrawText(kPdfPageWidth - kMargin - width, kFooterBaseline, number, kFooterSize);
}

void PdfPages::DrawPage(platform::PdfDocument& document, int page) const {
  document.BeginPage();
  // Each page picks its items from the whole list, so a page can be drawn without those before it.
  for (const PdfItem& item : Items())
    if (item.page == page) DrawItem(document, item);
  DrawFooter(document, page);
  document.EndPage();
}

bool WritePdfFile(const char* path, const PdfPages& pages,
                  const std::function<void(int page)>& pageMade) {
  platform::PdfDocument document;
  if (!document.Create(path, kPdfPageWidth, kPdfPageHeight)) {
    // The document is finished even after a failed start; its result is not needed, as the answer
    // is already false.
    document.Finish();
    return false;
  }
  for (int page = 1; page <= pages.PageCount(); ++page) {
    pages.DrawPage(document, page);
    // The callback comes after the page is complete; an empty function is skipped.
    if (pageMade) pageMade(page);
  }
  return document.Finish();
}

std::string SpeciesPdfBaseName(std::string_view latinName) {
  std::string name = StripTrailingBlanks(latinName);
  const std::size_t first = name.find_first_not_of(' ');
  // A name of blanks only becomes empty here and gets the fallback name below.
  name.erase(0, first == std::string::npos ? name.size() : first);
  // Blanks inside the name are replaced too: "Rosa canina" becomes "Rosa-canina". This is done
  // while each character is still one byte, before the conversion to UTF-8.
  std::replace_if(name.begin(), name.end(), Unsafe, '-');
  if (!name.empty() && name.front() == '.') name.front() = '-';  // not a hidden file
  return Utf8FromCp866(name.empty() ? std::string_view("Kvelan") : std::string_view(name));
}

std::string ArticlePdfBaseName(int number) {
  return Utf8FromCp866(kArticleWord) + "-" + std::to_string(number);
}

std::string FreePdfName(std::string_view base) {
  // For base "a" the names tried are a.pdf, a-2.pdf and so on up to a-999.pdf; if all are taken
  // the result is empty.
  for (int n = 1; n <= kMaxFileNumber; ++n) {
    std::string name(base);
    if (n > 1) name.append("-").append(std::to_string(n));
    name.append(".pdf");
    if (!platform::NameTaken(name.c_str())) return name;
  }
  return {};
}

}  // namespace kvelan::printing

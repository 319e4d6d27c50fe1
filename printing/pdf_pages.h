// The PDF printer's pages: the modules of a species print, or an article, laid out on A4 pages
// at about the laser printer's size, and drawn through the platform's PDF document. The picture
// and the icon keep their 16 colours; the texts are the text modules' lines as real text, the
// information lines whole (wrapped beside the icon where long); a label is never split across a
// page, and a heading stays on the page of the line after it; every page has a footer with the
// name of what was printed and the page number.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "printing/print_data.h"
#include "printing/print_runs.h"

namespace kvelan::platform {
class PdfDocument;
}

namespace kvelan::printing {

// A4 in points.
inline constexpr double kPdfPageWidth = 595.28, kPdfPageHeight = 841.89;

// One thing placed on a page: the title, the picture, the icon with its lines, one line of the
// description or of an article, or one label.
struct PdfItem {
  enum class Kind : uint8_t { Title, Picture, Information, TextLine, Label };
  Kind kind = Kind::Title;
  uint16_t index = 0;  // of the line or the label
  uint16_t page = 1;
  double top = 0;  // points from the top of the page
};

class PdfPages {
 public:
  // What the layout reads stays where it is until the pages are drawn.
  void LayOutSpecies(const ModuleSettings& modules, const SpeciesPrintData& species);
  void LayOutArticle(const ArticlePrintData& article);

  int PageCount() const { return pageCount_; }
  std::span<const PdfItem> Items() const { return {items_.data(), count_}; }
  void DrawPage(platform::PdfDocument& document, int page) const;

 private:
  static constexpr std::size_t kMaxItems = 1 + kMaxArticleLines;  // more than a species needs
  static constexpr std::size_t kMaxHeadingRun = 4;  // headings kept together with their line

  void Start(std::string_view name);
  void Place(PdfItem::Kind kind, std::size_t index, double height, double gapBefore = 0,
             double keep = 0);
  void PlaceTextLines(std::span<const std::string_view> lines, std::span<const uint8_t> colours,
                      double gapBefore);
  void DrawItem(platform::PdfDocument& document, const PdfItem& item) const;
  void DrawFooter(platform::PdfDocument& document, int page) const;
  std::string_view Line(std::size_t index) const;

  const SpeciesPrintData* species_ = nullptr;
  const ArticlePrintData* article_ = nullptr;
  std::string name_;  // the title and the footer's name, CP866
  std::array<PdfItem, kMaxItems> items_{};
  std::size_t count_ = 0;
  int pageCount_ = 0;
  double nextTop_ = 0;
};

// Writes the pages into the file, calling `pageMade` after each; false when the file or the
// font could not be had or the file not written whole.
bool WritePdfFile(const char* path, const PdfPages& pages,
                  const std::function<void(int page)>& pageMade);

// The file's name (UTF-8) from what was printed: the species' Latin name with its blanks as
// hyphens ("Kvelania-grandiflora"), or "Статья-N"; characters a file name should not hold
// become hyphens too.
std::string SpeciesPdfBaseName(std::string_view latinName);
std::string ArticlePdfBaseName(int number);
// BASE.pdf, or BASE-2.pdf, BASE-3.pdf ... when that name is taken in the current directory;
// empty when every one up to BASE-999.pdf is.
std::string FreePdfName(std::string_view base);

}  // namespace kvelan::printing

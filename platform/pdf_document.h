// The "PDF" printer's document: pages of pictures in the 16 standard colours and lines of real
// text (searchable, copyable). On Linux a PDF file written with cairo, in DejaVu Sans, which
// fontconfig finds (pdf_document.cpp); on Windows a print job drawn with GDI on the printer
// (win32/pdf_document.cpp). Texts arrive in code page 866. Places and sizes are in points
// (1/72 inch) from the top-left corner of the page.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace kvelan::platform {

struct PdfBox {
  double x, y, width, height;
};

// True where the document is a job on the system's printer rather than a file: Create then takes
// the job's title (UTF-8) instead of a file name, and nothing is written into the folder.
bool PdfDocumentIsPrintJob();

class PdfDocument {
 public:
  PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;
  ~PdfDocument();  // an unfinished document is given up; its file stays as far as it was written

  // Creates or truncates the file for pages of the given size. False when the font or the file
  // cannot be had.
  bool Create(const char* path, double pageWidth, double pageHeight);
  void BeginPage();
  // `colours` holds width x height indices 0..15, row by row; each pixel fills its share of the
  // box as a crisp square.
  void DrawPicture(std::span<const uint8_t> colours, int width, int height, const PdfBox& box);
  // One line of black text with its baseline at y; underlined, the line runs under all of it.
  void DrawText(double x, double baseline, std::string_view cp866, double size,
                bool underline = false);
  double TextWidth(std::string_view cp866, double size);
  void EndPage();
  // The file complete and closed. False when anything failed on the way (also a failed Create).
  bool Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kvelan::platform

/*
 * Writes a PDF through cairo, which streams its bytes into an OutputFile as it produces them.
 * After Create, each page is BeginPage, drawing calls and EndPage, and Finish completes the file.
 * Drawing calls report no errors: cairo remembers a failure in its context or surface, and Finish
 * gathers it into one result. While there is no context, they do nothing.
 */
#include "platform/pdf_document.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/png.h"

namespace kvelan::platform {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";
constexpr char32_t kCyrillicProbe = U'Ж';
// The underline, in parts of the font size: its top below the baseline and its thickness.
constexpr double kUnderlineOffset = 0.09, kUnderlineThickness = 0.055;

// Fontconfig returns the closest font even when the family is not installed, so the match itself
// has to be tested. The charset still belongs to the pattern and is not freed here.
bool CoversCyrillic(FcPattern* font) {
  FcCharSet* charset = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
         FcCharSetHasChar(charset, kCyrillicProbe);
}

cairo_font_face_t* FoundFace = nullptr;

// At the end of the run everything goes back: fontconfig keeps parts of its configuration behind
// pointers of its own encoding, which a leak checker cannot follow.
void ReleaseFonts() {
  // The order matters: cairo's caches can hold fontconfig objects, so the face and those caches go
  // before fontconfig shuts down.
  if (FoundFace) cairo_font_face_destroy(FoundFace);
  FoundFace = nullptr;
  cairo_debug_reset_static_data();
  FcFini();
}

// The face fontconfig gives for the family, found once for the whole run: fontconfig reads its
// configuration the first time. Null when there is no font that writes Russian.
cairo_font_face_t* FontFace() {
  // A null result is kept as well, so a failed search is not repeated.
  static cairo_font_face_t* const face = []() -> cairo_font_face_t* {
    std::atexit(ReleaseFonts);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontFamily));
    if (!pattern) return nullptr;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    if (CoversCyrillic(match)) FoundFace = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return FoundFace;
  }();
  return face;
}

// An error status returned here sticks to the surface, where Finish finds it.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<OutputFile*>(closure);
  return file->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool PdfDocumentIsPrintJob() { return false; }

// The surface keeps a raw pointer to file, so file has to stay in place and open until the surface
// is finished.
struct PdfDocument::State {
  OutputFile file;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  bool failed = false;
};

PdfDocument::PdfDocument() : state_(std::make_unique<State>()) {}

PdfDocument::~PdfDocument() { Finish(); }

bool PdfDocument::Create(const char* path, double pageWidth, double pageHeight) {
  // A document still open is completed first, and its result is dropped.
  Finish();
  state_->failed = true;
  cairo_font_face_t* face = FontFace();
  if (!face || !state_->file.Create(path)) return false;
  state_->surface =
      cairo_pdf_surface_create_for_stream(WriteToFile, &state_->file, pageWidth, pageHeight);
  cairo_pdf_surface_set_metadata(state_->surface, CAIRO_PDF_METADATA_CREATOR, "Kvelan");
  state_->cr = cairo_create(state_->surface);
  cairo_set_font_face(state_->cr, face);
  cairo_font_options_t* options = cairo_font_options_create();
  // Without hinting, glyph widths are not rounded to whole units and grow in proportion to the
  // font size.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(state_->cr, options);
  cairo_font_options_destroy(options);
  // A context made on a failed surface is itself in error, so this one check covers the surface
  // too.
  state_->failed = cairo_status(state_->cr) != CAIRO_STATUS_SUCCESS;
  return !state_->failed;
}

void PdfDocument::BeginPage() {
  if (state_->cr) cairo_set_source_rgb(state_->cr, 0, 0, 0);
}

// Takes one colour index per byte, rows top first without padding; a span too short for the size
// draws nothing.
void PdfDocument::DrawPicture(std::span<const uint8_t> colours, int width, int height,
                              const PdfBox& box) {
  cairo_t* cr = state_->cr;
  if (!cr || width <= 0 || height <= 0 ||
      colours.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < height; ++y) {
    // The stride is in bytes and may exceed four times the width, so each row is located from it.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x)
      row[x] = kPalette[colours[static_cast<std::size_t>(y) * width + x] & 15];
  }
  // The pixels were written behind cairo's back, and it must be told before it reads them.
  cairo_surface_mark_dirty(image);
  cairo_save(cr);
  cairo_translate(cr, box.x, box.y);
  // From here one unit is one picture pixel: 640 pixels in a box 320 wide scale by 0.5.
  cairo_scale(cr, box.width / width, box.height / height);
  cairo_set_source_surface(cr, image, 0, 0);
  // The filter belongs to the source pattern, so it is set after the source; nearest keeps pixel
  // edges sharp.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  // Brings back the scale and the black source from BeginPage, which text drawn next relies on.
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

void PdfDocument::DrawText(double x, double baseline, std::string_view cp866, double size,
                           bool underline) {
  cairo_t* cr = state_->cr;
  if (!cr || cp866.empty()) return;
  const std::string utf8 = Utf8FromCp866(cp866);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, utf8.c_str());
  if (underline) {
    cairo_text_extents_t extents;
    // The advance counts trailing spaces, so the line runs under them too. At size 10 its top is
    // 0.9 below the baseline and it is 0.55 thick.
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_rectangle(cr, x, baseline + kUnderlineOffset * size, extents.x_advance,
                    kUnderlineThickness * size);
    cairo_fill(cr);
  }
}

double PdfDocument::TextWidth(std::string_view cp866, double size) {
  cairo_t* cr = state_->cr;
  if (!cr) return 0;
  const std::string utf8 = Utf8FromCp866(cp866);
  // This changes the context's font size, which is harmless because DrawText sets its own each
  // time.
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  return extents.x_advance;
}

void PdfDocument::EndPage() {
  if (state_->cr) cairo_show_page(state_->cr);
}

bool PdfDocument::Finish() {
  if (state_->cr) {
    if (cairo_status(state_->cr) != CAIRO_STATUS_SUCCESS) state_->failed = true;
    cairo_destroy(state_->cr);
  }
  if (state_->surface) {
    // Finishing the surface writes out the rest of the PDF through WriteToFile, so its status is
    // read afterwards and the file is closed last.
    cairo_surface_finish(state_->surface);
    if (cairo_surface_status(state_->surface) != CAIRO_STATUS_SUCCESS) state_->failed = true;
    cairo_surface_destroy(state_->surface);
  }
  if (state_->file.IsOpen() && !state_->file.Close()) state_->failed = true;
  // Cleared so that a second Finish, such as the destructor's, releases nothing twice.
  state_->cr = nullptr;
  state_->surface = nullptr;
  const bool ok = !state_->failed;
  state_->failed = true;  // until the next Create
  return ok;
}

}  // namespace kvelan::platform

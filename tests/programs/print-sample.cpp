// print-sample: composes PRNBUFF.$$$ in the current directory from a generated picture and icon
// with seven information lines, as a species run with "Рисунок" and "Информация" does, and
// sends it through the system's default print queue (the laser run with KVELAN.LSF of the
// current directory first), on a headless screen.
//
//   print-sample matrix|laser|pdf
//
// pdf writes Sample.pdf with the picture and the icon on its page and sends it as a PDF job.
// Prints "sent" when the queue took the job, "not sent" when the printer was out of reach (the
// message box was shown and closed); exit code 0 for both. A fatal ending prints its console
// lines and exits with its code.
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/headless.h"
#include "printing/pdf_pages.h"
#include "printing/print_buffer.h"
#include "printing/printer_copy.h"
#include "printing/raster.h"
#include "tests/headless_start.h"

namespace {

using namespace kvelan;

// Stripes of all 16 colours; the first column of the top band is dotted on lines 3, 4 and 6,
// which makes the raster byte 1Ah.
std::vector<uint8_t> SamplePicture(int x1, int y1, int x2, int y2) {
  const int rows = y2 - y1 + 1;
  const auto n = static_cast<int>(graphics::BlockBytesPerRow(x1, x2));
  std::vector<uint8_t> block(graphics::PictureBlockSize(rows, n), 0);
  graphics::SetBlockRect(block.data(), static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                         static_cast<int16_t>(x2), static_cast<int16_t>(y2));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 8 * n; ++x) {
      int colour = (x / 9 + y / 11) % 16;
      if (x == 0 && y < 8) colour = (y == 3 || y == 4 || y == 6) ? 0 : 15;
      for (int plane = 0; plane < 4; ++plane)
        if ((colour >> plane) & 1)
          block[8 + static_cast<std::size_t>((3 - plane) * rows + y) * n + x / 8] |=
              static_cast<uint8_t>(0x80 >> (x % 8));
    }
  return block;
}

const printing::InformationLines kLines = {"\x1B-1Sample\x1B-0", "2", "3", "4", "5", "6", "7"};

bool PrintSamplePdf(const std::vector<uint8_t>& picture, const std::vector<uint8_t>& icon) {
  printing::SpeciesPrintData species;
  species.name = "Sample";
  species.picture = picture.data();
  species.icon = icon.data();
  species.informationLines = kLines;
  printing::PdfPages pages;
  pages.LayOutSpecies({true, true, false, false}, species);
  if (!printing::WritePdfFile("Sample.pdf", pages, nullptr)) return false;
  return printing::SendPdfToPrinter("Sample.pdf");
}

bool PrintSample(const std::string& type) {
  const std::vector<uint8_t> picture = SamplePicture(160, 35, 479, 434);
  const std::vector<uint8_t> icon = SamplePicture(116, 35, 255, 209);
  if (type == "pdf") return PrintSamplePdf(picture, icon);
  const bool laser = type == "laser";
  const printing::InformationLines& lines = kLines;
  const std::string_view failure = laser ? printing::kLaserBufferFailure : printing::kBufferFailure;
  printing::CreatePrintBuffer(failure);
  if (laser) {
    printing::RasterPictureLaser(picture.data());
    printing::RasterIconLaser(icon.data(), lines, true);
  } else {
    printing::EmitByte(0x0A);
    printing::RasterPictureDotMatrix(picture.data());
    printing::RasterIconDotMatrix(icon.data(), lines);
  }
  printing::ClosePrintBuffer(failure);
  return laser ? printing::SendToLaserPrinter() : printing::SendBufferToPrinter();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string type = argc == 2 ? argv[1] : "";
  if (type != "matrix" && type != "laser" && type != "pdf") {
    std::cerr << "usage: print-sample matrix|laser|pdf\n";
    return 2;
  }
  platform::HeadlessPlatform platform;
  platform.UseSystemPrinter();
  platform::SetCurrent(&platform);
  platform.Key(input::kEscape, 100);  // closes the message box, if one comes
  try {
    kvelan::testing::StartGraphics();
    platform.ShowPointer();
    std::cout << (PrintSample(type) ? "sent" : "not sent") << "\n";
  } catch (const platform::ProgramExit& exit) {
    for (const std::string& line : platform.ConsoleLinesUtf8()) std::cout << line << "\n";
    return exit.code;
  }
  return 0;
}

/*
 * Builds centred boxes whose width follows from their longest text and draws them while the
 * pointer is hidden. The message box runs its own modal loop and paints itself out, while the
 * other two return with the box still on screen. The bar position lives in the global Progress:
 * ProgressBox has to set it before ProgressStep draws and advances, and opening another progress
 * box overwrites it.
 */
#include "ui/boxes.h"

#include <algorithm>

#include "graphics/colors.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "ui/bevels.h"
#include "ui/button.h"
#include "ui/patterns.h"
#include "ui/style.h"
#include "ui/window.h"

namespace kvelan::ui {
namespace {

constexpr uint8_t kBarColour = graphics::kWhite;
constexpr uint8_t kMessageTitleColour = graphics::kLightRed;
constexpr uint8_t kMessageTextColour = graphics::kYellow;

// Counts bytes, which equals characters only for single-byte text such as code page 866.
int TextWidth(std::string_view text) { return 8 * static_cast<int>(text.size()); }

Window CentredBox(int width, int height, std::string_view title, uint8_t titleColour) {
  Window box;
  InitWindow(box, width, height, title, titleColour, 0);
  CentreWindow(box);
  return box;
}

// The box's one control in the polling pattern; returns with the pointer hidden.
void WaitForOk(const Button& ok) {
  const LoopEnd end = RunModalLoop([&ok](int px, int py) {
    if (!ButtonHit(ok, px, py)) return Hit::Miss;
    PressButton(ok, false);
    return Hit::Leave;
  });
  // Leaving through "Ok" has already kept the pointer hidden, because PressButton got showAfter
  // false. Only the Esc path still has it visible.
  if (end == LoopEnd::Escape) input::HidePointer();
}

}  // namespace

ProgressState Progress;

void MessageBox(std::string_view title, std::string_view text) {
  // A title of 5 characters and a text of 20 give 160 + 60 = 220. The text then starts at x + 30,
  // inside the sunken frame that runs from x + 15 to x + 204.
  const int w = std::max(TextWidth(title), TextWidth(text)) + 60;
  const int h = 65;
  const Window box = CentredBox(w, h, title, kMessageTitleColour);
  const int x = box.x, y = box.y;
  Button ok;
  InitButton(ok, 80, 25, "Ok"_cp, graphics::kBlack);
  PlaceButton(ok, x + w / 2 - 40, y + 35);

  DrawWindow(box);
  DrawButtonRaised(ok);
  SunkenBevel({x + 15, y + 5, x + w - 16, y + 30});
  graphics::TextAt(x + w / 2 - TextWidth(text) / 2, y + 25, text, kMessageTextColour);
  input::ShowPointer();

  WaitForOk(ok);
  graphics::SolidRect(x, y - 25, x + w, y + h, kFace);
}

void InformationBox(std::string_view title, std::string_view line1, std::string_view line2,
                    uint8_t titleColour, uint8_t line1Colour, uint8_t line2Colour) {
  const int w = std::max({TextWidth(title), TextWidth(line1), TextWidth(line2)}) + 40;
  const Window box = CentredBox(w, 50, title, titleColour);
  input::HidePointer();
  DrawWindow(box);
  graphics::TextAt(box.x + (w - TextWidth(line1)) / 2, box.y + 23, line1, line1Colour);
  graphics::TextAt(box.x + (w - TextWidth(line2)) / 2, box.y + 38, line2, line2Colour);
  input::ShowPointer();
}

void ProgressBox(std::string_view title, std::string_view text, uint8_t titleColour,
                 uint8_t textColour, int barWidth) {
  const int d = std::max({TextWidth(title), TextWidth(text), barWidth});
  const int w = d + 20;
  const Window box = CentredBox(w, 70, title, titleColour);
  // With barWidth 200 and shorter texts, w is 220 and margin 10, so the bar runs from box.x + 10
  // to box.x + 210.
  const int margin = (w - barWidth) / 2;
  Progress = {box.x + margin, box.x + w - margin, box.y + 35, box.y + 55};
  const Rect bar{Progress.currentX, Progress.topY, Progress.endX, Progress.bottomY};

  input::HidePointer();
  DrawWindow(box);
  graphics::TextAt(box.x + (w - TextWidth(text)) / 2, box.y + 23, text, textColour);
  graphics::SolidRect(bar, kBarColour);
  // The negative inset grows the frame by two pixels, which keeps both of its top and left lines
  // off the bar itself.
  DeepSunkenBevel(Inset(bar, -2));
  input::ShowPointer();
}

void ProgressStep(uint8_t colour) {
  input::HidePointer();
  graphics::VerticalLine(Progress.currentX, Progress.topY, Progress.bottomY, colour);
  input::ShowPointer();
  // Moving after drawing lets the first call paint the left end; the limit stops later calls from
  // painting over the frame.
  if (Progress.currentX < Progress.endX) ++Progress.currentX;
}

}  // namespace kvelan::ui

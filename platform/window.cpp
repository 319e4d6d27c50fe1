/*
 * Runs the program's window, input, console lines and machine probes on Linux through SDL. SDL
 * starts at the first call that needs video, and the outcome is kept for the object's life. While
 * a window is open, the wait and drain methods pull SDL events and turn them into key codes,
 * button bits and screen positions for the shared input state. Frames go the other way, from the
 * base class's pixel buffer through a texture to the renderer. Console lines are held back while
 * the window is up and printed once it has closed.
 */
#include "platform/window.h"

#include <SDL.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/paced_window.h"

namespace kvelan::platform {

namespace {

// Set from a signal handler, hence the volatile sig_atomic_t. Nothing sets it back to 0, so a quit
// request stays in force; QuitRequested polls it.
volatile std::sig_atomic_t signalled = 0;
void OnQuitSignal(int) { signalled = 1; }

// sa_flags stays zero from the braces, so SA_RESTART is off and a blocking system call that the
// signal interrupts can return early with EINTR. Until this has run, both signals keep their
// earlier action.
void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// PC scan codes of the keys without a character.
int ScanCode(SDL_Keycode key) {
  // These values go out as the second byte of a two-byte key, after a 0; see HandleKey. A result
  // of -1 means that the key has no such code.
  switch (key) {
    case SDLK_UP:
      return 72;
    case SDLK_DOWN:
      return 80;
    case SDLK_LEFT:
      return 75;
    case SDLK_RIGHT:
      return 77;
    case SDLK_HOME:
      return 71;
    case SDLK_END:
      return 79;
    case SDLK_PAGEUP:
      return 73;
    case SDLK_PAGEDOWN:
      return 81;
    case SDLK_INSERT:
      return 82;
    case SDLK_DELETE:
      return 83;
    case SDLK_F11:
      return 133;
    case SDLK_F12:
      return 134;
    default:
      break;
  }
  // F1 to F10 are consecutive in both numberings, so F5 gives 59 + 4 = 63. F11 and F12 do not
  // continue the row and have their own cases above.
  if (key >= SDLK_F1 && key <= SDLK_F10) return 59 + (key - SDLK_F1);
  return -1;
}

// Codes of keys that give a character SDL sends no text for (control characters).
int ControlCode(const SDL_Keysym& keysym) {
  switch (keysym.sym) {
    case SDLK_ESCAPE:
      return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    default:
      break;
  }
  // Ctrl with a letter gives its place in the alphabet: Ctrl+A is 1, Ctrl+C is 3, Ctrl+Z is 26.
  // Ctrl+H therefore gives the same 8 as Backspace, and Ctrl+M the same 13 as Enter.
  if ((keysym.mod & KMOD_CTRL) && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)
    return 1 + (keysym.sym - SDLK_a);
  return -1;
}

uint8_t ButtonBit(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return kLeftButton;
    case SDL_BUTTON_RIGHT:
      return kRightButton;
    case SDL_BUTTON_MIDDLE:
      return kMiddleButton;
    default:
      return 0;  // the wheel and extra buttons are not the driver's
  }
}

// The SDL side of the paced window: the base class calls the private overrides to wait, draw and
// measure, and this class reports input back through Input().
class WindowPlatform final : public PacedWindow {
 public:
  ~WindowPlatform() override {
    CloseWindow();
    // SDL_Quit comes last because CloseWindow still hands its handles to SDL, and it is skipped
    // when SDL_Init did not succeed.
    if (videoReady_) SDL_Quit();
  }

  void EnterGraphicsMode() override;
  void LeaveGraphicsMode() override;

  bool QuitRequested() override { return InputPlatform::QuitRequested() || signalled != 0; }

  void WriteConsoleLine(std::string_view cp866) override;
  [[noreturn]] void Exit(int code) override;

  bool DisplaySuitable() override;
  uint64_t AvailableMemory() override;
  uint64_t FreeDiskSpace() override;

 private:
  // No mouse is looked for: a video driver that really shows something counts as having one. The
  // call may be the one that starts SDL.
  bool PointingDevicePresent() override { return RealVideoDriver(); }
  void PointerMovedByProgram() override { WarpHostPointer(); }

  bool EnsureVideo();
  bool RealVideoDriver();
  void CloseWindow();
  void FlushConsole();

  bool WindowOpen() const override { return window_ != nullptr; }
  void DrainEvents() override;
  void WaitEvents(uint64_t untilUs) override;
  void WaitOneEvent(uint32_t timeoutMs) override;
  void ShowFrame() override;
  void ClientSize(int& width, int& height) override;
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_Keysym& keysym);
  void HandleText(const char* utf8);
  void MoveFromWindow(int wx, int wy);
  void WarpHostPointer();
  void ToggleFullScreen();

  // videoReady_ means something only once videoTried_ is true; EnsureVideo sets both.
  bool videoTried_ = false, videoReady_ = false;
  // Window, renderer and texture stand or fall together: after EnterGraphicsMode or CloseWindow
  // returns, either all three are set or all are null. ShowFrame relies on this and checks none of
  // them.
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool fullScreen_ = false;
  std::vector<std::string> heldLines_;  // console lines written while the window is up
};

// --- Video, window, console ----------------------------------------------------------------------

bool WindowPlatform::EnsureVideo() {
  // One attempt is made; a failure is remembered and not tried again.
  if (videoTried_) return videoReady_;
  videoTried_ = true;
  InstallQuitSignals();
  // The framebuffer path of the software renderer starts fast and presents a frame in about a
  // millisecond; our own signal handlers turn SIGINT and SIGTERM into a quit request.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The hints have to precede SDL_Init, which reads the signal hint while it starts. Scale quality
  // "0" picks the nearest pixel, so enlarged frames stay sharp, and the click-through hint lets
  // the click that focuses the window count as a button press too.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  videoReady_ = SDL_Init(SDL_INIT_VIDEO) == 0;
  return videoReady_;
}

// Without an X server SDL quietly falls back to a driver that draws nowhere.
bool WindowPlatform::RealVideoDriver() {
  if (!EnsureVideo()) return false;
  const char* name = SDL_GetCurrentVideoDriver();
  if (!name) return false;
  const std::string driver = name;
  return driver != "offscreen" && driver != "dummy";
}

void WindowPlatform::EnterGraphicsMode() {
  // Does nothing when a window is already open, and returns without a message when SDL could not
  // start.
  if (window_ || !EnsureVideo()) return;
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  // Whole divisions round down and the smaller one wins: room for 3.4 screens across and 2.9 down
  // gives min(3, 2) = 2. The outer max keeps the factor at 1 on a display too small for even one
  // screen.
  const int factor = std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
  window_ = SDL_CreateWindow("Kvelan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * factor, kScreenHeight * factor, SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  // Each step above runs only if the one before succeeded, so a null texture reveals a failure at
  // any of the three. The error is printed before CloseWindow, whose SDL calls could replace it.
  if (!texture_) {
    std::fprintf(stderr, "Kvelan: no window: %s\n", SDL_GetError());
    CloseWindow();
    return;
  }
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL reports a refresh rate of 0 when it does not know it; the default then stands in, as it
  // does when the query fails.
  const int hz =
      SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0
          ? mode.refresh_rate
          : kDefaultRefreshHz;
  StartFrames(hz);
  SDL_ShowCursor(SDL_DISABLE);
  // Printable characters reach HandleText as SDL_TEXTINPUT events, which SDL sends while text
  // input is on.
  SDL_StartTextInput();
  SDL_RaiseWindow(window_);
  UpdateLayout();
  Present();
}

void WindowPlatform::LeaveGraphicsMode() {
  CloseWindow();
  FlushConsole();
}

void WindowPlatform::CloseWindow() {
  // Frees in the reverse order of creation. The null checks let this serve a half-built window as
  // well as repeated calls, and clearing window_ is what makes WriteConsoleLine print at once
  // again.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  WindowClosed();
}

void WindowPlatform::WriteConsoleLine(std::string_view cp866) {
  // Every line passes through the held list, even with no window, so the order of writing is kept.
  heldLines_.push_back(Utf8FromCp866(cp866));
  if (!window_) FlushConsole();
}

void WindowPlatform::FlushConsole() {
  for (const std::string& line : heldLines_) std::fprintf(stdout, "%s\n", line.c_str());
  heldLines_.clear();
  // Output to a pipe or file is block-buffered, so without the flush the lines could appear much
  // later.
  std::fflush(stdout);
}

// SDL is left to the process's end: SDL 2.26 can send its wake-up message (on a connection of its
// own) to the window just destroyed, and SDL_Quit, closing that connection, would read the
// server's BadWindow answer, which Xlib's default handler turns into exit code 1.
void WindowPlatform::Exit(int code) {
  CloseWindow();
  if (videoReady_) SDL_PumpEvents();  // the window goes from the screen before the lines come
  FlushConsole();
  std::exit(code);
}

// --- Probes
// ------------------------------------------------------------------------------------------

bool WindowPlatform::DisplaySuitable() {
  // EnterGraphicsMode does not make this check itself; a caller that wants to turn down a driver
  // without a screen has to ask here first.
  if (!RealVideoDriver()) return false;
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
  return desktop.w >= kScreenWidth && desktop.h >= kScreenHeight;
}

uint64_t WindowPlatform::AvailableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  // MemAvailable includes cache the kernel can reclaim. The fallback, freeram, leaves that out and
  // so tends to be lower; it is counted in units of mem_unit bytes.
  if (const auto available = MeminfoBytes(meminfo, "MemAvailable")) return *available;
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  return static_cast<uint64_t>(info.freeram) * info.mem_unit;
}

uint64_t WindowPlatform::FreeDiskSpace() {
  struct statvfs fs {};
  if (statvfs(".", &fs) != 0) return 0;
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize, on the file system of
  // the current directory. Widening before the multiplication matters where the fields are 32
  // bits: 2,000,000 blocks of 4096 bytes make 8,192,000,000. A failed query reports 0.
  return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
}

// --- Presentation
// -----------------------------------------------------------------------------------

void WindowPlatform::ShowFrame() {
  const FrameArea& area = Area();
  const SDL_Rect dest{area.x, area.y, area.width, area.height};
  // The pitch is the length of a row in bytes: four for each ARGB8888 pixel.
  SDL_UpdateTexture(texture_, nullptr, Frame(), kScreenWidth * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // The back buffer is not guaranteed to survive a present, so the black around the picture is
  // drawn anew with each frame.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
}

void WindowPlatform::ClientSize(int& width, int& height) {
  SDL_GetRendererOutputSize(renderer_, &width, &height);
}

void WindowPlatform::ToggleFullScreen() {
  fullScreen_ = !fullScreen_;
  SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // The layout is brought up to date at once, not left until the size event is handled.
  UpdateLayout();
}

// --- Events
// --------------------------------------------------------------------------------------------

void WindowPlatform::DrainEvents() {
  if (!videoReady_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void WindowPlatform::WaitOneEvent(uint32_t timeoutMs) {
  if (!videoReady_) {
    SDL_Delay(timeoutMs);
    return;
  }
  SDL_Event event;
  // SDL_WaitEventTimeout takes the event off the queue, so it must be handled here; DrainEvents
  // then sees only those behind it.
  if (SDL_WaitEventTimeout(&event, static_cast<int>(timeoutMs))) HandleEvent(event);
  DrainEvents();
}

// Handles events as they come until the given time, without spinning.
void WindowPlatform::WaitEvents(uint64_t untilUs) {
  if (!videoReady_) {
    const uint64_t now = NowUs();
    if (untilUs > now) SDL_Delay(static_cast<uint32_t>((untilUs - now + 999) / 1000));
    return;
  }
  // An event can end a wait early, so the time left is worked out anew on each pass. Microseconds
  // round up to milliseconds: 1500 left waits 2 ms, and 400 left waits 1 ms, where rounding down
  // would give 0 and spin.
  for (uint64_t now = NowUs(); now < untilUs; now = NowUs())
    WaitOneEvent(static_cast<uint32_t>((untilUs - now + 999) / 1000));
}

void WindowPlatform::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Asks only; the window stays until the program closes it. Closing the last window makes SDL
      // send SDL_QUIT besides the window's close event, so one click can ask twice.
      Input().QuitAsked();
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_MOUSEMOTION:
      MoveFromWindow(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // The position goes in before the button, so that the press is registered where it happened.
      MoveFromWindow(event.button.x, event.button.y);
      Input().ButtonPressed(ButtonBit(event.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      MoveFromWindow(event.button.x, event.button.y);
      Input().ButtonReleased(ButtonBit(event.button.button));
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key.keysym);
      break;
    case SDL_TEXTINPUT:
      HandleText(event.text.text);
      break;
    default:
      break;
  }
}

void WindowPlatform::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Input().QuitAsked();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateLayout();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Invalidate();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:  // its release would never arrive
      Input().ButtonReleased(kLeftButton | kRightButton | kMiddleButton);
      break;
    default:
      break;
  }
}

void WindowPlatform::HandleKey(const SDL_Keysym& keysym) {
  const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
  // Tested before ControlCode, which would otherwise turn Alt+Enter into a typed 13.
  if (enter && (keysym.mod & KMOD_ALT)) {  // the platform's own key
    ToggleFullScreen();
    return;
  }
  if (const int code = ControlCode(keysym); code >= 0) {
    Input().KeyTyped(static_cast<uint8_t>(code));
  } else if (const int scan = ScanCode(keysym.sym); scan >= 0) {
    // The leading 0 marks a key without a character: Up arrives as 0, 72.
    const uint8_t codes[2] = {0, static_cast<uint8_t>(scan)};
    Input().KeyTyped(codes, 2);
  }
  // Printable keys arrive once more as text input; they are taken from there.
}

void WindowPlatform::HandleText(const char* utf8) {
  const std::string_view text(utf8);
  // The loop has no step of its own: DecodeUtf8 moves i past each character it reads. One event
  // may carry several characters, and those that yield no positive code are dropped.
  for (std::size_t i = 0; i < text.size();) {
    const int code = Cp866FromCodePoint(DecodeUtf8(text, i));
    if (code > 0) Input().KeyTyped(static_cast<uint8_t>(code));
  }
}

void WindowPlatform::MoveFromWindow(int wx, int wy) {
  const ScreenPoint at = ScreenFromWindow(Area(), wx, wy);
  Input().PointerMovedTo(at.x, at.y);
}

void WindowPlatform::WarpHostPointer() {
  if (!window_) return;
  const PointerDriver& pointer = Input().Pointer();
  const ScreenPoint at = WindowFromScreen(Area(), pointer.X(), pointer.Y());
  // The inverse of MoveFromWindow. SDL answers a warp with a motion event, so the new place comes
  // back through the event queue as well.
  SDL_WarpMouseInWindow(window_, at.x, at.y);
}

}  // namespace

// Creating the platform opens no window and leaves SDL alone until the first method that needs
// video.
std::unique_ptr<Platform> CreateWindowPlatform() { return std::make_unique<WindowPlatform>(); }

std::optional<uint64_t> MeminfoBytes(std::istream& meminfo, std::string_view field) {
  for (std::string line; std::getline(meminfo, line);) {
    std::istringstream fields(line);
    std::string key, unit;
    uint64_t kilobytes = 0;
    // The field is given without its colon and must match the whole word: for "MemAvailable", the
    // line "MemAvailable: 2048 kB" gives 2048 * 1024 = 2097152. Lines without a number or a kB
    // unit are passed over, and the first match wins.
    if (fields >> key >> kilobytes >> unit && key == std::string(field) + ":" && unit == "kB")
      return kilobytes * 1024;
  }
  return std::nullopt;
}

}  // namespace kvelan::platform

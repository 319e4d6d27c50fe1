// The Win32 window platform of the real program on Windows: the frame drawn with StretchDIBits at
// the largest whole scale that fits, Alt+Enter for full screen, the messages fed into the input
// state, and the termination lines on the console the program was started from.
#include "platform/window.h"

// mmsystem.h (timeBeginPeriod) needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <windowsx.h>
// clang-format on

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp866.h"
#include "platform/frame.h"
#include "platform/input_state.h"
#include "platform/win32/wide.h"

namespace kvelan::platform {

namespace {

// A wait for input blocks this long at most when no frame is due.
constexpr uint32_t kIdleWaitMs = 100;
constexpr int kDefaultRefreshHz = 60;
constexpr const wchar_t* kWindowClass = L"Kvelan";
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFullScreenStyle = WS_POPUP;
// While the window is up, waits end within a millisecond of their time (Windows' default timer
// ticks every 15.6 ms, which would halve the frame rate of a loop paced to the display).
constexpr UINT kTimerPeriodMs = 1;

uint64_t NowUs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// Ctrl+C, Ctrl+Break or a closed console ask the program to end; the event wakes its wait.
std::atomic<bool> consoleQuit{false};
HANDLE quitEvent = nullptr;

BOOL WINAPI OnConsoleControl(DWORD) {
  consoleQuit = true;
  if (quitEvent) SetEvent(quitEvent);
  return TRUE;
}

// PC scan codes of the keys without a character.
int ScanCode(WPARAM key) {
  switch (key) {
    case VK_UP:
      return 72;
    case VK_DOWN:
      return 80;
    case VK_LEFT:
      return 75;
    case VK_RIGHT:
      return 77;
    case VK_HOME:
      return 71;
    case VK_END:
      return 79;
    case VK_PRIOR:
      return 73;
    case VK_NEXT:
      return 81;
    case VK_INSERT:
      return 82;
    case VK_DELETE:
      return 83;
    case VK_F11:
      return 133;
    case VK_F12:
      return 134;
    default:
      break;
  }
  if (key >= VK_F1 && key <= VK_F10) return 59 + static_cast<int>(key - VK_F1);
  return -1;
}

uint8_t ButtonBit(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return kLeftButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return kRightButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return kMiddleButton;
    default:
      return 0;
  }
}

// The console the program was started from: its own standard output when that was redirected,
// else the parent's console window, if any. Text goes to a console as UTF-16, to a file or a pipe
// as UTF-8.
class Console {
 public:
  void WriteLine(const std::string& utf8) {
    if (!Ready()) return;
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(out_, &mode)) {
      const std::wstring wide = WideFromUtf8(utf8 + "\r\n");
      WriteConsoleW(out_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
      const std::string line = utf8 + "\r\n";
      WriteFile(out_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
  }

 private:
  bool Ready() {
    if (tried_) return out_ != nullptr;
    tried_ = true;
    out_ = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out_ == INVALID_HANDLE_VALUE) out_ = nullptr;
    if (!out_ && AttachConsole(ATTACH_PARENT_PROCESS)) {
      out_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
      if (out_ == INVALID_HANDLE_VALUE) out_ = nullptr;
    }
    return out_ != nullptr;
  }

  bool tried_ = false;
  HANDLE out_ = nullptr;
};

class WindowPlatform final : public InputPlatform {
 public:
  WindowPlatform() {
    quitEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  }
  ~WindowPlatform() override { CloseWindow(); }

  void AttachSurface(const Surface* surface) override { surface_ = surface; }
  void SurfaceChanged() override;
  void EnterGraphicsMode() override;
  void LeaveGraphicsMode() override;
  void WaitFrame() override;
  void Pause(int milliseconds) override;
  uint32_t Milliseconds() override { return static_cast<uint32_t>(NowUs() / 1000); }
  void WaitForInputOrFrame() override;

  bool QuitRequested() override { return InputPlatform::QuitRequested() || consoleQuit; }

  void WriteConsoleLine(std::string_view cp866) override;
  [[noreturn]] void Exit(int code) override;

  bool DisplaySuitable() override;
  uint64_t AvailableMemory() override;
  uint64_t FreeDiskSpace() override;

 private:
  struct PointerLook {
    bool visible = false;
    int x = 0, y = 0;
    bool operator==(const PointerLook&) const = default;
  };

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void TakeInInput() override { DrainMessages(); }
  bool PointingDevicePresent() override { return GetSystemMetrics(SM_MOUSEPRESENT) != 0; }
  void PointerMovedByProgram() override { WarpHostPointer(); }

  void CloseWindow();
  void FlushConsole();

  void DrainMessages();
  void WaitMessages(uint64_t untilUs);
  void WaitOneMessage(uint32_t timeoutMs);
  bool HandleKeyDown(WPARAM key);
  void HandleCharacter(WPARAM unit);
  void MoveFromWindow(LPARAM lParam);
  void WarpHostPointer();
  void ToggleFullScreen();
  void UpdateLayout();

  uint64_t FrameIndex(uint64_t us) const { return (us - epochUs_) / frameUs_; }
  uint64_t NextFrameUs() const { return epochUs_ + (FrameIndex(NowUs()) + 1) * frameUs_; }
  bool PresentedThisFrame() const;
  PointerLook CurrentPointerLook() const;
  bool NeedsPresent() const { return dirty_ || CurrentPointerLook() != presentedPointer_; }
  void PresentPaced();
  void Present();
  void Paint(HDC dc);

  const Surface* surface_ = nullptr;
  HWND window_ = nullptr;
  RECT dest_{0, 0, kScreenWidth, kScreenHeight};  // where the frame goes in the client area
  bool fullScreen_ = false;
  RECT windowedRect_{};
  std::array<uint32_t, kFramePixels> frame_{};
  Console console_;

  uint64_t epochUs_ = 0, frameUs_ = 1000000 / kDefaultRefreshHz;
  uint64_t lastPresentUs_ = 0, lastWaitUs_ = 0;
  bool presented_ = false;
  bool dirty_ = false;
  bool drewSinceWait_ = false;
  PointerLook presentedPointer_;
  wchar_t highSurrogate_ = 0;
  std::vector<std::string> heldLines_;
};

// --- Window, console ----------------------------------------------------------------------------

// The largest whole scale whose window fits the work area (at least 1), centred in it.
RECT InitialWindowRect() {
  RECT work{0, 0, kScreenWidth, kScreenHeight};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT best{};
  for (int factor = 1;; ++factor) {
    RECT rect{0, 0, kScreenWidth * factor, kScreenHeight * factor};
    AdjustWindowRectEx(&rect, kWindowedStyle, FALSE, 0);
    const bool fits = rect.right - rect.left <= work.right - work.left &&
                      rect.bottom - rect.top <= work.bottom - work.top;
    if (factor > 1 && !fits) break;
    best = rect;
    if (!fits) break;
  }
  const LONG w = best.right - best.left, h = best.bottom - best.top;
  const LONG x = work.left + std::max<LONG>(0, (work.right - work.left - w) / 2);
  const LONG y = work.top + std::max<LONG>(0, (work.bottom - work.top - h) / 2);
  return {x, y, x + w, y + h};
}

void WindowPlatform::EnterGraphicsMode() {
  if (window_) return;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);  // fails harmlessly when the class is there already
  const RECT rect = InitialWindowRect();
  window_ = CreateWindowExW(0, kWindowClass, L"Kvelan", kWindowedStyle, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                            instance, this);
  if (!window_) {
    std::fprintf(stderr, "Kvelan: no window (error %lu)\n", GetLastError());
    return;
  }
  const HDC dc = GetDC(window_);
  const int hz = GetDeviceCaps(dc, VREFRESH);
  ReleaseDC(window_, dc);
  frameUs_ = 1000000 / static_cast<uint64_t>(hz > 1 ? hz : kDefaultRefreshHz);
  timeBeginPeriod(kTimerPeriodMs);
  epochUs_ = NowUs();
  presented_ = false;
  fullScreen_ = false;
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetFocus(window_);
  UpdateLayout();
  Present();
}

void WindowPlatform::LeaveGraphicsMode() {
  CloseWindow();
  FlushConsole();
}

void WindowPlatform::CloseWindow() {
  if (window_) {
    const HWND window = std::exchange(window_, nullptr);
    DestroyWindow(window);
    timeEndPeriod(kTimerPeriodMs);
  }
  dirty_ = false;
}

void WindowPlatform::WriteConsoleLine(std::string_view cp866) {
  heldLines_.push_back(Utf8FromCp866(cp866));
  if (!window_) FlushConsole();
}

void WindowPlatform::FlushConsole() {
  for (const std::string& line : heldLines_) console_.WriteLine(line);
  heldLines_.clear();
}

void WindowPlatform::Exit(int code) {
  CloseWindow();
  FlushConsole();
  std::exit(code);
}

// --- Probes --------------------------------------------------------------------------------------

bool WindowPlatform::DisplaySuitable() {
  return GetSystemMetrics(SM_CXSCREEN) >= kScreenWidth &&
         GetSystemMetrics(SM_CYSCREEN) >= kScreenHeight;
}

uint64_t WindowPlatform::AvailableMemory() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return status.ullAvailPhys;
}

uint64_t WindowPlatform::FreeDiskSpace() {
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(nullptr, &available, nullptr, nullptr)) return 0;
  return available.QuadPart;
}

// --- Presentation --------------------------------------------------------------------------------

WindowPlatform::PointerLook WindowPlatform::CurrentPointerLook() const {
  const PointerDriver& pointer = Input().Pointer();
  if (!pointer.Visible()) return {};
  return {true, pointer.X(), pointer.Y()};
}

// A frame counts as shown even without a window, so that the pacing holds all the same.
void WindowPlatform::Present() {
  lastPresentUs_ = NowUs();
  presented_ = true;
  dirty_ = false;
  presentedPointer_ = CurrentPointerLook();
  if (!window_) return;
  if (surface_) ConvertSurface(*surface_, frame_.data());
  else frame_.fill(FrameColour(0));
  if (presentedPointer_.visible)
    DrawPointer(frame_.data(), presentedPointer_.x, presentedPointer_.y);
  const HDC dc = GetDC(window_);
  Paint(dc);
  ReleaseDC(window_, dc);
}

// The frame as it was last converted, black around it.
void WindowPlatform::Paint(HDC dc) {
  RECT client{};
  GetClientRect(window_, &client);
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT borders[4] = {{client.left, client.top, client.right, dest_.top},
                           {client.left, dest_.bottom, client.right, client.bottom},
                           {client.left, dest_.top, dest_.left, dest_.bottom},
                           {dest_.right, dest_.top, client.right, dest_.bottom}};
  for (const RECT& border : borders)
    if (border.right > border.left && border.bottom > border.top) FillRect(dc, &border, black);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kScreenWidth;
  info.bmiHeader.biHeight = -kScreenHeight;  // rows top first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, dest_.left, dest_.top, dest_.right - dest_.left, dest_.bottom - dest_.top, 0, 0,
                kScreenWidth, kScreenHeight, frame_.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  GdiFlush();
}

bool WindowPlatform::PresentedThisFrame() const {
  return presented_ && FrameIndex(lastPresentUs_) == FrameIndex(NowUs());
}

void WindowPlatform::PresentPaced() {
  if (PresentedThisFrame()) WaitMessages(NextFrameUs());
  Present();
}

void WindowPlatform::SurfaceChanged() {
  dirty_ = true;
  drewSinceWait_ = true;
  if (!window_) return;
  const uint64_t now = NowUs();
  if (now - lastWaitUs_ >= frameUs_ && now - lastPresentUs_ >= frameUs_) Present();
}

void WindowPlatform::WaitFrame() {
  if (!window_) return;
  WaitMessages(NextFrameUs());
  if (NeedsPresent()) Present();
  lastWaitUs_ = NowUs();
}

void WindowPlatform::Pause(int milliseconds) {
  const uint64_t until = NowUs() + static_cast<uint64_t>(std::max(milliseconds, 0)) * 1000;
  if (window_ && NeedsPresent()) PresentPaced();
  while (NowUs() < until) {
    WaitMessages(window_ && NeedsPresent() ? std::min(until, NextFrameUs()) : until);
    if (window_ && NeedsPresent()) Present();
  }
  lastWaitUs_ = NowUs();
}

void WindowPlatform::WaitForInputOrFrame() {
  DrainMessages();
  if (std::exchange(drewSinceWait_, false) || NeedsPresent()) {
    PresentPaced();
  } else if (!Input().ArrivedSinceWait()) {
    WaitOneMessage(kIdleWaitMs);
    if (NeedsPresent() && !PresentedThisFrame()) Present();
  }
  Input().MarkWaited();
  lastWaitUs_ = NowUs();
}

void WindowPlatform::UpdateLayout() {
  RECT client{0, 0, kScreenWidth, kScreenHeight};
  if (window_) GetClientRect(window_, &client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  const int factor = std::min(w / kScreenWidth, h / kScreenHeight);
  int dw = kScreenWidth * factor, dh = kScreenHeight * factor;
  if (factor < 1) {  // smaller than the screen: shrink, keeping the shape
    dw = std::min(w, h * kScreenWidth / kScreenHeight);
    dh = std::min(h, w * kScreenHeight / kScreenWidth);
  }
  dw = std::max(dw, 1);
  dh = std::max(dh, 1);
  dest_ = {(w - dw) / 2, (h - dh) / 2, (w - dw) / 2 + dw, (h - dh) / 2 + dh};
  dirty_ = true;
}

// Full screen: a frameless window over the whole monitor; back: the window where it was.
void WindowPlatform::ToggleFullScreen() {
  fullScreen_ = !fullScreen_;
  if (fullScreen_) {
    GetWindowRect(window_, &windowedRect_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& r = monitor.rcMonitor;
    SetWindowLongPtrW(window_, GWL_STYLE, kFullScreenStyle | WS_VISIBLE);
    SetWindowPos(window_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  } else {
    const RECT& r = windowedRect_;
    SetWindowLongPtrW(window_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    SetWindowPos(window_, HWND_NOTOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  }
  UpdateLayout();
}

// --- Messages ------------------------------------------------------------------------------------

void WindowPlatform::DrainMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      Input().QuitAsked();
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Blocks until a message arrives, the console asks to quit or the time is up.
void WindowPlatform::WaitOneMessage(uint32_t timeoutMs) {
  if (consoleQuit) return;
  MsgWaitForMultipleObjectsEx(1, &quitEvent, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  DrainMessages();
}

void WindowPlatform::WaitMessages(uint64_t untilUs) {
  for (uint64_t now = NowUs(); now < untilUs && !consoleQuit; now = NowUs())
    WaitOneMessage(static_cast<uint32_t>((untilUs - now + 999) / 1000));
}

LRESULT CALLBACK WindowPlatform::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<WindowPlatform*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self || self->window_ != window) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT WindowPlatform::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:  // the program decides; the window stays until it leaves graphics mode
      Input().QuitAsked();
      return 0;
    case WM_SIZE:
      UpdateLayout();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window_, &paint);
      Paint(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_SETCURSOR:  // the platform draws the pointer into the frame
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_KILLFOCUS:  // a release would never arrive
      Input().ButtonReleased(kLeftButton | kRightButton | kMiddleButton);
      return 0;
    case WM_MOUSEMOVE:
      MoveFromWindow(lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetCapture(window_);
      MoveFromWindow(lParam);
      Input().ButtonPressed(ButtonBit(message));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      MoveFromWindow(lParam);
      Input().ButtonReleased(ButtonBit(message));
      if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) ReleaseCapture();
      return 0;
    case WM_KEYDOWN:
      if (HandleKeyDown(wParam)) return 0;
      break;
    case WM_SYSKEYDOWN:  // Alt+Enter is the platform's own key; F10 arrives as a system key
      if (wParam == VK_RETURN && (lParam & (1 << 29))) {
        ToggleFullScreen();
        return 0;
      }
      if (wParam == VK_F10 && HandleKeyDown(wParam)) return 0;
      break;
    case WM_SYSCHAR:  // no menu to open, no beep
      return 0;
    case WM_CHAR:
      HandleCharacter(wParam);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

bool WindowPlatform::HandleKeyDown(WPARAM key) {
  const int scan = ScanCode(key);
  if (scan < 0) return false;  // a key with a character comes as WM_CHAR
  const uint8_t codes[2] = {0, static_cast<uint8_t>(scan)};
  Input().KeyTyped(codes, 2);
  return true;
}

// Characters arrive as UTF-16 units; control characters (Esc, Enter, Ctrl+letter) as themselves.
void WindowPlatform::HandleCharacter(WPARAM unit) {
  const auto u = static_cast<char32_t>(unit);
  if (u >= 0xD800 && u < 0xDC00) {
    highSurrogate_ = static_cast<wchar_t>(u);
    return;
  }
  if (u >= 0xDC00 && u < 0xE000) {  // outside code page 866 in any case
    highSurrogate_ = 0;
    return;
  }
  highSurrogate_ = 0;
  if (u == U'\n') {  // Ctrl+Enter
    Input().KeyTyped(13);
    return;
  }
  if (u < 0x20) {
    Input().KeyTyped(static_cast<uint8_t>(u));
    return;
  }
  const int code = Cp866FromCodePoint(u);
  if (code > 0) Input().KeyTyped(static_cast<uint8_t>(code));
}

void WindowPlatform::MoveFromWindow(LPARAM lParam) {
  const int wx = GET_X_LPARAM(lParam), wy = GET_Y_LPARAM(lParam);
  const int dw = dest_.right - dest_.left, dh = dest_.bottom - dest_.top;
  const int x = (wx - dest_.left) * kScreenWidth / dw;
  const int y = (wy - dest_.top) * kScreenHeight / dh;
  Input().PointerMovedTo(x, y);
}

// The host pointer goes to the middle of the virtual pixel, which maps back to the same pixel.
void WindowPlatform::WarpHostPointer() {
  if (!window_) return;
  const PointerDriver& pointer = Input().Pointer();
  const int dw = dest_.right - dest_.left, dh = dest_.bottom - dest_.top;
  POINT at{dest_.left + (pointer.X() * dw + dw / 2) / kScreenWidth,
           dest_.top + (pointer.Y() * dh + dh / 2) / kScreenHeight};
  ClientToScreen(window_, &at);
  SetCursorPos(at.x, at.y);
}

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform() { return std::make_unique<WindowPlatform>(); }

}  // namespace kvelan::platform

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
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp866.h"
#include "platform/paced_window.h"
#include "platform/win32/pixels.h"
#include "platform/win32/wide.h"

namespace kvelan::platform {

namespace {

constexpr const wchar_t* kWindowClass = L"Kvelan";
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFullScreenStyle = WS_POPUP;
// While the window is up, waits end within a millisecond of their time (Windows' default timer
// ticks every 15.6 ms, which would halve the frame rate of a loop paced to the display).
constexpr UINT kTimerPeriodMs = 1;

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

class WindowPlatform final : public PacedWindow {
 public:
  WindowPlatform() {
    quitEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  }
  ~WindowPlatform() override { CloseWindow(); }

  void EnterGraphicsMode() override;
  void LeaveGraphicsMode() override;

  bool QuitRequested() override { return InputPlatform::QuitRequested() || consoleQuit; }

  void WriteConsoleLine(std::string_view cp866) override;
  [[noreturn]] void Exit(int code) override;

  bool DisplaySuitable() override;
  uint64_t AvailableMemory() override;
  uint64_t FreeDiskSpace() override;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  bool PointingDevicePresent() override { return GetSystemMetrics(SM_MOUSEPRESENT) != 0; }
  void PointerMovedByProgram() override { WarpHostPointer(); }

  void CloseWindow();
  void FlushConsole();

  bool WindowOpen() const override { return window_ != nullptr; }
  void DrainEvents() override;
  void WaitEvents(uint64_t untilUs) override;
  void WaitOneEvent(uint32_t timeoutMs) override;
  void ShowFrame() override;
  void ClientSize(int& width, int& height) override;
  bool HandleKeyDown(WPARAM key);
  void HandleCharacter(WPARAM unit);
  void MoveFromWindow(LPARAM lParam);
  void WarpHostPointer();
  void ToggleFullScreen();
  void Paint(HDC dc);

  HWND window_ = nullptr;
  bool fullScreen_ = false;
  RECT windowedRect_{};
  Console console_;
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
  timeBeginPeriod(kTimerPeriodMs);
  StartFrames(hz > 1 ? hz : kDefaultRefreshHz);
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
  WindowClosed();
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

void WindowPlatform::ShowFrame() {
  const HDC dc = GetDC(window_);
  Paint(dc);
  ReleaseDC(window_, dc);
}

void WindowPlatform::ClientSize(int& width, int& height) {
  RECT client{};
  if (!window_ || !GetClientRect(window_, &client)) return;
  width = client.right - client.left;
  height = client.bottom - client.top;
}

// The frame as it was last converted, black around it.
void WindowPlatform::Paint(HDC dc) {
  RECT client{};
  GetClientRect(window_, &client);
  const FrameArea& area = Area();
  const RECT dest{area.x, area.y, area.x + area.width, area.y + area.height};
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT borders[4] = {{client.left, client.top, client.right, dest.top},
                           {client.left, dest.bottom, client.right, client.bottom},
                           {client.left, dest.top, dest.left, dest.bottom},
                           {dest.right, dest.top, client.right, dest.bottom}};
  for (const RECT& border : borders)
    if (border.right > border.left && border.bottom > border.top) FillRect(dc, &border, black);
  StretchPixels(dc, Frame(), kScreenWidth, kScreenHeight, area.x, area.y, area.width, area.height);
  GdiFlush();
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

void WindowPlatform::DrainEvents() {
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

// Blocks until a message arrives, the console asks to quit or the time is up. Once the console
// has asked, its event stays set, so that only messages end a wait from then on.
void WindowPlatform::WaitOneEvent(uint32_t timeoutMs) {
  const DWORD handles = consoleQuit ? 0 : 1;
  MsgWaitForMultipleObjectsEx(handles, &quitEvent, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  DrainEvents();
}

void WindowPlatform::WaitEvents(uint64_t untilUs) {
  for (uint64_t now = NowUs(); now < untilUs; now = NowUs())
    WaitOneEvent(static_cast<uint32_t>((untilUs - now + 999) / 1000));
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
  const ScreenPoint at = ScreenFromWindow(Area(), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  Input().PointerMovedTo(at.x, at.y);
}

void WindowPlatform::WarpHostPointer() {
  if (!window_) return;
  const PointerDriver& pointer = Input().Pointer();
  const ScreenPoint client = WindowFromScreen(Area(), pointer.X(), pointer.Y());
  POINT at{client.x, client.y};
  ClientToScreen(window_, &at);
  SetCursorPos(at.x, at.y);
}

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform() { return std::make_unique<WindowPlatform>(); }

}  // namespace kvelan::platform

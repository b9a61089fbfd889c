/*
 * Gives the window tests a window class whose procedure logs every message in one shared recorder
 * and lets the test's handler answer before the default procedure does. MakeWindow registers the
 * class on first use, and Pump dispatches what the tests have queued.
 */
#include "UserTestSupport.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"

namespace lumira::test {

namespace {

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Recorder& recorder = TheRecorder();
  // Logged before the handler runs, so messages that it stops are in the list too.
  recorder.seen.push_back(Seen{window, message, wParam, lParam});
  // A handler that returns true without touching the result answers 0.
  LRESULT result = 0;
  if (recorder.handler && recorder.handler(window, message, wParam, lParam, result)) return result;
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

std::vector<UINT> Recorder::MessagesOf(HWND window, std::initializer_list<UINT> only) const {
  std::vector<UINT> out;
  for (const Seen& s : seen)
    if (s.window == window && (only.size() == 0 || std::find(only.begin(), only.end(), s.message) != only.end()))
      out.push_back(s.message);
  return out;
}

Recorder& TheRecorder() {
  // Built on first use and kept for the whole process. Tests assign a new value to it, so
  // references to it stay valid.
  static Recorder recorder;
  return recorder;
}

const char* RecordingClass() {
  // The initialiser of a static runs once, so later calls skip the registration.
  static const bool registered = [] {
    WNDCLASSEX c{};
    c.cbSize = sizeof c;
    c.style = CS_DBLCLKS;
    c.lpfnWndProc = &RecordingProc;
    c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    c.lpszClassName = "LumiraTestWindow";
    return RegisterClassEx(&c) != 0;
  }();
  (void)registered;
  return "LumiraTestWindow";
}

HWND MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent, int id, DWORD exStyle) {
  return CreateWindowEx(exStyle, RecordingClass(), "test", style, x, y, w, h, parent,
                        reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

int Pump() {
  int count = 0;
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    // PM_REMOVE has already taken the quit message off the queue; it ends the loop and is not
    // counted.
    if (message.message == WM_QUIT) break;
    TranslateMessage(&message);
    DispatchMessage(&message);
    // Stops a window that keeps posting to itself from hanging the test; the count then returned
    // is 10001.
    if (++count > 10000) break;
  }
  return count;
}

}  // namespace lumira::test

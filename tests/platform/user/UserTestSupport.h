#pragma once
// Helpers of the window tests: a window class that records what its
// procedure sees, and pumping the calling thread's queue dry.

#include <functional>
#include <string>
#include <vector>

#include "platform/user/User.h"

namespace lumira::test {

struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The windows of class "LumiraTestWindow" record every message here and ask
// `handler` first (a non-empty optional-like result: return true to stop).
struct Recorder {
  std::vector<Seen> seen;
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> handler;
  std::vector<UINT> MessagesOf(HWND window, std::initializer_list<UINT> only = {}) const;
  void Clear() { seen.clear(); }
};

Recorder& TheRecorder();
// Registers the class once; a fresh recorder for each test.
const char* RecordingClass();
HWND MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, int id = 0, DWORD exStyle = 0);
// Dispatches everything the thread has now; the number of messages dispatched.
int Pump();

}  // namespace lumira::test

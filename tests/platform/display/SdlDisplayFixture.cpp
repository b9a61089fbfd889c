#include "tests/platform/display/SdlDisplayFixture.h"

#include <SDL2/SDL.h>

#include "platform/user/WindowSystem.h"

namespace lumira::test {

namespace {

LRESULT CALLBACK Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SdlDisplayFixture::Messages().push_back(SeenMessage{window, message, wParam, lParam});
  if (message == WM_SYSCOMMAND) return 0;  // the test looks, nothing closes
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

std::vector<SeenMessage>& SdlDisplayFixture::Messages() {
  static std::vector<SeenMessage> seen;
  return seen;
}

const SeenMessage* SdlDisplayFixture::Find(UINT message, HWND window) {
  for (const SeenMessage& s : Messages())
    if (s.message == message && (!window || s.window == window)) return &s;
  return nullptr;
}

void SdlDisplayFixture::StartDisplay() {
  display_ = display::SdlDisplay::Create();
  ASSERT_TRUE(display_) << SDL_GetError();
  user::WindowSystem::Instance().SetBackend(display_.get());
  queue_ = platform::MessageQueue::ForCurrentThread();
  queue_->AddSource(display_);
  static const bool registered = [] {
    WNDCLASSEX c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = &Recording;
    c.lpszClassName = kRecordingClass;
    return RegisterClassEx(&c) != 0;
  }();
  ASSERT_TRUE(registered);
  Messages().clear();
}

void SdlDisplayFixture::TearDown() {
  for (HWND window : made_) DestroyWindow(window);
  if (display_) display_->Poll();
  user::WindowSystem::Instance().SetBackend(nullptr);
  if (queue_) queue_->RemoveSource(display_.get());
  display_.reset();
}

HWND SdlDisplayFixture::Make(DWORD style, int x, int y, int w, int h, DWORD exStyle) {
  HWND window = CreateWindowEx(exStyle, kRecordingClass, "shown", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
  made_.push_back(window);
  return window;
}

void SdlDisplayFixture::Pump() {
  // A pointer event waits for the input before it to be read: a poll after
  // each until SDL holds none (a bound for a display that never empties).
  // The last may be handed on by the poll of the reading itself, its
  // message still to be read then.
  for (int polls = 0; polls < 100; ++polls) {
    display_->Poll();
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && !queue_->HoldsPosted(QS_ALLINPUT)) break;
  }
}

}  // namespace lumira::test

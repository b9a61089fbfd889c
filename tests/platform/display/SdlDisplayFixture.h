#pragma once
// The SDL display started for a test as the program starts it, with
// windows of a class that records every message they get. SDL's video
// driver is the one it is told of before the start: the dummy one, or X11
// on a test's own server.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/SdlDisplay.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/user/User.h"

namespace lumira::test {

struct SeenMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class SdlDisplayFixture : public ::testing::Test {
 public:
  // What the recording windows got, in order.
  static std::vector<SeenMessage>& Messages();

 protected:
  static constexpr const char* kRecordingClass = "LumiraSdlRecording";

  // Starts the display and the recording; a display that does not start
  // fails the test.
  void StartDisplay();
  void TearDown() override;
  // A top-level window of the recording class, destroyed with the test.
  HWND Make(DWORD style, int x, int y, int w, int h, DWORD exStyle = 0);
  // Lets the display carry out what it was told and hands the input on,
  // until SDL holds no more of it.
  void Pump();
  // The first message of the kind (to `window`, when given), or null.
  static const SeenMessage* Find(UINT message, HWND window = nullptr);

  std::shared_ptr<display::SdlDisplay> display_;
  std::shared_ptr<platform::MessageQueue> queue_;
  std::vector<HWND> made_;
};

}  // namespace lumira::test

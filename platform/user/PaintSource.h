#pragma once
// Makes WM_PAINT for the windows of one thread whose update region is not
// empty (or that asked for an internal paint), parents before children.
// The message stays until the window is validated, as WM_PAINT does.

#include "platform/kernel/MessageSource.h"

namespace lumira::user {

class PaintSource : public platform::MessageSource {
 public:
  explicit PaintSource(DWORD threadId) : threadId_(threadId) {}
  UINT StatusBits() const override { return QS_PAINT; }
  DWORD MillisecondsUntilReady(HWND window, UINT filterMin, UINT filterMax) override;
  bool Generate(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) override;

 private:
  HWND Next(HWND window, UINT filterMin, UINT filterMax);
  const DWORD threadId_;
};

}  // namespace lumira::user

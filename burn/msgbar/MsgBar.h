#pragma once
// The disc writer's dialogs treat the message bar as a window object: it
// holds the bar and is attached to its window. ProgressBar makes the bar
// with the second line, ProgressMessage without.

#include <initializer_list>

#include "burn/msgbar/MsgBarDialog.h"
#include "platform/mfc/CWnd.h"

class MsgBar : public CWnd {
 public:
  MsgBar() = default;
  ~MsgBar() override;

  // Detaches from the bar and destroys it, which enables its parent again.
  void Release();
  // The string resource with %1 to %9 filled from `arguments`, at most 63
  // characters, on the first or second line.
  void SetText(UINT stringId, std::initializer_list<LPCSTR> arguments = {});
  void SetSubText(UINT stringId, std::initializer_list<LPCSTR> arguments = {});
  // The animation of video resource 30000: opened, played from the first to
  // the last frame without end, stopped.
  void OpenAnimation();
  void PlayAnimation();
  void StopAnimation();
  HMSGBAR GetBar() const { return m_bar; }

 protected:
  // Releases any bar held before; nothing without a holder or its window.
  void Make(CWnd* parentHolder, bool withProgress);

 private:
  HMSGBAR m_bar = nullptr;
};

class ProgressBar : public MsgBar {
 public:
  explicit ProgressBar(CWnd* parentHolder) { Make(parentHolder, true); }
};

class ProgressMessage : public MsgBar {
 public:
  explicit ProgressMessage(CWnd* parentHolder) { Make(parentHolder, false); }
};

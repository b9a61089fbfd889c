/*
 * Playback control goes as messages to the window, so Create must come first.
 */
#include "platform/mfc/CAnimateCtrl.h"

BOOL CAnimateCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(ANIMATE_CLASS, nullptr, style, rect, parent, id);
}

BOOL CAnimateCtrl::Open(UINT id) {
  return static_cast<BOOL>(SendMessage(ACM_OPEN, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(id))));
}
// A null clip in ACM_OPEN unloads the current one.
BOOL CAnimateCtrl::Close() { return static_cast<BOOL>(SendMessage(ACM_OPEN, 0, 0)); }
BOOL CAnimateCtrl::Play(UINT from, UINT to, UINT repeat) {
  // The int cast sign-extends `repeat`: 0xFFFFFFFF stays -1 in a wider WPARAM; `to` -1 becomes
  // 0xFFFF.
  return static_cast<BOOL>(
      SendMessage(ACM_PLAY, static_cast<WPARAM>(static_cast<int>(repeat)), MAKELPARAM(static_cast<WORD>(from), static_cast<WORD>(to))));
}
BOOL CAnimateCtrl::Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP)); }
BOOL CAnimateCtrl::IsPlaying() const { return static_cast<BOOL>(SendMessage(ACM_ISPLAYING)); }

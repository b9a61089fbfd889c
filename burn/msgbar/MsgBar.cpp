/*
 * Wraps a message bar handle in a window object. Make creates the bar and attaches to its window,
 * the text methods load a string resource and pass it on, and Release undoes both steps. Calls
 * without a bar do nothing, because the MsgBar functions refuse a null handle.
 */
#include "burn/msgbar/MsgBar.h"

#include <string>
#include <vector>

#include "burn/msgbar/EngineMessages.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

std::string Filled(UINT stringId, std::initializer_list<LPCSTR> arguments) {
  const std::vector<LPCSTR> list(arguments);
  char text[kMsgBarTextChars + 1];
  LoadEngineMessage(text, sizeof text, stringId, 1, list.data(), static_cast<int>(list.size()));
  return text;
}

}  // namespace

MsgBar::~MsgBar() { Release(); }

void MsgBar::Make(CWnd* parentHolder, bool withProgress) {
  Release();
  if (!parentHolder || !parentHolder->GetSafeHwnd()) return;
  m_bar = MsgBarCreate(parentHolder->GetSafeHwnd(), withProgress);
  // When creation failed, m_bar is null, so no window comes back and nothing is attached.
  if (HWND window = MsgBarGetWindow(m_bar)) Attach(window);
}

void MsgBar::Release() {
  if (!m_bar) return;
  // The object lets go of the window before MsgBarDestroy destroys it. Clearing m_bar makes a
  // second Release, such as the destructor's, do nothing.
  if (GetSafeHwnd()) Detach();
  MsgBarDestroy(m_bar);
  m_bar = nullptr;
}

void MsgBar::SetText(UINT stringId, std::initializer_list<LPCSTR> arguments) {
  MsgBarSetText(m_bar, Filled(stringId, arguments).c_str());
}

void MsgBar::SetSubText(UINT stringId, std::initializer_list<LPCSTR> arguments) {
  MsgBarSetSubText(m_bar, Filled(stringId, arguments).c_str());
}

void MsgBar::OpenAnimation() {
  if (HWND window = MsgBarGetWindow(m_bar))
    ::SendDlgItemMessage(window, kMsgBarAnimation, ACM_OPEN, 0, static_cast<LPARAM>(kMsgBarVideo));
}

void MsgBar::PlayAnimation() {
  if (HWND window = MsgBarGetWindow(m_bar))
    ::SendDlgItemMessage(window, kMsgBarAnimation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
}

void MsgBar::StopAnimation() {
  if (HWND window = MsgBarGetWindow(m_bar)) ::SendDlgItemMessage(window, kMsgBarAnimation, ACM_STOP, 0, 0);
}

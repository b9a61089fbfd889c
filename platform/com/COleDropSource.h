#pragma once
// The class library's drop source: decides, while a drag runs, whether it
// goes on, drops or is given up. The standard answers: Escape gives up,
// letting go of the buttons that started the drag drops.

#include "platform/com/Ole.h"
#include "platform/user/UserTypes.h"

class COleDropSource {
 public:
  COleDropSource() = default;
  COleDropSource(const COleDropSource&) = delete;
  COleDropSource& operator=(const COleDropSource&) = delete;
  virtual ~COleDropSource() = default;

  // `buttons` (MK_LBUTTON ...) are the ones held when the drag started.
  virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    if (escapePressed) return DRAGDROP_S_CANCEL;
    return (keyState & m_buttons) ? S_OK : DRAGDROP_S_DROP;
  }
  virtual HRESULT GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

  void SetStartButtons(DWORD buttons) { m_buttons = buttons ? buttons : static_cast<DWORD>(MK_LBUTTON); }

 private:
  DWORD m_buttons = static_cast<DWORD>(MK_LBUTTON);
};

#pragma once
// The class library's animation control ("SysAnimate32").

#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"

class CAnimateCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The clip of that resource number; FALSE when there is none.
  BOOL Open(UINT id);
  BOOL Close();
  // From frame `from` to `to` (-1: the last), `repeat` times (-1: without end).
  BOOL Play(UINT from, UINT to, UINT repeat);
  BOOL Stop();
  BOOL IsPlaying() const;
};

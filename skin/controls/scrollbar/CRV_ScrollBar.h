#pragma once
// A standard scroll-bar control that can dress itself in skinned parts: two
// arrow buttons, a track with a thumb and two end pieces, each a sibling
// window in the bar's parent placed along the bar. In skinned mode the
// native bar stays hidden and only keeps the scroll information; the bar
// turns arrow presses and thumb moves into scroll messages for its notify
// window (its owner, else its parent) and mirrors the scroll information
// onto the track. Vertical tracks run inverted: scroll position = track
// maximum - track value. Without skinning it is the native bar.
//
// Two bases carry listener lists: name the base when registering
// (CRV_ScrollBarListenerAccu for bar events, CRV_ControlBase for property
// changes).

#include "platform/mfc/CScrollBar.h"
#include "skin/controls/fader/CRV_FaderListener.h"
#include "skin/controls/scrollbar/CRV_ScrollBarListenerAccu.h"
#include "skin/controls/scrollbar/ScrollBarSetup.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/listeners/CRV_UniButtonListener.h"

class CRV_Fader;
class CRV_Static;
class CRV_UniButton;

class CRV_ScrollBar : public CScrollBar,
                      public CRV_UniButtonListener,
                      public CRV_FaderListener,
                      public CRV_ControlBase,
                      public CRV_ScrollBarListenerAccu {
 public:
  CRV_ScrollBar();
  ~CRV_ScrollBar() override;

  using CRV_ControlBase::GetSize;

  bool Setup(CWnd* dialog, UINT id, const ScrollBarSetup* setup);
  void SetBarFlags(DWORD flags);
  DWORD GetBarFlags() const { return m_barFlags; }
  bool CreatePart(int part, UINT id, const void* record, const RECT& offset);
  // The part object (made when `create` asks for it); null outside 1-5.
  CWnd* GetPart(int part, bool create);
  CRV_UniButton* GetButton(bool less) const { return less ? m_less : m_more; }
  CRV_Fader* GetTrack() const { return m_track; }
  CRV_Static* GetEndPiece(bool less) const { return less ? m_lessStatic : m_moreStatic; }
  // 0 destroys all five parts.
  void DestroyParts(int part);
  POINT SetLineSteps(POINT steps);

  void GetWindowRect(RECT* rect) const;
  BOOL SetScrollInfo(SCROLLINFO* info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL);
  void SetThumbPercent(float percent);
  int SetScrollPos(int pos, BOOL redraw = TRUE);
  int ShowWindow(int command);
  BOOL IsWindowVisible() const;

  // The same operations as the dialogs and lists call them.
  void GetBarRect(RECT* rect) const { GetWindowRect(rect); }
  BOOL SetBarScrollInfo(SCROLLINFO* info, BOOL redraw) { return SetScrollInfo(info, redraw); }
  BOOL GetBarScrollInfo(SCROLLINFO* info, UINT mask) { return GetScrollInfo(info, mask); }
  int SetBarScrollPos(int pos) { return SetScrollPos(pos, TRUE); }
  int ShowBar(int command) { return ShowWindow(command); }

  bool IsSkinned() const { return (m_barFlags & RVSB_FLAG_USERVCONTROLS) != 0; }
  bool IsVertical() const;

  // The arrows' and the track's events.
  void OnButtonDown(const CRV_Sender& sender, UINT flags, const CPoint& point) override;
  void OnButtonDoubleClick(const CRV_Sender& sender, UINT flags, const CPoint& point) override;
  void OnFaderPosChanged(const CRV_Sender& sender, long position, int horizontal) override;
  bool OnFaderQueryPageStep(const CRV_Sender& sender, int step) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CRV_Sender Sender() const;
  HWND NotifyWindow() const;
  void SendScroll(int code, int position);
  RECT BarRectInParent() const;
  void MovePart(CWnd* part, int x, int y);
  void OnArrow(const CRV_Sender& sender);
  void OnTrackPos(long value);
  bool OnTrackPageStep(int step);
  void OnMove(int x, int y);
  void OnSize();
  void ForEachPart(void (*action)(CWnd*, int), int value);

  DWORD m_barFlags = 0;
  CRV_UniButton* m_less = nullptr;
  CRV_UniButton* m_more = nullptr;
  CRV_Fader* m_track = nullptr;
  CRV_Static* m_lessStatic = nullptr;
  CRV_Static* m_moreStatic = nullptr;
  int m_showCommand = SW_SHOWNORMAL;
  bool m_partsVisible = false;
  int m_lastX = -1;
  int m_lastY = -1;
  int m_lineStepX = 1;
  int m_lineStepY = 1;
};

// Places a host's skinned bars beside its client area (the client rectangle
// in the host's parent coordinates loses the bars' thickness); false without
// the rectangle or without any bar.
bool LayoutScrollBars(CRV_ScrollBar* horizontal, CRV_ScrollBar* vertical, RECT* client);
// The window region becomes the client area grown by the non-client
// margins, leaving out the bottom margin for `which` 0 or 3 and the right
// margin for 1 or 3, so the host's own scroll areas are cut away.
bool ClipWindowToClient(CWnd* window, int which, RECT margins);

#pragma once
// The class library's window: a C++ object attached to a window handle,
// whose messages go through the class's message map before the window's
// default procedure (the class's own, or the one it replaced by
// subclassing).

#include "platform/base/CString.h"
#include "platform/base/Geometry.h"
#include "platform/mfc/CCmdTarget.h"
#include "platform/mfc/MessageMap.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"

class CDC;
class CDataExchange;
class CListBox;
class CMenu;
class CScrollBar;

class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  // The object attached to the handle; FromHandle makes a temporary one for
  // a window without, kept until the thread is next idle.
  static CWnd* FromHandle(HWND window);
  static CWnd* FromHandlePermanent(HWND window);
  // The message this thread's class-library windows are handling now (the
  // innermost); all zero when none is.
  static const MSG* GetCurrentMessage();
  static void DeleteTempMap();
  BOOL Attach(HWND window);
  HWND Detach();
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }  // NOLINT

  virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                        int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      LPVOID context = nullptr);
  virtual BOOL DestroyWindow();
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL PreTranslateMessage(MSG* message);
  virtual BOOL PreCreateWindow(CREATESTRUCT& create);
  virtual void PreSubclassWindow();
  virtual void PostNcDestroy();
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Looks the command or notification up in the message map.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  // A notification that the parent reflected back; true when handled here.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The exchange of a dialog's controls with its members; nothing here.
  virtual void DoDataExchange(CDataExchange* dx);
  // Calls the default procedure with the message being handled now.
  LRESULT Default();

  // Tips for the window's parts: mouse messages over it are relayed to a
  // tooltip control of its own, and the tool under the pointer is asked
  // of OnToolHitTest; the tip's text is asked for with TTN_NEEDTEXT.
  BOOL EnableToolTips(BOOL enable = TRUE);
  // The tool at `point` (client coordinates): fills `info` and answers its
  // id, -1 for none. By default the visible child window under the point,
  // as a window tool (TTF_IDISHWND) whose text is asked for.
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const;
  // Walks the windows from `window` up to this one, letting each object
  // look at the message first.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* message);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);

  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPRECT rect) const;
  void CenterWindow(CWnd* alternateOwner = nullptr);
  enum AdjustType { adjustBorder = 0, adjustOutside = 1 };
  // Grows a client rectangle to the window rectangle around it; with
  // adjustOutside the client edge and any scroll bars count as outside too.
  virtual void CalcWindowRect(LPRECT clientRect, UINT adjustType = adjustBorder);
  BOOL BringWindowToTop();

  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  CWnd* GetDlgItem(int id) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SetDlgItemText(int id, LPCSTR text);
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  // Checks `id` and unchecks the other radio buttons from `first` to `last`.
  void CheckRadioButton(int first, int last, int id);
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* parent);
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetWindow(UINT command) const;
  BOOL IsChild(const CWnd* window) const;

  void SetWindowText(LPCSTR text);
  void GetWindowText(CString& text) const;
  int GetWindowText(LPSTR text, int size) const;
  int GetWindowTextLength() const;
  void SetFont(HFONT font, BOOL redraw = TRUE);
  HFONT GetFont() const;

  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void InvalidateRgn(HRGN region, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();
  void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw); }

  // The window's own scroll bars (SB_HORZ, SB_VERT).
  BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL);
  BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
  int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
  int SetScrollPos(int bar, int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
  void GetScrollRange(int bar, int* min, int* max) const { ::GetScrollRange(m_hWnd, bar, min, max); }
  void SetScrollRange(int bar, int min, int max, BOOL redraw = TRUE) {
    ::SetScrollRange(m_hWnd, bar, min, max, redraw);
  }
  BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);
  int SetWindowRgn(HRGN region, BOOL redraw);

  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  BOOL SetMenu(CMenu* menu);
  CMenu* GetMenu() const;

  // Moves the members to the controls (FALSE) or the controls' values to
  // the members, checked (TRUE), through DoDataExchange; FALSE when a value
  // failed its check, the exchange stopping at that control.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

 protected:
  virtual const AFX_MSGMAP* GetMessageMap() const;
  static const AFX_MSGMAP* GetThisMessageMap();

  // Default handlers, for classes that pass a message on after their own work.
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnPaint();
  afx_msg void OnNcPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseHover(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg BOOL OnNcActivate(BOOL active);
  afx_msg int OnCharToItem(UINT key, CListBox* list, UINT index);
  afx_msg void OnIconEraseBkgnd(CDC* dc);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT type);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT draw);
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
  afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
  afx_msg void OnCaptureChanged(CWnd* window);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSysCommand(UINT id, LPARAM lParam);
  afx_msg void OnStyleChanging(int styleType, STYLESTRUCT* style);
  afx_msg void OnStyleChanged(int styleType, STYLESTRUCT* style);
  afx_msg void OnSizing(UINT side, LPRECT rect);

  WNDPROC m_pfnSuper = nullptr;  // the procedure subclassing replaced
  HWND m_hWndToolTip = nullptr;  // made by EnableToolTips

 private:
  friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  static void AttachOnCreate(HWND window, void* object);
  BOOL ReflectChildNotify(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  void FilterToolTipMessage(const MSG* message);
  bool m_bToolTips = false;
  HWND m_lastToolWindow = nullptr;  // the tool the tooltip control holds now
  UINT_PTR m_lastToolId = 0;
};

// The window procedure of every window with an object attached.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The name of a window class with the default procedure and these style,
// cursor, background and icon, registered the first time it is asked for;
// null when it cannot be registered.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);

/*
 * Sends messages to real windows and checks which object ends up handling them: commands and
 * notifications going through OnCmdMsg, and colour and scroll requests reflected to controls.
 * Small CWnd subclasses record what reaches them in logs and counters, which the tests compare
 * along with the values SendMessage returns. SendMessage runs the handler before it returns, so
 * the records can be read straight away. Other tests cover class registration, style changes,
 * window rectangles and scroll positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/Mfc.h"

namespace {

// NMHDR holds the code unsigned, so -2 is stored as 0xFFFFFFFE. The map entry and the header must
// both carry the converted value to match.
constexpr UINT kClickCode = static_cast<UINT>(-2);  // notification codes are negative numbers
constexpr UINT kTipCode = static_cast<UINT>(-520);

// An object outside the window tree that the window hands tip requests to.
class CTipHandler : public CCmdTarget {
 public:
  std::vector<UINT> asked;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*) override {
    // A notification has WM_NOTIFY in the high word of its code. Only then does extra point to an
    // AFX_NOTIFY, so this test must come before the cast below.
    if (HIWORD(static_cast<DWORD>(code)) != WM_NOTIFY) return FALSE;
    asked.push_back(id);
    *static_cast<AFX_NOTIFY*>(extra)->pResult = 77;
    return TRUE;
  }
};

class CRoutingWnd : public CWnd {
 public:
  std::vector<std::string> log;
  CTipHandler* tips = nullptr;

  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
    // The window's own map is asked first, so the tip handler sees only what no map entry took.
    if (CWnd::OnCmdMsg(id, code, extra, info)) return TRUE;
    // extra is null when a plain command is queried, so it is tested before the notification
    // header is read through it.
    const bool tip = extra && HIWORD(static_cast<DWORD>(code)) == WM_NOTIFY &&
                     static_cast<AFX_NOTIFY*>(extra)->pNMHDR->code == kTipCode;
    return tip && tips && tips->OnCmdMsg(id, code, extra, info);
  }

 protected:
  afx_msg void OnSave() { log.push_back("save"); }
  afx_msg void OnClick(NMHDR* header, LRESULT* result) {
    log.push_back("click " + std::to_string(header->idFrom));
    *result = 3;
  }
  afx_msg void OnStyleChanging(int type, STYLESTRUCT* style) {
    // The style can still be altered at this point: asking for WS_TABSTOP and WS_GROUP together
    // leaves only WS_GROUP set.
    if (type == GWL_STYLE) style->styleNew &= ~WS_TABSTOP;
    CWnd::OnStyleChanging(type, style);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutingWnd, CWnd)
  ON_COMMAND(100, OnSave)
  ON_NOTIFY(kClickCode, 300, OnClick)
  ON_WM_STYLECHANGING()
END_MESSAGE_MAP()

TEST(CWndRouting, CommandsAndNotificationsGoThroughOnCmdMsg) {
  CRoutingWnd window;
  CTipHandler tips;
  window.tips = &tips;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "routing", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));

  window.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), 0);
  // The id and code match the ON_NOTIFY entry, and the 3 that OnClick stores in its result becomes
  // the return value of SendMessage.
  NMHDR click{window.m_hWnd, 300, kClickCode};
  EXPECT_EQ(window.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&click)), 3);
  NMHDR tip{window.m_hWnd, 301, kTipCode};
  EXPECT_EQ(window.SendMessage(WM_NOTIFY, 301, reinterpret_cast<LPARAM>(&tip)), 77);
  // This code is neither mapped nor the tip code, so nobody sets a result and the answer stays 0.
  NMHDR other{window.m_hWnd, 302, static_cast<UINT>(-3)};
  EXPECT_EQ(window.SendMessage(WM_NOTIFY, 302, reinterpret_cast<LPARAM>(&other)), 0);
  EXPECT_EQ(window.log, (std::vector<std::string>{"save", "click 300"}));
  EXPECT_EQ(tips.asked, (std::vector<UINT>{301}));

  // Asking who would handle a command handles nothing.
  AFX_CMDHANDLERINFO info{nullptr};
  // With an info structure passed, the map only fills in the target and does not call OnSave,
  // which is why the log still has two entries afterwards.
  EXPECT_TRUE(window.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &window);
  EXPECT_FALSE(window.OnCmdMsg(101, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(window.log.size(), 2u);
  window.DestroyWindow();
}

TEST(CWndRouting, RegisteredClassesAreSharedByTheirLookAndStylesReachTheMap) {
  HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
  LPCSTR first = AfxRegisterWndClass(CS_DBLCLKS, nullptr, brush);
  ASSERT_NE(first, nullptr);
  // This compares the pointers themselves: equal style, cursor and brush must give back the very
  // same name. The plain class below is compared by text.
  EXPECT_EQ(AfxRegisterWndClass(CS_DBLCLKS, nullptr, brush), first);
  LPCSTR plain = AfxRegisterWndClass(0);
  ASSERT_NE(plain, nullptr);
  EXPECT_STRNE(plain, first);
  WNDCLASSEX info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(::GetClassInfoEx(nullptr, first, &info));
  EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_EQ(info.hbrBackground, brush);

  CRoutingWnd window;
  ASSERT_TRUE(window.CreateEx(0, first, "styled", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
  window.ModifyStyle(0, WS_TABSTOP | WS_GROUP);
  EXPECT_EQ(window.GetStyle() & (WS_TABSTOP | WS_GROUP), static_cast<DWORD>(WS_GROUP));
  window.DestroyWindow();
}

TEST(CWndRouting, CalcWindowRectCountsTheClientEdgeAndBarsOnlyOutside) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(WS_EX_CLIENTEDGE, nullptr, "calc", WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, 0,
                              50, 50, nullptr, nullptr));
  const CRect client(10, 10, 110, 60);
  CRect border = client;
  // Without adjustOutside the client edge is left out, so the expected rectangle is computed with
  // an extended style of 0.
  window.CalcWindowRect(&border);
  CRect expected = client;
  ::AdjustWindowRectEx(&expected, window.GetStyle(), FALSE, 0);
  EXPECT_EQ(border, expected);

  CRect outside = client;
  window.CalcWindowRect(&outside, CWnd::adjustOutside);
  expected = client;
  ::AdjustWindowRectEx(&expected, window.GetStyle(), FALSE, WS_EX_CLIENTEDGE);
  // AdjustWindowRectEx does not account for scroll bars, so their room is added by hand: the
  // vertical bar widens the window and the horizontal one makes it taller.
  expected.right += ::GetSystemMetrics(SM_CXVSCROLL);
  expected.bottom += ::GetSystemMetrics(SM_CYHSCROLL);
  EXPECT_EQ(outside, expected);
  EXPECT_GT(outside.Width(), border.Width());
  window.DestroyWindow();
}

// A control that colours itself only while it has a brush.
class CColouredWnd : public CWnd {
 public:
  HBRUSH brush = nullptr;
  // Not a CTLCOLOR_ value, so a handler that never ran cannot look like one that did.
  UINT kind = 99;

 protected:
  afx_msg HBRUSH CtlColor(CDC*, UINT type) {
    kind = type;
    // A null brush means that the control declines, and the request then goes on to the parent's
    // OnCtlColor.
    return brush;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredWnd, CWnd)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CColourParent : public CWnd {
 public:
  HBRUSH own = nullptr;
  int asked = 0;

 protected:
  afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT) {
    ++asked;
    return own;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourParent, CWnd)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(CWndRouting, ReflectedColoursAnswerForTheControlUnlessItHasNoBrush) {
  CColourParent parent;
  parent.own = ::CreateSolidBrush(RGB(9, 9, 9));
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 60, 60, nullptr, nullptr));
  CColouredWnd child;
  ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 5));
  HDC dc = ::GetDC(child.m_hWnd);
  // Plays the part of a control asking its parent for colours: the DC travels in wParam, the
  // control's window in lParam, and the brush comes back as the result.
  const auto colour = [&](UINT message) {
    return reinterpret_cast<HBRUSH>(
        parent.SendMessage(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child.m_hWnd)));
  };

  child.brush = ::CreateSolidBrush(RGB(1, 1, 1));
  EXPECT_EQ(colour(WM_CTLCOLOREDIT), child.brush);
  EXPECT_EQ(child.kind, CTLCOLOR_EDIT);
  EXPECT_EQ(colour(WM_CTLCOLORSTATIC), child.brush);
  EXPECT_EQ(child.kind, CTLCOLOR_STATIC);
  EXPECT_EQ(parent.asked, 0) << "the control answered";

  // Kept because child.brush is cleared next and the brush still has to be deleted at the end.
  HBRUSH made = child.brush;
  child.brush = nullptr;
  // The child is still asked first, so its kind changes to CTLCOLOR_BTN even though the brush
  // comes from the parent.
  EXPECT_EQ(colour(WM_CTLCOLORBTN), parent.own);
  EXPECT_EQ(child.kind, CTLCOLOR_BTN);
  EXPECT_EQ(parent.asked, 1) << "no brush of the control's: the parent colours it";

  ::ReleaseDC(child.m_hWnd, dc);
  parent.DestroyWindow();
  ::DeleteObject(made);
  ::DeleteObject(parent.own);
}

// Records how the map unpacks each message's parameters.
class CUnpackingWnd : public CWnd {
 public:
  std::vector<std::string> log;

 protected:
  // bar is null when lParam named no control, meaning that the window's own scroll bar sent the
  // request.
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    log.push_back("h " + std::to_string(code) + " " + std::to_string(position) + (bar ? " bar" : " own"));
  }
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    log.push_back("v " + std::to_string(code) + " " + std::to_string(position) + (bar ? " bar" : " own"));
  }
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info) { info->ptMinTrackSize.x = 321; }
  afx_msg BOOL OnNcActivate(BOOL active) {
    log.push_back(active ? "active" : "inactive");
    return TRUE;
  }
  // Packs both values into one answer: 'a' is 97, so with index 3 the result is 9703.
  afx_msg int OnCharToItem(UINT key, CListBox*, UINT index) { return static_cast<int>(key * 100 + index); }
  afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT) {
    log.push_back("sysup " + std::to_string(key) + " " + std::to_string(repeat));
  }
  afx_msg void OnIconEraseBkgnd(CDC* dc) { log.push_back(dc ? "icon dc" : "icon"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUnpackingWnd, CWnd)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_GETMINMAXINFO()
  ON_WM_NCACTIVATE()
  ON_WM_CHARTOITEM()
  ON_WM_SYSKEYUP()
  ON_WM_ICONERASEBKGND()
END_MESSAGE_MAP()

TEST(CWndRouting, ScrollSizeActivationAndKeyHandlersGetTheirParameters) {
  CUnpackingWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "unpack", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
  CWnd bar;
  ASSERT_TRUE(bar.Create(nullptr, "bar", WS_VISIBLE, CRect(0, 0, 5, 5), &window, 9));
  // Messages sent during creation may already have been logged.
  window.log.clear();

  window.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 17), 0);
  window.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(bar.m_hWnd));
  MINMAXINFO info{};
  window.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 321);
  EXPECT_EQ(window.SendMessage(WM_NCACTIVATE, FALSE, 0), TRUE);
  EXPECT_EQ(window.SendMessage(WM_CHARTOITEM, MAKEWPARAM('a', 3), 0), 'a' * 100 + 3);
  window.SendMessage(WM_SYSKEYUP, VK_F10, 2);
  HDC dc = ::GetDC(window.m_hWnd);
  window.SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ::ReleaseDC(window.m_hWnd, dc);
  // The low word of wParam is the scroll code and the high word the position: SB_THUMBPOSITION is
  // 4 and came with 17, SB_LINERIGHT is 1 and came with 0. The 2 after VK_F10 is the repeat count
  // from lParam.
  EXPECT_EQ(window.log, (std::vector<std::string>{"v 4 17 own", "h 1 0 bar", "inactive",
                                                  "sysup " + std::to_string(VK_F10) + " 2", "icon dc"}));
  window.DestroyWindow();
}

TEST(CWndRouting, ScrollInformationOfTheWindowsOwnBars) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "scroll", WS_POPUP | WS_HSCROLL, 0, 0, 40, 40, nullptr, nullptr));
  SCROLLINFO set{};  // size and mask are filled in by the wrappers
  set.fMask = SIF_ALL;
  set.nMax = 49;
  set.nPage = 10;
  // Beyond the last reachable position: with a maximum of 49 and a page of 10, that is 49 - 10 + 1
  // = 40, which is what is read back.
  set.nPos = 45;
  EXPECT_TRUE(window.SetScrollInfo(SB_HORZ, &set));
  SCROLLINFO got{};
  ASSERT_TRUE(window.GetScrollInfo(SB_HORZ, &got));
  EXPECT_EQ(got.nMax, 49);
  EXPECT_EQ(got.nPos, 40);
  // The return value is the previous position, not the new one.
  EXPECT_EQ(window.SetScrollPos(SB_HORZ, 5), 40);
  EXPECT_EQ(window.GetScrollPos(SB_HORZ), 5);
  window.DestroyWindow();
}

}  // namespace

namespace {

// A parent that notes the scroll requests it handles itself.
class CScrollParent : public CWnd {
 public:
  int seen = 0;

 protected:
  afx_msg void OnVScroll(UINT, UINT, CScrollBar*) { ++seen; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrollParent, CWnd)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

// A bar that handles its own requests.
class COwnScrollBar : public CScrollBar {
 public:
  int reflected = 0;

 protected:
  afx_msg LRESULT OnOwnScroll(WPARAM, LPARAM) {
    ++reflected;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// A reflected message arrives with WM_REFLECT_BASE added to its number, which keeps it apart from
// a WM_VSCROLL meant for the bar as a window.
BEGIN_MESSAGE_MAP(COwnScrollBar, CScrollBar)
  ON_MESSAGE(WM_REFLECT_BASE + WM_VSCROLL, OnOwnScroll)
END_MESSAGE_MAP()

TEST(CWndRouting, ScrollRequestsGoToABarThatHandlesThemElseToTheParent) {
  CScrollParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  COwnScrollBar own;
  CScrollBar plain;
  ASSERT_TRUE(own.Create(WS_CHILD | SBS_VERT, RECT{0, 0, 15, 80}, &parent, 1));
  ASSERT_TRUE(plain.Create(WS_CHILD | SBS_VERT, RECT{20, 0, 35, 80}, &parent, 2));
  parent.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(own.GetSafeHwnd()));
  EXPECT_EQ(own.reflected, 1);
  EXPECT_EQ(parent.seen, 0);
  parent.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(plain.GetSafeHwnd()));
  // An lParam of 0 names no control, so there is nothing to reflect to. Together with the request
  // from the plain bar, which has no entry for it, the parent counts two.
  parent.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(own.reflected, 1);
  EXPECT_EQ(parent.seen, 2);
  parent.DestroyWindow();
}

}  // namespace

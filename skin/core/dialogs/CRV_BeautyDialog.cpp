// The skinned dialog: settings, frame, hit testing, title buttons, keyboard,
// mouse and the message handlers. Painting, shape and caption are in
// CRV_BeautyDialogPaint.cpp.
#include "skin/core/dialogs/CRV_BeautyDialog.h"

#include <cstdio>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/controls/windowhelpers/DialogTemplateFont.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"
#include "skin/core/dialogs/RVBeautyDialogFlags.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/core/layout/CRVLayoutManager.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/menus/RouteMeasureItem.h"
#include "skin/render/CRVTexFontMapper.h"

namespace {

constexpr DWORD kFrameStyles = 0x00CC0080;  // WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME
constexpr DWORD kFrameExStyles = 0x301;     // WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE
constexpr int kTitleButtonSize = 10;

}  // namespace

CRV_BeautyDialog::CRV_BeautyDialog() { Reset(0, nullptr, 0); }

CRV_BeautyDialog::CRV_BeautyDialog(UINT templateId, CWnd* parent, BYTE creationFlags)
    : CDialog(templateId, parent) {
  Reset(templateId, parent, creationFlags);
}

CRV_BeautyDialog::~CRV_BeautyDialog() {
  if (m_backgroundBrush) DeleteObject(m_backgroundBrush);
  DeleteTitleButtons();
  FreeFontAdjustedTemplate();
  if (GetSafeHwnd()) DestroyWindow();
}

void CRV_BeautyDialog::Reset(UINT templateId, CWnd* parent, BYTE creationFlags) {
  m_templateId = templateId;
  m_parent = parent;
  m_creationFlags = creationFlags;
  m_flags = 0;
  m_frameStylesSaved = false;
  m_savedStyle = m_savedExStyle = 0;
  m_clientRegionRect = RECT{0, 0, 0, 0};
  m_backgroundPlacement = RECT{0, 0, 0, 0};
  m_captionBarHeight = 19;
  m_sizingBorders = RECT{3, 3, 3, 3};
  m_backgroundOptions = tagsRVGUIGenericOptions{};
  m_backgroundOptions.borders = RECT{10, 10, 10, 10};
  m_backgroundOptions.left = m_backgroundOptions.top = m_backgroundOptions.right = m_backgroundOptions.bottom =
      RVDIB_IMG_STRETCH;
  m_backgroundOptions.center = static_cast<WORD>(RVDIB_IMG_STRETCH);
  m_helpEnabled = true;
  m_rcDirty = 1;
  if (m_creationFlags & kFontAdjustedTemplate) LoadFontAdjustedTemplate();
}

bool CRV_BeautyDialog::LoadFontAdjustedTemplate() {
  FreeFontAdjustedTemplate();
  m_adjustedTemplateLoaded = ApplyDialogTemplateFont(m_templateId, m_adjustedTemplate);
  return m_adjustedTemplateLoaded;
}

void CRV_BeautyDialog::FreeFontAdjustedTemplate() {
  m_adjustedTemplate.clear();
  m_adjustedTemplateLoaded = false;
}

BOOL CRV_BeautyDialog::Create(UINT templateId, CWnd* parent) {
  m_templateId = templateId;
  if (m_creationFlags & kFontAdjustedTemplate) {
    if (m_nIDHelp == 0) m_nIDHelp = templateId;
    if (LoadFontAdjustedTemplate()) return CreateIndirect(m_adjustedTemplate.data(), parent);
  }
  return CDialog::Create(templateId, parent);
}

BOOL CRV_BeautyDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_creationFlags & kFontAdjustedTemplate) FreeFontAdjustedTemplate();
  // The layout was made for the reference dialog units; another dialog
  // font gives other units, and the controls are scaled back to the design.
  if (m_creationFlags & kAdaptControlsToFont) RescaleDialogToReferenceUnits(this);
  return TRUE;
}

// ---- settings ------------------------------------------------------------------

bool CRV_BeautyDialog::ApplySettings(const tagsRVBDLGTemplate* s) {
  if (!s) return false;
  const DWORD o = s->options;
  if (o & RVBDLG_OPT_PREINITGENERIC) m_backgroundOptions = s->background;
  if (o & RVBDLG_OPT_INIT) Init(s->flags, s->backgroundColor, nullptr, nullptr);
  if (o & RVBDLG_OPT_MOVEWINDOW)
    SetVisibleWindowPos(s->size.left, s->size.top, s->size.right - s->size.left, s->size.bottom - s->size.top,
                        SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
  if (o & RVBDLG_OPT_CAPTIONBARHEIGHT) SetCaptionBarHeight(s->captionBarHeight);
  if (o & RVBDLG_OPT_CAPTIONFONT) SetCaptionFont(&s->caption);
  if (o & RVBDLG_OPT_BACKGROUNDDIB) SetBackgroundDIB(s->backgroundDib, &s->backgroundPlacement);
  if (o & RVBDLG_OPT_REGIONDIB) SetRegionDIB(s->regionDib, &s->region);
  if (o & RVBDLG_OPT_REGIONCORNERS) SetRegionCorners(s->regionCorners.cx, s->regionCorners.cy);
  if (o & RVBDLG_OPT_REGIONPOINTS) SetRegionPoints(&s->regionPoints);
  if ((o & RVBDLG_OPT_ENABLE_TOOLTIPS) && GetSafeHwnd()) EnableToolTips(TRUE);
  if (o & RVBDLG_OPT_DARKEN_SURFACE)
    SetParameters(static_cast<unsigned>(s->blendInDuration), static_cast<unsigned>(s->blendInDelay),
                  static_cast<unsigned>(s->blendOutDuration), static_cast<unsigned>(s->blendOutDelay), s->targetAlpha,
                  s->blendColor);
  return true;
}

bool CRV_BeautyDialog::Init(DWORD flags, COLORREF colour, const CRV_DIB* image, const RECT* placement) {
  m_flags = flags;
  SetBackgroundColorRef(colour);
  SetBackgroundDIB(image, placement);
  if (m_flags & RVBDLG_FLG_NO_DLGFRAME) RemoveDialogFrame();
  if (m_flags & RVBDLG_FLG_NO_NONCLIENT) UpdateClientRegion();
  if (m_flags & RVBDLG_FLG_CREATE_DECORATIONWINDOW) CRV_DarkenWndProvider::Create(this);
  CreateTitleButtons();
  return true;
}

DWORD CRV_BeautyDialog::ModifyFlags(DWORD bits, bool clear) {
  const DWORD before = m_flags & bits;
  if (clear)
    m_flags &= ~bits;
  else
    m_flags |= bits;
  return before;
}

COLORREF CRV_BeautyDialog::SetBackgroundColorRef(COLORREF colour) {
  const COLORREF previous = m_backgroundColour;
  if (m_backgroundBrush) DeleteObject(m_backgroundBrush);
  m_backgroundBrush = nullptr;
  m_backgroundColour = colour;
  if (colour != 0xFFFFFFFF) m_backgroundBrush = CreateSolidBrush(colour);
  return previous;
}

void CRV_BeautyDialog::SetBackgroundGenericOptions(const tagsRVGUIGenericOptions* options) {
  if (options) m_backgroundOptions = *options;
}

void CRV_BeautyDialog::SetCaptionBarHeight(int height) {
  if (!GetSafeHwnd()) {
    m_captionBarHeight = height;
    return;
  }
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  if (height >= client.top && height <= client.bottom) m_captionBarHeight = height;
}

void CRV_BeautyDialog::SetTitleButtonOffsets(const int* offsets) {
  if (!offsets) return;
  m_titleButtonOffsets[0] = offsets[0];
  m_titleButtonOffsets[1] = offsets[1];
}

bool CRV_BeautyDialog::GetTitleButton(DWORD which, CWnd** button, int* id) const {
  CWnd* found = nullptr;
  switch (which) {
    case RVBDLG_FLG_CLOSE_BUTTON: found = m_closeButton; break;
    case RVBDLG_FLG_MAXIMIZE_BUTTON: found = m_maximizeButton; break;
    case RVBDLG_FLG_RESTORE_BUTTON: found = m_restoreButton; break;
    case RVBDLG_FLG_MINIMIZE_BUTTON: found = m_minimizeButton; break;
    default: return false;
  }
  if (!(m_flags & which)) return false;
  if (button) *button = found;
  if (found && id && found->GetSafeHwnd()) *id = found->GetDlgCtrlID();
  return true;
}

void CRV_BeautyDialog::SetVisibleWindowPos(int x, int y, int width, int height, UINT flags) {
  if (!GetSafeHwnd()) return;
  if (m_flags & RVBDLG_FLG_NO_NONCLIENT) {
    x -= m_margins.left;
    y -= m_margins.top;
    width += m_margins.left + m_margins.right;
    height += m_margins.top + m_margins.bottom;
  }
  SetWindowPos(nullptr, x, y, width, height, flags);
}

void CRV_BeautyDialog::GetVisibleWindowRect(RECT* rect) const {
  if (!rect || !GetSafeHwnd()) return;
  GetWindowRect(rect);
  if (m_flags & RVBDLG_FLG_NO_NONCLIENT) {
    rect->left += m_margins.left;
    rect->top += m_margins.top;
    rect->right -= m_margins.right;
    rect->bottom -= m_margins.bottom;
  }
}

BOOL CRV_BeautyDialog::CheckResource(const void* pointer, DWORD flags, const char* text1, const char* text2) {
  if (pointer) return 1;
  if (flags & 1) {
    char text[512];
    std::snprintf(text, sizeof text, "%s%s", text1 ? text1 : "", text2 ? text2 : "");
    MessageBox(GetSafeHwnd(), text, "", MB_OK);
  }
  if (flags & 2) EndDialog(IDCANCEL);
  return 0;
}

bool CRV_BeautyDialog::IsSizable() const {
  if (!GetSafeHwnd() || IsZoomed(GetSafeHwnd())) return false;
  const DWORD style = (m_flags & RVBDLG_FLG_NO_DLGFRAME) ? GetSavedStyle(false) : GetStyle();
  return (style & WS_THICKFRAME) != 0;
}

DWORD CRV_BeautyDialog::GetSavedStyle(bool extended) const {
  if (m_frameStylesSaved) return extended ? m_savedExStyle : m_savedStyle;
  return GetSafeHwnd() ? (extended ? GetExStyle() : GetStyle()) : 0;
}

void CRV_BeautyDialog::RemoveDialogFrame() {
  if (!GetSafeHwnd()) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  if (!m_frameStylesSaved) {
    m_savedStyle = GetStyle();
    m_savedExStyle = GetExStyle();
    m_frameStylesSaved = true;
  }
  ModifyStyle(kFrameStyles, 0);
  ModifyStyleEx(kFrameExStyles, 0, SWP_FRAMECHANGED);
  SetWindowPos(nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CRV_BeautyDialog::UpdateClientRegion() {
  if (!GetSafeHwnd()) return;
  RECT window{0, 0, 0, 0};
  RECT client{0, 0, 0, 0};
  GetWindowRect(&window);
  GetClientRect(&client);
  ClientToScreen(&client);
  m_margins = RECT{client.left - window.left, client.top - window.top, window.right - client.right,
                   window.bottom - client.bottom};
  const RECT inWindow{m_margins.left, m_margins.top, m_margins.left + (client.right - client.left),
                      m_margins.top + (client.bottom - client.top)};
  if (EqualRect(&inWindow, &m_clientRegionRect)) return;
  SetWindowRgn(nullptr, FALSE);
  m_clientRegion.DeleteObject();
  m_clientRegion.CreateRectRgnIndirect(&inWindow);
  m_clientRegionRect = inWindow;
  // The window owns the region it is given: hand it a copy and keep ours.
  HRGN copy = CreateRectRgnIndirect(&inWindow);
  SetWindowRgn(copy, TRUE);
}

// ---- title buttons ---------------------------------------------------------------

CWnd* CRV_BeautyDialog::MakeTitleButton(UINT id, const RECT& rect) {
  auto button = std::make_unique<CRV_UniButton>();
  if (!button->CWnd::Create("Static", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, this, id)) return nullptr;
  button->CRV_UniButtonListenerAccu::RegisterListener(static_cast<CRV_UniButtonListener*>(this), 0);
  return button.release();
}

bool CRV_BeautyDialog::ApplyCloseButtonTemplate(const tagsRVTemplate* record) {
  auto* button = dynamic_cast<CRV_UniButton*>(m_closeButton);
  const auto* t = dynamic_cast<const tagsRVBTemplate*>(record);
  if (!button || !t || !button->GetSafeHwnd()) return false;
  return button->CreateFromTemplate(this, static_cast<UINT>(button->GetDlgCtrlID()), t) != FALSE;
}

void CRV_BeautyDialog::DeleteTitleButtons() {
  for (CWnd** button : {&m_closeButton, &m_maximizeButton, &m_restoreButton, &m_minimizeButton}) {
    delete *button;
    *button = nullptr;
  }
}

void CRV_BeautyDialog::CreateTitleButtons() {
  DeleteTitleButtons();
  if (!GetSafeHwnd()) return;
  RECT c{0, 0, 0, 0};
  GetClientRect(&c);
  const auto make = [&](int rightOffset) {
    const RECT r{c.right - rightOffset, c.top + 5, c.right - rightOffset + kTitleButtonSize, c.top + 15};
    return MakeTitleButton(FindFreeDialogItemId(this), r);
  };
  if (m_flags & RVBDLG_FLG_CLOSE_BUTTON) m_closeButton = make(30);
  if ((m_flags & RVBDLG_FLG_MAXIMIZE_BUTTON) && (m_flags & RVBDLG_FLG_RESTORE_BUTTON)) {
    m_maximizeButton = make(40);
    m_restoreButton = make(40);
    // One of the pair shows at a time: restore only while maximised.
    CWnd* hidden = IsZoomed(GetSafeHwnd()) ? m_maximizeButton : m_restoreButton;
    if (hidden) hidden->ShowWindow(SW_HIDE);
  }
  if (m_flags & RVBDLG_FLG_MINIMIZE_BUTTON) m_minimizeButton = make(50);
}

void CRV_BeautyDialog::PlaceTitleButtons() {
  if (!m_closeButton || !m_closeButton->GetSafeHwnd() || !GetSafeHwnd()) return;
  RECT c{0, 0, 0, 0};
  GetClientRect(&c);
  RECT b{0, 0, 0, 0};
  m_closeButton->GetWindowRect(&b);
  const int width = b.right - b.left;
  m_closeButton->SetWindowPos(nullptr, c.right - m_titleButtonOffsets[0] - width, c.top + m_titleButtonOffsets[1], 0,
                              0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  const POINT none{0, 0};
  // Right edge against the reference's left edge, tops aligned.
  const auto beside = [&](CWnd* button, CWnd* reference) {
    if (button && button->GetSafeHwnd() && reference && reference->GetSafeHwnd())
      DockWindowToWindow(button, reference, RVGUI_LEFT | RVGUI_TOP, RVGUI_RIGHT | RVGUI_TOP, 0, &none);
  };
  if (m_maximizeButton && m_restoreButton) {
    beside(m_maximizeButton, m_closeButton);
    beside(m_restoreButton, m_closeButton);
    beside(m_minimizeButton, m_restoreButton);
  } else {
    beside(m_minimizeButton, m_closeButton);
  }
}

void CRV_BeautyDialog::OnTitleButtonClicked(UINT id, CWnd* sender) {
  const auto is = [&](CWnd* button) { return button && button->GetSafeHwnd() && static_cast<UINT>(button->GetDlgCtrlID()) == id; };
  if (is(m_closeButton)) {
    PostMessage(WM_SYSCOMMAND, SC_CLOSE);
  } else if (is(m_maximizeButton)) {
    m_maximizeButton->ShowWindow(SW_HIDE);
    ShowWindow(SW_SHOWMAXIMIZED);
    if (m_restoreButton) m_restoreButton->ShowWindow(SW_SHOW);
    PlaceTitleButtons();
  } else if (is(m_restoreButton)) {
    m_restoreButton->ShowWindow(SW_HIDE);
    SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    if (m_maximizeButton) m_maximizeButton->ShowWindow(SW_SHOW);
    PlaceTitleButtons();
  } else if (is(m_minimizeButton)) {
    SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
  } else if (sender && IsCloseButton(sender)) {
    PostMessage(WM_SYSCOMMAND, SC_CLOSE);
  }
}

bool CRV_BeautyDialog::IsCloseButton(CWnd* button) const {
  auto* skinned = dynamic_cast<CRV_UniButton*>(button);
  return skinned && (skinned->GetButtonFlags(TRUE) & RVB_XFLG_CLOSEBUTTON);
}

void CRV_BeautyDialog::OnButtonClicked(const CRV_Sender& sender, UINT, const CPoint&) {
  auto* button = static_cast<CRV_UniButton*>(sender.GetSender());
  OnTitleButtonClicked(static_cast<UINT>(sender.GetExtra()), button);
}

void PaintNothing(CWnd* window) {
  if (!window || !window->GetSafeHwnd()) return;
  PAINTSTRUCT paint{};
  ::BeginPaint(window->GetSafeHwnd(), &paint);
  ::EndPaint(window->GetSafeHwnd(), &paint);
}

// ---- keyboard ----------------------------------------------------------------------

BOOL CRV_BeautyDialog::PreTranslateMessage(MSG* message) {
  // The design mode's keys come before the dialog's own, whichever
  // control has the focus.
  if (message->message == WM_KEYDOWN && OnDesignerKey(static_cast<UINT>(message->wParam))) return TRUE;
  if (message->message == WM_KEYDOWN && (m_flags & RVBDLG_FLG_HANDLE_KEYS) &&
      OnKeyDown(static_cast<UINT>(message->wParam)))
    return TRUE;
  if (m_flags & RVBDLG_FLG_DONOTSWALLOWKEYS) return CWnd::PreTranslateMessage(message);
  return CDialog::PreTranslateMessage(message);
}

bool CRV_BeautyDialog::OnKeyDown(UINT key) {
  if (key != VK_SPACE) return false;
  CWnd* focus = CWnd::GetFocus();
  return OnSpaceKey(focus ? focus->GetDlgCtrlID() : 0);
}

bool CRV_BeautyDialog::OnSpaceKey(int) { return false; }

// ---- messages ----------------------------------------------------------------------

LRESULT CRV_BeautyDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_flags & RVBDLG_FLG_OFFER_MESSAGES) {
    LRESULT answer = 0;
    if (OnDialogMessage(CRV_Sender(this), &answer, message, wParam, lParam)) return answer;
  }
  switch (message) {
    case WM_NCHITTEST: return OnHitTest(lParam);
    case WM_GETMINMAXINFO: OnMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_NCPAINT:
      if (m_flags & RVBDLG_FLG_NO_NONCLIENT) return 0;
      break;
    case WM_ERASEBKGND: return OnErase(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    case WM_SIZE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      OnSized(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return result;
    }
    case WM_MOVE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      RECT r{0, 0, 0, 0};
      GetWindowRect(&r);
      CRV_DarkenWndProvider::SetPosition(r.left, r.top);
      return result;
    }
    case WM_ACTIVATE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      OnActivated(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam) != 0);
      return result;
    }
    case WM_SETTEXT: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      DrawCaptionText(nullptr);
      OnDialogTextChanged(CRV_Sender(this), this);
      return result;
    }
    case WM_ENABLE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      OnEnabled(static_cast<BOOL>(wParam));
      return result;
    }
    case WM_LBUTTONDOWN:
      if (m_flags & RVBDLG_FLG_HANDLE_FOCUS) SetFocus();
      break;
    case WM_MOUSEWHEEL:
      if (m_flags & RVBDLG_FLG_MOUSE_REFLECT) {
        POINT cursor{0, 0};
        GetCursorPos(&cursor);
        if (HWND under = WindowFromPoint(cursor))
          ::SendMessage(under, WM_RVBDLG_REFLECTED_WHEEL,
                        static_cast<WPARAM>(static_cast<int32_t>(static_cast<short>(HIWORD(wParam)))), 0);
        return TRUE;
      }
      break;
    case WM_MEASUREITEM:
      if (m_flags & RVBDLG_FLG_MEASUREPOPUPITEMS) {
        RouteMeasureItem(this, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return Default();
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header && header->code == TTN_NEEDTEXTA) {
        auto* request = reinterpret_cast<NMTTDISPINFO*>(header);
        if (!(request->uFlags & TTF_IDISHWND)) return FALSE;
        // With TTF_IDISHWND the tool is the control's window.
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
        LRESULT answer = 0;
        return OnToolTipText(CRV_Sender(this), id, header, &answer) ? TRUE : FALSE;
      }
      break;
    }
    case WM_COMMANDHELP: return 0;
    case WM_REFLECT_BASE + WM_CTLCOLOR:
      return reinterpret_cast<LRESULT>((m_flags & RVBDLG_FLG_CUSTOMBKGND) ? m_backgroundBrush : nullptr);
    case WM_DESTROY: OnDestroyed(); break;
    default: break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

LRESULT CRV_BeautyDialog::OnHitTest(LPARAM lParam) {
  const LRESULT standard = CDialog::WindowProc(WM_NCHITTEST, 0, lParam);
  if ((m_flags & RVBDLG_FLG_NO_DRAGNDROP) ||
      !(m_flags & (RVBDLG_FLG_NO_NONCLIENT | RVBDLG_FLG_NO_DLGFRAME | RVBDLG_FLG_DRAGNDROP)))
    return standard;
  RECT r{0, 0, 0, 0};
  GetVisibleWindowRect(&r);
  const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  const LONG L = m_sizingBorders.left, T = m_sizingBorders.top, R = m_sizingBorders.right, B = m_sizingBorders.bottom;
  if (IsSizable()) {
    const struct {
      RECT area;
      LRESULT code;
    } edges[] = {
        {{r.left, r.top, r.left + L, r.top + T}, HTTOPLEFT},
        {{r.right - R, r.top, r.right, r.top + T}, HTTOPRIGHT},
        {{r.left, r.bottom - B, r.left + L, r.bottom}, HTBOTTOMLEFT},
        {{r.right - R, r.bottom - B, r.right, r.bottom}, HTBOTTOMRIGHT},
        {{r.left, r.top, r.left + L, r.bottom}, HTLEFT},
        {{r.left, r.top, r.right, r.top + T}, HTTOP},
        {{r.right - R, r.top, r.right, r.bottom}, HTRIGHT},
        {{r.left, r.bottom - B, r.right, r.bottom}, HTBOTTOM},
    };
    for (const auto& edge : edges)
      if (::PtInRect(&edge.area, p)) return edge.code;
  }
  const RECT caption{r.left, r.top, r.right, r.top + m_captionBarHeight};
  if (::PtInRect(&caption, p)) return HTCAPTION;
  return standard;
}

void CRV_BeautyDialog::OnMinMaxInfo(MINMAXINFO* info) {
  if (!info || !(m_flags & RVBDLG_FLG_NO_NONCLIENT)) return;
  const LONG w = m_sizingBorders.left + m_sizingBorders.right;
  const LONG h = m_sizingBorders.top + m_sizingBorders.bottom;
  info->ptMaxPosition.x -= m_sizingBorders.left;
  info->ptMaxPosition.y -= m_sizingBorders.top;
  info->ptMaxSize.x += w;
  info->ptMaxSize.y += h;
  info->ptMinTrackSize.x += w;
  info->ptMinTrackSize.y += h;
  info->ptMaxTrackSize.x += w;
  info->ptMaxTrackSize.y += h;
}

void CRV_BeautyDialog::OnSized(UINT type, int cx, int cy) {
  if (IsCompositionActive()) m_rc.SetSize(CRVSize<int>{cx, cy});
  if (UpdateAfterResize(type, cx, cy)) Invalidate(TRUE);
}

bool CRV_BeautyDialog::UpdateAfterResize(UINT, int cx, int cy) {
  const bool repaint = (m_flags & RVBDLG_FLG_GENERICDRAWING) != 0;
  RECT client{0, 0, 0, 0};
  if (GetSafeHwnd()) GetClientRect(&client);
  bool layerBuilt = false;
  if ((m_flags & RVBDLG_FLG_CACHE_BACKGROUND) && GetSafeHwnd()) {
    CDC* dc = GetDC();
    layerBuilt = RebuildBackgroundLayer(dc, client, false);
    ReleaseDC(dc);
  }
  if (IsCompositionActive()) {
    const RECT all{0, 0, cx, cy};
    CDC* target = m_rc.GetDrawDC();
    if (target) {
      if (layerBuilt && m_backgroundLayer)
        BitBlt(target->GetSafeHdc(), 0, 0, cx, cy, m_backgroundLayer->GetSafeHdc(), 0, 0, SRCCOPY);
      else
        DrawBackground(target, all);
    }
  }
  if (m_regionImage || (m_regionCorners.cx && m_regionCorners.cy) || !m_regionPoints.empty()) RebuildWindowRegion();
  if (m_flags & RVBDLG_FLG_NO_NONCLIENT) UpdateClientRegion();
  AdoptRegion(this);
  CRV_DarkenWndProvider::SetSize(cx, cy);
  PlaceTitleButtons();
  if (CRVLayoutManager* layout = GetLayoutManager()) {
    layout->Apply();
    return true;
  }
  return repaint;
}

void CRV_BeautyDialog::OnActivated(UINT state, CWnd* other, BOOL minimized) {
  if (m_font) {
    m_font->SetBackgroundColor(m_caption.backgroundColor);
    m_font->SetTextColor(state == WA_ACTIVE || state == WA_CLICKACTIVE ? m_caption.fontColor
                                                                       : m_caption.inactiveColor);
    DrawCaptionText(nullptr);
  }
  OnDialogActivated(CRV_Sender(this), this, state, other, minimized);
}

void CRV_BeautyDialog::OnEnabled(BOOL enabled) {
  if (IsEnabled())
    Show(!enabled);
  else if (enabled)
    Show(false);
}

void CRV_BeautyDialog::OnDestroyed() {
  ReleaseDesign();
  m_clientRegionRect = RECT{0, 0, 0, 0};
  if (m_backgroundBrush) DeleteObject(m_backgroundBrush);
  m_backgroundBrush = nullptr;
  m_clientRegion.DeleteObject();
  DeleteBackgroundLayer();
  DeleteTitleButtons();
}

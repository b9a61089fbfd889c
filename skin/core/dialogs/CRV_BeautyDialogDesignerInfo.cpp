#include "skin/core/dialogs/CRV_BeautyDialogDesignerInfo.h"

#include <cstdio>
#include <cstring>

#include "gfx/draw/CRVStringAndIntTable.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesigner.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerMode.h"
#include "skin/render/SkinServices.h"

namespace {

// Posted to itself: the window goes once the handler that asked has returned.
constexpr UINT kDestroyMessage = WM_APP + 0x167;

const char* const kLabels[CRV_BeautyDialogDesignerInfo::kRows] = {
    "Name:",     "Type:",     "Template:", "Position:",     "Size:",
    "Client:",   "Create:",   "Address:",  "Handle:",       "Text:",
    "Style:",    "Style Ex:", "State:",    "Info complete:", "General templates:",
    "Dialog templates:", "General controls:", "Directory:", "Dialog:", "Dialog ini flags:"};

std::string Format(const char* format, auto... values) {
  char buffer[1100];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// `text` with every character of `drop` removed and every one of `blank` a space.
std::string Clean(const char* text, const char* drop, const char* blank) {
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (std::strchr(drop, *p)) continue;
    out += std::strchr(blank, *p) ? ' ' : *p;
  }
  return out;
}

void TwoInts(const std::string& text, int* a, int* b) {
  *a = *b = 0;
  std::sscanf(text.c_str(), "%d %d", a, b);
}

bool ParseFlagText(const char* text, int* value) {
  const std::string flags = Clean(text, "*", "");
  if (g_pRVStringAndIntTable && g_pRVStringAndIntTable->ParseFlags(flags.c_str(), value)) return true;
  unsigned number = 0;
  if (std::sscanf(flags.c_str(), "%u", &number) == 1) {
    *value = static_cast<int>(number);
    return true;
  }
  return false;
}

std::string StyleText(DWORD style, HWND window, bool extended) {
  std::string text;
  const bool named = g_pRVStringAndIntTable &&
                     (extended ? g_pRVStringAndIntTable->ExStyleToText(static_cast<int>(style), text)
                               : g_pRVStringAndIntTable->StyleToText(static_cast<int>(style), text, window));
  return named ? text : Format("%d", static_cast<int>(style));
}

std::string WindowText(HWND window) {
  char text[1024] = "";
  if (window) ::GetWindowText(window, text, sizeof text);
  return text;
}

}  // namespace

CRV_BeautyDialogDesignerInfo::CRV_BeautyDialogDesignerInfo() = default;

CRV_BeautyDialogDesignerInfo::~CRV_BeautyDialogDesignerInfo() {
  if (m_designer) m_designer->CRV_ListenerAccu::UnregisterListener(this);
  m_deleteSelf = false;
  if (GetSafeHwnd()) DestroyWindow();
}

CRV_BeautyDialogDesigner* CRV_BeautyDialogDesignerInfo::Designer() const { return m_designer; }

CRV_BeautyDialogDesignerMode* CRV_BeautyDialogDesignerInfo::Mode() const {
  return dynamic_cast<CRV_BeautyDialogDesignerMode*>(m_dialog);
}

bool CRV_BeautyDialogDesignerInfo::Create(CWnd* dialog) {
  if (!dialog || !dialog->GetSafeHwnd() || GetSafeHwnd()) return false;
  m_dialog = dialog;
  m_designer = dynamic_cast<CRV_BeautyDialogDesigner*>(dialog);
  if (m_designer) m_designer->CRV_ListenerAccu::RegisterListener(this, 0);
  LPCSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                   reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), nullptr);
  RECT beside;
  dialog->GetWindowRect(&beside);
  const RECT rect{beside.right, beside.top, beside.right + 200, beside.bottom};
  const DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME;
  const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | 0xC4;
  if (!CreateEx(exStyle, cls, "Info", style, rect, dialog->GetParent(), 0)) return false;

  const RECT none{0, 0, 0, 0};
  m_list.Create(0x50810201, none, this, kListId);
  m_list.InsertColumn(0, "Value", LVCFMT_LEFT, 150);
  m_list.InsertColumn(1, "Property", LVCFMT_LEFT, 85);
  int order[2] = {1, 0};
  m_list.SetColumnOrderArray(2, order);
  for (int row = 0; row < kRows; ++row) {
    m_list.InsertItem(row, "");
    m_list.SetItemText(row, 1, kLabels[row]);
  }
  m_message.Create(0x50200844, none, this, kMessageId);
  m_new.Create("&New", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this, kNewId);
  m_exit.Create("&Exit", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this, kExitId);
  const HGDIOBJ font = ::GetStockObject(DEFAULT_GUI_FONT);
  for (CWnd* control : {static_cast<CWnd*>(&m_message), static_cast<CWnd*>(&m_new), static_cast<CWnd*>(&m_exit)}) {
    control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  Layout();
  EnterBrowseState(false);
  dialog->SetFocus();
  return true;
}

void CRV_BeautyDialogDesignerInfo::DestroyLater() {
  if (m_designer) m_designer->CRV_ListenerAccu::UnregisterListener(this);
  m_designer = nullptr;
  m_dialog = nullptr;
  if (!GetSafeHwnd()) {
    delete this;
    return;
  }
  m_deleteSelf = true;
  ShowWindow(SW_HIDE);
  PostMessage(kDestroyMessage, 0, 0);
}

void CRV_BeautyDialogDesignerInfo::PostNcDestroy() {
  CDialog::PostNcDestroy();
  if (m_deleteSelf) delete this;
}

void CRV_BeautyDialogDesignerInfo::Layout() {
  if (!m_list.GetSafeHwnd()) return;
  RECT c;
  GetClientRect(&c);
  const int width = c.right - c.left;
  m_list.MoveWindow(c.left, c.top, width, (c.bottom - 103) - c.top);
  m_message.MoveWindow(c.left, c.bottom - 103, width, 80);
  m_new.MoveWindow(c.left, c.bottom - 23, width / 2, 23);
  m_exit.MoveWindow(c.left + width / 2, c.bottom - 23, width - width / 2, 23);
}

CString CRV_BeautyDialogDesignerInfo::GetValue(int row) const {
  return row >= 0 && row < kRows && m_list.GetSafeHwnd() ? m_list.GetItemText(row, 0) : CString();
}

void CRV_BeautyDialogDesignerInfo::SetValue(int row, const std::string& text) {
  if (row >= 0 && row < kRows && m_list.GetSafeHwnd()) m_list.SetItemText(row, 0, text.c_str());
}

void CRV_BeautyDialogDesignerInfo::ClearValues() {
  for (int row = 0; row < kRows; ++row) SetValue(row, "");
}

CString CRV_BeautyDialogDesignerInfo::GetMessageText() const {
  CString text;
  if (m_message.GetSafeHwnd()) m_message.GetWindowText(text);
  return text;
}

void CRV_BeautyDialogDesignerInfo::ShowMessage(const char* text) {
  if (m_message.GetSafeHwnd()) m_message.SetWindowText(text ? text : "");
}

void CRV_BeautyDialogDesignerInfo::ReloadList() {
  ClearValues();
  CRV_BeautyDialogDesigner* designer = Designer();
  if (!designer || !g_pRVStringAndIntTable) return;
  m_state &= ~(kShowsControl | kShowsDialog);
  bool shown = false;
  tagsRVBDDControlEntry e;
  for (int i = 0; designer->GetControlEntry(i, &e); ++i) {
    const HWND window = e.window && ::IsWindow(e.window) ? e.window : (e.control ? e.control->GetSafeHwnd() : nullptr);
    if (!window || !(e.state & RVBDD_STATE_SELECTED)) continue;
    SetValue(kName, e.name);
    SetValue(kType, e.type);
    SetValue(kTemplate, e.templateName);
    SetValue(kText, e.text.empty() ? Format("*%s", WindowText(window).c_str()) : e.text);
    SetValue(kPosition, Format("[%d, %d]", static_cast<int>(e.position.left), static_cast<int>(e.position.top)));
    SetValue(kSize, Format("%d x %d", static_cast<int>(e.position.right - e.position.left),
                           static_cast<int>(e.position.bottom - e.position.top)));
    SetValue(kCreate, Format("%d", e.create ? 1 : 0));
    SetValue(kAddress, Format("0x%zX", reinterpret_cast<size_t>(e.control)));
    SetValue(kHandle, Format("0x%zX", reinterpret_cast<size_t>(window)));
    if (!e.create && e.style == 0) {
      SetValue(kStyle, "*" + StyleText(static_cast<DWORD>(::GetWindowLong(window, GWL_STYLE)), window, false));
    } else {
      SetValue(kStyle, StyleText(e.style, window, false));
    }
    if (e.exStyle == 0) {
      SetValue(kStyleEx, "*" + StyleText(static_cast<DWORD>(::GetWindowLong(window, GWL_EXSTYLE)), window, true));
    } else {
      SetValue(kStyleEx, StyleText(e.exStyle, window, true));
    }
    SetValue(kState, Format("%d", static_cast<int>(e.state)));
    SetValue(kInfoComplete, Format("%d", e.valid ? 1 : 0));
    m_state |= kShowsControl;
    shown = true;
    break;
  }
  tagsRVBDDDialogInfo d;
  designer->GetDialogInfo(&d);
  SetValue(kGeneralTemplates, d.controlTemplateFile);
  SetValue(kDialogTemplates, d.dialogControlTemplateFile);
  SetValue(kGeneralControls, d.generalControlsFile);
  if (!shown) {
    SetValue(kName, d.name);
    SetValue(kTemplate, d.templateName);
    const HWND dialogWindow = m_dialog ? m_dialog->GetSafeHwnd() : nullptr;
    SetValue(kText, d.text.empty() ? Format("*%s", WindowText(dialogWindow).c_str()) : d.text);
    SetValue(kPosition, Format("[%d, %d]", static_cast<int>(d.position.left), static_cast<int>(d.position.top)));
    SetValue(kSize, Format("%d x %d", static_cast<int>(d.position.right - d.position.left),
                           static_cast<int>(d.position.bottom - d.position.top)));
    SetValue(kClient, Format("%d x %d", static_cast<int>(d.clientPosition.right - d.clientPosition.left),
                             static_cast<int>(d.clientPosition.bottom - d.clientPosition.top)));
    SetValue(kState, Format("%d", static_cast<int>(d.state)));
    m_state |= kShowsDialog;
  }
  SetValue(kDirectory, designer->GetSkinFolder());
  SetValue(kDialogFile, designer->GetIniPath());
  SetValue(kDialogIniFlags, d.dialogIniFlags);
}

void CRV_BeautyDialogDesignerInfo::EnterBrowseState(bool created) {
  ReloadList();
  ShowMessage(created ? kCreated : kWelcome);
  if (m_new.GetSafeHwnd()) m_new.SetWindowText("&New");
  if (m_exit.GetSafeHwnd()) m_exit.SetWindowText("&Exit");
  m_state = (m_state & ~0xFu) | kBrowse;
}

void CRV_BeautyDialogDesignerInfo::EnterFormState() {
  ClearValues();
  SetValue(kName, "IDC_NEW");
  SetValue(kType, "unknown");
  SetValue(kTemplate, "<required>");
  SetValue(kPosition, "[0, 0]");
  SetValue(kSize, "50 x 50");
  SetValue(kStyle, "WS_CHILD | WS_VISIBLE");
  ShowMessage(kFormPrompt);
  if (m_new.GetSafeHwnd()) m_new.SetWindowText("C&reate");
  if (m_exit.GetSafeHwnd()) m_exit.SetWindowText("&Cancel");
  m_state = (m_state & ~0xFu) | kForm;
}

bool CRV_BeautyDialogDesignerInfo::ValidateValue(int row, const char* text, std::string* normalised) const {
  const std::string typed = text ? text : "";
  std::string out = typed;
  bool accepted = false;
  CRV_BeautyDialogDesigner* designer = Designer();
  switch (row) {
    case kName:
      accepted = designer && designer->CheckName(typed.c_str(), false);
      break;
    case kTemplate:
      accepted = designer && designer->TemplateExists(typed.c_str());
      break;
    case kPosition: {
      int x, y;
      TwoInts(Clean(text, "[]", ","), &x, &y);
      out = Format("[%d, %d]", x, y);
      accepted = true;
      break;
    }
    case kSize: {
      int w, h;
      TwoInts(Clean(text, "", "x,"), &w, &h);
      out = Format("%d x %d", w, h);
      accepted = true;
      break;
    }
    case kText:
    case kGeneralTemplates:
    case kDialogTemplates:
    case kGeneralControls:
      accepted = true;
      break;
    case kStyle:
    case kStyleEx: {
      const std::string flags = Clean(text, "*", "");
      int value = 0;
      accepted = flags.empty() ||
                 (g_pRVStringAndIntTable && g_pRVStringAndIntTable->ParseFlags(flags.c_str(), &value));
      break;
    }
    default:
      break;
  }
  if (accepted && normalised) *normalised = out;
  return accepted;
}

void CRV_BeautyDialogDesignerInfo::FormEdit(int row, const char* text) {
  std::string value;
  if (ValidateValue(row, text, &value)) {
    SetValue(row, value);
  } else {
    ShowMessage(kInvalid);
  }
}

RECT CRV_BeautyDialogDesignerInfo::RectFromRows(const std::string& position, const std::string& size) const {
  int x, y, w, h;
  TwoInts(Clean(position.c_str(), "[]", ","), &x, &y);
  TwoInts(Clean(size.c_str(), "", "x,"), &w, &h);
  return RECT{x, y, x + w, y + h};
}

void CRV_BeautyDialogDesignerInfo::ApplyEdit(int row, const char* text) {
  std::string value;
  if (row == kName || !ValidateValue(row, text, &value)) return;
  tagsRVBDDChangeRequest request;
  int flags = 0;
  switch (row) {
    case kTemplate:
      request.kind = RVBDD_CHANGE_TEMPLATE;
      request.templateName = value;
      break;
    case kPosition:
      request.kind = RVBDD_CHANGE_POSITION;
      request.rect = RectFromRows(value, std::string(GetValue(kSize)));
      break;
    case kSize:
      request.kind = RVBDD_CHANGE_POSITION;
      request.rect = RectFromRows(std::string(GetValue(kPosition)), value);
      break;
    case kText:
      request.kind = RVBDD_CHANGE_TEXT;
      request.text = value;
      break;
    case kStyle:
    case kStyleEx:
      ParseFlagText(value.c_str(), &flags);
      request.kind = row == kStyle ? RVBDD_CHANGE_STYLE : RVBDD_CHANGE_EXSTYLE;
      request.style = request.exStyle = static_cast<DWORD>(flags);
      break;
    case kGeneralTemplates:
      request.kind = RVBDD_CHANGE_GENERAL_TEMPLATES;
      request.generalTemplates = value;
      break;
    case kDialogTemplates:
      request.kind = RVBDD_CHANGE_DIALOG_TEMPLATES;
      request.dialogTemplates = value;
      break;
    case kGeneralControls:
      request.kind = RVBDD_CHANGE_GENERAL_CONTROLS;
      request.generalControls = value;
      break;
    default:
      return;
  }
  if (CRV_BeautyDialogDesignerMode* mode = Mode()) {
    mode->HandleChangeRequest(&request, (m_state & kShowsControl) ? RVBDD_APPLY_CONTROL : RVBDD_APPLY_DIALOG);
  }
  if (m_dialog && m_dialog->GetSafeHwnd()) m_dialog->SetFocus();
}

bool CRV_BeautyDialogDesignerInfo::CreateFromForm() {
  tagsRVBDDChangeRequest request;
  request.kind = RVBDD_CHANGE_CREATE;
  request.name = GetValue(kName).GetString();
  request.rect = RectFromRows(std::string(GetValue(kPosition)), std::string(GetValue(kSize)));
  int style = 0;
  int exStyle = 0;
  ParseFlagText(GetValue(kStyle), &style);
  ParseFlagText(GetValue(kStyleEx), &exStyle);
  request.style = static_cast<DWORD>(style);
  request.exStyle = static_cast<DWORD>(exStyle);
  request.templateName = GetValue(kTemplate).GetString();
  request.text = GetValue(kText).GetString();
  CRV_BeautyDialogDesignerMode* mode = Mode();
  const bool created = mode && mode->HandleChangeRequest(&request, RVBDD_APPLY_CONTROL);
  if (m_dialog && m_dialog->GetSafeHwnd()) m_dialog->SetFocus();
  if (created) {
    EnterBrowseState(true);
  } else {
    ShowMessage(kRejected);
  }
  return created;
}

void CRV_BeautyDialogDesignerInfo::OnNotifyValue(const CRV_Sender& /*sender*/, DWORD value) {
  if (value == kRefreshEvent && !(m_state & kForm)) ReloadList();
}

void CRV_BeautyDialogDesignerInfo::OnButton(UINT id) {
  if (id == kNewId) {
    if (m_state & kForm) {
      CreateFromForm();
    } else {
      EnterFormState();
    }
  } else if (id == kExitId) {
    if (m_state & kForm) {
      EnterBrowseState(false);
    } else if (CRV_BeautyDialogDesignerMode* mode = Mode()) {
      // Ends the mode, which lets go of this window: nothing here may touch
      // it afterwards.
      mode->SetDesignerMode(false);
    }
  }
}

BOOL CRV_BeautyDialogDesignerInfo::PreTranslateMessage(MSG* message) {
  if (message && message->message == WM_KEYDOWN && message->wParam == VK_TAB && m_dialog && m_dialog->GetSafeHwnd()) {
    m_dialog->SetFocus();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(message);
}

LRESULT CRV_BeautyDialogDesignerInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kDestroyMessage:
      DestroyWindow();  // deletes this object once the window is gone
      return 0;
    case WM_SIZE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      Layout();
      return result;
    }
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kNewId || LOWORD(wParam) == kExitId)) {
        OnButton(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kListId && header->code == LVN_ENDLABELEDIT) {
        const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
        if (info->item.pszText) {
          const std::string text = info->item.pszText;
          if (m_state & kForm) {
            FormEdit(info->item.iItem, text.c_str());
          } else {
            ApplyEdit(info->item.iItem, text.c_str());
          }
        }
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

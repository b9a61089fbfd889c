#include "platform/mfc/DataExchange.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/CRT.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Controls.h"

namespace {

// Reads a whole number of the text, spaces around it allowed.
bool ParseInteger(const std::string& text, bool isSigned, long long& out) {
  const char* start = text.c_str();
  while (*start == ' ' || *start == '\t') ++start;
  if (!*start || (!isSigned && *start == '-')) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(start, &end, 10);
  if (errno == ERANGE || end == start) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

bool ParseNumber(const std::string& text, double& out) {
  const char* start = text.c_str();
  while (*start == ' ' || *start == '\t') ++start;
  if (!*start) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(start, &end);
  if (errno == ERANGE || end == start) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

template <class T>
void ExchangeInteger(CDataExchange* dx, int id, T& value, bool isSigned, long long min, long long max) {
  HWND control = dx->PrepareEditCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    ::SetWindowText(control,
                    (isSigned ? std::to_string(static_cast<long long>(value))
                              : std::to_string(static_cast<unsigned long long>(value)))
                        .c_str());
    return;
  }
  long long read = 0;
  if (!ParseInteger(lumira::user::WindowTextOf(control), isSigned, read) || read < min || read > max)
    dx->Fail(isSigned ? "Please enter an integer." : "Please enter a positive integer.");
  value = static_cast<T>(read);
}

template <class T>
void ExchangeNumber(CDataExchange* dx, int id, T& value) {
  HWND control = dx->PrepareEditCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", sizeof(T) == sizeof(float) ? 7 : 15, static_cast<double>(value));
    ::SetWindowText(control, text);
    return;
  }
  double read = 0;
  if (!ParseNumber(lumira::user::WindowTextOf(control), read)) dx->Fail("Please enter a number.");
  value = static_cast<T>(read);
}

bool IsEdit(HWND control) {
  char name[16] = "";
  ::GetClassName(control, name, sizeof name);
  return _stricmp(name, "Edit") == 0;
}

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  HWND window = dx->PrepareCtrl(id);
  if (!control.SubclassWindow(window)) dx->Fail();
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = lumira::user::WindowTextOf(control).c_str();
  else
    ::SetWindowText(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeInteger(dx, id, value, true, INT32_MIN, INT32_MAX); }
void DDX_Text(CDataExchange* dx, int id, long& value) {
  ExchangeInteger(dx, id, value, true, INT32_MIN, INT32_MAX);
}
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeInteger(dx, id, value, false, 0, UINT32_MAX); }
void DDX_Text(CDataExchange* dx, int id, double& value) { ExchangeNumber(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, float& value) { ExchangeNumber(dx, id, value); }

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND first = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND button = first; button; button = ::GetWindow(button, GW_HWNDNEXT)) {
    if (button != first && (::GetWindowLongPtr(button, GWL_STYLE) & WS_GROUP)) break;
    if (!(::SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessage(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(control, CB_GETCURSEL, 0, 0));
  else
    ::SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = lumira::user::WindowTextOf(control).c_str();
    return;
  }
  if (::SendMessage(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(LPCSTR(value))) ==
      CB_ERR)
    ::SetWindowText(control, value);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(control, LB_GETCURSEL, 0, 0));
  else
    ::SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
  if (dx->m_bSaveAndValidate) {
    if (value.GetLength() > count) {
      CString message;
      message.Format("Enter no more than %d characters.", count);
      dx->Fail(message);
    }
    return;
  }
  // Loading: the edit just exchanged is told its limit.
  if (HWND control = dx->LastControl(); control && IsEdit(control))
    ::SendMessage(control, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max) {
  if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
  CString message;
  message.Format("Enter an integer between %d and %d.", min, max);
  dx->Fail(message);
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min, UINT max) {
  if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
  CString message;
  message.Format("Enter a positive integer between %u and %u.", min, max);
  dx->Fail(message);
}

void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double min, double max) {
  if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
  CString message;
  message.Format("Enter a number between %g and %g.", min, max);
  dx->Fail(message);
}

/*
 * Converts between drive form and the shown form at the edge of a dialog field, so callers deal
 * with drive form alone.
 */
#include "ui/dialogs/PathField.h"

#include "platform/base/CString.h"
#include "platform/files/ShownPath.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/User.h"

namespace {

// An empty path skips the conversion, so the field stays blank.
std::string Shown(std::string_view drivePath) {
  return drivePath.empty() ? std::string() : platform::ShownPath(drivePath);
}

}  // namespace

void SetPathField(HWND dialog, int id, std::string_view drivePath) {
  ::SetDlgItemText(dialog, id, Shown(drivePath).c_str());
}

std::string PathFieldText(HWND dialog, int id) {
  // Holds 1023 characters and the terminator; longer input is cut. If the field is missing, the
  // text stays empty.
  char text[1024] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return platform::TypedDrivePath(text);
}

void DDX_PathText(CDataExchange* dx, int id, CString& drivePath) {
  HWND control = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    drivePath = platform::TypedDrivePath(lumira::user::WindowTextOf(control)).c_str();
  } else {
    ::SetWindowText(control, Shown(drivePath.GetString()).c_str());
  }
}

#include "ui/dialogs/PathField.h"

#include "platform/files/ShownPath.h"
#include "platform/user/User.h"

void SetPathField(HWND dialog, int id, std::string_view drivePath) {
  const std::string shown = drivePath.empty() ? std::string() : platform::ShownPath(drivePath);
  ::SetDlgItemText(dialog, id, shown.c_str());
}

std::string PathFieldText(HWND dialog, int id) {
  char text[1024] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return platform::TypedDrivePath(text);
}

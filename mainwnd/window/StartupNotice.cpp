/*
 * Reads the notice from the ini's StartUp section and shows it in an information box, provided
 * there is a text.
 */
#include "mainwnd/window/StartupNotice.h"

#include "foundation/ini/CRVIniFile.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr char kSection[] = "StartUp";

}  // namespace

bool ShowStartupNotice(CRVIniFile& ini, CWnd* parent) {
  if (!ini.IsOpen()) return false;
  const CString text = ini.GetString(kSection, "Text", "");
  if (text.IsEmpty()) return false;
  // A missing, zero or negative id is passed on as 0.
  const int messageId = ini.GetInt(kSection, "TextID", 0);
  const UINT flags = MB_OK | MB_ICONINFORMATION | (ini.GetInt(kSection, "Help", 0) != 0 ? MB_HELP : 0);
  const CString title = ini.GetString(kSection, "Title", "");
  // An empty caption becomes null, so the box is not given an empty string as its title.
  InfoMessageBox(text.GetString(), messageId > 0 ? static_cast<UINT>(messageId) : 0, flags, IDOK, parent,
                 title.IsEmpty() ? nullptr : title.GetString());
  return true;
}

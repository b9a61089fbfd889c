/*
 * Looks up texts with a fallback for a miss, so callers get an empty string rather than null, and
 * tests a file by really opening it.
 */
#include "app/runtime/AppServices.h"

#include <string>

#include "app/route/IMessageBoxRoute.h"
#include "platform/base/CRT.h"
#include "platform/base/ResourceStrings.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"
#include "platform/user/User.h"

LPCSTR LoadResString(UINT id, LPCSTR fallback) {
  // Static, so the returned pointer outlives the call. A caller that needs two texts at once must
  // copy the first before it asks for the second.
  static std::string buffer;
  if (auto text = ResourceStrings::Instance().Find(id))
    buffer = *text;
  else
    buffer = fallback ? fallback : "";
  return buffer.c_str();
}

CString GetVersionString(LPCSTR key) {
  if (!key) return CString();
  static constexpr struct {
    const char* key;
    const char* value;
  } kVersion[] = {
      {"ProductName", LUMIRA_PRODUCT_NAME},         {"ProductVersion", LUMIRA_PRODUCT_VERSION},
      {"FileVersion", LUMIRA_FILE_VERSION},         {"FileDescription", LUMIRA_FILE_DESCRIPTION},
      {"CompanyName", LUMIRA_COMPANY_NAME},
  };
  // Version-record keys are matched without case, as the system's query does.
  for (const auto& entry : kVersion)
    if (_stricmp(entry.key, key) == 0) return CString(entry.value);
  return CString();
}

CString GetVersionProductName() { return GetVersionString("ProductName"); }

bool CanOpenFile(LPCSTR path) {
  if (!path) return false;
  // Share mode 0 asks for exclusive access, and OPEN_EXISTING keeps the test from creating a file
  // that is missing.
  HANDLE file = CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

int ShowMessage(LPCSTR text) { return ShowRoutedMessageBox(text ? text : "", MB_OK); }

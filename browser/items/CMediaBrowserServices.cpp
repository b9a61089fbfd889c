/*
 * Forwards both questions to the free functions of the same names; the leading :: keeps each
 * method from calling itself.
 */
#include "browser/items/CMediaBrowserServices.h"

#include "browser/items/MediaFileNames.h"

BOOL CMediaBrowserServices::IsMediaFileName(const char* path) { return ::IsMediaFileName(path); }

BOOL CMediaBrowserServices::FindCompanionFile(const char* path, CString* out) { return ::FindCompanionFile(path, out); }

void CMediaBrowserServices::Register() {
  static CMediaBrowserServices services;
  SetMediaBrowserServices(&services);
}

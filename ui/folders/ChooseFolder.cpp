/*
 * Runs a modal picker and writes the caller's string only after OK, so cancelling leaves the
 * earlier choice in place.
 */
#include "ui/folders/ChooseFolder.h"

#include "platform/mfc/CFileDialog.h"
#include "ui/folders/CDirDialog.h"

bool ChooseFolder(CWnd* parent, const char* title, const char* freeSpaceText, CString& folder) {
  // Null and empty both drop the free-space row; the path row is requested either way.
  const bool freeSpace = freeSpaceText && *freeSpaceText;
  const DWORD options = freeSpace ? dirpath::kShowPathRow | dirpath::kShowFreeSpace1 : dirpath::kShowPathRow;
  CDirDialog dialog(folder, nullptr, options, parent);
  if (title) dialog.SetTitle(title);
  if (freeSpace) dialog.SetFreeSpaceFormat(freeSpaceText);
  if (dialog.DoModal() != IDOK) return false;
  folder = dialog.GetPath();
  return true;
}

bool ChooseFile(CWnd* parent, const char* filter, CString& file) {
  // An empty name goes in as null, so no initial file is proposed.
  CFileDialog dialog(TRUE, nullptr, file.IsEmpty() ? nullptr : file.GetString(),
                     OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, filter, parent);
  if (dialog.DoModal() != IDOK) return false;
  file = dialog.GetPathName();
  return true;
}

/*
 * Serves two picker interfaces with one modal folder dialog. Both implementations end in
 * RunDirDialog and differ in the free-space text, which only the options side can supply.
 * Registration hands out pointers to two file-level objects, and unregistration replaces them with
 * null.
 */
#include "app/program/FolderPickers.h"

#include "mediadb/scan/IFolderPicker.h"
#include "ui/folders/CDirDialog.h"
#include "ui/options/IOptionsFolderPicker.h"

namespace {

// Runs the picker from `folder`; true with the chosen folder on OK.
bool RunDirDialog(CWnd* parent, const char* title, const char* freeSpaceText, CString& folder) {
  // Null and empty text both mean no free-space row, so the options side can pass an empty string.
  const DWORD options = freeSpaceText && *freeSpaceText ? dirpath::kShowPathRow | dirpath::kShowFreeSpace1
                                                        : dirpath::kShowPathRow;
  CDirDialog dialog(folder, nullptr, options, parent);
  if (title) dialog.SetTitle(title);
  if (freeSpaceText && *freeSpaceText) dialog.SetFreeSpaceFormat(freeSpaceText);
  // Any result but OK leaves the caller's folder as it was.
  if (dialog.DoModal() != IDOK) return false;
  folder = dialog.GetPath();
  return true;
}

class OptionsFolderPicker : public IOptionsFolderPicker {
 public:
  bool PickFolder(CWnd* parent, CString& folder, const CString& title, const CString& freeSpaceText) override {
    return RunDirDialog(parent, title, freeSpaceText, folder);
  }
  // No file chooser exists yet: the program path stays typed by hand.
  bool PickFile(CWnd*, CString&, const char*) override { return false; }
};

class DatabaseFolderPicker : public IFolderPicker {
 public:
  bool PickFolder(CWnd* parent, const char* title, CString& folder) override {
    return RunDirDialog(parent, title, nullptr, folder);
  }
};

// Static lifetime keeps the registered pointers valid after RegisterFolderPickers returns.
OptionsFolderPicker g_optionsPicker;
DatabaseFolderPicker g_databasePicker;

}  // namespace

void RegisterFolderPickers() {
  SetOptionsFolderPicker(&g_optionsPicker);
  SetFolderPicker(&g_databasePicker);
}

void UnregisterFolderPickers() {
  SetOptionsFolderPicker(nullptr);
  SetFolderPicker(nullptr);
}

/*
 * Makes a folder by trying to create it, making sure of its parent by recursion when that fails,
 * and trying once more. StateOf first settles the cases that need no creation: a folder that can
 * be listed and one to which access is denied. A relative path and a missing one both go on to the
 * search for the entry itself, which tells a plain file of the same name from a folder. Errors are
 * shown by the call that meets them, so the callers above it in the recursion just return false.
 */
#include "ui/info/CreateFolderPath.h"

#include "foundation/paths/RvPathText.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/UserTypes.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kCannotCreateString = 63006;
constexpr UINT kFileExistsString = 62126;
// One attempt before the parent is made sure of and one after it.
constexpr int kMaxAttempts = 2;

enum class FolderState { kRelative, kExists, kAccessDenied, kMissing };

bool EndsWithSeparator(const CString& text) {
  return !text.IsEmpty() && (text.Right(1) == "\\" || text.Right(1) == "/");
}

FolderState StateOf(const RvOSAL::RvPath& path) {
  if (path.IsRelative()) return FolderState::kRelative;
  CString entries = path.GetFullPath();
  // The wildcard search looks inside the folder, so a plain file of that name does not count as
  // kExists.
  if (!EndsWithSeparator(entries)) entries += "\\";
  WIN32_FIND_DATA data{};
  HANDLE search = FindFirstFile(entries + "*", &data);
  if (search != INVALID_HANDLE_VALUE) {
    FindClose(search);
    return FolderState::kExists;
  }
  return GetLastError() == ERROR_ACCESS_DENIED ? FolderState::kAccessDenied : FolderState::kMissing;
}

// The result is used as a format: a resource string must keep the fallback's placeholders, two %s
// for kCannotCreateString and one for kFileExistsString.
CString CreateFolderPathText(UINT id, const char* fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

CString SystemReason(DWORD error) {
  char reason[512] = {};
  // No arguments are passed, so placeholders in the system's text must be left alone. An unknown
  // error leaves the reason empty.
  FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason, sizeof reason,
                nullptr);
  return reason;
}

void ShowError(const RvOSAL::RvPath& path, const CString& reason) {
  CString text;
  text.Format(CreateFolderPathText(kCannotCreateString, "Could not create folder \"%s\".\n%s"), path.GetFullPath().GetString(),
              reason.GetString());
  InfoMessageBox(text, 0, MB_ICONERROR, -1, nullptr, nullptr);
}

}  // namespace

bool CreateFolderPath(const RvOSAL::RvPath& path, bool quiet, LPSECURITY_ATTRIBUTES security) {
  const FolderState state = StateOf(path);
  if (state == FolderState::kExists) return true;
  if (state == FolderState::kAccessDenied) {
    if (!quiet) ShowError(path, SystemReason(ERROR_ACCESS_DENIED));
    return false;
  }
  WIN32_FIND_DATA data{};
  CString full = path.GetFullPath();
  // The search looks for the folder's own entry, without its separator.
  CString entry = full;
  // FindFirstFile fails on a name that ends in a backslash, so "C:\a\b\" is searched as "C:\a\b".
  if (entry.GetLength() > 1 && EndsWithSeparator(entry)) entry = entry.Left(entry.GetLength() - 1);
  HANDLE search = FindFirstFile(entry, &data);
  if (search == INVALID_HANDLE_VALUE) {
    // For C:\a\b\c with just C:\a present, the first attempt fails, the recursion makes C:\a\b,
    // and the second attempt makes c.
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
      if (CreateDirectory(full, security)) return true;
      const DWORD error = GetLastError();
      if (attempt == kMaxAttempts) {
        if (!quiet) ShowError(path, SystemReason(error));
        return false;
      }
      // A parent equal to the path itself is not followed, or the recursion would not end.
      RvOSAL::RvPath parent(path);
      // The parent reports its own failure.
      if (parent.GoToParentFolder() && !parent.IsSamePath(path) && !CreateFolderPath(parent, quiet, security))
        return false;
    }
    return false;
  }
  FindClose(search);
  if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (!quiet) {
      CString reason;
      reason.Format(CreateFolderPathText(kFileExistsString, "The file %s already exists."), full.GetString());
      ShowError(path, reason);
    }
    return false;
  }
  return true;
}

bool CreateFolderPathFromString(const char* text, bool quiet, LPSECURITY_ATTRIBUTES security) {
  CString folder(text ? text : "");
  RvOSAL::AddTrailingBackslash(folder);
  return CreateFolderPath(RvOSAL::RvPath(folder), quiet, security);
}

int ReadDlgItemText(int id, CString& text, const CWnd* dialog) {
  CWnd* item = dialog && dialog->m_hWnd ? dialog->GetDlgItem(id) : nullptr;
  if (!item) return 0;
  item->GetWindowText(text);
  return 1;
}

#include "files/ops/DeletePath.h"

#include "files/manager/CQuestionBox.h"
#include "files/ops/IFileOperationPeers.h"
#include "foundation/ini/CWriteProtHandler.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/base/WinError.h"
#include "platform/kernel/Errors.h"
#include "platform/files/FileApi.h"
#include "platform/files/FolderWalk.h"
#include "platform/files/ShellPath.h"
#include "platform/user/UserTypes.h"

namespace {

constexpr UINT kCouldNotDelete = 64542;

bool HasWildcard(const CString& text) { return text.FindOneOf("*?") >= 0; }

void ShowDeleteFailure(const char* path) {
  const DWORD error = GetLastError();
  char system[256] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, system, sizeof system, nullptr);
  CString head;
  head.Format(ResourceText(kCouldNotDelete, "Could not delete %s."), path);
  CString text;
  text.Format("%s\n(%u) %s", head.GetString(), static_cast<unsigned>(error), system);
  AskQuestion(text, MB_OK);
}

CString WithoutTrailingSeparators(const char* path) {
  CString text = path;
  while (text.GetLength() > 3 && (text[text.GetLength() - 1] == '\\' || text[text.GetLength() - 1] == '/'))
    text = text.Left(text.GetLength() - 1);
  return text;
}

}  // namespace

BOOL DeleteFileChecked(const char* path, CWriteProtHandler* handler) {
  if (DeleteFileA(path)) return TRUE;
  if (!handler || !handler->PrepareWrite(path) || handler->IsStopped()) return FALSE;
  if (DeleteFileA(path)) return TRUE;
  if (handler->HasUI()) ShowDeleteFailure(path);
  return FALSE;
}

BOOL DeleteFolderTree(const char* folder, CWriteProtHandler* handler) {
  CThumbnailCacheHold hold;
  if (IFileOperationPeers* peers = GetFileOperationPeers()) peers->ReleaseUnusedCacheFiles();
  CString base = WithoutTrailingSeparators(folder);
  // A link to a folder goes alone; what it leads to is not part of the tree.
  const DWORD attributes = GetFileAttributesA(base);
  const bool isLink = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
  WIN32_FIND_DATA data;
  HANDLE find = isLink ? INVALID_HANDLE_VALUE : FindFirstFileA(base + "\\*", &data);
  bool fileLeft = false;
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const CString entry = base + "\\" + data.cFileName;
      if (IsFolderToWalk(data) || (IsLinkEntry(data) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))) {
        DeleteFolderTree(entry, handler);
      } else if (!IsDotsEntry(data) && !DeleteFileChecked(entry, handler)) {
        fileLeft = true;
      }
    } while (!fileLeft && FindNextFileA(find, &data));
    FindClose(find);
  }
  if (fileLeft) return FALSE;
  if (RemoveDirectoryA(base)) return TRUE;
  if (handler && handler->PrepareWrite(base) && RemoveDirectoryA(base)) return TRUE;
  if (handler && handler->HasUI()) ShowDeleteFailure(base);
  return FALSE;
}

BOOL DeletePath(const char* path, CWriteProtHandler* handler) {
  if (!path || !*path) return FALSE;
  const CTessoPath object(path);
  if (object.IsFolder()) {
    // A drive root is never deleted with everything on it.
    if (PathIsRootA(WithoutTrailingSeparators(path)) || object.IsRoot()) return FALSE;
    return DeleteFolderTree(path, handler);
  }
  if (HasWildcard(object.GetFileTitleString()) || HasWildcard(object.GetExtensionString()) ||
      PathIsRootA(path)) {
    CString text;
    text.Format("Refused to delete with wildcards: %s", object.GetFullPath().GetString());
    AskQuestion(text, MB_OK);
    return FALSE;
  }
  return DeleteFileChecked(path, handler);
}

/*
 * Copies, moves, renames, recycles or deletes one file or folder together with what belongs to it.
 * The small entry functions at the end find the type and companion and pass them to
 * MediaFileOperation, which checks space, has the players and caches let go of the file, acts, and
 * confirms the result on disk. Items with a target go through RunEditFileSteps, which takes the
 * edit file and kept original along; without a target both are handled here afterwards. The
 * companion comes last, after a question, and then the change is reported.
 */
#include "files/ops/MediaFileOperation.h"

#include <cstring>
#include <string>

#include "app/shell/ShellFileOperation.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/IMediaBrowserServices.h"
#include "files/manager/ManagerServices.h"
#include "files/model/EditSideFilePath.h"
#include "files/model/MediaTypes.h"
#include "files/model/PlayerFileRecord.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/ops/EditFileStep.h"
#include "files/ops/DeletePath.h"
#include "files/ops/IFileOperationPeers.h"
#include "files/ops/KeptOriginalFollow.h"
#include "files/ops/TrashQuestion.h"
#include "foundation/ini/CWriteProtHandler.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/paths/RvSingleFileFind.h"
#include "platform/base/CRT.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/FileApi.h"
#include "platform/files/FolderWalk.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "platform/user/UserTypes.h"

namespace {

constexpr UINT kNotEnoughSpace = 64519;

std::string ShellText(const CTessoPath& path) {
  // The loop leaves a root such as "C:\" whole, since the list needs other folders without their
  // closing backslash.
  std::string text = path.GetFullPath().str();
  while (text.size() > 3 && text.back() == '\\') text.pop_back();
  return text + '\0' + '\0';
}

ULONGLONG GetFolderSize(const CString& folder) {
  CString base = folder;
  if (!base.IsEmpty() && base[base.GetLength() - 1] != '\\') base += '\\';
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFileA(base + "*", &data);
  // A folder that cannot be listed counts as 0 bytes.
  if (find == INVALID_HANDLE_VALUE) return 0;
  ULONGLONG total = 0;
  do {
    // Directories that are not to be walked add nothing, which also keeps the "." and ".." entries
    // from recursing without end.
    if (IsFolderToWalk(data)) {
      total += GetFolderSize(base + data.cFileName);
    } else if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      // The size comes in two 32-bit halves: a high part of 1 and a low part of 0 mean 4294967296
      // bytes.
      total += (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return total;
}

// Completes `d` as the batch operation names its targets (numbered copies
// in the own folder), so that an existing copy is never overwritten.
bool CompleteTarget(DWORD operation, const CTessoPath& source, CTessoPath& d) {
  // A rename keeps the name it was given, extension included.
  if (d.IsEmpty() || operation == CMediaFileOperation::OpRename) return true;
  if (source.IsFolder()) return CMediaFileOperation::MakeTargetName(operation, source, d) != 0;
  // A file aimed at itself is aimed at its folder instead, so that MakeTargetName chooses the
  // name.
  if (d.IsSamePath(source)) d = CTessoPath(d.GetFolder());
  if (d.IsFolder()) return CMediaFileOperation::MakeTargetName(operation, source, d) != 0;
  // Any other file target takes the source's extension: copying "a.jpg" to "b.png" makes "b.jpg".
  d.SetExtension(source.GetExtensionString());
  return true;
}

// The target is completed in place, so the caller sees the name that was really used. Returns 0 on
// success; other values are failures or a refusal.
int ShellOperation(DWORD operation, const CTessoPath& source, CTessoPath& d, BOOL confirm, BOOL quiet) {
  if (!CompleteTarget(operation, source, d)) return -1;
  const std::string from = ShellText(source);
  const std::string to = d.IsEmpty() ? std::string() : ShellText(d);
  SHFILEOPSTRUCT request{};
  request.wFunc = operation;
  request.pFrom = from.c_str();
  request.pTo = to.empty() ? nullptr : to.c_str();
  request.fFlags = confirm ? FOF_ALLOWUNDO : (FOF_ALLOWUNDO | FOF_NOCONFIRMATION);
  if (quiet) request.fFlags |= FOF_SILENT;
  // Quiet asks no question before the trash either.
  if (operation == FO_DELETE && !(request.fFlags & FOF_NOCONFIRMATION)) {
    // Asked here, and the shell's own question is then switched off, so the user answers once.
    if (!quiet && !AgreesToTrash({source})) return static_cast<int>(ERROR_CANCELLED);
    request.fFlags |= FOF_NOCONFIRMATION;
  }
  // Only an operation without a target reaches the shell directly; the others need the step that
  // keeps a picture and its edit file together.
  if (d.IsEmpty()) return ShellFileOperation(&request);
  return RunEditFileSteps(operation, {source}, {d}, request);
}

DWORD MediaFileOperationRecordType(const BYTE* record) {
  DWORD type = 0;
  le::Get(record, PlayerFileRecord::Size, PlayerFileRecord::Type, type);
  return type;
}

CString RecordPath(const BYTE* record) {
  char path[PlayerFileRecord::PathSize] = {};
  // One byte less than the buffer is copied, so the path ends in a zero even when the record's
  // field is full.
  std::memcpy(path, record + PlayerFileRecord::PhysicalPath, sizeof path - 1);
  return path;
}

}  // namespace

// Succeeds only for a companion of the audio class. The buffer may be null for a plain test;
// otherwise it must hold MAX_PATH characters.
BOOL FindAudioCompanion(const char* path, char* buffer) {
  CString companion;
  if (!BrowserFindCompanionFile(path, &companion)) return FALSE;
  if (GetMediaClassOfType(GetFileTypeOfExtension(companion)) != MediaClassAudio) return FALSE;
  if (buffer) {
    std::strncpy(buffer, companion, MAX_PATH - 1);
    // strncpy writes no closing zero when the text fills the space.
    buffer[MAX_PATH - 1] = 0;
  }
  return TRUE;
}

// A folder's sum already takes in the edit files inside it. A picture of 5 MB with an edit file of
// 1 MB and a comment of 2 MB needs 8 MB.
ULONGLONG GetSpaceNeeded(const char* path, DWORD mediaType, const char* companion) {
  if (!path) return 0;
  if (mediaType == FileTypeFolder) return GetFolderSize(path);
  ULONGLONG need = GetFileSize64(path);
  if (GetMediaClassOfType(mediaType) == MediaClassPicture) {
    need += GetFileSize64(EditSideFilePath(path).c_str());
  }
  if (companion && *companion) need += GetFileSize64(companion);
  return need;
}

BOOL CheckFreeSpace(const char* target, LONGLONG need) {
  if (!target || need <= 0) return TRUE;
  ULARGE_INTEGER free{};
  // When the free space cannot be found out, the operation is allowed to go on and the shell
  // decides.
  if (GetDiskFreeSpaceExA(target, &free, nullptr, nullptr) && free.QuadPart < static_cast<ULONGLONG>(need)) {
    CString text;
    text.Format(ResourceText(kNotEnoughSpace, "There is not enough space on the storage device (%s)."),
                CTessoPath(target).GetFullPath().GetString());
    AskQuestion(text, MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  return TRUE;
}

BOOL MediaFileOperation(DWORD operation, const char* sourceText, const char* target, DWORD mediaType,
                        const char* companion, BOOL confirm, BOOL quiet, BOOL checkSpace) {
  if (!sourceText || !*sourceText) return FALSE;
  const CTessoPath source(sourceText);
  // The path's own form overrides the caller's type, so the folder rules below hold for it.
  if (source.IsFolder()) mediaType = FileTypeFolder;
  const bool hasCompanion = companion && *companion;
  // A move within one root needs no room for a second copy, so only copies and moves to another
  // root are measured. This comes before anything is released, so a refusal leaves the players
  // alone.
  if (checkSpace && target &&
      (operation == CMediaFileOperation::OpCopy ||
       (operation == CMediaFileOperation::OpMove && !PathIsSameRootA(sourceText, target)))) {
    const ULONGLONG need = GetSpaceNeeded(sourceText, mediaType, companion);
    if (!CheckFreeSpace(target, static_cast<LONGLONG>(need))) return FALSE;
  }
  // The players must let go before the shell touches the files; a folder path covers the files
  // below it.
  ReleaseSetupsUsingPath(sourceText);
  if (hasCompanion) ReleaseSetupsUsingPath(companion);
  IFileOperationPeers* peers = GetFileOperationPeers();
  if (peers) {
    const char* shown = peers->GetRenderedPath();
    if (shown && _stricmp(shown, sourceText) == 0) peers->WaitForRender();
  }
  // Lives to the end of the function, so every return below releases the caches again.
  CThumbnailCacheHold hold;
  // Tries up to six times with 100 ms after each failure, at most about 0.6 s, and then goes on
  // regardless.
  if (peers && (source.IsFolder() || source.GetExtensionString().CompareNoCase(".rvc3") == 0))
    for (int attempt = 0; attempt < 6 && peers->ReleaseUnusedCacheFiles() != 1; ++attempt) Sleep(100);
  CWriteProtHandler handler(FALSE, GetWriteProtQuestions());

  CTessoPath d;
  if (target && *target) {
    CString text = target;
    // The closing backslash gives a folder's target the folder form even when the caller left it
    // out.
    if (mediaType == FileTypeFolder && text[text.GetLength() - 1] != '\\') text += '\\';
    d = CTessoPath(text);
    // A file sent to a folder keeps its name: "C:\In\a.jpg" to "D:\Out\" becomes "D:\Out\a.jpg". A
    // rename is left out because its target is the new name itself.
    if (d.IsFolder() && mediaType != FileTypeFolder && operation != CMediaFileOperation::OpRename)
      d = CTessoPath(d.GetFullPath() + source.GetFileName());
  }

  // A copy, move or rename takes the kept original in the picture's own step.
  KeptOriginalFollow kept(d.IsEmpty() ? operation : CMediaFileOperation::OpCopy, source);
  int status = 0;
  // These are the shell's own function codes for move, copy, delete and rename, and are passed on
  // as they are. Deleting for good lies outside them and goes through DeletePath.
  if (operation >= 1 && operation <= 4) {
    if (quiet) handler.SetUI(nullptr);
    status = ShellOperation(operation, source, d, confirm, quiet);
  } else if (operation == CMediaFileOperation::OpDelete) {
    if (!quiet) {
      CString text;
      if (source.IsFolder())
        text.Format(ResourceText(62374, "Do you really want to delete the folder \"%s\" and its entire content?"),
                    source.GetFullPath().GetString());
      else
        text.Format(ResourceText(62373, "Would you like to delete \"%s\"?"), source.GetFileName().GetString());
      // A refusal counts as not done: nothing has been deleted and no change is reported.
      if (AskQuestion(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
    }
    status = DeletePath(sourceText, &handler) ? 0 : -1;
  } else {
    return FALSE;
  }
  if (status != 0) return FALSE;

  const bool copy = operation == CMediaFileOperation::OpCopy;
  // The disk has the last word: a copy must have its target, and the other operations must have
  // made the source disappear. Otherwise nothing that belongs to the item is touched.
  const bool ok = copy ? CMediaFileOperation::Exists(d) : !CMediaFileOperation::Exists(source);
  if (!ok) return FALSE;
  // A copy, move or rename took the edit file in the picture's own step.
  if (mediaType == FileTypePicture && d.IsEmpty()) MoveEditFile(operation, source, nullptr, &handler);
  // The list was gathered before the operation, since a folder that is gone can no longer be
  // searched for its pictures.
  if (d.IsEmpty()) kept.Apply(nullptr);
  const CString newPath = d.GetFullPath();
  if (hasCompanion) {
    CTessoPath sideTarget;
    if (!d.IsEmpty()) {
      // The companion takes the item's new name and keeps its own extension: with "D:\Out\b.jpg"
      // and a companion "a.wav" the target is "D:\Out\b.wav".
      sideTarget = d;
      sideTarget.SetExtension(CTessoPath(companion).GetExtensionString());
    }
    CString text;
    if (operation == CMediaFileOperation::OpRecycle || operation == CMediaFileOperation::OpDelete)
      text.Format(ResourceText(62272, "Do you also wish to delete the comment file %s?"), companion);
    else
      text.Format(ResourceText(62271, "Do you also wish to rename/remove/copy the corresponding comment file %s?"),
                  companion);
    const bool yes = AskQuestion(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
    // Stored for code that asks GetCompanionAnswer after this call. The main item is already done,
    // so the answer does not change the return value.
    SetCompanionAnswer(yes);
    if (yes) {
      if (operation == CMediaFileOperation::OpDelete) {
        DeletePath(companion, &handler);
      } else {
        const std::string from = std::string(companion) + '\0' + '\0';
        // Empty when the item is recycled, which leaves pTo null below.
        const std::string to = sideTarget.IsEmpty() ? std::string() : ShellText(sideTarget);
        SHFILEOPSTRUCT request{};
        request.wFunc = operation;
        request.pFrom = from.c_str();
        request.pTo = to.empty() ? nullptr : to.c_str();
        request.fFlags = FOF_ALLOWUNDO;
        ShellFileOperation(&request);
      }
      const CString sideText = sideTarget.GetFullPath();
      PostFileChangeNotification(companion, sideText.IsEmpty() ? nullptr : sideText.GetString(), copy ? 2 : 0);
    }
  }
  // Reported under the completed name, which may differ from the one the caller asked for.
  PostFileChangeNotification(sourceText, newPath.IsEmpty() ? nullptr : newPath.GetString(), copy ? 2 : 0);
  return TRUE;
}

// Path and type are taken from the record, so the file is not examined for its type again.
BOOL MoveItemTo(const BYTE* playerRecord, const char* companion, const char* target) {
  if (!playerRecord) return FALSE;
  return MediaFileOperation(CMediaFileOperation::OpMove, RecordPath(playerRecord), target, MediaFileOperationRecordType(playerRecord),
                            companion, TRUE, FALSE, TRUE);
}

BOOL CopyItemTo(const BYTE* playerRecord, const char* companion, const char* target, BOOL confirm, BOOL quiet) {
  if (!playerRecord) return FALSE;
  return MediaFileOperation(CMediaFileOperation::OpCopy, RecordPath(playerRecord), target, MediaFileOperationRecordType(playerRecord),
                            companion, confirm, quiet, TRUE);
}

// Works from the path alone, so type and companion are looked up here; the companion buffer must
// outlive the call that uses it.
BOOL CopyFileTo(const char* path, const char* target, BOOL confirm, BOOL quiet) {
  char companion[MAX_PATH] = {};
  const BOOL hasCompanion = FindAudioCompanion(path, companion);
  return MediaFileOperation(CMediaFileOperation::OpCopy, path, target, GetFileTypeOfPath(path),
                            hasCompanion ? companion : nullptr, confirm, quiet, TRUE);
}

// The space check is asked for but does not apply, since a rename is neither of the operations
// that are measured.
BOOL RenameMediaFile(const char* path, const char* newPath) {
  char companion[MAX_PATH] = {};
  const BOOL hasCompanion = FindAudioCompanion(path, companion);
  return MediaFileOperation(CMediaFileOperation::OpRename, path, newPath, GetFileTypeOfPath(path),
                            hasCompanion ? companion : nullptr, TRUE, FALSE, TRUE);
}

// Only quiet decides whether a question about the file is asked; the confirm value is used on the
// shell's way alone, which this operation does not take.
BOOL DeleteMediaFileForGood(const char* path, BOOL quiet) {
  char companion[MAX_PATH] = {};
  const BOOL hasCompanion = FindAudioCompanion(path, companion);
  return MediaFileOperation(CMediaFileOperation::OpDelete, path, nullptr, GetFileTypeOfPath(path),
                            hasCompanion ? companion : nullptr, FALSE, quiet, TRUE);
}

BOOL RecycleFolder(const char* path) {
  if (!path || !*path) return FALSE;
  CString folder = path;
  // Reading the last character is valid because an empty path was turned away above.
  if (folder[folder.GetLength() - 1] != '\\') folder += '\\';
  return MediaFileOperation(CMediaFileOperation::OpRecycle, folder, nullptr, FileTypeFolder, nullptr, TRUE, FALSE,
                            TRUE);
}

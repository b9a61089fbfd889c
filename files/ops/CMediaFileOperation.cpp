/*
 * Collects files for one copy, move, rename, recycle or delete and carries them out as a batch.
 * Added files go through AddRecord, which works out target names and fills parallel lists of
 * sources and targets, with a second pair for companion files; records inside a container go to a
 * separate list of regions. Execute exports the regions first, then runs the main files through
 * the shell, the edit-file steps or DeletePath, treats the companions and reports the changes. The
 * items share one operation, so the adds must agree on it and come before Execute.
 */
#include "files/ops/CMediaFileOperation.h"

#include <string>

#include "app/shell/ShellFileOperation.h"
#include "files/model/EditSideFilePath.h"
#include "platform/base/CRT.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/IMediaBrowserServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/ops/CRegionOperation.h"
#include "files/ops/DeletePath.h"
#include "files/ops/EditFileJournal.h"
#include "files/ops/EditFileStep.h"
#include "files/ops/IMediaFileItem.h"
#include "files/ops/KeptOriginalFollow.h"
#include "files/ops/IFileOperationPeers.h"
#include "files/ops/TrashQuestion.h"
#include "foundation/ini/CWriteProtHandler.h"
#include "foundation/paths/RvSingleFileFind.h"
#include "foundation/threads/BackgroundPause.h"
#include "platform/user/UserTypes.h"

namespace {

constexpr UINT kCopyName = 62296;
constexpr UINT kCopyNumberName = 64637;
constexpr UINT kDeleteSeveral = 62372;
constexpr UINT kDeleteFile = 62373;
constexpr UINT kDeleteFolder = 62374;
constexpr UINT kCompanionOne = 62271;
constexpr UINT kCompanionDeleteOne = 62272;
constexpr UINT kCompanionSeveral = 62273;
constexpr UINT kCompanionDeleteSeveral = 62274;
constexpr FILEOP_FLAGS kNoConfirmMkdir = 0x0200;

// The shell's list form: full paths one after another, each ended by a
// zero, folders without their trailing backslash, and a final zero.
std::string ShellList(const CMediaFileOperation::CFileArray& paths) {
  // The zeros are part of the string's length, so "C:\a.jpg" and "C:\Pics\" give "C:\a.jpg", zero,
  // "C:\Pics", zero, zero. A root "C:\" keeps its backslash because trimming stops at three
  // characters.
  std::string list;
  for (const CTessoPath& path : paths) {
    std::string text = path.GetFullPath().str();
    while (text.size() > 3 && text.back() == '\\') text.pop_back();
    list += text;
    list += '\0';
  }
  list += '\0';
  return list;
}

// Number 1 gives "Trip (Copy)" and number 2 gives "Trip (Copy 2)"; the callers count up until a
// name is free.
CString CopyName(const CString& name, int number) {
  CString out;
  if (number < 2)
    out.Format(ResourceText(kCopyName, "%s (Copy)"), name.GetString());
  else
    out.Format(ResourceText(kCopyNumberName, "%s (Copy %i)"), name.GetString(), number);
  return out;
}

}  // namespace

bool CMediaFileOperation::Exists(const CTessoPath& path) {
  CString text = path.GetFullPath();
  while (text.GetLength() > 3 && text[text.GetLength() - 1] == '\\') text = text.Left(text.GetLength() - 1);
  return RvOSAL::RvSingleFileFind(text).IsFound();
}

// `t` comes in as the target asked for and goes out as the full path of the new file or folder.
// For a file source, a target that already names a file passes unchanged; only a rename of a file
// to a folder path is refused.
BOOL CMediaFileOperation::MakeTargetName(DWORD operation, const CTessoPath& source, CTessoPath& t) {
  if (source.IsEmpty() || t.IsEmpty()) return FALSE;
  if (operation == OpRename) return !(!source.IsFolder() && t.IsFolder());
  if (source.IsFolder()) {
    if (!t.IsFolder()) return FALSE;
    // The last folder name comes with its leading backslash; the target
    // folder ends with one already, and a doubled one would give the
    // folder's pictures paths that name nothing the catalogue knows.
    CString name = source.GetLastFolderName();
    name.TrimLeft('\\');
    // A folder put into the folder it already lies in would meet itself, so it gets a copy name:
    // "D:\Pics\Trip\" into "D:\Pics\" becomes "D:\Pics\Trip (Copy)\", or "D:\Pics\Trip (Copy 2)\"
    // if that one exists.
    if (source.IsDirectlyIn(t)) {
      if (name.IsEmpty()) return FALSE;
      // Kept aside because the loop overwrites `t` with each name it tries.
      const CString parent = t.GetFullPath();
      for (int number = 1;; ++number) {
        t = CTessoPath(parent + CopyName(name, number) + "\\");
        if (!Exists(t)) break;
      }
    } else {
      t = CTessoPath(t.GetFullPath() + name + "\\");
    }
    return TRUE;
  }
  // The same rule for files, with the number placed before the extension: "a.jpg" becomes "a
  // (Copy).jpg".
  if (t.IsFolder() && t.IsSamePath(source.GetFolder())) {
    for (int number = 1;; ++number) {
      t.SetFileName(CopyName(source.GetFileTitleString(), number) + source.GetExtensionString());
      if (!Exists(t)) break;
    }
  } else if (t.IsFolder()) {
    t.SetFileName(source.GetFileName());
  }
  return TRUE;
}

BOOL CMediaFileOperation::AddPath(DWORD operation, const char* source, const char* target, BOOL confirm) {
  CTavikQZ* manager = GetTavikQZ();
  if (!manager || !source) return FALSE;
  CFileInfo* record = new CFileInfo;
  record->AddRef();
  BOOL ok = FALSE;
  if (manager->GetFileInfo(source, record, 1, nullptr, 0, 0)) {
    CString companion;
    const bool found = BrowserFindCompanionFile(record->GetPath(), &companion) &&
                       GetMediaClassOfType(GetFileTypeOfExtension(companion)) != MediaClassPicture;
    ok = AddRecord(operation, record, found ? companion.GetString() : nullptr, target, confirm);
  }
  record->Release();
  return ok;
}

BOOL CMediaFileOperation::AddItem(DWORD operation, IMediaFileItem* item, const char* target, BOOL confirm) {
  CFileInfo* record = item ? item->GetFileInfo(TRUE) : nullptr;
  // A picture that belongs to another file is a file of its own, not its
  // companion.
  CFileInfo* companion = item ? item->GetExtraFileInfo(TRUE) : nullptr;
  const bool usable = companion && companion->GetMediaClass() != MediaClassPicture;
  return AddRecord(operation, record, usable ? companion->GetPath() : nullptr, target, confirm);
}

BOOL CMediaFileOperation::AddRegion(DWORD operation, CFileInfo* record, const char* target) {
  if ((m_operation && m_operation != operation) || !target || !*target) return FALSE;
  m_operation = operation;
  auto* region = new CRegionOperation(*record, target);
  // This reference belongs to m_regions and is given back in the destructor.
  region->AddRef();
  m_regions.push_back(region);
  return TRUE;
}

BOOL CMediaFileOperation::AddRecord(DWORD operation, CFileInfo* record, const char* companion, const char* target,
                                    BOOL confirm) {
  // The first add fixes the operation for the batch, since Execute uses one operation code for all
  // files; `confirm` instead follows the latest add.
  if (m_operation && m_operation != operation) return FALSE;
  m_operation = operation;
  m_confirm = confirm;
  if (!record) return FALSE;
  if (operation == OpMove || operation == OpRecycle) ReleaseSetupsUsingPath(record->GetPath());
  const CTessoPath source(record->GetPath());
  const bool noTarget = !target || !*target;
  // Recycle and delete take a source alone and ignore a target that is passed; the other
  // operations need one.
  if (noTarget || operation == OpRecycle || operation == OpDelete) {
    if (operation != OpRecycle && operation != OpDelete) return FALSE;
    m_sources.push_back(source);
  } else {
    CTessoPath t(target);
    // Checked before anything is stored: source and target are pushed together or not at all,
    // because Execute pairs them by index.
    if (!MakeTargetName(operation, source, t)) return FALSE;
    m_targets.push_back(t);
    m_sources.push_back(source);
  }
  if (!companion || !*companion) return TRUE;
  const CTessoPath side(companion);
  if (operation == OpRecycle || operation == OpDelete) {
    m_sideSources.push_back(side);
  } else if (!noTarget) {
    CTessoPath t2(target);
    // With a target that names a file, the companion takes the new title and keeps its own
    // extension: "a.jpg" renamed to "b.jpg" takes "a.txt" to "b.txt".
    if (operation == OpRename || !t2.IsFolder()) {
      t2.SetExtension(side.GetExtensionString());
      // Equal paths would put the companion on top of the main file, so it is not taken along.
      if (!t2.IsSamePath(CTessoPath(target))) {
        m_sideTargets.push_back(t2);
        m_sideSources.push_back(side);
      }
    } else if (MakeTargetName(operation, side, t2)) {
      m_sideTargets.push_back(t2);
      m_sideSources.push_back(side);
    }
  }
  return TRUE;
}

BOOL CMediaFileOperation::AddCopy(const char* source, const char* target, BOOL confirm) {
  return AddPath(OpCopy, source, target, confirm);
}

BOOL CMediaFileOperation::AddMove(const char* source, const char* target, BOOL confirm) {
  return AddPath(OpMove, source, target, confirm);
}

CMediaFileOperation::~CMediaFileOperation() {
  for (CRegionOperation* region : m_regions) region->Release();
}

BOOL CMediaFileOperation::AddCopyFileInfo(CFileInfo* record, const char* target, BOOL confirm) {
  if (!record) return FALSE;
  // A record inside a container is queued as a region, which Execute exports, and does not enter
  // the lists of files for the shell.
  if (record->m_stateA & CFileInfo::A14_InContainer) return AddRegion(OpCopy, record, target);
  return AddPath(OpCopy, record->GetPath(), target, confirm);
}

BOOL CMediaFileOperation::AddMoveFileInfo(CFileInfo* record, const char* target, BOOL confirm) {
  if (!record) return FALSE;
  // Moving a region leaves its container as it is: the region is copied.
  if (record->m_stateA & CFileInfo::A14_InContainer) return AddRegion(OpMove, record, target);
  return AddPath(OpMove, record->GetPath(), target, confirm);
}

BOOL CMediaFileOperation::AddRename(const char* source, const char* target) {
  // A new name that differs at most in case counts as done and queues nothing.
  if (source && target && _stricmp(source, target) == 0) return TRUE;
  return AddPath(OpRename, source, target, TRUE);
}

BOOL CMediaFileOperation::AddCopyItem(IMediaFileItem* item, const char* target, BOOL confirm) {
  return AddItem(OpCopy, item, target, confirm);
}

BOOL CMediaFileOperation::AddMoveItem(IMediaFileItem* item, const char* target, BOOL confirm) {
  return AddItem(OpMove, item, target, confirm);
}

BOOL CMediaFileOperation::AddRenameItem(IMediaFileItem* item, const char* target) {
  CFileInfo* record = item ? item->GetFileInfo(TRUE) : nullptr;
  if (record && record->GetPath() && target && _stricmp(record->GetPath(), target) == 0) return TRUE;
  return AddItem(OpRename, item, target, TRUE);
}

BOOL CMediaFileOperation::AddRecycle(const char* source) { return AddPath(OpRecycle, source, nullptr, TRUE); }

BOOL CMediaFileOperation::AddDelete(const char* source) { return AddPath(OpDelete, source, nullptr, TRUE); }

void CMediaFileOperation::ReportChange(DWORD flags, const CTessoPath& source, const CTessoPath* target) {
  const bool copy = m_operation == OpCopy;
  // A copy is proved by its target being there, a move, rename or delete by its source being gone.
  // What fails its test is not reported, so listeners do not hear of a file that stayed where it
  // was.
  const CTessoPath& probe = copy && target && !target->IsEmpty() ? *target : source;
  const bool exists = Exists(probe);
  if (copy ? !exists : exists) return;
  const int reportFlags = (flags & MakeFolders) ? 1 : (copy ? 2 : 0);
  const CString newPath = target ? target->GetFullPath() : CString();
  if (flags & SendReports)
    SendFileChangeNotification(source.GetFullPath(), newPath.IsEmpty() ? nullptr : newPath.GetString(), reportFlags);
  else
    PostFileChangeNotification(source.GetFullPath(), newPath.IsEmpty() ? nullptr : newPath.GetString(), reportFlags);
}

void MoveEditFile(DWORD operation, const CTessoPath& source, const CTessoPath* target, CWriteProtHandler* handler) {
  const CTessoPath edit(EditSideFilePath(source.GetFullPath()).c_str());
  if (operation == CMediaFileOperation::OpDelete) {
    // The question handler is taken off for this one call and put back after it, so that the edit
    // file raises no write-protection question of its own.
    IWriteProtHandlerUI* questions = handler ? handler->SetUI(nullptr) : nullptr;
    if (CMediaFileOperation::Exists(edit)) DeletePath(edit.GetFullPath(), handler);
    if (handler) handler->SetUI(questions);
    return;
  }
  if (!CMediaFileOperation::Exists(edit)) return;
  // One path is still a list to the shell: one zero ends the path and a second ends the list.
  std::string from = edit.GetFullPath().str() + '\0' + '\0';
  std::string to;
  if (target && !target->IsEmpty()) {
    to = EditSideFilePath(target->GetFullPath()) + '\0' + '\0';
  }
  SHFILEOPSTRUCT request{};
  request.wFunc = operation;
  request.pFrom = from.c_str();
  request.pTo = to.empty() ? nullptr : to.c_str();
  request.fFlags = 0x454;
  ShellFileOperation(&request);
}

BOOL CMediaFileOperation::Execute(DWORD flags) {
  // Regions go first, and a failed export stops the batch before any file is touched. A batch of
  // regions alone ends at the next test.
  if (!m_regions.empty() && !ExportRegions()) return FALSE;
  const BOOL result = TRUE;
  if (m_sources.empty()) return result;
  // A batch of a program that was killed may have left a picture apart
  // from its edit file; that is mended before files move again.
  EditFileJournal::SettleAbandoned(false);
  const bool quiet = (flags & Quiet) != 0;
  BackgroundPause pause(!quiet);
  CThumbnailCacheHold hold;
  IFileOperationPeers* peers = GetFileOperationPeers();
  if (peers) peers->ReleaseUnusedCacheFiles();
  for (const CTessoPath& path : m_sources) ReleaseSetupsUsingPath(path.GetFullPath());
  if (peers && peers->GetRenderedPath()) peers->WaitForRender();
  for (const CTessoPath& path : m_sideSources) ReleaseSetupsUsingPath(path.GetFullPath());

  CWriteProtHandler handler(TRUE, quiet ? nullptr : GetWriteProtQuestions());
  SHFILEOPSTRUCT request{};
  request.fFlags = m_confirm ? FOF_ALLOWUNDO : (FOF_ALLOWUNDO | FOF_NOCONFIRMATION);
  // A rename is a move to a new full path; the other operation codes serve as the shell's codes as
  // they stand.
  request.wFunc = m_operation == OpRename ? FO_MOVE : m_operation;
  // Both strings must outlive the uses of `request`, which only points into them.
  const std::string from = ShellList(m_sources);
  const std::string to = m_targets.empty() ? std::string() : ShellList(m_targets);
  request.pFrom = from.c_str();
  request.pTo = to.empty() ? nullptr : to.c_str();
  // Tells the shell to pair each source with the target at the same position instead of taking one
  // target as the destination of all.
  if (m_targets.size() > 1) request.fFlags |= FOF_MULTIDESTFILES;
  const bool needsTargets = m_operation != OpRecycle && m_operation != OpDelete;
  if (needsTargets && m_targets.empty()) return FALSE;

  // Copies, moves and renames take the kept originals in their own steps.
  std::vector<KeptOriginalFollow> kept;
  // Built while the sources are still in place, one for each source in order, so that kept[i]
  // matches m_sources[i] below.
  if (!needsTargets)
    for (const CTessoPath& path : m_sources) kept.emplace_back(m_operation, path);

  int status = 0;
  if (m_operation == OpDelete) {
    if (!quiet) {
      CString text;
      if (m_sources.size() > 1)
        text.Format(ResourceText(kDeleteSeveral, "Are these %i elements supposed to be deleted?"),
                    static_cast<int>(m_sources.size()));
      else if (m_sources[0].IsFolder())
        text.Format(ResourceText(kDeleteFolder, "Do you really want to delete the folder \"%s\" and its entire content?"),
                    m_sources[0].GetFullPath().GetString());
      else
        text.Format(ResourceText(kDeleteFile, "Would you like to delete \"%s\"?"),
                    m_sources[0].GetFileName().GetString());
      if (AskQuestion(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
    }
    bool any = false;
    // DeletePath stands before `any` so that it runs for each path; the other way round, the first
    // success would short-circuit the rest.
    for (const CTessoPath& path : m_sources) any = DeletePath(path.GetFullPath(), &handler) || any;
    status = any ? 0 : -1;
  } else {
    if (flags & MakeFolders) request.fFlags |= kNoConfirmMkdir;
    // Quiet asks no delete question, that before the trash neither.
    if (m_operation == OpRecycle && !(request.fFlags & FOF_NOCONFIRMATION)) {
      // The program asks its own question here, so the shell's is switched off afterwards to avoid
      // asking twice. A batch that came without confirmation skips both.
      if (!quiet && !AgreesToTrash(m_sources)) return FALSE;
      request.fFlags |= FOF_NOCONFIRMATION;
    }
    status = needsTargets ? RunEditFileSteps(m_operation, m_sources, m_targets, request) : ShellFileOperation(&request);
    if (status != 0) return FALSE;
  }
  if (status != 0) return result;

  // Copies, moves and renames took their edit files in their own steps.
  if (!needsTargets)
    for (size_t i = 0; i < m_sources.size(); ++i) {
      if (GetFileTypeOfExtension(m_sources[i].GetFullPath()) == FileTypePicture)
        MoveEditFile(m_operation, m_sources[i], nullptr, &handler);
      // A source that survived, for instance after a partial delete, leaves its kept original
      // alone.
      if (!Exists(m_sources[i])) kept[i].Apply(nullptr);
    }

  const bool reports = !(flags & NoReports);
  if (!m_sideSources.empty()) {
    const bool deleting = m_operation == OpRecycle || m_operation == OpDelete;
    UINT id;
    const char* format;
    // The wording follows the number of main files, while the name shown is that of the first
    // companion.
    if (m_sources.size() == 1) {
      id = deleting ? kCompanionDeleteOne : kCompanionOne;
      format = deleting ? "Do you also wish to delete the comment file %s?"
                        : "Do you also wish to rename/remove/copy the corresponding comment file %s?";
    } else {
      id = deleting ? kCompanionDeleteSeveral : kCompanionSeveral;
      format = deleting ? "Do you also wish to delete the corresponding comment file %s?"
                        : "Do you also wish to rename/remove/copy the corresponding comment file %s?";
    }
    CString text;
    text.Format(ResourceText(id, format), m_sideSources[0].GetFullPath().GetString());
    const bool yes = AskQuestion(text, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    SetCompanionAnswer(yes);
    if (yes && m_operation == OpDelete) {
      for (size_t i = 0; i < m_sideSources.size() && i < m_sources.size(); ++i)
        DeletePath(m_sideSources[i].GetFullPath(), &handler);
    } else if (yes) {
      const std::string sideFrom = ShellList(m_sideSources);
      const std::string sideTo = m_sideTargets.empty() ? std::string() : ShellList(m_sideTargets);
      if (!m_sideTargets.empty() || m_operation == OpRecycle) {
        SHFILEOPSTRUCT side = request;
        side.pFrom = sideFrom.c_str();
        side.pTo = sideTo.empty() ? nullptr : sideTo.c_str();
        // The main batch may differ in size, so its multi-target flag is cleared and set anew:
        // three pictures with one companion between them need it for the main request but not for
        // this one. Confirmation is off because the question was just answered.
        side.fFlags = static_cast<FILEOP_FLAGS>((request.fFlags & ~FOF_MULTIDESTFILES) | FOF_NOCONFIRMATION);
        if (m_sideTargets.size() > 1) side.fFlags |= FOF_MULTIDESTFILES;
        ShellFileOperation(&side);
      }
    }
    // The catalogue hears of the comment files too, deleted ones included.
    if (yes && reports)
      for (size_t i = 0; i < m_sideSources.size(); ++i)
        ReportChange(flags, m_sideSources[i], i < m_sideTargets.size() ? &m_sideTargets[i] : nullptr);
  }
  // Main files are reported after the companions; recycled and deleted ones have no target entry
  // and pass null.
  if (reports)
    for (size_t i = 0; i < m_sources.size(); ++i)
      ReportChange(flags, m_sources[i], i < m_targets.size() ? &m_targets[i] : nullptr);
  return result;
}

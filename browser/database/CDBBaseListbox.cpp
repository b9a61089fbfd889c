/*
 * Refills a database list by timer and assigns dropped files to the folder row under the drop
 * point. Refresh requests share one timer; OnTimer waits for an open database, calls Refill and
 * sets the next tick by the time the fill took. Drops from the program's own lists come through
 * OnDropped, other file drops through OnDropData. Both find the target, ask about large counts and
 * send each record through ApplyRecord, which walks folders and assigns single files. The base
 * class gets the drop afterwards in either case.
 */
#include "browser/database/CDBBaseListbox.h"

#include <string>
#include <vector>

#include "app/route/IInfoBoxRoute.h"
#include "browser/items/CYVDatabaseFolderItem.h"
#include "browser/items/CYVTessoItem.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/files/FileApi.h"
#include "platform/files/FolderWalk.h"
#include "platform/files/ShellPath.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

constexpr int kProgressEvery = 10;
constexpr int kDroppedFilesKind = 2;
// Drops of more names than this from other programs show the progress box.
constexpr int kBoxAfterNames = 3;
constexpr UINT kNotifyCommand = 1;

// One reference on a record for the scope.
class HeldRecord {
 public:
  // Takes over a reference the caller already holds and adds none itself; null is allowed.
  explicit HeldRecord(CFileInfo* record) : m_record(record) {}
  ~HeldRecord() {
    if (m_record) m_record->Release();
  }
  HeldRecord(const HeldRecord&) = delete;
  HeldRecord& operator=(const HeldRecord&) = delete;
  CFileInfo* get() const { return m_record; }

 private:
  CFileInfo* m_record;
};

// The search handle is closed however the walk ends.
class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : m_handle(handle) {}
  ~FindHandle() {
    if (m_handle != INVALID_HANDLE_VALUE) FindClose(m_handle);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  HANDLE get() const { return m_handle; }

 private:
  HANDLE m_handle;
};

std::string WithBackslash(const char* folder) {
  // "C:\Music" becomes "C:\Music\". Null or empty stays empty, which WalkFolder takes as nothing
  // to walk; a lone backslash would name the root of the current drive.
  std::string path(folder ? folder : "");
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

bool Cancelled(IProgressDlg* progress) { return progress && progress->IsCancelled(); }

}  // namespace

// Starting at the present tick lets the first request run after the shortest delay.
CDBBaseListbox::CDBBaseListbox() : m_nextRefreshTick(GetTickCount()) {}

CDBBaseListbox::~CDBBaseListbox() = default;

// ---------------------------------------------------------------- refresh

UINT CDBBaseListbox::RefreshDelay(DWORD nextTick, DWORD now) {
  // The difference is taken unsigned and then read as signed, so it survives the wrap of the tick
  // count: next 0x10 and now 0xFFFFFFF0 give 32 ms. A tick already past gives a negative value and
  // so the shortest delay.
  const int delay = static_cast<int>(nextTick - now);
  if (delay <= kShortestDelay) return kShortestDelay;
  if (delay >= kLongestDelay) return kLongestDelay;
  return static_cast<UINT>(delay);
}

void CDBBaseListbox::StartRefreshTimer(UINT delay) {
  // A running timer is kept, so several requests end in one refill and later ones do not push it
  // back.
  if (m_refreshTimerId || !GetSafeHwnd()) return;
  m_refreshTimerId = SetTimer(kRefreshTimer, delay, nullptr);
}

int CDBBaseListbox::RequestRefresh(const char*, int) {
  CWnd* control = GetControlWindow();
  // A hidden list only notes the request. The note is cleared by the next request while visible or
  // by RestartAsyncWork.
  if (!control || !control->IsWindowVisible()) {
    m_refreshPending = 1;
    return 0;
  }
  m_refreshPending = 0;
  StartRefreshTimer(RefreshDelay(m_nextRefreshTick, GetTickCount()));
  return 0;
}

LRESULT CDBBaseListbox::OnDatabaseEvent(WPARAM, LPARAM) { return RequestRefresh(nullptr, 0); }

int CDBBaseListbox::RestartAsyncWork() {
  const int result = CFilesListbox::RestartAsyncWork();
  m_refreshPending = 0;
  // Skips the computed wait, unless a timer is already running; that one keeps its interval.
  StartRefreshTimer(1);
  return result;
}

void CDBBaseListbox::OnTimer(UINT_PTR id) {
  if (id != kRefreshTimer) {
    CFilesListbox::OnTimer(id);
    return;
  }
  // The timer stays set while a progress window is up, and a later tick tries again. Drops pump
  // messages, so this handler can run in the middle of one that still uses its target row.
  CProgressMessageDlg* box = GetProgressBox();
  if (box && box->GetSafeHwnd()) return;
  // While the database cannot be opened the timer is not stopped, so the following ticks come back
  // here.
  IDatabaseHandler* database = GetDatabaseHandler();
  if (!database || !database->IsOpen()) {
    // Unsigned on purpose: a next tick in the future does not hold the
    // attempt back, only the ten seconds after a past one do.
    if (GetTickCount() - m_nextRefreshTick < kOpenRetryAfter) return;
    if (!database || !database->EnsureOpen()) return;
  }
  // Stopped and cleared before the fill, so that a request arriving during Refill can start a new
  // timer instead of being swallowed by the old id.
  if (m_refreshTimerId) KillTimer(kRefreshTimer);
  m_refreshTimerId = 0;
  const DWORD start = GetTickCount();
  Refill();
  const DWORD end = GetTickCount();
  // The pause is ten times the fill: one of 300 ms moves the next tick 3 seconds past its end.
  // RefreshDelay still caps the wait.
  m_nextRefreshTick = end + 10 * (end - start);
}

// ---------------------------------------------------------------- keys

int CDBBaseListbox::OnNavigationKey(UINT virtualKey, int a, int b, bool skip) {
  if (virtualKey == VK_SPACE || virtualKey == VK_RETURN) {
    // The command is posted, so the owner acts on it after this key has been handled. The key
    // counts as handled even without a window to notify.
    CWnd* notify = GetNotifyWnd();
    CWnd* control = GetControlWindow();
    if (notify && notify->GetSafeHwnd())
      notify->PostMessage(WM_COMMAND, MAKEWPARAM(GetControlId(), kNotifyCommand),
                          reinterpret_cast<LPARAM>(control ? control->GetSafeHwnd() : nullptr));
    return 1;
  }
  // The base restarts the delay timer when it handled the key.
  return CFilesListbox::OnNavigationKey(virtualKey, a, b, skip);
}

// ---------------------------------------------------------------- drops

bool CDBBaseListbox::ConfirmDrop(int count) {
  // Small drops pass unasked. Above the upper limit the question always comes and has no id to
  // remember it by. In between, a stored answer decides without a box, and a stored No drops the
  // request silently.
  if (count <= kAskLimit) return true;
  const CString text = [count] {
    CString format = ProgramText(kManyFilesQuestion, "This change concerns %i files. Continue?");
    CString out;
    out.Format(format, count);
    return out;
  }();
  if (count > kAlwaysAskLimit) return InfoMessageBox(text, 0, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) == IDYES;
  if (CNotToShowAgainStore* store = GetNotToShowAgainStore()) {
    UINT remembered = 0;
    if (store->Lookup(kManyFilesQuestion, remembered) == 0) return remembered == IDYES;
  }
  return InfoMessageBox(text, kManyFilesQuestion, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) == IDYES;
}

CYVDatabaseFolderItem* CDBBaseListbox::DropTarget(POINT screen) {
  const POINT p = ScreenToControl(screen);
  CRV_RVTLCViewItem* item = HitTest(p.x, p.y);
  if (!item) return nullptr;
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  // A row that is no folder stands for its parent, so a file can be dropped onto a neighbour in
  // the folder. The result is null when that is not a database folder.
  if (!row || !row->IsFolder()) item = GetParentItem(item);
  return dynamic_cast<CYVDatabaseFolderItem*>(item);
}

bool CDBBaseListbox::ShowDropProgress(IProgressDlg* progress, int index, int count, const char* name) {
  // Acts on every tenth row only, at index 9, 19 and so on; index 9 of 40 shows 22 percent. False
  // means cancelled, and rows in between report true without looking.
  if ((index + 1) % kProgressEvery != 0 || !progress) return true;
  progress->SetText(name ? name : "");
  progress->SetPos(count ? index * 100 / count : 0);
  progress->PumpMessages();
  return !progress->IsCancelled();
}

void CDBBaseListbox::ApplyRecord(CFileInfo* record, CYVDatabaseFolderItem* target, CWriteContentInfo* writer,
                                 IProgressDlg* progress) {
  // A folder record stands for the files beneath it and is not assigned itself.
  if (record->GetType() == FileTypeFolder) {
    if (progress) progress->SetText(record->GetDisplayName());
    AddFolderFiles(record->GetPath(), target, writer, progress);
  } else {
    AssignDroppedFile(record, target, writer);
  }
}

void CDBBaseListbox::OnDropped(CRV_RVTLCDropContainer* container) {
  const UINT source = container ? container->GetSourceId() : 0;
  if (source != kExplorerListId && source != kPlayListId && source != kDatabaseListId) {
    CFilesListbox::OnDropped(container);
    return;
  }
  CYVDatabaseFolderItem* target = DropTarget(container->GetDropPoint());
  const int count = container->GetCount();
  if (target && count > 0 && ConfirmDrop(count)) {
    CWaitCursor wait;
    // The rows stay alive through the container's own list of them.
    std::vector<CYVTessoItem*> rows;
    for (CRV_RVTLCViewItem* i = container->GetFirstItem(); i; i = container->GetNextItem(i))
      if (auto* row = dynamic_cast<CYVTessoItem*>(i)) rows.push_back(row);
    // A single folder gets the box too, since it may hold many files.
    CFileInfo* first = rows.empty() ? nullptr : rows.front()->GetFileInfo(TRUE);
    const bool withBox = rows.size() > 1 || (first && first->GetType() == FileTypeFolder);
    IProgressDlg* box = withBox ? ShowProgressMessage(kProgressTemplate, 0, TRUE) : nullptr;
    CWriteContentInfo writer(box != nullptr, TRUE);
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
      CFileInfo* record = rows[i]->GetFileInfo(TRUE);
      if (record) {
        // Keeps the record alive during the assignment, even if the row lets go of it meanwhile.
        record->AddRef();
        HeldRecord held(record);
        ApplyRecord(record, target, &writer, box);
      }
      // Cancelled is asked for each row because ShowDropProgress looks only at every tenth, and a
      // folder walk may have ended by cancelling.
      if (Cancelled(box) || !ShowDropProgress(box, i, n, rows[i]->GetText())) break;
    }
    if (box) CloseProgressMessage();
  }
  CFilesListbox::OnDropped(container);
}

// Returns a record with one reference for the caller, or null when its type or data cannot be
// read. HeldRecord drops the working reference on each way out, so the failing returns free the
// record.
CFileInfo* CDBBaseListbox::ReadDroppedRecord(const char* path) {
  auto* record = new CFileInfo();
  record->AddRef();
  HeldRecord held(record);
  record->SetPath(path);
  if (PathIsDirectoryA(path))
    record->SetType(FileTypeFolder);
  else if (!RefreshFileType(*record))
    return nullptr;
  if (CTavikQZ* files = GetTavikQZ()) {
    // Kept because the lookup may leave the record without a type. A folder would then no longer
    // be recognised by ApplyRecord and would be assigned like a file.
    const DWORD type = record->GetType();
    if (!files->GetFileInfo(path, record, FALSE, nullptr, TRUE, TRUE)) return nullptr;
    if (record->GetType() == FileTypeNone) record->SetType(type);
  }
  record->AddRef();
  return record;
}

void CDBBaseListbox::OnDropData(IDropData* data, POINT lastPoint) {
  // Any other kind of data leaves names null; then there is no target and only the base class
  // handles the drop.
  auto* names = data && data->GetType() == kDroppedFilesKind ? dynamic_cast<CDroppedFiles*>(data) : nullptr;
  CYVDatabaseFolderItem* target = names ? DropTarget(lastPoint) : nullptr;
  const int n = names ? static_cast<int>(names->GetSize()) : 0;
  if (target && n > 0 && ConfirmDrop(n)) {
    CWaitCursor wait;
    CWriteContentInfo writer(n > 1, TRUE);
    IProgressDlg* box = n > kBoxAfterNames ? ShowProgressMessage(kProgressTemplate, 0, TRUE) : nullptr;
    for (int i = 0; i < n; ++i) {
      const CString name = names->GetAt(i);
      // Takes over the reference ReadDroppedRecord returned. An unreadable name is passed over but
      // still counts in the progress.
      HeldRecord record(ReadDroppedRecord(name));
      if (record.get()) ApplyRecord(record.get(), target, &writer, box);
      if (Cancelled(box) || !ShowDropProgress(box, i, n, name)) break;
    }
    if (box) CloseProgressMessage();
  }
  CFilesListbox::OnDropData(data, lastPoint);
}

void CDBBaseListbox::AddFolderFiles(const char* folder, CYVDatabaseFolderItem* target, CWriteContentInfo* writer,
                                    IProgressDlg* progress) {
  WalkFolder(folder, target, writer, progress, 0);
}

// False only after a cancel, which ends the parent walks as well. A folder that is too deep or
// cannot be searched returns true, so its siblings are still walked.
bool CDBBaseListbox::WalkFolder(const char* folder, CYVDatabaseFolderItem* target, CWriteContentInfo* writer,
                                IProgressDlg* progress, int depth) {
  const std::string base = WithBackslash(folder);
  // Linked folders can lead back into themselves.
  if (base.empty() || depth > kMaxFolderDepth) return true;
  WIN32_FIND_DATA found{};
  FindHandle search(FindFirstFile((base + "*.*").c_str(), &found));
  if (search.get() == INVALID_HANDLE_VALUE) return true;
  do {
    const std::string name = found.cFileName;
    // In a do-while loop, continue goes to the condition, so FindNextFile still moves on.
    if (name == "." || name == "..") continue;
    const std::string path = base + name;
    // A directory not to be walked and a link entry match neither branch and are passed over.
    if (IsFolderToWalk(found)) {
      if (!WalkFolder(path.c_str(), target, writer, progress, depth + 1)) return false;
    } else if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsLinkEntry(found)) {
      auto* record = new CFileInfo();
      record->AddRef();
      HeldRecord held(record);
      record->SetPath(path.c_str());
      CTavikQZ* files = GetTavikQZ();
      // Without the file manager only the type is found out; files of no or unknown type are not
      // assigned.
      const bool read = files ? files->GetFileInfo(path.c_str(), record, FALSE, nullptr, TRUE, TRUE) != 0
                              : RefreshFileType(*record) != 0;
      if (read && record->GetType() != FileTypeNone && record->GetType() != FileTypeUnknown)
        AssignDroppedFile(record, target, writer);
    }
    if (progress) {
      progress->SetText(name.c_str());
      progress->PumpMessages();
    }
    // Looked at after the entry was handled, so a cancel keeps what has been assigned so far.
    if (Cancelled(progress)) return false;
  } while (FindNextFile(search.get(), &found));
  return true;
}

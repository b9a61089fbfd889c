// Files dropped onto a folder of the folder list: rows dragged from the
// program's lists, or files dragged in from other programs. After the user
// agrees they are copied (Ctrl or Shift held) or moved into the folder.

#include <string>
#include <vector>

#include "browser/folders/CFolderListBox.h"
#include "browser/items/CYVFolderViewItem.h"
#include "browser/items/CYVTessoItem.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaFilePath.h"
#include "files/model/MediaTypes.h"
#include "files/ops/CMediaFileOperation.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/ShellPath.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/dragdrop/CRvDragDrop.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// The lists whose rows may be dropped here: the explorer, the playlist,
// the alternative explorer and this list.
constexpr UINT kDragSources[] = {2950, 2951, 2954, CFolderListBox::kControlId};
// With confirmation, write protection, side files, caches and database.
constexpr DWORD kFolderListBoxDropRunBatch = 4;
// These are the bits of the key state that OLE passes during a drag (MK_LBUTTON, MK_SHIFT,
// MK_CONTROL), not virtual key codes. OnDragOverData tests them, while the drops themselves ask
// GetKeyState through CopyKeysHeld.
constexpr DWORD kLeftButton = 1, kShiftKey = 4, kControlKey = 8;

bool IsDragSource(UINT id) {
  for (UINT source : kDragSources)
    if (source == id) return true;
  return false;
}

// The high bit of GetKeyState says that the key is down; the low bit is the toggle state and must
// not count.
bool FolderListBoxDropKeyHeld(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

bool CopyKeysHeld() { return FolderListBoxDropKeyHeld(VK_CONTROL) || FolderListBoxDropKeyHeld(VK_SHIFT); }


std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// A folder cannot go into itself or into a folder below it.
bool HoldsTarget(const char* source, const std::string& target) {
  std::string folder = Lower(source ? source : "");
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  // Exactly one backslash at the end makes the compare stop at a whole folder name: "C:\Music"
  // holds "C:\Music\Rock\" but not "C:\MusicOld\". The target has to end with a backslash too, as
  // TargetFolder gives it, so that dropping a folder onto itself is caught as well.
  folder += '\\';
  return Lower(target).compare(0, folder.size(), folder) == 0;
}

// The folder of a row with its trailing backslash, when it exists.
std::string TargetFolder(CYVFolderViewItem* folder) {
  // An empty result stands for "no drop here", whether the row, its record, its path or the
  // directory is missing; both drop methods give up on it.
  CFileInfo* record = folder ? folder->GetFileInfo(TRUE) : nullptr;
  if (!record || !record->GetPath() || !*record->GetPath()) return std::string();
  std::string path = record->GetPath();
  if (path.back() != '\\') path += '\\';
  // The list can show folders that the disk no longer has (see GetFilter), so the directory is
  // looked up before files are sent to it.
  if (!::PathIsDirectory(path.c_str())) return std::string();
  return path;
}

CYVFolderViewItem* FolderAt(CFolderListBox& list, POINT screen) {
  CWnd* control = list.GetControlWindow();
  // A folder row is returned only when the list has a view, and OnDragOverData relies on that when
  // it uses the view without a test of its own.
  if (!control || !list.GetView()) return nullptr;
  control->ScreenToClient(&screen);
  // The cast turns a hit on a row of another kind, such as a group header, into null, the same
  // answer as for empty space.
  return dynamic_cast<CYVFolderViewItem*>(list.HitTest(screen.x, screen.y));
}

// Asks whether the files go into the folder; the text names the count,
// or the one file.
bool ConfirmTransfer(CWnd* parent, bool copy, int count, const char* firstName, const std::string& folder) {
  CString what;
  if (count > 1)
    what.Format(ProgramText(CFolderListBox::kElementsTextId, "%i elements").GetString(), count);
  else
    what = firstName ? firstName : "";
  // One id serves twice: it picks the question's text and is handed to the message box along with
  // it.
  const UINT questionId = copy ? CFolderListBox::kCopyQuestionId : CFolderListBox::kMoveQuestionId;
  CString question;
  // The names go in as arguments and not as part of the format, so a percent sign in a file name
  // is shown as it is.
  question.Format(ProgramText(questionId, copy ? "Copy %s to after %s?" : "Move %s to after %s?").GetString(),
                  what.GetString(), folder.c_str());
  return InfoMessageBox(question, questionId, MB_YESNO | MB_ICONQUESTION, -1, parent, nullptr) == IDYES;
}

}  // namespace

// ---------------------------------------------------------------- rows of the program's lists

int CFolderListBox::OnDragOver(CRV_RVTLCDropContainer* container) {
  CGroupedSortBase::OnDragOver(container);
  CRV_RVTLCView* view = GetView();
  if (!container || !view || !IsDragSource(container->GetSourceId())) return kNoDropCursor;
  // The old highlight goes before the hit test, so that no row stays marked when the pointer moves
  // off the folders.
  view->HighlightDropTarget(nullptr);
  CYVFolderViewItem* folder = FolderAt(*this, container->GetDropPoint());
  if (!folder) return kNoDropCursor;
  // The first dragged row that has a record decides: its type icon becomes the cursor. When no row
  // has one, the folder is not highlighted and the drop is refused.
  for (CRV_RVTLCViewItem* i = container->GetFirstItem(); i; i = container->GetNextItem(i)) {
    auto* row = dynamic_cast<CYVTessoItem*>(i);
    if (!row || !row->GetFileInfo(TRUE)) continue;
    view->HighlightDropTarget(folder);
    return static_cast<int>(row->GetTypeIconId(FALSE));
  }
  return kNoDropCursor;
}

int CFolderListBox::OnDrop(CRV_RVTLCDropContainer* container) {
  if (GetView()) GetView()->HighlightDropTarget(nullptr);
  if (!container || !IsDragSource(container->GetSourceId())) return 0;
  const std::string target = TargetFolder(FolderAt(*this, container->GetDropPoint()));
  if (target.empty()) return 0;
  // The keys are read before the question appears, so letting go of them while the box is open
  // does not turn a copy into a move.
  const bool copy = CopyKeysHeld();
  CMediaFileOperation batch;
  int count = 0;
  CString firstName;
  for (CRV_RVTLCViewItem* i = container->GetFirstItem(); i; i = container->GetNextItem(i)) {
    auto* row = dynamic_cast<CYVTessoItem*>(i);
    // The way up ("[..]") is never moved along.
    if (!row || row->IsParentDirEntry()) continue;
    CFileInfo* record = row->GetFileInfo(TRUE);
    // One folder that cannot go into the target is left out and the other rows still go; the count
    // covers just the accepted ones.
    if (!record || HoldsTarget(record->GetPath(), target)) continue;
    // The batch only collects here. The work starts with Execute, so an answer of No drops the
    // batch with nothing done.
    if (copy)
      batch.AddCopyFileInfo(record, target.c_str(), TRUE);
    else
      batch.AddMoveFileInfo(record, target.c_str(), TRUE);
    // Keeps the name of the first accepted row, which need not be the first one dragged; the
    // question shows it when the count stays at 1.
    if (count++ == 0) firstName = row->GetText();
  }
  if (count == 0 || !ConfirmTransfer(this, copy, count, firstName, target)) return 0;
  batch.Execute(kFolderListBoxDropRunBatch);
  return 0;
}

// ---------------------------------------------------------------- files of other programs

HRESULT CFolderListBox::OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) {
  const HRESULT result = CGroupedSortBase::OnDragEnterData(keyState, data, effect);
  auto* files = dynamic_cast<CRvDragDrop::CDroppedFiles*>(data);
  if (!files) return result;
  // One media file among the dropped ones is enough to offer a move. The effect is stored as well
  // as returned, because OnDragOverData reads it back through GetDropEffect.
  for (int i = 0; i < files->GetSize(); ++i) {
    if (!IsMediaFilePath(files->GetAt(i))) continue;
    SetDropEffect(DROPEFFECT_MOVE);
    if (effect) *effect = DROPEFFECT_MOVE;
    break;
  }
  return result;
}

HRESULT CFolderListBox::OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) {
  const HRESULT base = CGroupedSortBase::OnDragOverData(keyState, x, y, effect, data);
  CRV_RVTLCView* view = GetView();
  if (view) view->HighlightDropTarget(nullptr);
  // The point arrives in screen coordinates, which FolderAt converts. After a failure of the base
  // class no folder is looked for, and its error code is returned below.
  CYVFolderViewItem* folder = FAILED(base) ? nullptr : FolderAt(*this, POINT{x, y});
  if (!folder) {
    if (effect) *effect = DROPEFFECT_NONE;
    return FAILED(base) ? base : S_OK;
  }
  view->HighlightDropTarget(folder);
  // Copy is shown for a drag with the left button plus Shift or Ctrl; otherwise the effect stored
  // when the drag came in applies.
  const bool copy = (keyState & kLeftButton) && (keyState & (kShiftKey | kControlKey));
  if (effect) *effect = copy ? DROPEFFECT_COPY : GetDropEffect();
  return S_OK;
}

void CFolderListBox::OnDropData(IDropData* data, POINT lastPoint) {
  CGroupedSortBase::OnDropData(data, lastPoint);
  auto* files = dynamic_cast<CRvDragDrop::CDroppedFiles*>(data);
  if (!files) return;
  const std::string target = TargetFolder(FolderAt(*this, lastPoint));
  CTavikQZ* manager = GetTavikQZ();
  if (target.empty() || !manager) return;
  const bool copy = CopyKeysHeld();
  CMediaFileOperation batch;
  int count = 0;
  CString firstName;
  for (int i = 0; i < files->GetSize(); ++i) {
    const CString path = files->GetAt(i);
    CFileInfo record;
    // The record serves only this test and ends with the loop pass, which is why the batch gets
    // paths here and not records as in OnDrop. A file for which the manager does not answer 1 is
    // skipped.
    if (manager->GetFileInfo(path, &record, TRUE, nullptr, FALSE, FALSE) != 1) continue;
    if (HoldsTarget(path, target)) continue;
    if (copy)
      batch.AddCopy(path, target.c_str(), TRUE);
    else
      batch.AddMove(path, target.c_str(), TRUE);
    if (count++ == 0) firstName = CTessoPath(path).GetFileName();
  }
  if (count == 0 || !ConfirmTransfer(this, copy, count, firstName, target)) return;
  batch.Execute(kFolderListBoxDropRunBatch);
}

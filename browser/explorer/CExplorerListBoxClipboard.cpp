// Cut, copy and paste of files in the explorer. A cut only marks the list:
// the files move when they are pasted here, and the clipboard is emptied so
// that a second paste cannot move them again.

#include "browser/explorer/CExplorerListBox.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/ops/CMediaFileOperation.h"
#include "ui/clipboard/CClipboardItem.h"
#include "ui/clipboard/CClipboardManager.h"
#include "ui/clipboard/ClipboardFormats.h"

namespace {

bool IsMediaRecord(CFileInfo& record) {
  const UINT kind = record.GetMediaClass();
  return kind == MediaClassAudio || kind == MediaClassVideo || kind == MediaClassPicture || kind == MediaClassPlaylist;
}

}  // namespace

BOOL CExplorerListBox::CopyToClipboard(UINT format, CYVTessoItem* item) {
  if (IsDriveListView()) return 0;
  const BOOL copied = CPlaylistBox::CopyToClipboard(format, item);
  if (copied) m_cutMarker = 0;
  return copied;
}

BOOL CExplorerListBox::CutOrCopyToClipboard(UINT format, BOOL cut) {
  const BOOL copied = CopyToClipboard(format, nullptr);
  if (copied) m_cutMarker = cut ? 1 : 0;
  return copied;
}

BOOL CExplorerListBox::Paste() {
  if (!IsLocalFolderView()) return 0;
  CClipboardManager clipboard;
  clipboard.ReadClipboard(GetSafeHwnd());
  CString folder = GetCurrentPath();
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
  const bool move = m_cutMarker != 0;
  CMediaFileOperation batch;
  bool any = false;
  for (int i = 0; i < clipboard.GetCount(); ++i) {
    CClipboardItem* item = clipboard.GetItem(i);
    if (!item || item->GetFormat() != CF_TESSO_QZFILEINFO) continue;
    CFileInfo record(item->GetEntry());
    if (!IsMediaRecord(record)) continue;
    any = true;
    if (move)
      batch.AddMove(record.GetPath(), folder, TRUE);
    else
      batch.AddCopy(record.GetPath(), folder, TRUE);
  }
  // With confirmation, write protection, side files, caches and database.
  constexpr DWORD kRunBatch = 4;
  batch.Execute(kRunBatch);
  if (move && any) {
    if (::OpenClipboard(GetSafeHwnd())) {
      ::EmptyClipboard();
      ::CloseClipboard();
    }
    m_cutMarker = 0;
  }
  return any ? 1 : 0;
}

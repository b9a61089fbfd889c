// The hits of the last database search, one at a time: the search the
// dialog ran is where the window's cursor starts, and the next or previous
// hit is shown selected in its folder in the explorer.

#include "browser/explorer/CExplorerListBox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IFileSearchDialog.h"
#include "mediadb/filters/CListboxFilter.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/user/User.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr int kSearchResultsExplorerList = 2950;
constexpr UINT kLastResultText = 64107;

// A folder path ends in its backslash, as the explorer keeps its own.
CString FolderOf(const char* path) {
  const CString whole = path ? path : "";
  const int slash = whole.ReverseFind('\\');
  return slash < 0 ? CString() : whole.Left(slash + 1);
}

bool SameFolder(const CString& a, const CString& b) {
  CString left = a, right = b;
  while (left.GetLength() > 3 && left[left.GetLength() - 1] == '\\') left = left.Left(left.GetLength() - 1);
  while (right.GetLength() > 3 && right[right.GetLength() - 1] == '\\') right = right.Left(right.GetLength() - 1);
  return left.CompareNoCase(right) == 0;
}

}  // namespace

void CKestruneDlg::RunFileSearch(int page, CFileInfo* selected) {
  IFileSearchDialog* dialog = GetFileSearchDialog();
  if (!dialog) return;
  CListboxFilter* search =
      dialog->Run(this, dynamic_cast<CExplorerListBox*>(GetListbox(kSearchResultsExplorerList)), page, selected);
  // A dialog closed without searching leaves the last search's hits.
  if (!search) return;
  m_searchHits.Start(search);
  switch (dialog->GetLastAim()) {
    case IFileSearchDialog::kAddHitsToAlbum:
      AddSearchHitsToAlbum(*search);
      break;
    case IFileSearchDialog::kBrowseToFirstHit:
      ShowSearchResult(false);
      break;
    default:
      break;
  }
  search->Release();
}

void CKestruneDlg::AddSearchHitsToAlbum(CListboxFilter& search) {
  auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  rvdba::IRVDBRead* read = nullptr;
  if (!handler || !handler->IsOpen() || !search.CreateRead(&read) || !read) return;
  CFileInfoArray files;
  if (read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0) == rvdba::RVDB_OK &&
      read->Execute(-1) == rvdba::RVDB_OK) {
    for (;;) {
      rvdba::IRVDBDataSet* row = nullptr;
      if (read->Fetch(&row) != rvdba::RVDB_OK || !row) break;
      auto* record = new CFileInfo();
      record->AddRef();
      if (handler->LookUpFileInfoFromSet(record, row)) files.Add(record);
      record->Release();
      row->Release();
    }
  }
  read->Release();
  AddFilesToAlbum(files, false, false);
}

bool CKestruneDlg::ShowSearchResult(bool backward) {
  auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kSearchResultsExplorerList));
  if (!handler || !handler->IsOpen() || !explorer) return false;
  rvdba::IRVDBDataSet* row = nullptr;
  bool shown = false;
  while (!shown && (backward ? m_searchHits.Previous(&row) : m_searchHits.Next(&row))) {
    auto* record = new CFileInfo();
    record->AddRef();
    const DWORD type = handler->LookUpFileInfoFromSet(record, row) ? record->GetType() : FileTypeNone;
    if (type != FileTypeNone && type != FileTypeUnknown) {
      const CString path = record->GetPath();
      const CString folder = FolderOf(path.GetString());
      if (!folder.IsEmpty() && !SameFolder(folder, explorer->GetCurrentPath()))
        explorer->ChangeDirectory(CTessoPath(folder.GetString()), CExplorerListBox::kFolderListing, nullptr, nullptr);
      // A file gone from its folder, or an audio comment the explorer
      // hides beside its photo, is not listed: the next hit is tried.
      if (explorer->FindItemByPath(path.GetString(), nullptr)) {
        explorer->SelectAll(false);
        CRV_RVTLCViewItem* item = explorer->SelectItemByPath(path.GetString(), true, false, nullptr, true);
        explorer->EnsureItemVisible(item);
        shown = true;
      }
    }
    record->Release();
  }
  if (row) row->Release();
  if (!shown)
    InfoMessageBox(ProgramText(kLastResultText, "Last search result").GetString(), 0, MB_OK | MB_ICONINFORMATION, IDOK,
                   this, nullptr);
  return shown;
}

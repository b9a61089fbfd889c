// The opening road of a photo: the explorer list's activation shows the
// photo large in the picture view above the list.

#include <cstdio>
#include <string>
#include <utility>

#include "browser/database/CDBTreeListbox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CExplorerActivation.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "app/events/MainWindowMessages.h"
#include "video/fullscreen/IFullscreenView.h"
#include "playback/player/IPictureView.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShellPath.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/ProcessControl.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr int kPicturesExplorerListId = CTessoMain::kExplorerList;

CYVTessoItem* AsRow(CRV_RVTLCViewItem* item) { return dynamic_cast<CYVTessoItem*>(item); }

CFileInfo* PictureRecord(CRV_RVTLCViewItem* item) {
  CYVTessoItem* row = AsRow(item);
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  return record && !record->IsFolder() && record->GetMediaClass() == MediaClassPicture ? record : nullptr;
}

// The list window takes no input while the item opens.
class CDisabledWhileOpening {
 public:
  explicit CDisabledWhileOpening(CWnd* window) : m_window(window && window->GetSafeHwnd() ? window : nullptr) {
    if (m_window) m_window->EnableWindow(FALSE);
  }
  ~CDisabledWhileOpening() {
    if (m_window) m_window->EnableWindow(TRUE);
  }
  CDisabledWhileOpening(const CDisabledWhileOpening&) = delete;
  CDisabledWhileOpening& operator=(const CDisabledWhileOpening&) = delete;

 private:
  CWnd* m_window;
};

// A presentation opens in the player beside the program, on its own.
bool OpenPresentation(CRV_RVTLCViewItem* item, CWnd* parent) {
  CYVTessoItem* row = AsRow(item);
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  if (!record || record->IsFolder() || !record->GetPath() || !IsPresentationFile(record->GetPath())) return false;
  platform::ProcessControl::Start start;
  std::string presentation;
  DWORD error = 0;
  bool started = platform::ResolveLinuxPath(platform::GetProgramFolder() + "\\glimview", start.program) &&
                 platform::ResolveLinuxPath(record->GetPath(), presentation);
  if (started) {
    start.arguments = {presentation};
    started = platform::ProcessControl::StartDetached(start, error);
  }
  if (!started)
    InfoMessageBox("The presentation player cannot be started.", 0, MB_OK | MB_ICONSTOP, -1, parent, nullptr);
  return true;
}

// The row is held while the item opens: a listing may drop it meanwhile.
class CHeldRow {
 public:
  explicit CHeldRow(CYVTessoItem* row) : m_row(row) {
    if (m_row) m_row->AddRef();
  }
  ~CHeldRow() {
    if (m_row) m_row->Release();
  }
  CHeldRow(const CHeldRow&) = delete;
  CHeldRow& operator=(const CHeldRow&) = delete;

 private:
  CYVTessoItem* m_row;
};

constexpr DWORD kArchiveType = 33;

// An archive unpacks: the explorer's selection, into a folder the user
// picks.
bool OpenArchive(CRV_RVTLCViewItem* item, CKestruneDlg& window) {
  CYVTessoItem* row = AsRow(item);
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  if (!record || record->IsFolder() || record->GetType() != kArchiveType) return false;
  window.SendMessage(WM_COMMAND, MAKEWPARAM(CMainWindowZipCommands::kUnpackArchiveCommand, 0), 0);
  return true;
}

}  // namespace

void CKestruneDlg::OpenCurrentExplorerItem() {
  if (CTessoMain* controller = CTessoMain::GetInstance()) controller->SetActiveListId(kPicturesExplorerListId);
  CRV_RVTLCBaseListbox* list = GetListbox(kPicturesExplorerListId);
  if (!list) return;
  CDisabledWhileOpening disabled(list->GetControlWindow());
  CRV_RVTLCViewItem* item = list->GetCaretItem();
  CHeldRow held(AsRow(item));
  CFileInfo* record = PictureRecord(item);
  // Folders open in the list itself; sounds and videos play; an archive
  // unpacks.
  if (!record) {
    if (OpenPresentation(item, this) || OpenArchive(item, *this)) return;
    OnExplorerSelectionPlay();
    return;
  }
  IPictureView* view = GetPictureView();
  if (!view || !view->IsEngineReady()) return;
  CTavikQZ* files = GetTavikQZ();
  const bool readable = files && files->EnsureFileAccessible(record, TRUE) && view->CanShowPicture(record->GetPath());
  // A photo that cannot be shown changes nothing but the line on screen.
  if (readable && !ShowPictureOutput()) return;
  OpenSelectedItem(kPicturesExplorerListId, 0);
}

void CKestruneDlg::ShowStripPhoto(CRV_RVTLCBaseListbox& list) {
  // The strip is a view of one photo: with none chosen, the preview would
  // show the engine's idle picture, which is no photo of the user's.
  CRV_RVTLCViewItem* item = list.GetCaretItem();
  CFileInfo* record = PictureRecord(item);
  if (!record) {
    item = list.GetFirstChildItem(nullptr);
    while (item && !(record = PictureRecord(item))) item = list.GetNextSiblingItem(item);
    if (!record) return;
    list.SelectAll(false);
    list.SelectItem(item, true, false);
    list.SetCaret(item);
    list.EnsureItemVisible(item);
  }
  IPictureView* view = GetPictureView();
  if (!view || view->GetShownPicture() == record->GetPath()) return;
  // Opened as a double click on its row opens it: the tab hears of it first.
  OpenExplorerItem();
}

int CKestruneDlg::OpenSelectedItem(int listId, int check) {
  CRV_RVTLCBaseListbox* list = GetListbox(listId);
  CRV_RVTLCViewItem* item = list ? list->GetCaretItem() : nullptr;
  CHeldRow held(AsRow(item));
  CYVTessoItem* row = AsRow(item);
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  if (!record || record->IsFolder()) return 0;
  const UINT mediaClass = record->GetMediaClass();
  if (mediaClass != MediaClassPicture && mediaClass != MediaClassVideo) return 0;
  CTavikQZ* files = GetTavikQZ();
  if (check && (!files || !files->EnsureFileAccessible(record, TRUE))) return 0;
  if (mediaClass == MediaClassVideo) {
    // A video plays only where it can be seen; it opens no picture.
    if (IsWindowVisible() || IsFullscreen() || IsPreviewOpen() || HasTabPreviewWindow()) PlayVideoItem(item, listId);
    return 0;
  }
  return OpenFileItem(item, listId, 1);
}

int CKestruneDlg::OpenFileItem(CRV_RVTLCViewItem* item, int listId, int) {
  CRV_RVTLCBaseListbox* list = GetListbox(listId);
  CFileInfo* record = PictureRecord(item);
  IPictureView* view = GetPictureView();
  if (!list || !record || !view) return 0;
  std::string next;
  if (auto* tree = dynamic_cast<CDBTreeListbox*>(list)) {
    // The tree's sequence is the pictures of the folder, whatever lies
    // between them.
    const CDBTreeListbox::PictureSequence sequence = tree->PictureSequenceRows(item);
    if (sequence.current + 1 < sequence.rows.size())
      if (CFileInfo* following = PictureRecord(sequence.rows[sequence.current + 1])) next = following->GetPath();
    OutputDebugString(("database list: the picture sequence holds " + std::to_string(sequence.rows.size()) +
                       " pictures, the shown one at " + std::to_string(sequence.current + 1) + "\n")
                          .c_str());
  } else {
    for (CRV_RVTLCViewItem* later = list->GetNextSiblingItem(item); later; later = list->GetNextSiblingItem(later)) {
      if (CFileInfo* following = PictureRecord(later)) {
        next = following->GetPath();
        break;
      }
    }
  }
  const std::string path = record->GetPath();
  CTavikQZ* files = GetTavikQZ();
  const bool readable = files && files->EnsureFileAccessible(record, TRUE) && view->CanShowPicture(path.c_str());
  const CString last = ProgramText(kLastPhotoText, "Final photo...");
  std::string text;
  int opened = 0;
  if (readable) {
    CTessoMain* controller = CTessoMain::GetInstance();
    opened = controller ? controller->OpenPicture(path.c_str(), listId, next.c_str(), true) : 0;
    SyncFolderListOfFile(path, listId);
    if (next.empty()) text = last.GetString();
  } else {
    const CString format = ProgramText(kFileNotFoundText, "File %s not found");
    char line[MAX_PATH + 128];
    std::snprintf(line, sizeof line, format.GetString(), PathFindFileName(path.c_str()));
    text = line;
    if (next.empty()) text += std::string(" - ") + last.GetString();
  }
  if (!text.empty() && !view->ShowOnScreenText(text.c_str(), kOnScreenTextMs)) SetStatusText(text.c_str());
  return opened;
}

int CKestruneDlg::OpenDatabasePicture(CRV_RVTLCViewItem* item) {
  CFileInfo* record = PictureRecord(item);
  IPictureView* view = GetPictureView();
  if (!record || !view) return 0;
  // Asked again for the picture on show (its row's selection following a
  // step), nothing changes.
  if (view->GetShownPicture() == record->GetPath()) return 1;
  if (!ShowPictureOutput()) return 0;
  return OpenFileItem(item, CTessoMain::kDatabaseList, 1);
}

bool CKestruneDlg::StepDatabasePictures(bool previous) {
  auto* tree = dynamic_cast<CDBTreeListbox*>(GetListbox(CTessoMain::kDatabaseList));
  IPictureView* view = GetPictureView();
  if (!tree || !view) return false;
  CRV_RVTLCViewItem* current = tree->GetFirstSelectedFile();
  CFileInfo* record = PictureRecord(current);
  if (!record || view->GetShownPicture() != record->GetPath()) {
    OutputDebugString(("database list: no step from the selected " + std::string(record ? record->GetPath() : "row") +
                       ", the view shows \"" + view->GetShownPicture() + "\"\n")
                          .c_str());
    return false;
  }
  const CDBTreeListbox::PictureSequence sequence = tree->PictureSequenceRows(current);
  const size_t at = sequence.current;
  if (sequence.rows.empty() || (previous ? at == 0 : at + 1 >= sequence.rows.size())) {
    // The sequence ends here: the folder's next rows are no part of it.
    if (!previous) {
      const CString last = ProgramText(kLastPhotoText, "Final photo...");
      if (!view->ShowOnScreenText(last.GetString(), kOnScreenTextMs)) SetStatusText(last.GetString());
    }
    return true;
  }
  CRV_RVTLCViewItem* target = sequence.rows[previous ? at - 1 : at + 1];
  tree->SelectAll(false);
  tree->SelectItem(target, true, false);
  tree->EnsureItemVisible(target);
  OpenDatabasePicture(target);
  return true;
}

int CKestruneDlg::OpenFileRecord(CFileInfo* record) {
  if (!record || record->IsFolder() || record->GetMediaClass() != MediaClassPicture || !record->GetPath()) return 0;
  IPictureView* view = GetPictureView();
  if (!view || !view->IsEngineReady()) return 0;
  const std::string path = record->GetPath();
  if (path.empty() || view->GetShownPicture() == path || !view->CanShowPicture(path.c_str())) return 0;
  if (!ShowPictureOutput()) return 0;
  CTessoMain* controller = CTessoMain::GetInstance();
  return controller ? controller->OpenPicture(path.c_str(), 0, nullptr) : 0;
}

int CKestruneDlg::ShowPictureOutput() {
  // A photo opened keeps the preview the slides brought.
  m_viewBeforeSlides = -1;
  if (ShowPicturePreview()) return 1;
  if (!ShowVideoMonitor(1)) return 0;
  if (IControllerSlideshowPlayer* slideshow = GetRunningSlideshow()) slideshow->Stop();
  return 1;
}

void CKestruneDlg::RevealPictureOutput() {
  // The window's own preview takes the picture as a photo's does; the
  // output of the monitor's mode only without one.
  if (!IsFullscreen() && !ShowPicturePreview()) ShowVideoMonitor(1);
}

void CKestruneDlg::RevealSlides() {
  auto* explorer = dynamic_cast<CTessoBaseListbox*>(GetListbox(kPicturesExplorerListId));
  const int before = explorer ? explorer->GetViewType() : -1;
  RevealPictureOutput();
  const bool took = explorer && before != CTessoBaseListbox::kStrip && explorer->GetViewType() == CTessoBaseListbox::kStrip;
  m_viewBeforeSlides = took ? before : -1;
}

void CKestruneDlg::OnSlideshowChanged() {
  if (!GetRunningSlideshow()) SlidesEnded();
  UpdateSlideshowButton();
}

void CKestruneDlg::SlidesEnded() {
  const int before = std::exchange(m_viewBeforeSlides, -1);
  auto* explorer = before < 0 ? nullptr : dynamic_cast<CTessoBaseListbox*>(GetListbox(kPicturesExplorerListId));
  if (!explorer || IsFullscreen() || explorer->GetViewType() != CTessoBaseListbox::kStrip) return;
  explorer->SetViewType(before);
  m_listArea.Relayout();
  OnExplorerViewChanged();
}

int CKestruneDlg::ShowPicturePreview() {
  if (!GetPictureView() || !m_listArea.HasPicturePanel()) return 0;
  // The preview stands above the explorer list's strip, as in the tab's
  // optimise mode: with it the engine already shows pictures here.
  auto* explorer = dynamic_cast<CTessoBaseListbox*>(GetListbox(kPicturesExplorerListId));
  if (!explorer) return 0;
  if (explorer->GetViewType() != CTessoBaseListbox::kStrip) explorer->SetViewType(CTessoBaseListbox::kStrip);
  m_listArea.Relayout();
  OnExplorerViewChanged();
  return 1;
}

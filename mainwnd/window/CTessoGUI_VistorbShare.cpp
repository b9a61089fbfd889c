// The photo manager's commands that burn, print and export a list: its
// entries stand in front of the main window's, and its three buttons show
// pressed while their command runs.

#include "app/mode/CAppModeMgr.h"
#include "app/weblinks/WebLinks.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CFilesListbox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/links/CMenuLinks.h"
#include "mainwnd/window/CTessoGUI_Vistorb.h"
#include "mainwnd/window/IBurnCommands.h"
#include "playback/playlist/IExportChooser.h"
#include "mainwnd/window/IPanoramaCreator.h"
#include "mainwnd/window/IPhotoPrintDialog.h"
#include "mainwnd/window/IPictureExportCommand.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "platform/base/CRT.h"
#include "platform/base/CStringArray.h"
#include "platform/files/FileApi.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kViewBurnSelected = 35275, kViewBurnAll = 35283, kViewBurnAlbum = 35284,
               kViewPrintAll = 35294, kViewPrintAlbum = 35006, kViewPrintSelected = 34285,
               kViewExportSelected = 35023, kViewBookSoftware = 32756, kViewOrderPrints = 35062,
               kViewGraphicsDesigner = 1502;
constexpr int kViewExplorerList = 2950, kViewAlbumList = 2951, kViewFolderTree = 2959, kViewAlbumsList = 2963,
              kViewDatabaseList = 2954;
constexpr int kViewPhotoHint = 1, kViewNoFilesHint = 2, kViewNoAlbumHint = 3;
constexpr UINT kViewBurnWhatText = 62622, kViewChooseBurnFilesText = 64120, kViewVideosOnlyAsShowText = 64508,
               kViewNoPanoramaPhotosText = 59777;
constexpr int kViewPrintMode = 1, kViewOnlinePrintMode = 2;
constexpr unsigned kViewPhotoFxCategory = 21;

void ViewShareInformation(UINT id, const char* text, CWnd* parent) {
  InfoMessageBox(ProgramText(id, text).GetString(), 0, MB_OK | MB_ICONINFORMATION, IDOK, parent, nullptr);
}

// The number of selected rows of `list` and the first of them.
int ViewShareCountSelected(CRV_RVTLCBaseListbox& list, CRV_RVTLCViewItem** first) {
  int count = 0;
  *first = list.GetFirstSelectedItem();
  for (CRV_RVTLCViewItem* item = *first; item; item = list.GetNextSelectedItem(item)) ++count;
  return count;
}

// The focused row, else the first selected one.
std::string ViewShareFocusedPath(CRV_RVTLCBaseListbox* list) {
  if (!list) return std::string();
  auto* item = dynamic_cast<CYVTessoItem*>(list->GetCaretItem());
  if (!item) item = dynamic_cast<CYVTessoItem*>(list->GetFirstSelectedItem());
  CFileInfo* record = item ? item->GetFileInfo(TRUE) : nullptr;
  return record ? std::string(record->GetPath()) : std::string();
}

}  // namespace

void CTessoGUI_Vistorb::RegisterViewShareCommands() {
  CMainCommandMap& commands = GetCommandMap();
  const auto active = [] {
    CTessoMain* controller = CTessoMain::GetInstance();
    return controller ? controller->GetActiveListId() : kViewExplorerList;
  };
  if (GetBurnCommands()) {
    commands.AddInFront(kViewBurnSelected, [this, active](UINT) { Burn(active(), false); });
    commands.AddInFront(kViewBurnAll, [this, active](UINT) { Burn(active(), true); });
    commands.AddInFront(kViewBurnAlbum, [this](UINT) { BurnAlbum(); });
    commands.AddInFront(kBurnButton, [this](UINT) { RunPressed(kBurnButton, kViewBurnSelected); });
  }
  if (GetPhotoPrintDialog()) {
    commands.AddInFront(kViewPrintAll, [this, active](UINT) { PrintSelection(active(), true, kViewPrintMode); });
    commands.AddInFront(kViewPrintSelected, [this, active](UINT) { PrintSelection(active(), false, kViewPrintMode); });
    commands.AddInFront(kViewPrintAlbum, [](UINT) {
      CTessoMain* controller = CTessoMain::GetInstance();
      CFileInfoArray records;
      if (controller) {
        controller->GetAlbumRecords(records);
        controller->PrintPhotos(records, kViewPrintMode);
      }
    });
    commands.AddInFront(kPrintButton, [this](UINT) { RunPressed(kPrintButton, kViewPrintSelected); });
    commands.AddInFront(kViewOrderPrints, [this, active](UINT) { PrintSelection(active(), false, kViewOnlinePrintMode); });
    commands.SetEnabled(kViewOrderPrints, OffersOnlineOrderPage);
  }
  if (GetPictureExportCommand() || GetExportChooser())
    commands.AddInFront(kExportButton, [this](UINT) { ShowExportMenu(); });
  if (GetPanoramaCreator())
    commands.AddInFront(CFilesListbox::kCreatePanoramaCommand, [this](UINT) { CreatePanorama(); });
  commands.AddInFront(kViewGraphicsDesigner, [this](UINT) { SendToGraphicsDesigner(); });
  commands.AddInFront(kEditInCompanionCommand, [this](UINT) { EditInCompanionEditor(); });
  commands.AddInFront(kViewBookSoftware, [](UINT) {
    // The installation names the address; only a web address opens.
    const CString address = GetWebLinkUrl("WEB", "BindoraSoftwareLink", "", kWebLinkInstallation);
    if (!address.IsEmpty() && IsOpenableWebAddress(address.GetString())) OpenWithDesktop(address.GetString());
  });
}

void CTessoGUI_Vistorb::RunPressed(int button, UINT command) {
  CheckUniButtonItem(button, TRUE, TRUE);
  SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
  if (GetSafeHwnd()) CheckUniButtonItem(button, FALSE, TRUE);
}

void CTessoGUI_Vistorb::ShowExportMenu() { RunPressed(kExportButton, kViewExportSelected); }

void CTessoGUI_Vistorb::BurnAlbum() {
  CTessoMain* controller = CTessoMain::GetInstance();
  IBurnCommands* burn = GetBurnCommands();
  ISetupPlaylist* album = controller ? controller->GetSetupPlaylist(CTessoMain::kAlbumList) : nullptr;
  if (!burn || !album) return;
  if (album->GetEntryTotal() == 0) {
    ShowSelectionHint(kViewNoAlbumHint, false);
    return;
  }
  burn->BurnAlbum(dynamic_cast<IBurnFilesIface*>(album));
}

void CTessoGUI_Vistorb::Burn(int listId, bool all) {
  IBurnCommands* burn = GetBurnCommands();
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!burn || !controller) return;
  controller->StopSetup(0, true);
  if (listId == kViewExplorerList) {
    auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kViewExplorerList));
    if (!explorer) return;
    // An album opened in the explorer is burned as the album it is.
    const bool showsAlbum = IsPlaylistExtension(explorer->GetCurrentPathText());
    CRV_RVTLCViewItem* first = nullptr;
    if (showsAlbum && ViewShareCountSelected(*explorer, &first) <= 1) {
      burn->BurnAlbumFile(explorer->GetCurrentPathText());
      return;
    }
    CFileInfoArray files;
    explorer->CollectSelectedFileInfos(files, FALSE, all ? TRUE : FALSE, TRUE, FALSE);
    if (files.GetCount() > 0)
      burn->BurnSelection(files, showsAlbum);
    else
      ShowSelectionHint(kViewPhotoHint, false);
  } else if (listId == kViewAlbumList) {
    ISetupPlaylist* album = controller->GetSetupPlaylist(CTessoMain::kAlbumList);
    CFileInfoArray files;
    if (auto* list = dynamic_cast<CFilesListbox*>(GetListbox(kViewAlbumList)); list && !all)
      list->CollectSelectedFileInfos(files, FALSE, FALSE, TRUE, FALSE);
    if (files.GetCount() > 1)
      burn->BurnSelection(files, true);
    else if (!album || album->GetEntryTotal() == 0)
      ShowSelectionHint(kViewPhotoHint, false);
    else
      burn->BurnAlbum(dynamic_cast<IBurnFilesIface*>(album));
  } else if (listId == kViewAlbumsList) {
    const std::string path = ViewShareFocusedPath(GetListbox(kViewAlbumsList));
    if (!path.empty()) burn->BurnAlbumFile(path.c_str());
  } else {
    ViewShareInformation(kViewBurnWhatText,
                    "In order to burn files you have to either select them in Explorer or add them to the playlist.",
                    this);
  }
}

void CTessoGUI_Vistorb::ChooseBurnSource() {
  IBurnCommands* burn = GetBurnCommands();
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!burn || !controller) return;
  int active = controller->GetActiveListId();
  if (active == kViewFolderTree) active = kViewExplorerList;
  ISetupPlaylist* album = controller->GetSetupPlaylist(CTessoMain::kAlbumList);
  const bool albumEntries = album && album->GetEntryTotal() > 0;
  CRV_RVTLCBaseListbox* albums = GetListbox(kViewAlbumsList);
  CRV_RVTLCViewItem* first = nullptr;
  const int albumsSelected = albums ? ViewShareCountSelected(*albums, &first) : 0;
  CRV_RVTLCBaseListbox* explorer = GetListbox(kViewExplorerList);
  if ((GetListbox(kViewAlbumList) || albums) && explorer && active == kViewExplorerList) {
    CRV_RVTLCViewItem* selected = nullptr;
    auto* only = ViewShareCountSelected(*explorer, &selected) == 1 ? dynamic_cast<CYVTessoItem*>(selected) : nullptr;
    if (only && only->IsParentDirEntry()) {
      if (albumEntries)
        burn->BurnAlbum(dynamic_cast<IBurnFilesIface*>(album));
      else if (albumsSelected > 0)
        Burn(kViewAlbumsList, false);
      else
        ViewShareInformation(kViewChooseBurnFilesText, "Please select the files you wish to burn.", this);
      return;
    }
  }
  int suggestion = active;
  if (albums && albumsSelected > 1)
    suggestion = kViewAlbumsList;
  else if (albumEntries)
    suggestion = kViewAlbumList;
  else if (albums && albumsSelected > 0)
    suggestion = kViewAlbumsList;
  int list = active;
  if (suggestion != active) {
    const int answer = burn->AskBurnSource();
    if (answer == IDCANCEL) return;
    if (answer == kBurnTheAlbum) list = suggestion;
  }
  Burn(list, false);
}

void CTessoGUI_Vistorb::PrintSelection(int listId, bool all, int mode) {
  MainWindowCounters& counters = MainWindowCounters::Instance();
  ++(mode == kViewOnlinePrintMode ? counters.onlinePrintExport : counters.printExport);
  CTessoMain* controller = CTessoMain::GetInstance();
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(listId));
  CFileInfoArray records, pictures;
  if (list) list->CollectSelectedFileInfos(records, FALSE, all ? TRUE : FALSE, TRUE, FALSE);
  for (int i = 0; i < records.GetCount(); ++i)
    if (CFileInfo* record = records.GetAt(i);
        record && record->GetType() == FileTypePicture && ::GetFileAttributes(record->GetPath()) != INVALID_FILE_ATTRIBUTES)
      pictures.Add(record);
  if (pictures.GetCount() == 0) {
    ShowSelectionHint(kViewPhotoHint, false);
    return;
  }
  if (controller) controller->PrintPhotos(pictures, mode);
}

void CTessoGUI_Vistorb::ExportSelection(int listId, bool all) {
  CFileInfoArray records;
  // A selected folder stands for the files in it: neither the picture
  // export nor the conversion takes a folder, and handed one they did
  // nothing at all.
  const bool collected = CollectListFiles(listId, records, all);
  if (collected && !all && records.ContainsFolders()) records.ExpandFolders(nullptr);
  if (!collected || records.GetCount() == 0) {
    // The button stays enabled on a list without a selection: it says why
    // it did nothing.
    ShowSelectionHint(kViewNoFilesHint, false);
    return;
  }
  int choice = IExportChooser::kExportFiles;
  if (records.ContainsVideo()) {
    const CString question = ProgramText(kViewVideosOnlyAsShowText,
                                         "There are videos in the current selection. For this reason, the selection "
                                         "can only be exported as a videoshow.\n\nDo you want to create this "
                                         "videoshow now?");
    if (InfoMessageBox(question.GetString(), 0, MB_YESNO | MB_ICONQUESTION, IDNO, this, nullptr) != IDYES) return;
    choice = IExportChooser::kVideoShowOfVideos;
  } else if (IExportChooser* chooser = GetExportChooser();
             chooser && CAppModeMgr::GetInstance()->GetMode() == eAppModeExpert) {
    choice = chooser->Choose(this);
    if (choice < 0) return;
  }
  RunExportChoice(choice, records, false, listId);
}

bool CTessoGUI_Vistorb::CollectSelectedPictures(CFileInfoArray& pictures) {
  CTessoMain* controller = CTessoMain::GetInstance();
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(controller ? controller->GetActiveListId() : kViewExplorerList));
  if (!list) list = dynamic_cast<CFilesListbox*>(GetListbox(kViewExplorerList));
  CFileInfoArray records;
  if (list) list->CollectSelectedFileInfos(records, FALSE, FALSE, TRUE, FALSE);
  if (pictures.AddPicturesOf(records) > 0) return true;
  ViewShareInformation(kViewNoPanoramaPhotosText, "Please select the photos for the panorama.", this);
  return false;
}

void CTessoGUI_Vistorb::SendToGraphicsDesigner() {
  CFileInfoArray pictures;
  if (!CollectSelectedPictures(pictures)) return;
  CStringArray files;
  for (int i = 0; i < pictures.GetCount(); ++i) files.Add(pictures.GetPathAt(i));
  MenuLinks().OpenInExternalEditor(files);
}

void CTessoGUI_Vistorb::EditInCompanionEditor() {
  CString name;
  if (!MenuLinks().GetCompanionEditor(&name, nullptr)) {
    const CString format = ProgramText(kCompanionMissingText,
                                       "The \"%s\" is not correctly installed.\nPlease repeat the program "
                                       "installation or contact the support facility Tavik.");
    CString text;
    text.Format(format.GetString(), name.GetString());
    PostInfoMessageBox(text, 0, MB_OK | MB_ICONINFORMATION, this, nullptr);
    return;
  }
  CTessoMain* controller = CTessoMain::GetInstance();
  const int listId = controller ? controller->GetActiveListId() : 0;
  if (listId != kViewExplorerList && listId != kViewAlbumList && listId != kViewDatabaseList) return;
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(listId));
  CFileInfoArray records;
  if (list) list->CollectSelectedFileInfos(records, FALSE, FALSE, TRUE, FALSE);
  if (records.GetCount() > 3) {
    const CString format = ProgramText(kManyFilesToEditorText,
                                       "Do you really want to send %i files to an external program?\nThe process "
                                       "may take quite a long time on slower computers.");
    CString text;
    text.Format(format.GetString(), static_cast<int>(records.GetCount()));
    if (InfoMessageBox(text, kManyFilesToEditorText, MB_OKCANCEL | MB_ICONINFORMATION, IDOK, this, nullptr) != IDOK)
      return;
  }
  for (int i = 0; i < records.GetCount(); ++i) MenuLinks().OpenInCompanionEditor(records.GetPathAt(i));
}

void CTessoGUI_Vistorb::CreatePanorama() {
  IPanoramaCreator* creator = GetPanoramaCreator();
  CFileInfoArray pictures;
  if (!CollectSelectedPictures(pictures) || !creator) return;
  const std::string made = creator->Run(pictures, this);
  if (!made.empty()) ShowNewPanorama(made);
}

void CTessoGUI_Vistorb::ShowNewPanorama(const std::string& path) {
  ++NamedUsageCounter(kViewPhotoFxCategory, "Panorama_Intern");
  if (auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kViewExplorerList))) {
    const size_t cut = path.find_last_of('\\');
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    std::string shown = explorer->GetCurrentPathText() ? explorer->GetCurrentPathText() : "";
    if (!shown.empty() && shown.back() != '\\') shown += '\\';
    // A folder already shown only needs the new row; another one is listed
    // afresh and holds it anyway.
    if (!folder.empty() && _stricmp(folder.c_str(), shown.c_str()) != 0)
      explorer->NavigateTo(folder.c_str(), nullptr);
    else
      explorer->SelectPath(nullptr, path.c_str(), 0);
    if (CRV_RVTLCViewItem* row = explorer->SelectItemByPath(path.c_str(), true, false, nullptr, true))
      explorer->EnsureItemVisible(row);
  }
  if (!ShowPictureOutput()) return;
  if (CTessoMain* controller = CTessoMain::GetInstance()) controller->OpenPicture(path.c_str(), 0, nullptr);
}

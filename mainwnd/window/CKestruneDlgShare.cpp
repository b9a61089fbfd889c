// The main window's commands that hand files on: by e-mail, through the
// export chooser of the album, the export commands of the lists and the
// album's transfer to a phone. What is made of the files is the
// controller's and the registered subsystems'.

#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/CFilesListbox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/model/MediaTypes.h"
#include "files/zip/CZipManager.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "audio/convert/IConversionService.h"
#include "playback/playlist/IExportChooser.h"
#include "mainwnd/window/IMobileExportCommand.h"
#include "mainwnd/window/IPictureExportCommand.h"
#include "mainwnd/window/ISlideshowPackager.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kWindowMailCommand = 32905, kWindowZipMailCommand = 32686, kWindowExportSelected = 35023,
               kWindowExportAll = 35024, kWindowExportAlbum = 34093, kWindowExportAlbumButton = 2708,
               kWindowBurnDialog = 35007, kWindowAlbumToMobile = 35251, kWindowOnlineSend = 35060;
constexpr int kWindowShareExplorer = 2950, kWindowShareAlbum = 2951, kWindowShareDatabase = 2954,
              kWindowShareFolders = 2957;
constexpr int kWindowShareNoAlbumHint = 3;
// The ZIP manager picks the folder (starting in the given one), tells the
// lists of the new archive and confirms it.
constexpr DWORD kWindowShareZipMode = CZipManager::kPickFolder | CZipManager::kNotifyNewFile | CZipManager::kConfirmSuccess;

// Why the pictures are converted first; each box can be silenced on its
// own, under the id it is remembered by.
struct ScreenFormNotice {
  int purpose;
  UINT messageId;
  const char* text;
};
constexpr ScreenFormNotice kScreenFormNotices[] = {
    {ISlideshowPackager::kProgram, 62401,
     "To create a slideshow the pictures must be converted into a suitable screen form. An executable slideshow "
     "will then be created."},
    {ISlideshowPackager::kScreensaver, 62402,
     "To create a screensaver the pictures must be converted into a suitable screen form. The screensaver will be "
     "created and installed on the system."},
};

}  // namespace

void CKestruneDlg::RegisterShareCommands() {
  m_commands.Add(kWindowMailCommand, [this](UINT) { SendSelectionByEMail(false); });
  m_commands.Add(kWindowZipMailCommand, [this](UINT) { SendSelectionByEMail(true); });
  m_commands.Add(kWindowExportSelected, [this](UINT) {
    const int active = GetActiveListIdOrExplorer();
    if (active == kWindowShareAlbum) {
      if (CTessoMain* controller = CTessoMain::GetInstance()) controller->ConvertAlbum(true);
    } else if (active == kWindowShareExplorer || active == kWindowShareDatabase || active == kWindowShareFolders) {
      CollectAndProcessFiles(active, false);
    }
  });
  m_commands.Add(kWindowExportAll, [this](UINT) {
    const int active = GetActiveListIdOrExplorer();
    if (active == kWindowShareAlbum) {
      if (CTessoMain* controller = CTessoMain::GetInstance()) controller->ConvertAlbum(false);
    } else {
      CollectAndProcessFiles(active, true);
    }
  });
  for (UINT id : {kWindowExportAlbum, kWindowExportAlbumButton}) m_commands.Add(id, [this](UINT) { ExportAlbum(); });
  m_commands.Add(kWindowBurnDialog, [this](UINT) { ShowBurnDialog(); });
  if (GetMobileExportCommand())
    m_commands.Add(kWindowAlbumToMobile, [](UINT) {
      if (CTessoMain* controller = CTessoMain::GetInstance()) controller->ExportCurrentToMobile();
    });
}

bool CKestruneDlg::CollectListFiles(int listId, CFileInfoArray& records, bool all) {
  if (listId != kWindowShareExplorer && listId != kWindowShareFolders && listId != kWindowShareAlbum &&
      listId != kWindowShareDatabase)
    return false;
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(listId));
  if (!list) return false;
  list->CollectSelectedFileInfos(records, FALSE, all ? TRUE : FALSE, TRUE, FALSE);
  return records.GetCount() > 0;
}

void CKestruneDlg::SendSelectionByEMail(bool asZip) {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!controller) return;
  CFileInfoArray records;
  if (!CollectListFiles(GetActiveListIdOrExplorer(), records, false)) return;
  controller->SendFilesByEMail(records, asZip);
}

void CKestruneDlg::ExportAlbum() {
  CTessoMain* controller = CTessoMain::GetInstance();
  CFileInfoArray records;
  if (!controller || !controller->GetAlbumRecords(records)) {
    ShowSelectionHint(kWindowShareNoAlbumHint, false);
    return;
  }
  IExportChooser* chooser = GetExportChooser();
  const int choice = chooser ? chooser->Choose(this) : IExportChooser::kExportFiles;
  if (choice >= 0) RunExportChoice(choice, records, true);
}

void CKestruneDlg::RunExportChoice(int choice, const CFileInfoArray& records, bool album, int listId) {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!controller || records.GetCount() == 0) return;
  MainWindowCounters& counters = MainWindowCounters::Instance();
  switch (choice) {
    case IExportChooser::kExportFiles:
      if (album) {
        controller->ConvertPlaylistWithChoice(records);
        break;
      }
      ++(records.GetCount() == 1 ? counters.exportFilesOne : counters.exportFilesMany);
      // The picture export leaves songs, videos and play lists out: without
      // a photo among the files they are converted instead, else the export
      // would do nothing at all.
      if (IPictureExportCommand* command = GetPictureExportCommand(); command && records.ContainsType(FileTypePicture))
        command->Run(records, this);
      else if (IConversionService* service = GetConversionService())
        service->ConvertFiles(records, listId, this);
      break;
    case IExportChooser::kSlideshowProgram:
    case IExportChooser::kScreensaver:
      ConvertSelected(choice, records);
      break;
    case IExportChooser::kMail:
    case IExportChooser::kZipMail:
      ++counters.mailExport;
      controller->SendByEMail(records, choice == IExportChooser::kZipMail);
      break;
    case IExportChooser::kMobile:
      ++counters.mobileExport;
      controller->ExportToMobile(records, album);
      break;
    case IExportChooser::kZip: {
      ++counters.zipExport;
      CString folder;
      if (auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kWindowShareExplorer)))
        folder = explorer->GetCurrentPath();
      // The album is packed as its play list holds it; a selection has no
      // play list of its own and is packed as the shown folder's files.
      if (album)
        CZipManager().PackCurrentPlayList(folder, kWindowShareZipMode, nullptr);
      else
        CZipManager().PackFiles(records, folder, folder, kWindowShareZipMode, nullptr);
      break;
    }
    case IExportChooser::kOnlineAlbum:
      SendMessage(WM_COMMAND, MAKEWPARAM(kWindowOnlineSend, 0), 0);
      break;
    default:
      // The desktop background, its calendar and the video shows have no
      // maker in this program.
      break;
  }
}

bool CKestruneDlg::ConvertSelected(int purpose, const CFileInfoArray& records) {
  ISlideshowPackager* packager = GetSlideshowPackager();
  const ScreenFormNotice* notice = nullptr;
  for (const ScreenFormNotice& each : kScreenFormNotices)
    if (each.purpose == purpose) notice = &each;
  // The desktop backgrounds have no maker in this program.
  if (!packager || !notice || records.GetCount() == 0) return false;
  if (CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr)
    controller->StopSetup(0, true);
  if (IControllerSlideshowPlayer* slideshow = GetRunningSlideshow()) slideshow->Stop();
  CFileInfoArray pictures;
  pictures.AddPicturesOf(records);
  if (pictures.GetCount() < records.GetCount())
    InfoMessageBox("Only photos can be edited in this edition. The audio files selected will therefore be ignored.",
                   0, MB_OK | MB_ICONINFORMATION, IDOK, this, nullptr);
  if (pictures.GetCount() == 0) return false;
  InfoMessageBox(notice->text, notice->messageId, MB_OK | MB_ICONINFORMATION, IDOK, this, nullptr);
  return packager->MakeSlideshow(pictures, static_cast<ISlideshowPackager::Kind>(purpose), this);
}

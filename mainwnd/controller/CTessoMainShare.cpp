// The controller's part in handing files on: by e-mail (the pictures made
// smaller first, optionally packed into one archive), to the printer, to a
// phone, and to the conversion with the user's choice of what to convert.

#include <string>
#include <vector>

#include "files/arrays/CFileInfoArray.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/zip/CZipManager.h"
#include "foundation/config/IApplicationObject.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/CFilesListbox.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "audio/convert/IPictureBatchConverter.h"
#include "mainwnd/controller/MailCopies.h"
#include "mainwnd/controller/RenderingPause.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "audio/convert/IConversionService.h"
#include "app/mode/IMainWindowHost.h"
#include "mainwnd/window/IMobileExportCommand.h"
#include "mainwnd/window/IPhotoPrintDialog.h"
#include "platform/files/MailComposer.h"
#include "ui/dialogs/CMultipleChoiceDlg.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/dialogs/MultipleChoiceLayout.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// The picture-export profile of pictures sent by e-mail.
constexpr int kShareMailProfile = 12;
// The answers of the convert question.
constexpr UINT kShareConvertTitle = 33309, kShareConvertQuestion = 62113, kShareAudioAnswer = 62111,
               kSharePhotosAnswer = 62112, kShareCancelAnswer = 59484;
constexpr int kShareNoAlbumHint = 3;

CKestruneDlg* ShareWindow() {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  return window && window->GetSafeHwnd() ? window : nullptr;
}

void ShareHint(int kind) {
  if (CKestruneDlg* window = ShareWindow()) window->ShowSelectionHint(kind, false);
}

}  // namespace

bool CTessoMain::GetAlbumRecords(CFileInfoArray& records) const {
  auto* album = dynamic_cast<IBurnFilesIface*>(GetSetupPlaylist(kAlbumList));
  return album && records.FillFromPlaylist(album) > 0;
}

bool CTessoMain::SendByEMail(const CFileInfoArray& playlist, bool asZip) {
  if (playlist.GetCount() == 0) return false;
  IMainWindowHost* host = GetMainWindowHost();
  const MailCopies copies(host ? host->GetTempFolder() : std::string());
  const bool copiesMade = copies.Begin();
  CFileInfoArray sent;
  std::string base;
  IPictureBatchConverter* converter = GetPictureBatchConverter();
  if (playlist.ContainsPictures() && copiesMade && converter) {
    // Only the pictures are made smaller; the other files go as they are.
    CFileInfoArray pictures, converted;
    pictures.AddPicturesOf(playlist);
    if (!converter->ConvertPictures(pictures, copies.Folder().c_str(), kShareMailProfile, true, converted))
      return false;
    base = copies.Folder();
    int next = 0;
    for (int i = 0; i < playlist.GetCount(); ++i) {
      CFileInfo* record = playlist.GetAt(i);
      if (!record) continue;
      if (record->GetType() == FileTypePicture && next < converted.GetCount())
        sent.Add(converted.GetAt(next++));
      else
        sent.Add(record);
    }
  } else {
    sent.AppendCopies(playlist);
  }
  std::vector<std::string> attachments;
  if (asZip) {
    if (!copiesMade) return false;
    char archive[MAX_PATH] = {};
    if (!CZipManager().PackFiles(sent, base.empty() ? nullptr : base.c_str(), copies.Folder().c_str(), 0, archive) ||
        !archive[0])
      return false;
    attachments.emplace_back(archive);
  } else {
    for (int i = 0; i < sent.GetCount(); ++i)
      if (const CFileInfo* record = sent.GetAt(i); record && !record->IsFolder()) attachments.emplace_back(record->GetPath());
  }
  if (attachments.empty()) return false;
  copies.Seal();
  IDialogApplication* application = GetDialogApplication();
  const CString product = application ? application->GetProductName() : CString("Lumira");
  DWORD error = 0;
  if (platform::ComposeMail(product.GetString(), attachments, error)) return true;
  // Without a mail program of the desktop nothing can be handed over.
  InfoMessageBox("No e-mail program could be started.", 0, MB_OK | MB_ICONWARNING, IDOK, ShareWindow(), nullptr);
  return false;
}

bool CTessoMain::SendFilesByEMail(const CFileInfoArray& files, bool asZip) { return SendByEMail(files, asZip); }

bool CTessoMain::SendAlbumByEMail(bool asZip) {
  CFileInfoArray records;
  if (!GetAlbumRecords(records)) {
    ShareHint(kShareNoAlbumHint);
    return false;
  }
  return SendByEMail(records, asZip);
}

bool CTessoMain::PrintPhotos(const CFileInfoArray& playlist, int mode) {
  if (playlist.GetCount() == 0) {
    ShareHint(kShareNoAlbumHint);
    return false;
  }
  // The mode is the page the printing opens on: the printer, the online
  // print order or the photo book.
  IPhotoPrintDialog* dialog = GetPhotoPrintDialog();
  if (!dialog) return false;
  dialog->Run(playlist, mode, ShareWindow());
  return true;
}

void CTessoMain::ExportToMobile(const CFileInfoArray& playlist, bool asAlbum) {
  if (IMobileExportCommand* command = GetMobileExportCommand()) command->Run(playlist, ShareWindow(), asAlbum);
}

void CTessoMain::ExportCurrentToMobile() {
  CFileInfoArray records;
  GetAlbumRecords(records);
  ExportToMobile(records);
}

void CTessoMain::ExportToMobileDialog() { ExportToMobile(CFileInfoArray(), false); }

void CTessoMain::ConvertAlbum(bool selection) {
  CFileInfoArray records;
  if (selection) {
    // The album list's selected rows.
    if (CKestruneDlg* window = ShareWindow())
      if (auto* list = dynamic_cast<CFilesListbox*>(window->GetListbox(kAlbumList)))
        list->CollectSelectedFileInfos(records, FALSE, FALSE, TRUE, FALSE);
  } else {
    GetAlbumRecords(records);
  }
  // A selection is a new list of its own, which has no storage marks.
  const ISetupPlaylist* album = selection ? nullptr : GetSetupPlaylist(kAlbumList);
  ConvertPlaylistWithChoice(records, album && (album->GetStorageFlags() & ISetupPlaylist::kStoresVideoSetups));
}

int CTessoMain::ChooseConversionKind(const CFileInfoArray& playlist) {
  BOOL audio = FALSE, video = FALSE, pictures = FALSE, lists = FALSE;
  playlist.GetClassesPresent(audio, video, pictures, lists);
  const bool others = audio || video;
  if (!pictures) return kConvertAudio;
  if (!others) return kConvertPhotos;
  const UINT answers[] = {kShareAudioAnswer, kSharePhotosAnswer, kShareCancelAnswer};
  CMultipleChoiceDlg question(kShareConvertTitle, kShareConvertQuestion, 3, answers, ShareWindow());
  const int answer = static_cast<int>(question.DoModal());
  if (answer == kFirstChoiceId) return kConvertAudio;
  if (answer == kFirstChoiceId + 1) return kConvertPhotos;
  return 0;
}

bool CTessoMain::ConvertPlaylistWithChoice(const CFileInfoArray& playlist, bool videoSetupsStored) {
  // The files may be the ones that play; the songs are rendered by the
  // engine, whose output must run.
  StopSetup(0, true);
  if (IPlayEngine* engine = Engine(); engine && !engine->EnsureOutput()) return false;
  if (playlist.GetCount() == 0) {
    ShareHint(kShareNoAlbumHint);
    return false;
  }
  const int kind = ChooseConversionKind(playlist);
  if (!kind) return false;
  CFileInfoArray chosen;
  for (int i = 0; i < playlist.GetCount(); ++i) {
    CFileInfo* record = playlist.GetAt(i);
    if (!record || record->IsFolder()) continue;
    if ((record->GetMediaClass() == MediaClassPicture) == (kind == kConvertPhotos)) chosen.Add(record);
  }
  IConversionService* service = GetConversionService();
  if (!service || chosen.GetCount() == 0) return false;
  std::string folder;
  bool converted = false;
  {
    // The pictures on show rest while their files are converted.
    const RenderingPause pause;
    converted = service->ConvertAndWait(
        chosen, kAlbumList, videoSetupsStored ? kAlbumConvertVideoSetupFlags : kAlbumConvertFlags, ShareWindow(), folder);
  }
  if (!converted) return false;
  // The results are where the explorer goes.
  if (CKestruneDlg* window = ShareWindow(); window && !folder.empty())
    if (auto* explorer = dynamic_cast<CExplorerListBox*>(window->GetListbox(kExplorerList)))
      explorer->NavigateTo(folder.c_str(), nullptr);
  return true;
}

/*
 * Carries out the sending of a selection to a mobile device and registers two objects through
 * which the main window reaches these dialogues. Run collects the batches, lets the user choose
 * the device and settings, and then either passes the plain file list to Bluetooth or opens the
 * device and makes one export run for each batch that has files. The device, the progress object
 * and the music converter serve the whole series. Failures are gathered over it and reported once
 * at the end.
 */
#include "export/handy/RegisterMobileExport.h"

#include <string>
#include <vector>

#include "plugins/IRvP_WmDevice/IRvPDevice.h"
#include "export/handy/CExportToHandy.h"
#include "export/handy/CExtMediaDataDlg.h"
#include "export/handy/CHandyExportRun.h"
#include "export/handy/CHandyMusicConverter.h"
#include "export/handy/HandySendBatches.h"
#include "export/handy/SendToBridges.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/CProgressBoxCallback.h"
#include "foundation/text/ProgramText.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "mainwnd/window/IExternalMediumQuestion.h"
#include "mainwnd/window/IMobileExportCommand.h"
#include "platform/files/CacheFolder.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/UserTypes.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/names/CFilenameDlg.h"

namespace {

constexpr UINT kSeveralFilesTemplate = 3100;

// The main window's progress box as a device's progress object, with the
// files done on its first bar.
class BoxProgress : public CProgressBoxCallback {
 public:
  BoxProgress(IProgressDlg* box, CWnd* parent) : CProgressBoxCallback(box), m_parent(parent) {}
  HRESULT SetValues(int done, int total, int) override {
    // A percentage in whole steps: 3 of 12 files give 25. Without a box or with a total of 0
    // nothing is drawn, and the export goes on with S_OK.
    if (m_box && total > 0) m_box->SetPos(done * 100 / total);
    return S_OK;
  }
  int MessageBox(LPCSTR text) override { return InfoMessageBox(text, 0, MB_OK | MB_ICONERROR, -1, m_parent, nullptr); }

 private:
  CWnd* m_parent;
};

std::string TemporaryFolder() {
  const std::string cache = platform::UserCacheFolder();
  // An unknown cache folder gives an empty text rather than the relative path
  // "lumira\HandyExport".
  return cache.empty() ? std::string() : cache + "lumira\\HandyExport";
}

void ReportFailures(const std::vector<std::string>& failed, CWnd* parent) {
  if (failed.empty()) return;
  std::string text = "These files could not be sent:";
  for (const std::string& file : failed) text += "\n" + file;
  InfoMessageBox(text.c_str(), 0, MB_OK | MB_ICONWARNING, -1, parent, nullptr);
}

class MobileExportCommand : public IMobileExportCommand {
 public:
  void Run(const CFileInfoArray& records, CWnd* parent, bool asAlbum) override {
    std::vector<TSendBatch> batches = CollectBatches(records);
    std::vector<std::string> files;
    // The flat list serves the Bluetooth way, which is given no albums, and tells whether there is
    // anything to send.
    for (const TSendBatch& batch : batches) files.insert(files.end(), batch.files.begin(), batch.files.end());
    CExportToHandy dialog(parent, asAlbum);
    if (dialog.DoModal() != IDOK || files.empty()) return;
    if (dialog.GetChosenDevice() == CExportToHandy::kBluetoothData) {
      if (!send_to::SendByBluetooth(files))
        InfoMessageBox(ProgramText(64041, "Export to the Bluetooth device failed."), 64041,
                       MB_OK | MB_ICONWARNING, -1, parent, nullptr);
      return;
    }
    IRvPDevice* device = nullptr;
    if (!dialog.GetDevices().OpenDevice(&device, dialog.GetChosenDevice()) || !device) return;
    // From here on the device is held open and must be released on each way out, as when the
    // chosen folder cannot be entered.
    if (!dialog.GetTargetPath().empty() && device->ChangeFolder(dialog.GetTargetPath().c_str()) != RVP_OK) {
      device->Release();
      return;
    }
    const char* name = nullptr;
    // The name may stay null; the message then shows empty quotes.
    device->GetNames(&name, nullptr);
    const std::string sending = "Lumira is sending pictures to \"" + std::string(name ? name : "") + "\".";
    IMainWindowProgress* window = GetMainWindowProgress();
    IProgressDlg* box = window ? window->ShowProgressMessageText(sending.c_str(), kSeveralFilesTemplate, TRUE) : nullptr;
    BoxProgress progress(box, parent);
    std::vector<std::string> failed;
    CHandyMusicConverter converter(dialog.GetDevices().GetEncoderSettings());
    for (TSendBatch& batch : batches) {
      if (batch.files.empty()) continue;
      const bool namedByPlaylist = batch.playlist != nullptr;
      // A fresh copy for each batch: the album flag that a play list forces on must not reach
      // another batch.
      THandyExportSettings settings = dialog.GetSettings();
      settings.album = settings.album || namedByPlaylist;
      CHandyExportRun run(*device, settings, TemporaryFolder());
      run.SetRecords(batch.sources);
      run.SetConverter(&converter);
      // No is the default button, so a hasty Enter does not agree to overwriting.
      run.SetOverwriteQuestion([parent](const std::string& file) {
        const std::string question = "The \"" + file + "\" file already exists.\nDo you want to overwrite it?";
        return InfoMessageBox(question.c_str(), 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, -1, parent, nullptr) ==
               IDYES;
      });
      // A play list brings its album name along; the user is asked only about the selection's own
      // files.
      if (!namedByPlaylist) {
        run.SetAlbumNameQuestion([parent](std::string& album) {
          CFilenameDlg question(album.c_str(), parent, false);
          question.SetPrompt(ProgramText(62929, "Please enter the name of the album:"));
          if (question.DoModal() != IDOK) return false;
          // Written back through the reference; a cancelled dialogue leaves `album` as it was and
          // returns false.
          album = question.GetFileNameString().str();
          return true;
        });
      }
      run.SetWarning([parent](const std::string& text) {
        InfoMessageBox(ProgramText(59851, text.c_str()), 0, MB_OK | MB_ICONWARNING, -1, parent, nullptr);
      });
      const THandyExportReport report =
          run.Run(batch.files, namedByPlaylist ? batch.albumName : std::string("Lumira"), &progress);
      // Taken over before the stop is looked at, so the failures of the last batch that ran are
      // listed too.
      failed.insert(failed.end(), report.failed.begin(), report.failed.end());
      // A write that failed or a cancel ends the lists that follow too.
      if (report.stopped) break;
    }
    if (window && box) window->CloseProgressMessage();
    device->Release();
    ReportFailures(failed, parent);
  }
};

class MediumQuestion : public IExternalMediumQuestion {
 public:
  int Ask(const std::string& deviceName, bool importOffered, CWnd* parent) override {
    CExtMediaDataDlg dialog(parent);
    return dialog.Ask(deviceName, importOffered);
  }
};

}  // namespace

void RegisterMobileExport() {
  // The registered addresses must outlive this call, hence static objects.
  static MobileExportCommand command;
  static MediumQuestion question;
  SetMobileExportCommand(&command);
  SetExternalMediumQuestion(&question);
}

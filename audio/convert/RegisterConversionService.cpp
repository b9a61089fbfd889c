/*
 * Puts the conversion manager and the batch converter behind the interfaces that the main window
 * and the e-mail export look up. Two function-local statics hold the implementations, and
 * RegisterConversionService publishes or withdraws their pointers. The service creates one
 * reference-counted manager on first use and sends its conversions through it, so the audio
 * settings of one run are there for the next. The two paths with a progress box share an order:
 * show the box, wrap it in a callback, convert, close the box.
 */
#include "audio/convert/RegisterConversionService.h"

#include <memory>
#include <vector>

#include "audio/convert/CConversionManager.h"
#include "audio/convert/CConvertDlg.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "audio/convert/CBatchConverter.h"
#include "audio/convert/CBatchConverterParams.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/encoders/CEncTypeRestriction.h"
#include "audio/encoders/TEncoderSettings.h"
#include "files/model/MediaTypes.h"
#include "platform/mfc/CWnd.h"
#include "ui/info/InfoMessageBox.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/CProgressBoxCallback.h"
#include "audio/convert/IPictureBatchConverter.h"
#include "audio/convert/IConversionService.h"

namespace {

constexpr UINT kAudioProgressTemplate = 3092, kPhotoProgressTemplate = 3101;

class ConversionService : public IConversionService {
 public:
  bool ConvertFiles(const CFileInfoArray& records, int listId, CWnd* parent) override {
    CConversionManager& manager = Manager();
    manager.SetProgressParent(parent);
    std::vector<CFileInfo*> files;
    for (int i = 0; i < records.GetCount(); ++i) files.push_back(records.GetAt(i));
    // The explorer's files are converted beside themselves unless the user
    // picks another folder in the dialog.
    CString folder;
    // The first record alone decides the suggested folder; an empty list or a null first record
    // leaves it empty.
    if (!files.empty() && files.front()) files.front()->GetFolder(folder);
    return manager.ConvertSelectionAsync(files, listId, folder);
  }
  bool ConvertAndWait(const CFileInfoArray& records, int, DWORD dialogFlags, CWnd* parent,
                      std::string& folder) override {
    folder.clear();
    CConversionManager& manager = Manager();
    manager.SetProgressParent(parent);
    // Null records and folders are left out; when nothing remains, the method answers false before
    // any dialog opens.
    std::vector<CFileInfo*> models;
    for (int i = 0; i < records.GetCount(); ++i)
      if (CFileInfo* record = records.GetAt(i); record && !record->IsFolder()) models.push_back(record);
    CEncFileInfo target;
    if (models.empty() || !manager.PrepareTarget(target, models)) return false;
    // PrepareTarget has run in the condition above, so the target can now tell pictures from
    // audio.
    const bool pictures = target.GetMediaClass() == MediaClassPicture;
    // A copy is edited, so a cancelled dialog leaves the manager's settings as they were.
    TEncoderSettings settings = manager.GetSettings();
    if (pictures) {
      settings = TEncoderSettings{};
      InitEncoderSettings(kEncoderPicture, &settings, false);
      target.SetDestinationFolder(GetBitmapConversionPath());
    }
    CEncTypeRestriction restriction(&CEncTypeRestriction::kProgramMask, nullptr);
    if (!manager.RunConversionDialog(&settings, &target, dialogFlags, 0, &restriction, "Convert")) return false;
    // Audio choices are kept for the next run; picture settings were built fresh above and are
    // dropped.
    if (!pictures) manager.GetSettings() = settings;
    IMainWindowProgress* window = GetMainWindowProgress();
    IProgressDlg* box = window ? window->ShowProgressMessageText(CBatchConverter::ExportText(records),
                                                                 pictures ? kPhotoProgressTemplate
                                                                          : kAudioProgressTemplate,
                                                                 TRUE)
                               : nullptr;
    CProgressBoxCallback progress(box);
    // Copies, so that the caller's records keep naming the sources.
    CFileInfoArray work;
    work.AppendCopies(records);
    if (parent) parent->EnableWindow(FALSE);
    const bool converted = manager.ConvertFiles(work, &settings, &target, nullptr, 0, &progress);
    // Read before CloseProgressMessage, after which the box must no longer be used.
    const bool cancelled = box && box->IsCancelled();
    if (parent) parent->EnableWindow(TRUE);
    if (window && box) window->CloseProgressMessage();
    // A cancelled run ends silently; a real failure shows one message, with the parent already
    // enabled again.
    if (!converted) {
      if (!cancelled)
        InfoMessageBox("Not every file could be converted.", 0, MB_OK | MB_ICONWARNING, IDOK, parent, "Convert");
      return false;
    }
    CString made;
    target.GetTargetFolder(made);
    folder = made.GetString();
    return true;
  }
  bool ExportMix(const CFileInfoArray& records, const MixRender& render, DWORD encoderType, DWORD bitRate,
                 const char* folder, const char* name, CUserInterfaceCallback* progress, std::string& made) override {
    // Cleared first, so that each false answer leaves `made` empty.
    made.clear();
    if (!folder || !*folder || !name || !*name) return false;
    TEncoderSettings settings;
    InitEncoderSettings(encoderType, &settings, false);
    // Set after the initial fill, so that the caller's rate is the one that stands.
    SetEncoderBitRate(bitRate, &settings);
    CEncFileInfo target;
    target.SetDestinationFolder(folder);
    target.SetNamingMode(1);
    target.SetFileName(name);
    target.SetSequence(1, 1);
    CString path;
    if (!Manager().ExportMix(records, render, &settings, &target, progress, path)) return false;
    made = path.GetString();
    return true;
  }
  std::unique_ptr<CWnd> MakeConvertDialog(CWnd* parent) override {
    auto dialog = std::make_unique<CConvertDlg>(parent);
    // On failure the unique_ptr destroys the dialog whose window could not be made.
    if (!dialog->CreateModeless()) return nullptr;
    return dialog;
  }
  // Created on first use, as the main controller's manager is.
  CConversionManager& Manager() {
    if (!m_manager) {
      m_manager = new CConversionManager();
      // This reference is given back in End, which also nulls the pointer, so a later call makes a
      // new manager.
      m_manager->AddRef();
    }
    return *m_manager;
  }
  // A job still running when the program ends is cancelled and waited
  // for, so that its temporary file goes with it.
  void End() {
    if (!m_manager) return;
    m_manager->Release();
    m_manager = nullptr;
    if (CTavikQZ* files = GetTavikQZ()) files->GetConvertThread().StopJobs();
  }

 private:
  CConversionManager* m_manager = nullptr;
};

ConversionService& Service() {
  static ConversionService service;
  return service;
}

}  // namespace

namespace {

constexpr UINT kMailProgressTemplate = 3101;

// The pictures of an e-mail, made smaller by the batch converter into the
// mail folder under the main window's progress box, whose Cancel stops
// the run between two pictures.
class MailPictureConverter : public IPictureBatchConverter {
 public:
  bool ConvertPictures(const CFileInfoArray& records, const char* folder, int profile, bool askSettings,
                       CFileInfoArray& results) override {
    if (records.GetCount() == 0 || !folder || !*folder) return false;
    CBatchConverterParams params;
    params.convert = TRUE;
    params.encoderType = kEncoderPicture;
    params.exportProfile = profile;
    params.askSettings = askSettings ? TRUE : FALSE;
    IMainWindowProgress* window = GetMainWindowProgress();
    IProgressDlg* box =
        window ? window->ShowProgressMessageText(CBatchConverter::ExportText(records), kMailProgressTemplate, TRUE)
               : nullptr;
    CProgressBoxCallback progress(box);
    CBatchConverter converter;
    const int done = converter.ConvertFiles(folder, records, results, params, &progress);
    // Closed before the answer is judged, so the box goes away after a failure too.
    if (window && box) window->CloseProgressMessage();
    // Success needs the converter's answer 1 and one result for each record handed in.
    return done == 1 && results.GetCount() == records.GetCount();
  }
};

MailPictureConverter& MailBatchConverter() {
  static MailPictureConverter converter;
  return converter;
}

}  // namespace

// Creates the manager if there is none yet. The reference must not be kept past
// RegisterConversionService(false), which releases it.
CConversionManager& GetConversionManager() { return Service().Manager(); }

void RegisterConversionService(bool on) {
  if (on) {
    SetConversionService(&Service());
    SetPictureBatchConverter(&MailBatchConverter());
    return;
  }
  // Both pointers are withdrawn before End, so new lookups no longer reach the service while its
  // manager is being released.
  SetPictureBatchConverter(nullptr);
  SetConversionService(nullptr);
  Service().End();
}

/*
 * Runs burn jobs from the choice of disc kind to the finished or handed-over disc. Data and
 * picture jobs gather or convert their files, mostly through the burn folder, and pass them to
 * HandOver, which starts the external writer or shows a burn dialog. Audio jobs decode songs into
 * a folder of their own and write them through a CAudioCDProject. Background activity is suspended
 * during a job; for an external writer a second hold outlives the call and ends through
 * ReleaseWriterHold. The burn folder is shared by the jobs, so it is emptied before use and again
 * once nothing reads it.
 */
#include "burn/manager/CBurnManager.h"

#include <string>

#include "app/core/CKestruneApp.h"
#include "app/folders/CSubDirProcessor.h"
#include "app/shell/CRegistryHandler.h"
#include "audio/convert/CBatchConverter.h"
#include "audio/convert/CBatchConverterParams.h"
#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/PictureExportPresets.h"
#include "audio/encoders/TEncoderSettings.h"
#include "audio/files/CACMFile.h"
#include "platform/media/Acm.h"
#include "burn/dialogs/CBurnModeDlg.h"
#include "burn/dialogs/CRomTrackBurnDlg.h"
#include "burn/dialogs/CRomTrackFilesBurnDlg.h"
#include "burn/dvd/CAudioCDProject.h"
#include "burn/dvd/CBurnDvdSupport.h"
#include "burn/kinds/BurnResult.h"
#include "burn/kinds/TAryOfBurnArrays.h"
#include "burn/manager/BurnCounters.h"
#include "burn/manager/BurnFolderAlbum.h"
#include "burn/support/CBurnSupport.h"
#include "burn/writer/CRVCDRManager.h"
#include "ui/options/IOptionsServices.h"
#include "mainwnd/window/IBurnCommands.h"
#include "files/arrays/CBurnFilesArray.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/threads/CBkgActivityController.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/kernel/Time.h"
#include "platform/files/FileApi.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "platform/user/UserTypes.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/CProgressMessageUI.h"

namespace {

constexpr const char* kAlbumOrderMask = "[C] [N]";
constexpr const char* kTvMask = "[C]TVJPG";
// The converter's kind for television pictures: the television profile's
// settings and names of their own before the mask numbers them.
constexpr int kTvJpegEncoder = 15;

// One suspension of the background activity for the length of a job.
class JobSuspension {
 public:
  // The destructor resumes whether or not the suspension was granted, so each Suspend here is
  // matched by one Resume. A job must ask Granted() and give up on false; copying is forbidden
  // because a copy would resume twice.
  JobSuspension() : m_granted(CBkgActivityController::GetInstance()->Suspend(true)) {}
  ~JobSuspension() { CBkgActivityController::GetInstance()->Resume(); }
  JobSuspension(const JobSuspension&) = delete;
  JobSuspension& operator=(const JobSuspension&) = delete;
  bool Granted() const { return m_granted; }

 private:
  bool m_granted;
};

// Null when there is no application object or it is of another class, so callers test the result
// before using it.
CKestruneApp* App() { return dynamic_cast<CKestruneApp*>(AfxGetApp()); }

constexpr UINT kCollectingTemplate = 3101;

// The main window's progress box while a data disc's files are gathered,
// one stretch of its bar per step. Without a main window the steps run
// without a box.
class BurnCollectingProgress {
 public:
  // Numbered from 1 because slot 0 of the bar belongs to the work done before the box opened;
  // kSteps is the number of slots, that one included.
  enum Step { kConversion = 1, kEditFiles, kCompanions, kCacheFiles, kDuplicates, kSteps };

  BurnCollectingProgress() = default;
  ~BurnCollectingProgress() { Close(); }
  BurnCollectingProgress(const BurnCollectingProgress&) = delete;
  BurnCollectingProgress& operator=(const BurnCollectingProgress&) = delete;

  // false when the main window cannot show its box.
  bool Open() {
    m_window = GetMainWindowProgress();
    if (!m_window) return true;
    m_box = m_window->ShowProgressMessageText(
        ResourceText(62471, "Collecting information for burning..."), kCollectingTemplate, TRUE);
    if (!m_box) return false;
    m_box->EnableCancel(TRUE);
    // The first stretch stands for what was done before the box came.
    static constexpr int kBounds[kSteps + 1] = {0, 20, 30, 50, 60, 70, 100};
    // Each step gets the part of the bar between two neighbouring bounds: kConversion runs from 20
    // to 30, kEditFiles from 30 to 50 and kDuplicates from 70 to 100. A new step needs a new bound
    // as well.
    auto* dialog = dynamic_cast<CProgressMessageDlg*>(m_box);
    for (int step = 0; step < kSteps; ++step)
      m_steps[step] = std::make_unique<CProgressMessageUI>(dialog, kBounds[step], kBounds[step + 1]);
    return true;
  }
  // Null without a box.
  CUserInterfaceCallback* At(Step step) { return m_steps[step].get(); }
  void Close() {
    if (!m_box) return;
    // The step callbacks were made on the dialog, so they go before the window closes it. Clearing
    // m_box makes a second Close, such as the destructor's, do nothing.
    for (auto& step : m_steps) step.reset();
    m_box = nullptr;
    m_window->CloseProgressMessage();
  }

 private:
  IMainWindowProgress* m_window = nullptr;
  IProgressDlg* m_box = nullptr;
  std::unique_ptr<CProgressMessageUI> m_steps[kSteps];
};

// The players let their songs go before the files are read for a disc.
void BurnStopsPlayback() {
  if (IOptionsServices* services = GetOptionsServices()) services->RelocateAllSetups();
}

// Yes: the photos go on the disc with their optimisation effects applied.
bool AskBurnEffects() {
  return AskQuestion(ResourceText(32596,
                                  "Do you want to burn the optimization effects as well?\nHint: The effects will "
                                  "only be locked for the duration of the burning process. The photos on the hard "
                                  "disk will not be changed."),
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A data disc's files copied into the burn folder, the photos converted
// on the CD profile when their effects go along, renamed by the album
// order when it must survive.
CBatchConverterParams DataDiscConversion(bool effects, bool albumOrder) {
  // The two options are independent: effects turns on the conversion, albumOrder the renaming.
  // With album order alone the files are copied and renamed but not converted.
  CBatchConverterParams params;
  params.folderMode = CSubDirProcessor::kModeListFolder;
  params.keepSubfolders = TRUE;
  params.convert = effects ? TRUE : FALSE;
  params.encoderType = kEncoderPicture;
  params.exportProfile = kPictureProfileCd;
  params.askSettings = TRUE;
  params.announce = FALSE;
  if (albumOrder) {
    params.rename = TRUE;
    params.SetMask(kAlbumOrderMask);
  }
  return params;
}

CString NeedAlbumText() {
  return ResourceText(17104, "You first need a photo album to perform this task.\nDrag files into the empty current "
                             "photo album or load a finished photo album.");
}

// The album's performer on an audio CD: the one artist all its songs share,
// else none.
std::string AlbumPerformer(const CFileInfoArray& records) {
  std::string shared;
  for (int i = 0; i < records.GetCount(); ++i) {
    const CFileInfo* record = records.GetAt(i);
    if (!record) continue;
    const std::string artist = record->GetArtist().GetString();
    // One record without an artist, or with a different one, leaves the disc without a performer:
    // "A", "A" gives "A", while "A", "B" gives none.
    if (artist.empty() || (!shared.empty() && artist != shared)) return std::string();
    shared = artist;
  }
  return shared;
}

// A playlist without a name is titled by the album folder's name and today's date.
CString TitleOf(IBurnFilesIface* playlist) {
  char name[MAX_PATH] = "";
  if (playlist && playlist->GetName(name, sizeof name) > 0 && name[0]) return CString(name);
  CString title;
  MakeDateTitle(title, CKestruneApp::GetAlbumFolderName(FALSE));
  return title;
}

}  // namespace

// Month and day are not padded: prefix "Album" on 5 March 2024 gives "Album_2024-3-5". Without a
// prefix the date stands alone.
void MakeDateTitle(CString& title, const char* prefix) {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  if (prefix && *prefix)
    title.Format("%s_%d-%d-%d", prefix, now.wYear, now.wMonth, now.wDay);
  else
    title.Format("%d-%d-%d", now.wYear, now.wMonth, now.wDay);
}

CBurnManager::CBurnManager() = default;

CBurnManager::~CBurnManager() { ReleaseWriterHold(); }

CBurnSupport* CBurnManager::GetBurnSupport() {
  // A support object set from outside wins. Otherwise one is made on first use and kept, so
  // recorders loaded or added through it are still there at the next call. The caller does not own
  // the pointer.
  if (m_support) return m_support;
  if (!m_ownSupport) m_ownSupport = std::make_unique<CBurnDvdSupport>();
  return m_ownSupport.get();
}

// A folder set on the manager comes before the application's. The result is empty when neither
// exists, and the jobs then stop before they touch any file.
CString CBurnManager::GetBurnFolder() const {
  if (!m_burnFolder.IsEmpty()) return m_burnFolder;
  CKestruneApp* app = App();
  return app ? CString(app->GetBurnDataFolder().c_str()) : CString();
}

BOOL CBurnManager::EmptyBurnFolder() {
  const CString folder = GetBurnFolder();
  CKestruneApp* app = App();
  // False when there is no folder or no application. A job must not put files into the folder
  // after a false answer, since files of an earlier job could end up on the disc.
  return !folder.IsEmpty() && app && app->PrepareEmptyFolder(folder);
}

void CBurnManager::CountBurnFiles(int n) {
  if (n == 0) return;
  // Counts jobs by size, not files: a job of one file raises the first counter, a job of 2 or 200
  // raises the second by one, and an empty job raises none.
  ++burn_usage::Counter(n == 1 ? "CountBurnFiles1" : "CountBurnFilesX");
}

void CBurnManager::ShowMessage(const char* text, UINT style) { AskQuestion(text, style); }

// Records the size of the job and tells the user when there is nothing to burn, so a caller that
// gets false just returns.
bool CBurnManager::CountPlaylist(IBurnFilesIface& playlist) {
  CountBurnFiles(playlist.GetCount());
  if (playlist.GetCount() > 0) return true;
  ShowMessage(NeedAlbumText(), MB_OK | MB_ICONINFORMATION);
  return false;
}

int CBurnManager::ChooseBurnKind(TAryOfBurnArrays& fileSets, int& kind) {
  CBurnModeDlg dialog(&kind, &fileSets, CBurnModeDlg::kTemplateId, m_parent);
  const INT_PTR answer = dialog.DoModal();
  // The dialog writes the choice through the pointer to kind. IDOK and the answers 5055 to 5057
  // accept it; after any other answer the callers leave without using kind.
  return answer == IDOK || answer == 5055 || answer == 5056 || answer == 5057 ? 1 : 0;
}

int CBurnManager::ChooseBurnKindForFiles(const CFileInfoArray& files, int& kind) {
  CBurnFilesArray set(files);
  TAryOfBurnArrays sets{&set};
  return ChooseBurnKind(sets, kind);
}

int CBurnManager::BurnPlaylistDisc(IBurnFilesIface* playlist) {
  if (!playlist) return 0;
  TAryOfBurnArrays sets{playlist};
  int kind = BURN_NONE;
  if (!ChooseBurnKind(sets, kind)) return 0;
  // Copying an audio CD takes nothing from the playlist, so it is the one kind allowed with an
  // empty one.
  if (playlist->GetCount() == 0 && kind != BURN_COPY_AUDIO_CD) {
    ShowMessage(NeedAlbumText(), MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  // Worked out once here, so that picture, video and data jobs share one title; an audio CD works
  // out its own from the playlist.
  const CString title = TitleOf(playlist);
  switch (kind) {
    case BURN_AUDIO_CD:
      return BurnAudioCD(playlist, 1);
    case BURN_COPY_AUDIO_CD:
      return CopyAudioCD();
    case BURN_TV_JPEG:
    case BURN_SLIDESHOW_DISC:
      return BurnPicturesDisc(playlist, kind, title);
    case BURN_WMVHD:
      return BurnWmvHdDisc(playlist, title);
    case BURN_DATA_CD:
    case BURN_DATA_DVD:
      return BurnDataDiscFromPlaylist(playlist, kind, title);
    default:
      return 0;
  }
}

int CBurnManager::BurnFileList(const CFileInfoArray& files, int keepAlbumOrder) {
  int kind = BURN_NONE;
  if (!ChooseBurnKindForFiles(files, kind)) return 0;
  return BurnFileListAs(files, static_cast<BurnKind>(kind), nullptr, keepAlbumOrder);
}

// An empty title is replaced by kind: data discs get the product name with the date, picture and
// video discs the album folder's name. An audio CD ignores the title given here, as BurnAudioCD
// takes it from the set. Kinds without a branch return 0.
int CBurnManager::BurnFileListAs(const CFileInfoArray& files, BurnKind kind, const char* title, int keepAlbumOrder) {
  const bool named = title && *title;
  if (kind == BURN_DATA_CD || kind == BURN_DATA_DVD) {
    CBurnManagerParams params;
    params.UseExternalWriter = 1;
    params.KeepAlbumOrder = keepAlbumOrder;
    CString name = named ? CString(title) : CString();
    if (!named) {
      CKestruneApp* app = App();
      MakeDateTitle(name, app ? app->GetProductName().GetString() : "Lumira");
    }
    return BurnDataDiscFromFiles(files, kind, name, params);
  }
  if (kind == BURN_AUDIO_CD) {
    CBurnFilesArray set(files);
    return BurnAudioCD(&set, 1);
  }
  if (kind == BURN_TV_JPEG || kind == BURN_SLIDESHOW_DISC || kind == BURN_WMVHD) {
    CBurnFilesArray set(files);
    const CString name = named ? CString(title) : CString(CKestruneApp::GetAlbumFolderName(FALSE));
    return kind == BURN_WMVHD ? BurnWmvHdDisc(&set, name) : BurnPicturesDisc(&set, kind, name);
  }
  return 0;
}

int CBurnManager::BurnDataDiscFromPlaylist(IBurnFilesIface* playlist, BurnKind kind, CString title) {
  JobSuspension suspension;
  if (!suspension.Granted() || !playlist || !CountPlaylist(*playlist)) return 0;
  CBurnManagerParams params;
  params.UseExternalWriter = 1;
  // With the album order kept, RunDataJob makes copies in the burn folder even if the user
  // declines the effects, and the album file can be saved beside them.
  params.KeepAlbumOrder = 1;
  BurnStopsPlayback();
  const bool effects = AskBurnEffects();
  CFileInfoArray work;
  work.FillFromPlaylist(playlist);
  return RunDataJob(work, kind, title, params, true, effects);
}

int CBurnManager::BurnDataDiscFromFiles(const CFileInfoArray& files, BurnKind kind, CString title,
                                        const CBurnManagerParams& params) {
  BurnStopsPlayback();
  JobSuspension suspension;
  if (!suspension.Granted() || files.GetCount() == 0) return 0;
  CountBurnFiles(files.GetCount());
  // The question is asked only when some file has edit side files; without them there are no
  // effects to apply.
  const bool effects = files.ContainsEditSideFiles() && AskBurnEffects();
  // RunDataJob adds, removes and replaces records, so it works on a copy and the caller's list
  // stays as it was.
  CFileInfoArray work(files);
  return RunDataJob(work, kind, title, params, false, effects);
}

// Runs in stages: copy or convert into the burn folder if needed, add the files that belong to the
// photos, drop duplicates, then hand over. Each failure after the folder was filled empties it
// again. The caller holds the job's suspension throughout.
int CBurnManager::RunDataJob(CFileInfoArray& work, BurnKind kind, const CString& title,
                             const CBurnManagerParams& params, bool albumFile, bool effects) {
  BurnCollectingProgress progress;
  if (!progress.Open()) {
    ShowMessage(ResourceText(33504, "No free memory available"), MB_OK | MB_ICONERROR);
    return 0;
  }
  // With neither album order nor effects there are no copies: the files are burned from where they
  // lie and the burn folder is not touched.
  const bool copies = params.KeepAlbumOrder != 0 || effects;
  if (copies) {
    const CString folder = GetBurnFolder();
    if (folder.IsEmpty() || !EmptyBurnFolder()) return 0;
    CBatchConverter converter;
    CFileInfoArray results;
    // The converter, the export page and the file operations tell of their
    // own failures, and a cancelled run needs no message.
    if (!converter.ConvertFiles(folder, work, results, DataDiscConversion(effects, params.KeepAlbumOrder),
                                progress.At(BurnCollectingProgress::kConversion))) {
      EmptyBurnFolder();
      return 0;
    }
    if (albumFile && !SaveBurnFolderAlbum(folder, title, results)) {
      ShowMessage(ResourceText(59325, "Error burning CD/DVD\n") + "The album could not be saved into the burn folder.",
                  MB_OK | MB_ICONERROR);
      EmptyBurnFolder();
      return 0;
    }
    // From here the job goes on with the copies and, if one was saved, the album file, so the disc
    // is made from the burn folder and not from the originals.
    work.RemoveAll();
    work.AppendCopies(results);
  }
  // The order matters: the three steps that add files come before the duplicates are removed, so a
  // file added twice still goes on the disc once. The first step that returns false ends the
  // chain.
  const bool collected = work.AddEditSideFiles(FALSE, progress.At(BurnCollectingProgress::kEditFiles)) &&
                         work.AddCompanionFiles(FALSE, progress.At(BurnCollectingProgress::kCompanions)) &&
                         work.AddFolderCacheFiles(progress.At(BurnCollectingProgress::kCacheFiles)) &&
                         work.RemoveDuplicates(progress.At(BurnCollectingProgress::kDuplicates));
  // Closed before HandOver so that the box is not left up behind the burn dialog or the external
  // writer.
  progress.Close();
  if (!collected) {
    if (copies) EmptyBurnFolder();
    return 0;
  }

  CBurnFilesArray set(work);
  TAryOfBurnArrays sets{&set};
  const int result = HandOver(sets, kind, title, params);
  // The outside writer still reads the copies; its end clears them.
  if (copies && !HasWriterHold()) EmptyBurnFolder();
  return result;
}

// Returns 1 when a burn dialog ended with OK. For the external writer the result says that it was
// started, not that the disc is done, so the caller must look at HasWriterHold before it clears
// the files.
int CBurnManager::HandOver(TAryOfBurnArrays& fileSets, BurnKind kind, const CString& title,
                           const CBurnManagerParams& params) {
  if (params.UseExternalWriter && CRVCDRManager::IsWriterAvailable()) {
    CBkgActivityController* controller = CBkgActivityController::GetInstance();
    // The caller's suspension ends when the job returns, while the writer runs on, so the writer
    // gets a hold of its own. It is taken before an earlier hold is released, which leaves no gap
    // between the two. The number keeps the answer of Suspend; ReleaseWriterHold looks only at
    // whether the pointer is set.
    auto hold = std::make_unique<int>(controller->Suspend(true) ? 1 : 0);
    ReleaseWriterHold();
    m_writerHold = std::move(hold);
    // Taken here: the waiting thread has no main window of its own.
    CWnd* main = AfxGetMainWnd();
    m_writerWindow = main ? main->GetSafeHwnd() : nullptr;
    CRVCDRManager writer;
    CString error;
    // The callback captures this manager, which therefore has to live until the callback has run.
    const int started = writer.BurnFileLists(fileSets, kind, title,
                                             [this](int exitCode) { OnWriterFinished(exitCode); }, error);
    if (!started) {
      // Nothing runs that could end the hold later.
      ReleaseWriterHold();
      ShowMessage(error, MB_OK | MB_ICONERROR);
    }
    return started;
  }
  const bool pictures = kind == BURN_TV_JPEG || kind == BURN_SLIDESHOW_DISC;
  const int answer =
      pictures ? RunPicturesBurnDialog(fileSets, title) : RunFilesBurnDialog(fileSets, kind, title, params);
  // A dialog left any other way counts as no burn: no usage counter is raised and the job returns
  // 0.
  if (answer != IDOK) return 0;
  if (pictures)
    ++burn_usage::Counter(kind == BURN_TV_JPEG ? "BurnJPEG" : "BurnSlideshow");
  else
    ++burn_usage::Counter(kind == BURN_DATA_DVD ? "BurnDVD" : "BurnCD_Data");
  return 1;
}

int CBurnManager::RunPicturesBurnDialog(TAryOfBurnArrays& fileSets, const CString& title) {
  CRomTrackBurnDlg dialog(fileSets, FALSE, m_parent, GetBurnSupport());
  dialog.SetDiscName(title);
  return static_cast<int>(dialog.DoModal());
}

int CBurnManager::RunFilesBurnDialog(TAryOfBurnArrays& fileSets, BurnKind kind, const CString& title,
                                     const CBurnManagerParams& params) {
  CRomTrackFilesBurnDlg dialog(fileSets, kind == BURN_DATA_DVD, m_parent, GetBurnSupport());
  dialog.SetDiscName(title);
  // With MarkAsBackup 1 this passes false and 1, a ticked box that cannot be changed; with 0 it
  // passes true and 0, an open box without a tick.
  dialog.SetBackupState(!params.MarkAsBackup, params.MarkAsBackup);
  return static_cast<int>(dialog.DoModal());
}

// Runs on the waiting thread, so it does no more than post a command and leaves the manager's
// state alone. Without a main window nothing is posted, and the hold stays until ReleaseWriterHold
// is called in another way, such as by the destructor.
void CBurnManager::OnWriterFinished(int) {
  // The hold belongs to the GUI thread: the main window ends it.
  if (m_writerWindow) ::PostMessage(m_writerWindow, WM_COMMAND, kWriterFinishedCommand, 0);
}

void CBurnManager::ReleaseWriterHold() {
  // Makes a repeated call harmless: each hold is resumed once. This ends the suspension alone; the
  // burn folder is not emptied here.
  if (!m_writerHold) return;
  m_writerHold.reset();
  // At the program's end the controller may be gone before the hold.
  if (CBkgActivityController::HasInstance()) CBkgActivityController::GetInstance()->Resume();
}

int CBurnManager::BurnPicturesDisc(IBurnFilesIface* playlist, BurnKind kind, CString title) {
  if (kind != BURN_TV_JPEG && kind != BURN_SLIDESHOW_DISC) return 0;
  BurnStopsPlayback();
  JobSuspension suspension;
  if (!suspension.Granted() || !playlist || !CountPlaylist(*playlist)) return 0;
  const CString folder = GetBurnFolder();
  if (folder.IsEmpty() || !EmptyBurnFolder()) return 0;
  CFileInfoArray records;
  records.FillFromPlaylist(playlist);
  CFileInfoArray results;
  CString why;
  if (!MakePictureDiscFiles(records, kind, title, folder, results, why)) {
    // An empty reason means that the user was already told, or cancelled, so no second message
    // follows.
    if (!why.IsEmpty()) ShowMessage(ResourceText(59325, "Error burning CD/DVD\n") + why, MB_OK | MB_ICONERROR);
    EmptyBurnFolder();
    return 0;
  }
  CBurnManagerParams params;
  params.UseExternalWriter = 1;
  CBurnFilesArray set(results);
  TAryOfBurnArrays sets{&set};
  const int result = HandOver(sets, kind, title, params);
  // The external writer may still be reading the pictures; while its hold exists the folder is
  // left as it is.
  if (!HasWriterHold()) EmptyBurnFolder();
  return result;
}

// Fills results with the files for the disc. On false, why holds the text to show, or stays empty
// when the converter has spoken for itself. The folder may then hold part of the files, which the
// caller clears.
bool CBurnManager::MakePictureDiscFiles(const CFileInfoArray& records, BurnKind kind, const CString& title,
                                        const CString& folder, CFileInfoArray& results, CString& why) {
  struct Row {
    BurnKind kind;
    int folderMode;
    int encoderType;
    int profile;
    BOOL askSettings;
    const char* mask;
  };
  // Television sets get numbered JPEG pictures of their own profile, which
  // players show in name order; slideshow discs the album's files in its
  // order, the photos at their best, with the album beside them.
  static constexpr Row kRows[] = {
      {BURN_TV_JPEG, 0, kTvJpegEncoder, kPictureProfileTelevision, TRUE, kTvMask},
      {BURN_SLIDESHOW_DISC, 3, kEncoderPicture, kPictureProfileBest, FALSE, kAlbumOrderMask},
  };
  // Two rows are enough because BurnPicturesDisc refuses other kinds before it calls this.
  const Row& row = kind == BURN_TV_JPEG ? kRows[0] : kRows[1];
  CFileInfoArray pictures;
  // Only pictures play on a television set.
  if (kind == BURN_TV_JPEG && pictures.AddPicturesOf(records) == 0) {
    why = NeedAlbumText();
    return false;
  }
  CBatchConverterParams params;
  params.folderMode = row.folderMode;
  params.convert = TRUE;
  params.encoderType = row.encoderType;
  params.exportProfile = row.profile;
  params.askSettings = row.askSettings;
  params.announce = FALSE;
  params.rename = TRUE;
  params.SetMask(row.mask);
  CBatchConverter converter;
  // The converter and the export dialog tell of their own failures.
  if (!converter.ConvertFiles(folder, kind == BURN_TV_JPEG ? pictures : records, results, params, nullptr)) return false;
  // A television disc is finished with its numbered pictures; a slideshow disc also needs its
  // album, and fails without it.
  if (kind == BURN_TV_JPEG || SaveBurnFolderAlbum(folder, title, results)) return true;
  why = "The album could not be saved into the burn folder.";
  return false;
}

int CBurnManager::BurnWmvHdDisc(IBurnFilesIface* playlist, CString) {
  if (playlist) CountBurnFiles(playlist->GetCount());
  ShowMessage("Video discs are made by the movie-show program, which is not installed.", MB_OK | MB_ICONINFORMATION);
  return 0;
}

CString CBurnManager::GetAudioFolder() const {
  if (!m_audioFolder.IsEmpty()) return m_audioFolder;
  CKestruneApp* app = App();
  if (!app || app->GetTempFolder().empty()) return CString();
  // The temporary folder's path must end with a backslash, since the subfolder's name is added
  // straight to it.
  return CString((app->GetTempFolder() + "AudioCD\\").c_str());
}

// Returns the address of a recorder that can write audio, or an empty string once the user has
// been told why there is none.
CString CBurnManager::ChooseAudioRecorder() {
  CBurnSupport* support = GetBurnSupport();
  int loaded = support->LoadSupport();
  // An image recorder counts as a recorder only after it was added, so the support is loaded a
  // second time. If the user declines, the first code remains and its message is shown.
  if (loaded == BURN_ERR_NO_RECORDER && OfferAudioImage(*support)) loaded = support->LoadSupport();
  if (loaded != BURN_OK) {
    ShowMessage(BurnResultText(loaded), MB_OK | MB_ICONERROR);
    return CString();
  }
  // The recorder the data discs burned with last, as their dialog offers it.
  int index = CRomTrackFilesBurnDlg::GetKeptRecorder();
  // The kept number may be unset or come from a time with more recorders: with two recorders, -1
  // and 2 both fall back to 0.
  if (index < 0 || index >= support->GetRecorderCount()) index = 0;
  const CString address = support->GetRecorderAddress(index);
  const CString why = AudioRecorderProblem(address);
  if (why.IsEmpty()) return address;
  ShowMessage(ResourceText(59325, "Error burning CD/DVD\n") + why, MB_OK | MB_ICONERROR);
  return CString();
}

bool CBurnManager::OfferAudioImage(CBurnSupport& support) {
  const CString question = BurnResultText(BURN_ERR_NO_RECORDER) +
                           "\n\nDo you want to write the audio CD to an image file (BIN and CUE) instead?";
  if (AskQuestion(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  CFileDialog chooser(FALSE, "cue", "Audio CD.cue", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      "CD images (*.cue)|*.cue||", AfxGetMainWnd());
  const CString title = "Write to an image file";
  // The dialog structure holds just a pointer to the text, so the title must be a variable that
  // lives until DoModal returns.
  chooser.m_ofn.lpstrTitle = title;
  return chooser.DoModal() == IDOK && support.AddImageRecorder(chooser.GetPathName());
}

CString CBurnManager::AudioRecorderProblem(const CString& address) {
  return CAudioCDProject::WhyNoAudioRecorder(address);
}

namespace {

// CD-audio sectors of a song as its decoder will hand it on; 0 when it
// cannot be read.
long AudioCdSongSectors(const CFileInfo& song) {
  std::unique_ptr<CACMFile> reader = CACMFile::Create();
  // CD audio: 44,100 frames a second of 4 bytes each, which makes 176,400 bytes a second.
  const WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
  if (!reader || reader->Open(static_cast<BYTE>(song.GetType()), song.GetPath(), nullptr, &format, nullptr, 0) != 0)
    return 0;
  const uint64_t bytes = static_cast<uint64_t>(reader->GetFrameCount()) * format.nBlockAlign;
  reader->Close();
  // Rounded up, because a started sector takes a whole one. One second is 176,400 bytes, or 75
  // sectors of 2,352 bytes; one frame more makes 76.
  return static_cast<long>((bytes + CAudioCDProject::kSectorBytes - 1) / CAudioCDProject::kSectorBytes);
}

// Used by the length check and by the decoding, so that both go over the same songs; pictures and
// folders in an album are passed over.
bool IsAudioCdSong(const CFileInfo* record) {
  return record && !record->IsFolder() && record->GetMediaClass() == MediaClassAudio;
}

}  // namespace

void CBurnManager::ShowAudioCdTooLong(long sectors) {
  // Whole seconds, the rest dropped: at 75 sectors a second, 367,500 sectors are 4,900 seconds,
  // shown as 81:40.
  const long seconds = sectors / CAudioCDProject::kSectorsPerSecond;
  CString why;
  why.Format("The songs last %ld:%02ld minutes; an audio CD holds at most 80 minutes. Please remove some songs from "
             "the album.",
             seconds / 60, seconds % 60);
  ShowMessage(why, MB_OK | MB_ICONINFORMATION);
}

// Goes through the records twice, first to add up the playing time and then to decode each song
// and add it as a track. Every false has already shown its message, so the caller only cleans up.
bool CBurnManager::PrepareAudioCD(const CFileInfoArray& records, const CString& folder, CAudioCDProject& project) {
  // Songs too long for a disc are found before any is decoded.
  long sectors = CAudioCDProject::kLeadPregapSectors;
  for (int i = 0; i < records.GetCount(); ++i)
    if (IsAudioCdSong(records.GetAt(i))) sectors += AudioCdSongSectors(*records.GetAt(i));
  // The sum starts with the lead pregap, and a disc filled exactly still passes. A song that could
  // not be read added 0 here, and its conversion is still tried below.
  if (sectors > CAudioCDProject::kDiscSectors) {
    ShowAudioCdTooLong(sectors);
    return false;
  }
  TEncoderSettings settings;
  InitEncoderSettings(kEncoderWave, &settings, false);
  int songs = 0;
  for (int i = 0; i < records.GetCount(); ++i) {
    CFileInfo* record = records.GetAt(i);
    if (!IsAudioCdSong(record)) continue;
    ++songs;
    // Numbered names keep the album's order and part songs of one name.
    CString name;
    // Counts songs, not records: with a picture between them, the first two songs are still
    // Track001 and Track002.
    name.Format("Track%03d", songs);
    CEncFileInfo target;
    target.SetDestinationFolder(folder);
    target.SetSubFolder("");
    target.SetNamingMode(1);
    target.SetFileName(name);
    target.SetSequence(1, 1);
    CFileInfo decoded;
    // The decoder hands on CD audio (44,100 Hz, 16 bits, stereo), which
    // the wave encoder writes as it comes.
    // The disc's CD-TEXT names each song as its tags do, else by its file.
    CAudioCDProject::CdText text{record->GetTitle().GetString(), record->GetArtist().GetString()};
    // "C:\Music\My.Song.mp3" gives "My.Song": the folder goes, then the last extension. A name
    // whose only dot comes first, such as ".mp3", stays whole.
    if (text.title.empty()) {
      const std::string file = record->GetPath();
      const size_t slash = file.find_last_of('\\');
      text.title = file.substr(slash == std::string::npos ? 0 : slash + 1);
      if (const size_t dot = text.title.find_last_of('.'); dot != std::string::npos && dot > 0) text.title.resize(dot);
    }
    // AddTrack needs the path that the conversion puts into decoded, so it runs second. One song
    // that fails at either step ends the whole job, as the disc would otherwise lack a track.
    if (!GetConversionManager().ConvertFile(record, &settings, &target, &decoded, 0) ||
        !project.AddTrack(decoded.GetPath(), text)) {
      CString why;
      why.Format("\"%s\" could not be made into CD audio.", record->GetPath());
      ShowMessage(ResourceText(59325, "Error burning CD/DVD\n") + why, MB_OK | MB_ICONERROR);
      return false;
    }
  }
  if (songs > 0) return true;
  ShowMessage("The album holds no songs for an audio CD.", MB_OK | MB_ICONINFORMATION);
  return false;
}

int CBurnManager::WriteAudioCD(CAudioCDProject& project, const CString& address, CString& why) {
  // Shows the wait cursor until the method returns, as the burn is waited for here.
  CWaitCursor wait;
  return project.BurnOnRecorder(address, FALSE, why);
}

int CBurnManager::BurnAudioCD(IBurnFilesIface* playlist, int) {
  if (!playlist) return 0;
  if (!CountPlaylist(*playlist)) return 0;
  BurnStopsPlayback();
  JobSuspension suspension;
  if (!suspension.Granted()) return 0;
  // The recorder is settled before any song is decoded, so a missing or unsuitable one costs the
  // user no waiting time.
  const CString address = ChooseAudioRecorder();
  if (address.IsEmpty()) return 0;
  const CString folder = GetAudioFolder();
  CKestruneApp* app = App();
  // The folder's contents are cleared here and again at the end, so it must be one that belongs to
  // this job.
  if (folder.IsEmpty() || !app || !app->PrepareEmptyFolder(folder)) return 0;
  CFileInfoArray records;
  records.FillFromPlaylist(playlist);
  CAudioCDProject project;
  project.SetAlbumText({TitleOf(playlist).GetString(), AlbumPerformer(records)});
  int result = 0;
  if (PrepareAudioCD(records, folder, project)) {
    // Checked again with the project's own length, since the earlier sum rests on what the
    // decoders reported before decoding.
    if (!project.FitsOnDisc()) {
      ShowAudioCdTooLong(project.GetDiscSectors());
    } else {
      CString why;
      const int written = WriteAudioCD(project, address, why);
      if (written == BURN_OK) {
        ++burn_usage::Counter("BurnCD_Audio");
        ShowMessage(ResourceText(59324, "CD/DVD burning successful"), MB_OK | MB_ICONINFORMATION);
        result = 1;
      } else {
        // The project's own reason is more exact and goes first; the general text of the result
        // code fills in when there is none.
        const CString text = why.IsEmpty() ? BurnResultText(written) : why;
        ShowMessage(ResourceText(59325, "Error burning CD/DVD\n") + text, MB_OK | MB_ICONERROR);
      }
    }
  }
  // The decoded songs are large; none outlives the job.
  app->PrepareEmptyFolder(folder);
  // The trailing backslash is cut from a copy, as folder is constant. RemoveDirectory takes an
  // empty folder only, so it comes after the emptying.
  RemoveDirectory(CString(folder).TrimRight('\\'));
  return result;
}

int CBurnManager::CopyAudioCD() {
  ++burn_usage::Counter("BurnCD_Copy");
  return 1;
}

int CBurnManager::StartCoverEditor(IBurnFilesIface*) {
  CKestruneApp* app = App();
  std::string path;
  if (!app || !app->GetRegistryHandler().GetCoverEditorPath(&path)) return 0;
  platform::ProcessControl::Start start;
  // The stored path is in drive form and has to be turned into a Linux path before a process can
  // be started from it.
  if (!platform::ToLinuxPath(path, start.program)) return 0;
  DWORD error = 0;
  // Started detached, so the job does not wait for the editor. The 1 returned below means that it
  // was launched, and only such a launch is counted.
  if (!platform::ProcessControl::StartDetached(start, error)) {
    ShowMessage(CString(("The cover editor \"" + path + "\" could not be started.").c_str()), MB_OK | MB_ICONERROR);
    return 0;
  }
  constexpr unsigned kPrintCategory = 25;
  ++NamedUsageCounter(kPrintCategory, "Extern");
  return 1;
}

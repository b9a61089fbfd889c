/*
 * Turns a selection, a folder, a play list or a rendered mix into conversion jobs.
 * ConvertSelectionAsync prepares a target, shows the dialog for its media class and hands the jobs
 * to the convert window through ConvertFileAsync. ConvertEach and ConvertFile instead run each job
 * on the calling thread and can return the record of the new file. m_settings is loaded at
 * construction, replaced after a confirmed audio selection and saved at destruction, while the
 * selection's picture settings are made afresh for each run. A target's sequence number must be
 * set before its job is made, because the job keeps a copy of the target.
 */
#include "audio/convert/CConversionManager.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "audio/convert/CConversionInfo.h"
#include "audio/convert/CConvertDlg.h"
#include "audio/convert/ConversionSettings.h"
#include "audio/convert/CEncoderOptionsNew.h"
#include "audio/convert/CMixSound.h"
#include "audio/convert/IConversionPlayer.h"
#include "audio/convert/IConversionRenderer.h"
#include "audio/convert/CPictureConversion.h"
#include "audio/convert/CSlideshowList.h"
#include "audio/convert/IPictureExportSettings.h"
#include "audio/encoders/CEncTypeRestriction.h"
#include "audio/encoders/CEncsSetProc.h"
#include "app/folders/CSubDirProcessor.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CRMFileFacts.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/usage/CCRMDataManager.h"
#include "platform/base/CUserInterfaceCallback.h"
#include "platform/files/FileApi.h"
#include "files/model/MediaTypes.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "ui/dialogs/CMultipleChoiceDlg.h"
#include "ui/info/CreateFolderPath.h"

namespace {

// Play-list files of the explorer.
constexpr DWORD kPlaylistFile = 8;

int Setting(const char* section, const char* key, int fallback) {
  return ReadConversionSetting(section, key, fallback);
}
void Remember(const char* section, const char* key, int value) { WriteConversionSetting(section, key, value); }

}  // namespace

CConversionManager::CConversionManager() {
  GetAudioConversionPath();
  GetBitmapConversionPath();
  const DWORD type = static_cast<DWORD>(Setting("Convert", "EncSet", static_cast<int>(kDefaultEncoderType)));
  CEncsSetProc::Get().m_context = CEncsSetProc::kRip;
  InitEncoderSettings(type, &m_settings, false);
  // The remembered bit rate is applied last, over what the initialisation put into the settings.
  SetEncoderBitRate(static_cast<DWORD>(Setting("Convert", "EncBitRate", static_cast<int>(kDefaultBitRate))),
                    &m_settings);
}

CConversionManager::~CConversionManager() {
  // The window is destroyed while the dialog object is still whole; m_dialog deletes the object
  // afterwards.
  if (m_dialog && m_dialog->GetSafeHwnd()) m_dialog->DestroyWindow();
  // The context lives in the one CEncsSetProc that all users share, so it is set again here and
  // not assumed to be as the constructor left it.
  CEncsSetProc::Get().m_context = CEncsSetProc::kRip;
  if (m_settings.type != kEncoderNone) CEncsSetProc::Get().SaveSettings(&m_settings);
}

LONG CConversionManager::Release() {
  // The count is kept in a local because m_refs is gone once the manager has deleted itself.
  const LONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

// Chooses one file as the model of the target: the last audio file, or the last picture when there
// is no audio. The model's media class later decides which dialog RunConversionDialog opens. Null
// entries are skipped, and false means that nothing may be converted.
bool CConversionManager::PrepareTarget(CEncFileInfo& target, const std::vector<CFileInfo*>& files) {
  CFileInfo* audio = nullptr;
  CFileInfo* picture = nullptr;
  bool radio = false;
  for (CFileInfo* file : files) {
    if (!file) continue;
    switch (file->GetMediaClass()) {
      case MediaClassAudio:
        if (file->GetType() == FileTypeRadioStream) radio = true;
        else audio = file;
        break;
      case MediaClassPicture:
        picture = file;
        break;
      case MediaClassVideo:
        break;
      // One file of any other class refuses the whole selection, not just that file.
      default:
        MessageBox(nullptr, "The selected photos cannot be converted.\nPlease select the photos or audio files.",
                   "Convert", MB_OK | MB_ICONINFORMATION);
        return false;
    }
  }
  // A radio stream brings a notice but no refusal: with a stream and a song selected, the song
  // becomes the model and the preparation goes on.
  if (radio)
    MessageBox(nullptr,
               "Webradio cannot be converted. Please use the record function if you want to acquire audio files "
               "from the webradio.",
               "Convert", MB_OK | MB_ICONINFORMATION);
  CFileInfo* model = audio ? audio : picture;
  if (audio && picture) {
    CMultipleChoiceDlg choice("Convert",
                              "The selection contains audio and image files. Which one should be converted/copied?",
                              {"Audio", "Photos", "Cancel"}, m_parent);
    const INT_PTR answer = choice.DoModal();
    // The answers count up from kFirstChoiceId in the order of the buttons, so + 0 is audio and +
    // 1 photos. Cancel, or a box closed in another way, refuses the selection.
    if (answer != kFirstChoiceId && answer != kFirstChoiceId + 1) return false;
    model = answer == kFirstChoiceId ? audio : picture;
  }
  // The qualified call copies only the file record into the target and leaves the target's own
  // options and folder to the code around it.
  if (model) target.CFileInfo::CopyFrom(*model);
  target.FillFromFiles(files);
  return true;
}

bool CConversionManager::RunAudioConversionDialog(TEncoderSettings* settings, CEncFileInfo* target, DWORD flags,
                                                  int /*extra*/, CEncRestriction* restriction,
                                                  const char* section) {
  if (!settings || !target) return false;
  // The remembered options go into the target before the dialog is considered, so a run that skips
  // it uses them too.
  target->SetOption(CEncFileInfo::kBypassFx, Setting("ENCODE", "BypassFxEngine", 1) != 0);
  target->SetOption(CEncFileInfo::kNormalise, Setting("ENCODE", "AutoLoudness", 0) != 0);
  target->SetOption(CEncFileInfo::kAutoStartFirst, Setting("ENCODE", "AutoStartFirst", 0) != 0);
  // A folder the caller has already set wins over the remembered one.
  if (target->GetDestinationFolder().IsEmpty()) target->SetDestinationFolder(GetAudioConversionPath());
  target->SetNamingMode(Setting("ENCODE", "FNameMask", 0));
  // kFlagNoDialog alone skips the dialog; kFlagAutomatic skips it only when the stored LastDlgMode
  // is 0.
  const bool skip = (Setting("ENCODE", "LastDlgMode", CEncoderOptionsNew::kSimple) == 0 && (flags & kFlagAutomatic)) ||
                    (flags & kFlagNoDialog);
  // Without the dialog the folder comes unconfirmed from the caller or the settings, so a folder
  // that cannot be made is named in a message. Nothing is remembered on this way out.
  if (skip) {
    CString folder;
    target->GetTargetFolder(folder);
    if (!CreateFolderPathFromString(folder, true, nullptr)) {
      CString text;
      text.Format("Invalid path.\n\"%s\"", folder.GetString());
      MessageBox(nullptr, text, "Convert", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    return true;
  }
  CEncsSetProc::Get().m_context = CEncsSetProc::kRip;
  int pair[2] = {0, 0};
  // Any result other than 1 leaves before the lines below, so a cancelled dialog does not change
  // the remembered options.
  if (RunEncoderOptionsDialog(settings, target, restriction, flags, section,
                              m_parent ? m_parent->GetSafeHwnd() : nullptr, pair) != 1)
    return false;
  // An option is stored only when the caller's flags name it; otherwise the stored value stays as
  // it was. The naming mode instead depends on the second value the dialog puts into `pair`.
  if (flags & kFlagAutoStart) Remember("ENCODE", "AutoStartFirst", target->GetOption(CEncFileInfo::kAutoStartFirst));
  if (flags & kFlagEffects) Remember("ENCODE", "BypassFxEngine", target->GetOption(CEncFileInfo::kBypassFx));
  if (flags & kFlagLoudness) Remember("ENCODE", "AutoLoudness", target->GetOption(CEncFileInfo::kNormalise));
  if (pair[1]) Remember("ENCODE", "FNameMask", target->GetNamingMode());
  if (flags & kFlagRememberPath) SetAudioConversionPath(target->GetDestinationFolder());
  // The jobs write into the folder; it must exist before the first one runs.
  CString folder;
  target->GetTargetFolder(folder);
  if (!CreateFolderPathFromString(folder, false, nullptr)) return false;
  return true;
}

bool CConversionManager::RunPictureExportDialog(TEncoderSettings* settings, CEncFileInfo* target, DWORD flags,
                                                int /*extra*/, CEncRestriction* /*restriction*/,
                                                const char* /*section*/) {
  // The values written below lie at places that belong to the picture settings' area, so settings
  // of any other type are refused first.
  if (!settings || !target || settings->type != kEncoderPicture) return false;
  target->SetOption(CEncFileInfo::kBypassFx, Setting("ENCODE", "BypassFxEngine", 1) != 0);
  target->SetOption(CEncFileInfo::kNormalise, Setting("ENCODE", "AutoLoudness", 0) != 0);
  if (target->GetDestinationFolder().IsEmpty()) target->SetDestinationFolder(GetBitmapConversionPath());
  target->SetOption(CEncFileInfo::kAutoStartFirst, false);
  SetAreaInt(settings->area, picture_area::kOption200, (flags & kFlagPictureComment) ? 1 : 0);
  // This option is only turned on here; without the flag the area keeps the value it came with.
  if (flags & kFlagOption40) SetAreaInt(settings->area, picture_area::kOption40, 1);
  const bool slideshow = (flags & kFlagSlideshow) != 0;
  // The slideshow mark is kept twice, in the settings' area and on the target, and ConvertEach
  // needs both before it lists a picture.
  SetAreaInt(settings->area, picture_area::kSlideshow, slideshow ? 1 : 0);
  target->SetOption(CEncFileInfo::kSlideshowList, slideshow);
  IPictureExportSettings* dialog = GetPictureExportSettings();
  if (!dialog || !dialog->Run(*settings, *target, m_parent)) return false;
  // The jobs write into the folder; it must exist before the first one runs.
  CString folder;
  target->GetTargetFolder(folder);
  return CreateFolderPathFromString(folder, false, nullptr);
}

// The class comes from the record PrepareTarget copied into the target, and the settings have to
// suit it: a picture target with sound settings is refused by the picture dialog. A target of
// another class gives false without any dialog.
bool CConversionManager::RunConversionDialog(TEncoderSettings* settings, CEncFileInfo* target, DWORD flags,
                                             int extra, CEncRestriction* restriction, const char* section) {
  if (!target) return false;
  switch (target->GetMediaClass()) {
    case MediaClassAudio:
    case MediaClassVideo:
      return RunAudioConversionDialog(settings, target, flags, extra, restriction, section);
    case MediaClassPicture:
      return RunPictureExportDialog(settings, target, flags, extra, restriction, section);
    default:
      return false;
  }
}

CConvertDlg* CConversionManager::GetConvertDialog() {
  // The main window keeps the one window of the run while it exists; the
  // manager's own serves a run without it (the import's conversion, the
  // tests).
  if (IMainWindowProgress* window = GetMainWindowProgress()) {
    if (auto* shown = dynamic_cast<CConvertDlg*>(window->ShowConvertDialog())) return shown;
  }
  // A window that was closed leaves its object without a handle; that object is dropped and a new
  // dialog is made.
  if (m_dialog && !m_dialog->GetSafeHwnd()) m_dialog.reset();
  if (!m_dialog) {
    m_dialog = std::make_unique<CConvertDlg>(m_parent);
    if (!m_dialog->CreateModeless()) {
      // An object without a window is not kept, so the next call tries again.
      m_dialog.reset();
      return nullptr;
    }
  }
  m_dialog->ShowWindow(SW_SHOW);
  m_dialog->CenterWindow();
  return m_dialog.get();
}

// The job copies the source, the settings and the target, so the caller may change all three as
// soon as this returns.
bool CConversionManager::ConvertFileAsync(CFileInfo* source, const TEncoderSettings* settings, CEncFileInfo* target,
                                          int listId) {
  if (!source || !settings || !target || source->IsFolder()) return false;
  auto job = std::make_shared<CConversionInfo>(*source, *settings, *target);
  job->m_listId = listId;
  // The path is made before the window is asked for, so a file that gets no name does not bring up
  // the window.
  if (!job->MakeTargetPath()) return false;
  CConvertDlg* dialog = GetConvertDialog();
  if (!dialog) return false;
  // Set before the job is added, so the window knows the choice when the job arrives.
  dialog->SetStartFirst(target->GetOption(CEncFileInfo::kAutoStartFirst));
  return dialog->AddJob(std::move(job));
}

// The selection is walked twice: first flattened into `models` for the target and the dialog, then
// entry by entry for the queue. Single files are numbered within the selection and a list's songs
// within their list. For a song, a list of three and another song, the numbers are 1 of 3, then 1
// to 3 of 3, then 3 of 3.
bool CConversionManager::ConvertSelectionAsync(const std::vector<CFileInfo*>& files, int listId,
                                               const char* destination) {
  if (files.empty()) return false;
  // A play list's songs stand for it when the target is prepared.
  CFileInfoArray listed;
  std::vector<CFileInfo*> models;
  // Where each selected folder's or list's entries lie in `listed`: they
  // are read once, for the target and for the conversion.
  std::vector<std::pair<int, int>> entriesOf(files.size(), {0, 0});
  // A folder's media files stand for it in the same way.
  for (size_t i = 0; i < files.size(); ++i) {
    CFileInfo* file = files[i];
    const bool folder = file && file->IsFolder();
    if (!folder && (!file || file->GetType() != kPlaylistFile)) {
      // A null entry is passed on as well; PrepareTarget and the queueing loops skip it.
      models.push_back(file);
      continue;
    }
    const int before = listed.GetCount();
    if (folder)
      FolderFiles(*file, listed);
    else if (IsConvertiblePlaylist(*file))
      listed.FillFromPlaylistFile(file);
    // The range is half open: a first folder with three files gives {0, 3} and a following list
    // with two songs {3, 5}. A list of an unsupported kind keeps an empty range.
    entriesOf[i] = {before, listed.GetCount()};
    // The models point to records held by `listed`, which therefore has to live until the last job
    // is queued.
    for (int k = before; k < listed.GetCount(); ++k) models.push_back(listed.GetAt(k));
  }
  if (models.empty()) return false;
  CEncFileInfo target;
  if (!PrepareTarget(target, models)) return false;
  const bool pictures = target.GetMediaClass() == MediaClassPicture;
  // A destination given by the caller serves this run only and is not remembered as the audio
  // folder.
  const DWORD remember = destination && *destination ? 0 : static_cast<DWORD>(kFlagRememberPath);
  // Copies of photos go to the picture conversion folder the export offers.
  if (pictures) target.SetDestinationFolder(GetBitmapConversionPath());
  else if (!remember) target.SetDestinationFolder(destination);
  // The dialog works on a copy, so a cancelled dialog or a picture run leaves m_settings alone.
  TEncoderSettings settings = m_settings;
  if (pictures) {
    settings = TEncoderSettings{};
    InitEncoderSettings(kEncoderPicture, &settings, false);
  }
  CEncTypeRestriction restriction(&CEncTypeRestriction::kProgramMask, nullptr);
  if (!RunConversionDialog(&settings, &target, kFlagAutoStart | kFlagEffects | kFlagBrowse | remember, 0,
                           &restriction, "Convert"))
    return false;
  if (pictures) return QueuePictures(models, settings, target, listId);
  m_settings = settings;
  bool queued = false;
  const DWORD count = static_cast<DWORD>(files.size());
  for (DWORD i = 0; i < count; ++i) {
    CFileInfo* file = files[i];
    if (file && (file->GetType() == kPlaylistFile || file->IsFolder())) {
      CFileInfoArray entries;
      for (int k = entriesOf[i].first; k < entriesOf[i].second; ++k) entries.Add(listed.GetAt(k));
      // A list with nothing to convert leaves the rest of the selection.
      if (entries.GetCount() > 0 && ConvertPlaylistAsync(entries, &settings, &target, listId)) queued = true;
      continue;
    }
    // In an audio run pictures are passed over without a message.
    if (!file || (file->GetMediaClass() != MediaClassAudio && file->GetMediaClass() != MediaClassVideo)) continue;
    if (file->GetType() == FileTypeWmv) {
      RefuseWmv();
      continue;
    }
    target.SetSequence(i + 1, count);
    // A file that cannot be queued ends the loop, but the jobs queued before it stay, and the
    // result is then still true.
    if (!Convert(file, &settings, &target, nullptr, true, listId)) break;
    queued = true;
  }
  return queued;
}

namespace {

std::atomic<IConversionPlayer*> g_player{nullptr};

// The songs render one after another on the first deck with the
// player's play value at 0, which is given back at the end.
class PlayValueGuard {
 public:
  PlayValueGuard() = default;
  // A copy would give the play value back a second time.
  PlayValueGuard(const PlayValueGuard&) = delete;
  PlayValueGuard& operator=(const PlayValueGuard&) = delete;
  ~PlayValueGuard() {
    // m_player is set only after Hold has succeeded, so nothing is restored when there was no
    // player or it refused. The guard keeps the pointer it took, so the player must outlive the
    // run.
    if (m_player) m_player->Restore(m_value);
  }
  void Take() {
    IConversionPlayer* player = g_player.load();
    if (player && player->Hold(m_value)) m_player = player;
  }

 private:
  IConversionPlayer* m_player = nullptr;
  int m_value = 0;
};

// A finished conversion counts as an export of its output.
void CountConversion(const char* output, CFileInfo* result, const CEncFileInfo& target) {
  CFileInfo read;
  CFileInfo* record = result;
  // The record the caller already has is used when there is one; otherwise it is read from the
  // output, and an output that cannot be read is not counted.
  if (!record) {
    CTavikQZ* files = GetTavikQZ();
    if (!files || files->GetFileInfo(output, &read, TRUE, nullptr, FALSE, FALSE) != 1) return;
    record = &read;
  }
  // The option says that effects are bypassed, so it is negated to tell whether they were used.
  CCRMDataManager::GetInstance()->CountExport(GetCRMFileFacts(*record), !target.GetOption(CEncFileInfo::kBypassFx),
                                              target.GetOption(CEncFileInfo::kNormalise));
}

}  // namespace

void SetConversionPlayer(IConversionPlayer* player) { g_player = player; }
IConversionPlayer* GetConversionPlayer() { return g_player.load(); }

// Converts one file on the calling thread. There is no abort event and no notification here, so
// the outcome comes from the return values alone.
bool CConversionManager::ConvertFile(CFileInfo* source, const TEncoderSettings* settings, CEncFileInfo* target,
                                     CFileInfo* result, DWORD flags) {
  if (!source || !settings || !target || source->IsFolder()) return false;
  const bool picture = settings->type == kEncoderPicture;
  // Picture settings accept only FileTypePicture, while sound settings refuse the whole picture
  // class.
  if (picture ? source->GetType() != FileTypePicture : source->GetMediaClass() == MediaClassPicture) return false;
  CConversionInfo job(*source, *settings, *target);
  job.m_jobFlags = flags;
  // The box a waiting caller shows names the file that is converted now.
  if (IMainWindowProgress* window = GetMainWindowProgress())
    if (IProgressDlg* box = window->GetProgressBox(); box && source->GetPath()) box->SetText(source->GetPath());
  if (!job.MakeTargetPath()) return false;
  CFileInfo made;
  bool madeRead = false;
  if (picture) {
    if (!CPictureConversion::Copy(source->GetPath(), job.GetTargetPath(), *settings, true)) return false;
    // The copy stands even when its record cannot be read. That fails the call further down only
    // if the caller asked for the record.
    madeRead = CPictureConversion::ReadResult(job.GetTargetPath(), *source, *target, made);
    if (madeRead) CPictureConversion::StoreResult(made, *settings, *target);
    PostFileChangeNotification(nullptr, job.GetTargetPath(), 0);
  } else {
    // The song as it plays, with its effects, when the engine can render it.
    std::unique_ptr<IConversionSound> rendered;
    // With no renderer, or when it returns no sound, `rendered` stays empty and the job reads the
    // source file itself.
    if (IConversionRenderer* renderer = GetConversionRenderer())
      rendered = renderer->MakeSound(*source, flags, target->GetOption(CEncFileInfo::kBypassFx));
    // The job may give the output another name when the first is taken, so the lines below ask the
    // job for its path again.
    if (RunConversionJob(job, 0, nullptr, ConvertNotification{}, nullptr, rendered.get()) != 0) return false;
  }
  if (result) {
    if (picture) {
      if (!madeRead) return false;
      result->CopyFrom(made);
    } else {
      CTavikQZ* files = GetTavikQZ();
      if (!files || files->GetFileInfo(job.GetTargetPath(), result, TRUE, nullptr, FALSE, FALSE) != 1) return false;
      // The new file's record takes over the source's texts. An unknown year (0 or less) is left
      // out, so it does not replace the one read from the output.
      result->SetTitle(source->GetTitle());
      result->SetArtist(source->GetArtist());
      if (source->GetYear() > 0) result->SetYearNumber(source->GetYear());
      result->SetComment(source->GetComment());
      result->SetGenre(source->GetGenre());
      result->SetAlbum(source->GetAlbum());
    }
  }
  CountConversion(job.GetTargetPath(), result, *target);
  return true;
}

bool CConversionManager::ConvertFiles(CFileInfoArray& files, const TEncoderSettings* settings,
                                      const CEncFileInfo* target, const CSubDirProcessor* walker,
                                      int walkerMode, CUserInterfaceCallback* progress) {
  return ConvertEach(files, settings, target, walker, walkerMode, progress, true);
}

bool CConversionManager::ConvertPlaylist(CFileInfoArray& list, const TEncoderSettings* settings,
                                         const CEncFileInfo* target, bool update) {
  return ConvertEach(list, settings, target, nullptr, 0, nullptr, update);
}

// Converts the files one after another on the calling thread. The first failure or a cancel ends
// the run with false, but files made before it stay. With `update` each converted entry of `files`
// is overwritten by the record of its new file.
bool CConversionManager::ConvertEach(CFileInfoArray& files, const TEncoderSettings* settings,
                                     const CEncFileInfo* target, const CSubDirProcessor* walker, int walkerMode,
                                     CUserInterfaceCallback* progress, bool update) {
  if (!settings || !target) return false;
  const bool pictures = settings->type == kEncoderPicture;
  // Declared outside the condition so that its destructor restores the play value only when the
  // whole run is over, whichever way it ends.
  PlayValueGuard playValue;
  if (!pictures) playValue.Take();
  std::unique_ptr<CSlideshowList> slideshow;
  if (target->GetOption(CEncFileInfo::kSlideshowList)) {
    slideshow = std::make_unique<CSlideshowList>(MakeSlideshowListPath(*settings, *target), m_slideshowPictureMs);
    // Reset before the run, so a failed or cancelled slideshow does not show the outcome of an
    // earlier one.
    m_slideshowOutcome = SlideshowOutcome::kNone;
  }
  const bool listed = slideshow && pictures && GetAreaInt(settings->area, picture_area::kSlideshow) != 0;
  const int count = files.GetCount();
  bool done = true;
  for (int i = 0; i < count; ++i) {
    CFileInfo* file = files.GetAt(i);
    if (file && !file->IsFolder()) {
      const UINT kind = file->GetMediaClass();
      bool convert = false;
      if (pictures) {
        // Other files stay where they are with picture settings.
        convert = file->GetType() == FileTypePicture;
      } else if (file->GetType() == FileTypeWmv) {
        // The refusal skips this file only and `done` stays true, whereas ConvertPlaylistAsync
        // ends its list at such a file.
        RefuseWmv();
      } else {
        // A file that no longer exists is passed over and does not fail the run.
        convert = (kind == MediaClassAudio || kind == MediaClassVideo) &&
                  GetFileAttributes(file->GetPath()) != INVALID_FILE_ATTRIBUTES;
      }
      if (convert) {
        // Each file gets its own target, so the sub folder and number of one file do not carry
        // over to the next.
        std::unique_ptr<CEncFileInfo> own = CEncFileInfo::CEncFileInfoFromTarget(*target);
        // Skipped entries count too: the fifth of ten entries is 5 of 10 whatever became of the
        // first four.
        own->SetSequence(static_cast<DWORD>(i + 1), static_cast<DWORD>(count));
        if (walker) {
          CString relative;
          walker->MakeRelative(file->GetPath(), relative, walkerMode);
          // Keeps the folder part below the walker's root: "Rock\Live\a.mp3" has its last
          // backslash at 9 and gives "Rock\Live", while "a.mp3" gives -1 and so no sub folder.
          const int slash = relative.ReverseFind('\\');
          own->SetSubFolder(slash > 0 ? relative.Left(slash).GetString() : "");
        }
        CFileInfo converted;
        if (!ConvertFile(file, settings, own.get(), &converted, 2)) {
          done = false;
          break;
        }
        // Has to come before the update below, which would replace the source's comment with that
        // of the converted record.
        if (listed) slideshow->Add(converted, file->GetComment().str());
        if (update) file->CopyFrom(converted);
      }
    }
    if (progress) {
      // Shows whole percents of the entries passed: three files give 33, 66 and 100. Cancelling is
      // noticed only between files, and after the last one it still makes the run return false.
      progress->SetPosition(100 * (i + 1) / count);
      if (!progress->Continue()) {
        done = false;
        break;
      }
    }
  }
  // The packager takes the list only from a run that made every picture.
  if (slideshow && done) {
    if (slideshow->GetCount() == 0)
      m_slideshowOutcome = SlideshowOutcome::kNothingListed;
    else
      m_slideshowOutcome = slideshow->Close() && StartSlideshowPackager(*settings, *target, slideshow->GetPath())
                               ? SlideshowOutcome::kStarted
                               : SlideshowOutcome::kPackagerFailed;
  }
  // A packager that fails does not change this result; it shows only in m_slideshowOutcome.
  return done;
}

// Encodes the sound that `render` supplies into one file. The first audio song only lends its
// record for the name and the tags; its file is not read as the sound.
bool CConversionManager::ExportMix(const CFileInfoArray& songs, const IConversionService::MixRender& render,
                                   const TEncoderSettings* settings, const CEncFileInfo* target,
                                   CUserInterfaceCallback* progress, CString& made) {
  made.Empty();
  if (!render || !settings || !target || settings->type == kEncoderPicture) return false;
  const CFileInfo* first = nullptr;
  for (int i = 0; i < songs.GetCount() && !first; ++i) {
    const CFileInfo* song = songs.GetAt(i);
    if (song && !song->IsFolder() && song->GetMediaClass() == MediaClassAudio && song->GetPath()) first = song;
  }
  // The caller's player plays the mix on its decks: they stay as they are.
  if (!first) return false;
  CConversionInfo job(*first, *settings, *target);
  // The first song's title would name the whole sound.
  job.GetSource().SetTitle("");
  if (!job.MakeTargetPath()) return false;
  // The same event goes to the mix and to the job: once it is set, Encode stops before its next
  // block and the temporary file is deleted.
  const SharedEvent abort = MakeSharedEvent();
  CMixSound mix(render, progress, abort.get());
  if (RunConversionJob(job, 0, abort.get(), ConvertNotification{}, nullptr, &mix) != 0) return false;
  // Read after the run, because the job may have had to choose another name.
  made = job.GetTargetPath();
  CountConversion(job.GetTargetPath(), nullptr, *target);
  return true;
}

bool CConversionManager::ConvertPlaylistAsync(const CFileInfoArray& list, const TEncoderSettings* settings,
                                              const CEncFileInfo* target, int listId) {
  if (!settings || !target) return false;
  // The sequence numbers go into a clone, so the caller's target keeps its own number for the rest
  // of the selection.
  std::unique_ptr<CEncFileInfo> own = target->CloneTarget();
  const bool pictures = settings->type == kEncoderPicture;
  const int count = list.GetCount();
  bool queued = false;
  for (int i = 0; i < count; ++i) {
    CFileInfo* entry = list.GetAt(i);
    if (!entry || entry->IsFolder()) continue;
    // One such file ends the list with false, though the jobs queued before it stay queued.
    if (entry->GetType() == FileTypeWmv) {
      RefuseWmv();
      return false;
    }
    // What the settings cannot convert stays out of the progress window.
    if (pictures != (entry->GetType() == FileTypePicture)) continue;
    // The number is the place in the list, with skipped entries counted: for a song, a photo and a
    // song, the songs are 1 of 3 and 3 of 3.
    own->SetSequence(static_cast<DWORD>(i + 1), static_cast<DWORD>(count));
    if (!ConvertFileAsync(entry, settings, own.get(), listId)) return false;
    queued = true;
  }
  return queued;
}

// Convert asks this only for single files; the entries of folders and lists are judged by the
// loops that convert them.
bool CConversionManager::IsConvertibleType(DWORD type) {
  static constexpr DWORD kTypes[] = {2, 3, 4, 5, 6, 9, 18, 19, 21, 24, 26, 27, 30, 31, 34, 38};
  return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

bool CConversionManager::IsConvertiblePlaylist(const CFileInfo& file) {
  const std::string path = file.GetPath() ? file.GetPath() : "";
  const size_t dot = path.find_last_of('.');
  // A separator after the last dot means that the dot belongs to a folder: "C:\my.lists\songs" has
  // no extension and is refused.
  if (dot == std::string::npos || path.find_first_of("\\/", dot) != std::string::npos) return false;
  std::string extension = path.substr(dot);
  // The cast to unsigned char is needed because std::tolower is undefined for the negative values
  // that letters outside ASCII can have.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".plr" || extension == ".m3u" || extension == ".m3x" || extension == ".plv";
}

// Adds the folder's audio, video and picture files to `files` and returns the count of the whole
// array, including what it held before. The entry for the parent folder is refused, which would
// otherwise convert the folder above.
int CConversionManager::FolderFiles(const CFileInfo& folder, CFileInfoArray& files) {
  if (!folder.IsFolder() || folder.IsParentEntry() || !folder.GetPath()) return 0;
  CFileInfoArray inside;
  inside.FillFromFolder(folder.GetPath(), FALSE, nullptr);
  // The folder's own files, as its play list lists them.
  for (int i = 0; i < inside.GetCount(); ++i) {
    CFileInfo* file = inside.GetAt(i);
    const UINT kind = file ? file->GetMediaClass() : MediaClassOther;
    // The array gets copies of the records, since `inside` ends with this function. Sub folders
    // are left out.
    if (file && !file->IsFolder() && (kind == MediaClassAudio || kind == MediaClassVideo || kind == MediaClassPicture))
      files.Add(new CFileInfo(*file));
  }
  return files.GetCount();
}

// Sends a folder or play list to the list functions and a single file to the file functions.
// `results` is filled only by a waiting run; with `async` the call returns once the jobs are
// queued, before there are any records.
bool CConversionManager::Convert(CFileInfo* file, const TEncoderSettings* settings, CEncFileInfo* target,
                                 CFileInfoArray* results, bool async, int listId) {
  if (!file || !settings || !target) return false;
  if (file->IsFolder()) {
    CFileInfoArray entries;
    if (FolderFiles(*file, entries) == 0) return false;
    if (async) return ConvertPlaylistAsync(entries, settings, target, listId);
    if (!ConvertPlaylist(entries, settings, target, true)) return false;
    // The entries were updated in place by the conversion, so the copies describe the new files.
    if (results) results->AppendCopies(entries);
    return true;
  }
  if (file->GetType() == kPlaylistFile) {
    CFileInfoArray entries;
    if (!IsConvertiblePlaylist(*file) || !entries.FillFromPlaylistFile(file) || entries.GetCount() == 0) return false;
    if (async) return ConvertPlaylistAsync(entries, settings, target, listId);
    if (!ConvertPlaylist(entries, settings, target, true)) return false;
    if (results) results->AppendCopies(entries);
    return true;
  }
  if (!IsConvertibleType(file->GetType())) return false;
  if (async) return ConvertFileAsync(file, settings, target, listId);
  auto* result = new CFileInfo;
  // The record is counted. The reference taken here keeps it through the conversion, and the
  // Release below frees it unless `results` holds it.
  result->AddRef();
  const bool converted = ConvertFile(file, settings, target, result, 3);
  if (converted && results) results->Add(result);
  result->Release();
  return converted;
}

void CConversionManager::RefuseWmv() {
  MessageBox(nullptr, "Conversion of *.wmv (Windows Media Video) is not possible.", "Convert",
             MB_OK | MB_ICONINFORMATION);
}

// The pictures are gathered first so that they alone are numbered: a song and two photos give 1 of
// 2 and 2 of 2.
bool CConversionManager::QueuePictures(const std::vector<CFileInfo*>& files, const TEncoderSettings& settings,
                                       CEncFileInfo& target, int listId) {
  std::vector<CFileInfo*> pictures;
  for (CFileInfo* file : files)
    if (file && file->GetType() == FileTypePicture) pictures.push_back(file);
  const DWORD count = static_cast<DWORD>(pictures.size());
  bool queued = false;
  for (DWORD i = 0; i < count; ++i) {
    target.SetSequence(i + 1, count);
    // The first picture that cannot be queued ends the loop; the ones before it stay queued and
    // the result is still true.
    if (!ConvertFileAsync(pictures[i], &settings, &target, listId)) break;
    queued = true;
  }
  return queued;
}

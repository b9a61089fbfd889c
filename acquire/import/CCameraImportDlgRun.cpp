// The card import window's run: the import started, its progress, and
// the account of what was copied when it ends.

#include "acquire/import/CCameraImportDlg.h"
#include "acquire/import/CCameraImportDlgShared.h"

#include <algorithm>
#include <cstdio>

#include "acquire/backup/CTemporaryImportBackup.h"
#include "acquire/devices/DeviceListMeters.h"
#include "acquire/import/CCameraListBox.h"
#include "acquire/import/CImportConversion.h"
#include "acquire/import/ImportNames.h"
#include "app/core/CKestruneApp.h"
#include "files/drives/DriveFolderHelpers.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/ops/IMainWindowProgress.h"
#include "files/paths/PathTexts.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/CNameConflictDlg.h"
#include "ui/info/InfoMessageBox.h"

using namespace camera_import;

namespace {

// Limits the names, not the count: with 13 skipped files the report lists ten names and ends in
// "... and 3 more"; with exactly ten the tail line is left out.
constexpr size_t kSkippedNamesShown = 10;

// The files an import left out, each with why, for the closing report.
std::string SkippedFilesText(const std::vector<std::string>& skipped, const std::string& destination) {
  // The number counts entries of `skipped`, and FinishImport adds a photo and its sound as
  // separate entries, so one photo left out together with its sound reads as 2 files.
  std::string text = std::to_string(skipped.size()) +
                     " file(s) were not imported: the destination \"" + destination +
                     "\" already held a file of the same name, and the answer was to skip such files.\n";
  for (size_t i = 0; i < skipped.size() && i < kSkippedNamesShown; ++i) text += "\n" + skipped[i];
  if (skipped.size() > kSkippedNamesShown)
    text += "\n... and " + std::to_string(skipped.size() - kSkippedNamesShown) + " more";
  return text;
}

}  // namespace

// Does the converting half of an import and leaves its outcome in two members: m_converted holds
// the new files, and m_conversion stays non-null only when a conversion really ran. StartImport
// and FinishImport both decide from these what may be deleted, so every return path has to leave
// them consistent.
std::vector<CardFile> CCameraImportDlg::ConvertChosen(const std::vector<CardFile>& chosen, const std::string& folder,
                                                      const std::string& backupFolder) {
  // Cleared before the early returns: a leftover from the import before would otherwise count as
  // this one's result and could allow a move to delete originals.
  m_converted.clear();
  m_conversion.reset();
  // Phones and players hand their files over as they are.
  if (IsDlgButtonChecked(kConvert) != BST_CHECKED || dynamic_cast<CCameraInfoPortable*>(m_source.get()))
    return chosen;
  Ask(this,
      ProgramText(kConvertNoticeText,
                  "You have decided to convert the imported photos (checkbox: Convert imported pictures).\n\nPlease "
                  "note that the photos' quality will be influenced by this and you will not find the original "
                  "photos in the target folder.\nThese are saved on import as backup copies in a folder which can "
                  "be accessed in the \"Backup\" menu."),
      MB_OK | MB_ICONINFORMATION);
  const std::vector<CardFile>& files = chosen;
  // Only a WIA source hands its module over; for a card or folder the pointer is null, which
  // further down also chooses the other progress box.
  IRVWIA* camera = dynamic_cast<CCameraInfoWia*>(m_source.get()) ? m_devices.Module().Get() : nullptr;
  m_conversion = std::make_unique<CImportConversion>(camera);
  CImportConversion& conversion = *m_conversion;
  conversion.SetBackupFolder(backupFolder);
  // The conversion pumps the window's messages between its files: nothing
  // on the page may start another import meanwhile.
  m_converting = true;
  EnableImportControls(false);
  // Calling off the choice of settings is not calling off the import: all files go back to the
  // caller for plain copying. With m_conversion gone and m_converted empty, StartImport then keeps
  // the originals on the device.
  if (!conversion.Choose(files, folder, this)) {
    m_conversion.reset();
    m_converting = false;
    EnableImportControls(true);
    return chosen;
  }
  IMainWindowProgress* window = GetMainWindowProgress();
  IProgressDlg* box =
      window ? window->ShowProgressMessageText(ProgramText(kCopyText, "\nCopy photos from camera"),
                                               camera ? kCameraImportCameraBox : kCameraImportConvertBox, TRUE)
             : nullptr;
  // The answer runs parallel to `files`: entry i tells whether file i was converted. The box may
  // be null when there is no main window or it gives none.
  const std::vector<bool> converted = conversion.Convert(files, &m_finisher, box);
  if (box) window->CloseProgressMessage();
  m_converting = false;
  EnableImportControls(true);
  m_converted = conversion.Made();
  std::vector<CardFile> left;
  for (size_t i = 0; i < chosen.size(); ++i) {
    // Each file goes one of two ways: a converted one loses its selection, one not converted joins
    // `left` and stays selected. If the second of three files alone fails to convert, only that
    // one is returned and selected.
    if (!converted[i]) left.push_back(chosen[i]);
    if (m_cameraList) m_cameraList->SelectFile(chosen[i].path, !converted[i]);
  }
  return left;
}

// Reads the check boxes and the backup switch as they stand at the call, so it counts what the
// user asked for and not what StartImport later changes, such as a move turned into a copy.
void CCameraImportDlg::CountImport(const char* command) {
  ++NamedUsageCounter(kCameraImportUsage, command);
  const struct {
    int control;
    const char* counter;
  } options[] = {{kSubfolderByDate, "CreateSubdirsByDate"}, {kSubfolderByName, "CreateSubdirsByName"},
                 {kUseAlbum, "UseAlbum"},                   {kMove, "RemoveSource"},
                 {kConvert, "ImportConvert"}};
  for (const auto& option : options)
    if (IsDlgButtonChecked(option.control) == BST_CHECKED) ++NamedUsageCounter(kCameraImportUsage, option.counter);
  ++NamedUsageCounter(kCameraImportUsage, CTemporaryImportBackup::IsEnabled() ? "Backup_On" : "Backup_Off");
}

// Only works out the path, with a trailing backslash; StartImport creates the folder. The sub
// folder by name wins when both boxes are checked, and with neither the destination itself is
// returned. An empty result means that nothing may be imported.
std::string CCameraImportDlg::ImportFolder() {
  std::string folder = WithTrailingBackslash(DestinationText());
  if (folder.empty()) return {};
  if (IsDlgButtonChecked(kSubfolderByName) == BST_CHECKED) {
    CString wanted;
    GetDlgItemText(kSubfolderName, wanted);
    wanted.Trim();
    if (wanted.IsEmpty()) wanted = kDefaultSubfolder;
    // The name is made unique again at this moment, since a folder of that name may have appeared
    // after the edit was filled.
    const std::string name = UniqueEntryName(folder, wanted.GetString());
    if (name.empty()) {
      const std::string text = "No free folder name is left for \"" + std::string(wanted.GetString()) + "\" in\n" + folder;
      Ask(this, CString(text.c_str()), MB_OK | MB_ICONERROR);
      return {};
    }
    // The edit gets the name really used, which can differ from the typed one when that was taken.
    SetDlgItemText(kSubfolderName, name.c_str());
    return folder + name + "\\";
  }
  if (IsDlgButtonChecked(kSubfolderByDate) != BST_CHECKED) return folder;
  SYSTEMTIME today{};
  GetLocalTime(&today);
  const std::string name = UniqueEntryName(folder, DateFolderName(today));
  if (name.empty()) {
    // Every variant of today's name is taken: nothing is put into one of them.
    Ask(this, CString(("No free folder name is left for today's import in\n" + folder).c_str()),
        MB_OK | MB_ICONERROR);
    return {};
  }
  return folder + name + "\\";
}

// Locks the page for a conversion or copy and frees it again. The loop treats its controls alike;
// those that depend on a check box, such as the album box, are not in the list and are left to the
// update calls, which therefore follow it.
void CCameraImportDlg::EnableImportControls(bool enable) {
  for (int id : {kDevices, kDestination, kBrowse, kSubfolderByDate, kSubfolderByName, kFileName, kImageProperties,
                 kMove, kBackup, kUseAlbum, kConvert, kClear, kMode, kImportAll, kImportNew, kImportSelected})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
  UpdateSubfolderControls();
  UpdateAlbumControls();
  // The same button closes the page when idle and stops the import while one runs, so its caption
  // changes with the lock.
  SetDlgItemText(IDCANCEL, enable ? "Close" : "Cancel");
  ShowBackupOptions();
}

// Runs in two halves. Up to ReportBusy everything that can refuse the import (questions, folder,
// album, space, backup folder) may simply return. From ReportBusy on, every path must end in
// FinishImport, directly or through the timer, because only that undoes the busy report, the
// background pause and the backup switch.
void CCameraImportDlg::StartImport(std::vector<CardFile> chosen) {
  if (m_job || m_converting || !m_cameraList || chosen.empty()) return;
  bool move = IsDlgButtonChecked(kMove) == BST_CHECKED;
  if (move && SourceIsReadOnly()) {
    Ask(this,
        ProgramText(kReadOnlySourceText, "Deletion from the CD/DVD is not possible. 'Deleted imported photos from the "
                                         "camera' will be ignored!"),
        MB_OK | MB_ICONINFORMATION);
    // Only this import turns into a copy; the check box keeps its mark. The question about erasing
    // originals is not asked, as nothing will be erased.
    move = false;
  } else if (move &&
      Ask(this,
          ProgramText(kMoveQuestionText,
                      "Moving means that the original is erased from the camera and that only the copy will exist in "
                      "the target folder. Continue anyway?"),
          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Asked for once and kept: ImportFolder looks for a free name, so a second call after the folder
  // was created would give a different one.
  const std::string folder = ImportFolder();
  if (folder.empty()) return;
  // Each copy is recorded as it lands; the database is opened here, on the
  // window's thread, when it is not yet.
  if (IDatabaseHandler* database = GetDatabaseHandler()) database->EnsureOpen();
  if (GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateFolderTree(folder.c_str(), nullptr)) {
    CString text;
    text.Format(ProgramText(kInvalidPathText, "Invalid path.\n\"%s\""), folder.c_str());
    Ask(this, text, MB_OK);
    return;
  }
  // Set before the conversion starts, since both the conversion and the copy job work with this
  // one finisher.
  m_finisher.SetAuthor(m_target.hasAuthor ? m_target.author.GetString() : "");
  m_finisher.SetIgnoreExifDate(m_target.ignoreExifDate);
  m_finisher.SetCategories(m_target.GetCategories());
  std::unique_ptr<CImportAlbum> album;
  if (IsDlgButtonChecked(kUseAlbum) == BST_CHECKED) {
    // Held in a local until all checks have passed, so a return on the way drops it and m_album
    // never belongs to an import that did not start.
    album = std::make_unique<CImportAlbum>();
    // Nothing is copied into an album that cannot be read: it would be
    // saved over with the new files alone.
    if (!album->Open(ChosenAlbumPath(folder))) {
      CString text;
      text.Format("The album \"%s\" cannot be read. Nothing was imported.", album->Path().c_str());
      Ask(this, text, MB_OK | MB_ICONWARNING);
      return;
    }
  }
  // One space check for the whole choice, converted or copied: the
  // conversion keeps its originals in the same temporary backup.
  uint64_t total = 0;
  // A photo's attached sound is copied too and counts towards the space: a 4,000,000 byte photo
  // with a 200,000 byte sound adds 4,200,000.
  for (const CardFile& file : chosen) total += file.size + (file.sound ? file.sound->size : 0);
  // Read before the space check, which can switch the backup off for this import; comparing both
  // states afterwards tells whether FinishImport has to switch it on again.
  const bool backupWasOn = CTemporaryImportBackup::IsEnabled();
  if (!CTemporaryImportBackup::CheckImportSpace(std::max<uint64_t>(total, 1), folder.c_str(), true, this)) return;
  std::string backupFolder;
  // Asked anew after the space check, as its answer may have changed there. With the backup off,
  // `backupFolder` stays empty, which means no backup copies.
  if (CTemporaryImportBackup::IsEnabled()) {
    backupFolder = CTemporaryImportBackup::GetFolder();
    if (!CreateFolderTree(backupFolder.c_str(), nullptr)) {
      CString text;
      text.Format(ProgramText(kInvalidPathText, "Invalid path.\n\"%s\""), backupFolder.c_str());
      Ask(this, text, MB_OK);
      return;
    }
  }
  m_restoreBackup = backupWasOn && !CTemporaryImportBackup::IsEnabled();
  // Needed for the move rule below: when conversion was wanted but made no files, the remaining
  // files are copied and not moved.
  const bool converting = IsDlgButtonChecked(kConvert) == BST_CHECKED;
  ReportBusy(true);
  // The program's background work rests until the import ended: the card
  // and the disk are the import's.
  m_backgroundPause = std::make_unique<BackgroundPause>(false);
  chosen = ConvertChosen(chosen, folder, backupFolder);
  // Lets FinishImport delete the originals of converted photos. The files still to be copied have
  // their own permission in `options.move`, so the two halves of a mixed import are decided
  // separately.
  m_conversionMoves = move && m_conversion && !m_conversion->Cancelled();
  m_album = std::move(album);
  m_runningDestination = folder;
  if (chosen.empty()) {
    // Every file was converted: nothing is left to copy.
    FinishImport();
    return;
  }
  const std::string mask = FileNameMask();
  bool conflict = false;
  // Looks for a clash before the copy starts, so the user is asked once and the answer holds for
  // the whole job. After the first hit the remaining files are no longer looked up on the disk.
  for (const CardFile& file : chosen) {
    // New numbered names never meet an existing file.
    conflict = conflict || (mask.empty() && GetFileAttributes((folder + file.name).c_str()) != INVALID_FILE_ATTRIBUTES);
    if (const CardFile* sound = file.sound.get(); sound && mask.empty())
      conflict = conflict || GetFileAttributes((folder + SoundNameBeside(file.name, sound->name)).c_str()) !=
                                 INVALID_FILE_ATTRIBUTES;
  }
  ImportJobOptions options;
  options.destination = folder;
  // After a conversion that the user called off or cancelled, the rest is
  // copied and stays on the device.
  options.move = move && (!converting || !m_converted.empty()) && !(m_conversion && m_conversion->Cancelled());
  options.nameMask = mask;
  if (dynamic_cast<CCameraInfoWia*>(m_source.get())) options.camera = m_devices.Module().Get();
  options.portable = m_cameraList->GetPortableDevice();
  options.datesFromExif = m_target.fileDateFromExif;
  options.ignoreExifDate = m_target.ignoreExifDate;
  // Any way out of the dialog other than its three answers counts as a refusal. Nothing more is
  // copied then, but files already converted still go through FinishImport.
  bool refused = false;
  if (conflict) {
    CNameConflictDlg question(this);
    const INT_PTR answer = question.DoModal();
    if (answer == CNameConflictDlg::kOverwrite)
      options.conflict = ImportConflict::Overwrite;
    else if (answer == CNameConflictDlg::kRename)
      options.conflict = ImportConflict::Rename;
    else if (answer == CNameConflictDlg::kSkip)
      options.conflict = ImportConflict::Skip;
    else
      refused = true;
  }
  options.backupFolder = backupFolder;
  if (refused) {
    // What the conversion made is the import's result all the same; an
    // import called off deletes nothing.
    m_conversionMoves = false;
    FinishImport();
    return;
  }
  // Set only when a copy job really follows; on the paths that finish without a job it stays
  // false.
  m_moving = options.move;
  // The file list moves into the job, so `chosen` must not be used after this line. The job keeps
  // a pointer to m_finisher, a member of the page, and must be over before the page goes.
  m_job = std::make_unique<CImportCopyJob>(std::move(chosen), options, &m_finisher);
  // 0 says that the camera's transfers will tell percentages; -1 makes OnProgress show the plain
  // count of files.
  m_filePercent = options.camera ? 0 : -1;
  m_percentFile = 0;
  m_shownPercent = 0;
  EnableImportControls(false);
  UpdateStatus("Copy photos from camera");
  // When the thread cannot be started, the copy runs here on the window's thread. The timer is set
  // in both cases, so the end is found by OnProgress either way.
  if (!m_job->Start()) m_job->Run();
  SetTimer(kProgressTimer, 200);
}

// The only place that notices the end of a job. FinishImport takes m_job away, so a timer message
// still waiting in the queue returns at the first line.
void CCameraImportDlg::OnProgress() {
  if (!m_job) return;
  char line[128];
  const int handled = m_job->FilesHandled();
  const int count = m_job->FileCount();
  if (m_filePercent >= 0 && count > 0) {
    // The files done and the part of the current one; a word about a file
    // already done, arriving late, is not taken for the next one's.
    const int part = m_percentFile == handled && handled < count ? m_filePercent : 0;
    // With 1 of 4 files done and the second at 50 percent this gives (100 + 50) / 4 = 37.
    m_shownPercent = std::min(100, (handled * 100 + part) / count);
    std::snprintf(line, sizeof line, "Copy photos from camera: %d of %d (%d%%)", handled, count, m_shownPercent);
  } else {
    std::snprintf(line, sizeof line, "Copy photos from camera: %d of %d", handled, count);
  }
  SetDlgItemText(kStatus, line);
  if (m_job->IsDone()) FinishImport();
}

// Answers true only when the medium is known to refuse deletion. In doubt it says false; an
// original that then cannot be deleted is counted and reported by FinishImport.
bool CCameraImportDlg::SourceIsReadOnly() const {
  const auto* storage = dynamic_cast<const CCameraInfoStorage*>(m_source.get());
  // Cameras and phones end here, and so does a null source, for which the cast also gives null.
  if (!storage) return false;
  const std::string folder = storage->folder.GetString();
  // Only a medium's own volume tells: a folder handed over on the system
  // drive may lie below a root mounted read-only and still take deletes.
  CardFile probe;
  probe.path = folder;
  // The length is tested first, so that index 1 exists. Paths without a drive letter count as
  // writable.
  if (folder.size() < 2 || folder[1] != ':' || !IsItemOnRemovableDrive(probe)) return false;
  // "E:\DCIM" becomes "E:\", the root form the two volume calls expect.
  const std::string root = folder.substr(0, 2) + "\\";
  if (GetDriveType(root.c_str()) == DRIVE_CDROM) return true;
  DWORD flags = 0;
  return GetVolumeInformation(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
         (flags & FILE_READ_ONLY_VOLUME) != 0;
}

// Ends every import that got past the checks, with or without a job: there is none when all files
// were converted or the name question was refused. It first moves the run's state out of the
// members into locals, because the message boxes further down let other messages through, which
// must find the page idle.
void CCameraImportDlg::FinishImport() {
  KillTimer(kProgressTimer);
  std::unique_ptr<CImportCopyJob> job = std::move(m_job);
  // The results are complete only after the thread has ended, so the wait comes before anything
  // reads them.
  if (job) job->Wait();
  ReportBusy(false);
  m_backgroundPause.reset();
  if (m_restoreBackup) CTemporaryImportBackup::SetEnabled(true, false, this);
  m_restoreBackup = false;
  EnableImportControls(true);
  // Converted photos head the list, and copied ones are added below; together they are what the
  // album receives.
  std::vector<std::string> targets = std::move(m_converted);
  m_converted.clear();
  int failed = 0;
  int sounds = 0;
  // Files left out by the answer Skip, named for the report.
  std::vector<std::string> skipped;
  // A move whose copy is in place but whose original the device kept.
  int kept = 0;
  // A cancelled move deletes nothing: the originals stay by the user's word.
  const bool cancelled = job && job->Cancelled();
  const bool moved = m_moving && !cancelled;
  m_moving = false;
  std::unique_ptr<CImportConversion> conversion = std::move(m_conversion);
  // Converted photos whose originals stay for want of a backup copy.
  int unguarded = 0;
  // Deletion waits until the copy job has ended as well, so cancelling during the copy also spares
  // the originals of photos converted before it.
  if (conversion && m_conversionMoves && !cancelled) {
    kept += conversion->DeleteVerifiedOriginals();
    unguarded = conversion->WithoutBackup();
  }
  m_conversionMoves = false;
  const int backupFailures = (job ? job->BackupFailures() : 0) + (conversion ? conversion->BackupFailures() : 0);
  if (conversion) {
    sounds += conversion->SoundsCopied();
    failed += conversion->SoundFailures();
  }
  if (job)
    for (const ImportFileResult& result : job->Results()) {
      // The comparisons count as 0 or 1: a photo that fails together with its sound adds 2.
      failed += (result.state == ImportFileResult::Failed) + (result.soundState == ImportFileResult::Failed);
      // Here a photo and its sound count once, even if the device kept both.
      kept += moved && ((result.state == ImportFileResult::Copied && !result.sourceDeleted) ||
                        (result.soundState == ImportFileResult::Copied && !result.soundDeleted));
      // Only photos become targets; a copied sound raises just its own count.
      if (result.state == ImportFileResult::Copied) targets.push_back(result.target);
      sounds += result.soundState == ImportFileResult::Copied;
      if (result.state == ImportFileResult::Skipped) skipped.push_back(result.source);
      if (result.soundState == ImportFileResult::Skipped) skipped.push_back(result.soundTarget);
    }
  // The album takes the photos; a photo's sound is found beside it.
  const int copied = static_cast<int>(targets.size()) + sounds;
  // Three converted photos, two copied ones and one sound are counted as 6.
  if (copied > 0) NamedUsageCounter(kCameraImportUsage, "ImportedFiles") += static_cast<UINT>(copied);
  std::unique_ptr<CImportAlbum> album = std::move(m_album);
  // An import that brought nothing leaves the last destination, the path history, the settings and
  // the album file untouched.
  if (copied > 0) {
    m_lastDestination = m_runningDestination;
    RememberDestination();
    SaveSettings();
    if (album) {
      album->Add(targets);
      if (album->Save()) {
        // Written before the list is filled again, because FillAlbums selects the album named by
        // this setting.
        if (CKestruneApp* app = App()) app->WriteSettingString(kSection, "LastAlbum", album->Path().c_str());
        FillAlbums();
      } else {
        CString text;
        text.Format("The album \"%s\" could not be saved.", album->Path().c_str());
        Ask(this, text, MB_OK | MB_ICONWARNING);
      }
    }
  }
  // The card's list follows what a move took away.
  ShowSource(m_source);
  // 0 when no job ran, which matches neither of the messages below.
  const UINT refusal = job ? job->RefusalMessage() : 0;
  if (refusal == 62607)
    Ask(this, ProgramText(62607, "This operation is not supported by the device."), MB_OK | MB_ICONWARNING);
  else if (refusal == 62606)
    Ask(this, ProgramText(62606, "This device does not support any transfer from device to computer."),
        MB_OK | MB_ICONWARNING);
  // Names the running destination and not the last one, which is still that of an earlier import
  // when every file was skipped.
  if (!skipped.empty()) Ask(this, CString(SkippedFilesText(skipped, m_runningDestination).c_str()), MB_OK | MB_ICONWARNING);
  if (failed > 0) {
    char text[160];
    std::snprintf(text, sizeof text, "%d file(s) could not be copied; they stay on the device.", failed);
    Ask(this, text, MB_OK | MB_ICONWARNING);
  }
  if (kept > 0) {
    char text[400];
    int length = std::snprintf(text, sizeof text,
                               "%d imported file(s) could not be deleted from the device; the originals stay there.",
                               kept);
    // The addition is written behind the first sentence, at the offset snprintf returned. It is
    // left out when that call failed or had to cut its text, as the offset would then lie outside
    // the buffer.
    if (unguarded > 0 && length > 0 && length < static_cast<int>(sizeof text))
      std::snprintf(text + length, sizeof text - length,
                    "\n%d of them are converted photos without a backup copy of their original (the temporary "
                    "backup is off or its copy failed): only the device holds them as they were taken.",
                    unguarded);
    Ask(this, text, MB_OK | MB_ICONWARNING);
  }
  if (backupFailures > 0) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%d imported file(s) got no backup copy: the backup folder holds every free name for them or "
                  "cannot be written.",
                  backupFailures);
    Ask(this, text, MB_OK | MB_ICONWARNING);
  }
  // With nothing copied there is no success to report, so the page stays open without asking.
  if (copied <= 0) return;
  CString question;
  question.Format(ProgramText(kCopiedText,
                              "%i media file(s) copied successfully. Do you wish to end the import process now?"),
                  copied);
  // Reports a finished import to the owner and stays the last step, so that nothing here uses the
  // page afterwards.
  if (Ask(this, question, MB_YESNO | MB_ICONQUESTION) == IDYES) End(1);
}

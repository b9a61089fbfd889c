/*
 * Adapts the main window's burn command interface to one CBurnManager, which lives as long as the
 * program. Commands that start a job first give the manager the current main window as parent,
 * then call it. A backup reminder is prepared on one thread, parked in m_reminder under
 * m_backupLock and taken out by the GUI thread, which may go on to run the backup. The backup
 * command picks its files itself and burns them through a callback into the same manager.
 */
#include "burn/manager/RegisterBurnCommands.h"

#include <memory>
#include <mutex>
#include <string>

#include "burn/backup/BackupCommand.h"
#include "burn/backup/BackupSettings.h"
#include "burn/backup/CBackupRemindDlg.h"
#include "burn/backup/CBackupWizard.h"
#include "burn/dialogs/CBurnDiscInfoDlg.h"
#include "burn/dialogs/CBurnMultiChoiceDlg.h"
#include "burn/dialogs/CRecorderInfoDlg.h"
#include "burn/manager/CBurnManager.h"
#include "files/arrays/CFileInfoArray.h"
#include "mainwnd/window/IBurnCommands.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CWinThread.h"
#include "playback/playlist/CSetupPlaylist.h"

namespace {

class BurnCommands : public IBurnCommands {
 public:
  void BurnSelection(const CFileInfoArray& records, bool fromAlbum) override {
    if (records.GetCount() == 0) return;
    m_manager.SetParent(AfxGetMainWnd());
    m_manager.BurnFileList(records, fromAlbum ? 1 : 0);
  }
  void BurnSelectionAs(const CFileInfoArray& records, int kind, const char* title) override {
    if (records.GetCount() == 0) return;
    m_manager.SetParent(AfxGetMainWnd());
    m_manager.BurnFileListAs(records, static_cast<BurnKind>(kind), title);
  }
  void BurnAlbum(IBurnFilesIface* album) override {
    m_manager.SetParent(AfxGetMainWnd());
    m_manager.BurnPlaylistDisc(album);
  }
  void BurnAlbumFile(const char* path) override {
    if (!path || !*path) return;
    // The list is loaded into a local object destroyed on return, so the job must be done with the
    // album by then.
    CSetupPlaylist album(0);
    if (!album.LoadListFile(path) || album.GetEntryTotal() == 0) return;
    m_manager.SetParent(AfxGetMainWnd());
    m_manager.BurnPlaylistDisc(&album);
  }
  int AskBurnSource() override { return static_cast<int>(CBurnMultiChoiceDlg(AfxGetMainWnd()).DoModal()); }
  void ShowRecorderInfo() override { CRecorderInfoDlg(m_manager.GetBurnSupport(), AfxGetMainWnd()).DoModal(); }
  void ShowDiscInfo() override { CBurnDiscInfoDlg(m_manager.GetBurnSupport(), AfxGetMainWnd()).DoModal(); }
  void OnWriterFinished() override { m_manager.ReleaseWriterHold(); }
  void StartCoverEditor(IBurnFilesIface* album) override {
    m_manager.SetParent(AfxGetMainWnd());
    m_manager.StartCoverEditor(album);
  }

  // The dialogs work on a copy of the settings.
  bool PrepareBackupReminder() override {
    BackupSettings settings = BackupSettings::LoadProgram();
    auto reminder = std::make_unique<Reminder>(settings);
    const bool due = reminder->dialog.Prepare();
    OutputDebugString(("backup: " + std::to_string(reminder->dialog.GetDays()) + " days since the last backup, " +
                       std::to_string(reminder->dialog.GetMegabytes()) + " MB waiting, reminders after " +
                       std::to_string(settings.regTimeInterval) + " days or " + std::to_string(settings.sizeLimit) +
                       " MB, none before day " + std::to_string(settings.noRemind) + "\n")
                          .c_str());
    // Prepare has already run, so the lock covers just the hand-over. A reminder that is not due
    // is dropped and leaves a parked one in place.
    std::lock_guard lock(m_backupLock);
    if (due) m_reminder = std::move(reminder);
    return due;
  }
  bool ShowBackupReminder() override {
    std::unique_ptr<Reminder> reminder;
    {
      std::lock_guard lock(m_backupLock);
      // Taking the reminder out lets the modal dialog run without the lock; a second call finds
      // nothing and returns false.
      reminder = std::move(m_reminder);
    }
    if (!reminder) return false;
    const bool now = reminder->dialog.ShowIfDue(AfxGetMainWnd());
    // Stored whatever the answer, and before a backup starts.
    BackupSettings::StoreProgram(reminder->settings);
    if (now) RunBackup();
    return now;
  }
  void RunBackup() override {
    RunBackupCommand(AfxGetMainWnd(), [this](const CFileInfoArray& files, BurnKind kind, const CString& label) {
      CBurnManagerParams params;
      params.MarkAsBackup = 1;
      params.UseExternalWriter = 0;
      m_manager.SetParent(AfxGetMainWnd());
      return m_manager.BurnDataDiscFromFiles(files, kind, label, params);
    });
  }
  void ShowBackupSettings() override {
    BackupSettings settings = BackupSettings::LoadProgram();
    CBackupWizard wizard(settings, AfxGetMainWnd());
    // Leaving the wizard without OK discards the local copy, and the stored settings stay as they
    // were.
    if (wizard.DoModal() == IDOK) BackupSettings::StoreProgram(settings);
  }

 private:
  // Keeps the settings and their dialog together on the heap, so passing the pointer between
  // threads moves neither. `settings` must stay declared before `dialog`, which is constructed
  // from it.
  struct Reminder {
    explicit Reminder(const BackupSettings& loaded) : settings(loaded), dialog(settings) {}
    BackupSettings settings;
    CBackupRemindDlg dialog;
  };

  CBurnManager m_manager;
  // The reminder is made on the delayed start-up thread, shown on the GUI one.
  std::mutex m_backupLock;
  std::unique_ptr<Reminder> m_reminder;
};

}  // namespace

void RegisterBurnCommands() {
  // The static outlives this call, so the registered pointer stays valid; calling again registers
  // the same object.
  static BurnCommands commands;
  SetBurnCommands(&commands);
}

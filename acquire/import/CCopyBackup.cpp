#include "acquire/import/CCopyBackup.h"

#include "acquire/backup/CTemporaryImportBackup.h"
#include "acquire/import/CImportCopyJob.h"

CCopyBackup::CCopyBackup(IImportFinisher* finisher)
    : CPrioQueuedThread<TSourceDest>("BackupThread"), m_finisher(finisher) {
  m_started = Start() && GetThread() != nullptr;
}

CCopyBackup::~CCopyBackup() { Drain(); }

void CCopyBackup::Queue(TSourceDest message) {
  if (m_started && Push(message)) return;
  Process(message);
}

void CCopyBackup::Drain() {
  Stop(TRUE, FALSE);
  // Without a thread the messages were finished here.
  if (!m_started && m_finisher) m_finisher->Flush();
}

void CCopyBackup::OnThreadEnd() {
  // The last records are kept before the job says it is done.
  if (m_finisher) m_finisher->Flush();
  CPrioQueuedThread<TSourceDest>::OnThreadEnd();
}

void CCopyBackup::Process(TSourceDest& message) {
  const SYSTEMTIME* date = message.hasPhotoDate ? &message.photoDate : nullptr;
  if (m_finisher) {
    m_finisher->Finish(message.destinationPath, date);
    // The backup's record names the imported file's, which must be kept
    // first.
    if (!message.backupFolder.empty()) m_finisher->Flush();
  }
  if (!message.backupFolder.empty() &&
      !CTemporaryImportBackup::BackupImportedFile(message.backupFolder, message.destinationPath, date, nullptr))
    ++m_backupFailures;
}

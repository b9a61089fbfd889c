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

void CCopyBackup::Drain() { Stop(TRUE, FALSE); }

void CCopyBackup::Process(TSourceDest& message) {
  const SYSTEMTIME* date = message.hasPhotoDate ? &message.photoDate : nullptr;
  if (m_finisher) m_finisher->Finish(message.destinationPath, date);
  if (!message.backupFolder.empty() &&
      !CTemporaryImportBackup::BackupImportedFile(message.backupFolder, message.destinationPath, date, nullptr))
    ++m_backupFailures;
}

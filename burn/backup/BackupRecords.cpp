#include "burn/backup/BackupRecords.h"

#include <cstdint>
#include <string>
#include <vector>

#include "burn/backup/BackupSettings.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/model/CFileInfo.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/write/IRVDBWrite.h"

namespace {

constexpr int kBatch = 20;
constexpr int kMostRetriesInARow = 4;

bool IsMountedVolume(const char* path) {
  if (!path || !path[0] || path[1] != ':') return true;  // shares and the like describe themselves
  const char root[] = {path[0], ':', '\\', 0};
  char name[256] = {};
  char fileSystem[64] = {};
  DWORD serial = 0;
  return GetVolumeInformation(root, name, sizeof name, &serial, nullptr, nullptr, fileSystem, sizeof fileSystem) !=
         FALSE;
}

// The facts the database takes from a mounted volume, for a disc that is an
// image file: an optical volume named after the disc, whose serial is made
// from that name so that the copies of one disc share one volume.
void DescribeUnmountedDisc(rvdba::IRVDBWrite& write, const char* label) {
  const std::string name = label ? label : "";
  uint32_t serial = 2166136261u;
  for (unsigned char c : name) serial = (serial ^ c) * 16777619u;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  write.SetVolumeName(name.c_str());
  write.SetFilesystemName("ISO9660");
  write.SetLocation(rvdba::rvdbvlLocalCDROM);
  write.SetVolumeSerial(static_cast<int>(serial & 0x7fffffffu));
  write.SetDirectoryType(0);
  write.SetLastWriteTime(&now);
}

}  // namespace

BackupRecordOutcome RunBackupRecordBatches(int count, const std::function<bool(int)>& writeRow,
                                           const std::function<bool()>& commit,
                                           const std::function<void(int)>& progress) {
  BackupRecordOutcome outcome;
  const int step = count / 100 > 0 ? count / 100 : 1;
  int retries = 0;
  int written = 0, missing = 0;  // since the last good commit
  int batchStart = 0;
  for (int i = 0; i < count; ++i) {
    if (writeRow(i))
      ++written;
    else
      ++missing;
    if (i % kBatch != 0 && i != count - 1) continue;
    if (commit()) {
      outcome.committed += written;
      outcome.missing += missing;
      written = missing = 0;
      retries = 0;
      batchStart = i + 1;
    } else if (retries < kMostRetriesInARow) {
      // Every row since the last good commit is written again (a batch of
      // 20 once the first row is in), never one that is already committed.
      ++retries;
      written = missing = 0;
      i = batchStart - 1;
      continue;
    } else {
      outcome.error = "The backup copies could not be recorded in the database; the files stay in the list of "
                      "files to back up.";
      return outcome;
    }
    if (progress) progress(i / step > 100 ? 100 : i / step);
  }
  outcome.complete = outcome.missing == 0;
  if (outcome.missing > 0)
    outcome.error.Format("%d copies could not be linked to their source files in the database.", outcome.missing);
  return outcome;
}

BackupRecordOutcome RecordBurnedBackup(IBurnFilesIface& list, const std::function<void(int)>& progress,
                                       const char* discLabel, bool resetReminder) {
  rvdba::IRVDBWrite* write = nullptr;
  if (rvdba::RVDBCreateWrite(&write) != rvdba::RVDB_OK || !write) {
    BackupRecordOutcome failed;
    failed.error = "The database could not be opened to record the backup copies.";
    return failed;
  }
  // Only what the disc holds is recorded: an entry the burn left out has
  // no name on the disc.
  std::vector<int> burned;
  int notOnDisc = 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    const char* target = list.GetEntryText(i);
    if (target && *target)
      burned.push_back(i);
    else
      ++notOnDisc;
  }
  BackupRecordOutcome outcome = RunBackupRecordBatches(
      static_cast<int>(burned.size()),
      [&](int row) {
        const int i = burned[static_cast<size_t>(row)];
        CFileInfo* source = list.GetFileInfo(i);
        const char* target = list.GetEntryText(i);
        if (!source || !source->GetPath()) return false;
        write->Reset();
        write->SetPath(target);
        write->SetBackupOf(source->GetPath(), 0);
        write->SetFileFlags(1);
        write->SetDirFlags(1);
        if (!IsMountedVolume(target)) DescribeUnmountedDisc(*write, discLabel);
        return write->Execute() == rvdba::RVDB_OK;
      },
      [&] { return !rvdba::IsNegative(write->Commit()); }, progress);
  write->Release();
  outcome.notOnDisc = notOnDisc;
  if (notOnDisc > 0 && outcome.error.IsEmpty()) {
    outcome.complete = false;
    outcome.error.Format("%d file(s) are not on the disc; they stay in the list of files to back up.", notOnDisc);
  }
  if (outcome.complete && resetReminder) {
    BackupSettings settings = BackupSettings::LoadProgram();
    settings.noRemind = 0;
    GetSystemTime(&settings.lastBackup);
    BackupSettings::StoreProgram(settings);
  }
  return outcome;
}

#pragma once
// The flat entry points of backup, restore and maintenance. Each returns 0
// or a status code 0x8000xxxx unless said otherwise; paths in drive form.

#include <cstdint>

#include "platform/base/WinTypes.h"

class CString;

namespace rvdba {

// Backs the database up into `target` (a gbak file made by the service
// manager), complete when the call returns.
uint32_t RVDBBackupTo(LPCSTR target);
// Replaces the database by the backup; ends every thread's connection.
// RVDB_E_SHARING, the database unchanged, while another attachment is open.
uint32_t RVDBRestoreBackup(LPCSTR backupFile);
// The numbered backup "DBBackup\Tavik_<number>.FBK" in the database folder.
uint32_t RVDBGetBackupFilePath(int number, CString& path);
// Deletes the files of the database's backup set (file flag 0x01000000)
// from disk, empties the database and tells the background program.
uint32_t RVDBDDeleteAllEntries();
// 1 when a volume row has this name, else 0 (also on any error).
int RVDBAVolumenameExists(LPCSTR volumeName);

}  // namespace rvdba

#pragma once
// Notes in the media database that a file is a byte-identical copy kept of
// another, so that the collection lists it as that file's backup and backup
// runs and relinking treat the pair as one photo. Nothing happens while no
// database is open: the copy itself is what keeps the photo safe.

#include <string>

#include "platform/base/WinTypes.h"

// The record flags of a kept copy: a backup copy (0x40000) of a file.
constexpr int kBackupCopyFileFlags = 0x40001;

// `copy` and `original` in drive form; `photoDate`, when given, becomes the
// copy's date. `fileFlags` are set on the copy's record (the hidden flag is
// cleared). False when the record could not be written.
bool RecordBackupCopy(const std::string& copy, const std::string& original, const SYSTEMTIME* photoDate,
                      int fileFlags);

// As RecordBackupCopy, unless the copy has a record already: a copy whose
// record was never written (a kill between the two, or no database open
// then) gets it at the next call, and one recorded stays as it is.
bool EnsureBackupCopyRecorded(const std::string& copy, const std::string& original, int fileFlags);

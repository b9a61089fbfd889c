/*
 * Adds and recognises backup extensions without regard to case.
 */
#include "mediadb/catalogue/BackupFileNames.h"

#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"

std::string BackupArchiveName(const std::string& chosen) {
  // "old.fbk" becomes "old.fbk.rvcdb", while "Old.RVCDB" stays as it is.
  return ascii::EndsWithNoCase(chosen, ".rvcdb") ? chosen : chosen + ".rvcdb";
}

BackupKind BackupKindOf(const std::string& path) {
  if (ascii::EndsWithNoCase(path, ".rvcdb")) return BackupKind::Compressed;
  if (ascii::EndsWithNoCase(path, ".fbk")) return BackupKind::Server;
  return BackupKind::Unknown;
}

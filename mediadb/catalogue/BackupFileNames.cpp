#include "mediadb/catalogue/BackupFileNames.h"

#include "platform/base/CRT.h"

namespace {

bool EndsWithNoCase(const std::string& text, const char* tail) {
  const std::string end(tail);
  return text.size() >= end.size() && _stricmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

}  // namespace

std::string BackupArchiveName(const std::string& chosen) {
  return EndsWithNoCase(chosen, ".rvcdb") ? chosen : chosen + ".rvcdb";
}

BackupKind BackupKindOf(const std::string& path) {
  if (EndsWithNoCase(path, ".rvcdb")) return BackupKind::Compressed;
  if (EndsWithNoCase(path, ".fbk")) return BackupKind::Server;
  return BackupKind::Unknown;
}

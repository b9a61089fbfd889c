/*
 * Builds the session file's path from the catalogue's folder, or failing that from the user's
 * application data folder.
 */
#include "mainwnd/window/PlaySessionFile.h"

#include "platform/base/CString.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/RVDBConnection.h"

namespace {

constexpr char kSessionFileName[] = "Dralune.ses";
constexpr char kMakerFolder[] = "Tavik";

// An empty folder stays empty, so it never turns into a bare root path.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace

std::string PlaySessionFilePath() {
  CString folder;
  // A lookup that succeeds with an empty folder falls through as well.
  if (!rvdba::IsNegative(rvdba::RVDBGetDatabaseLocation(folder)) && !folder.IsEmpty())
    return WithSlash(folder.GetString()) + kSessionFileName;
  char appData[MAX_PATH] = {};
  // TRUE asks the system to create the folder when it is missing.
  if (!SHGetSpecialFolderPath(nullptr, appData, CSIDL_APPDATA, TRUE) || !*appData) return std::string();
  const std::string maker = WithSlash(appData) + kMakerFolder;
  // The user's own: nobody else reads what the sessions held.
  if (GetFileAttributes(maker.c_str()) == INVALID_FILE_ATTRIBUTES) CreatePrivateDirectory(maker.c_str());
  return WithSlash(maker) + kSessionFileName;
}

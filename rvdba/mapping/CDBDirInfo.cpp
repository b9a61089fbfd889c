#include "rvdba/mapping/CDBDirInfo.h"

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "rvdba/frame/RVDBSqlText.h"

namespace rvdba {

std::string FolderTextOf(const char* path, bool pathNamesFile) {
  std::string text = path ? path : "";
  if (!pathNamesFile && !text.empty() && text.back() != '\\' && text.back() != '/') text += '\\';
  std::string folder = RvOSAL::RvPath(text.c_str()).GetDirectoryString().str();
  for (char& c : folder)
    if (c == '/') c = '\\';
  if (folder.empty() || folder.front() != '\\') folder.insert(folder.begin(), '\\');
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

CDBDirInfo::CDBDirInfo(const char* path, bool pathNamesFile)
    : CDBLocationInfo(path), folderText(FolderTextOf(path, pathNamesFile)), quotedFolder(SqlQuote(folderText)) {}

}  // namespace rvdba

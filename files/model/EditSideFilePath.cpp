#include "files/model/EditSideFilePath.h"

std::string EditSideFilePath(const char* picture) {
  std::string path = picture ? picture : "";
  // A dot before the last separator or drive colon belongs to a folder.
  const size_t nameStart = path.find_last_of("\\/:");
  const size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart)) path.resize(dot);
  return path + ".jpx";
}

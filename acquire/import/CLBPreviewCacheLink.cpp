#include "acquire/import/CLBPreviewCacheLink.h"

#include "files/paths/PathTexts.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"

CLBPreviewCacheLink::CLBPreviewCacheLink(const char* original, const char* temporary) {
  lstrcpyn(originalPath, original ? original : "", kPathSize);
  lstrcpyn(tempPath, temporary ? temporary : "", kPathSize);
}

CLBPreviewCacheLink::~CLBPreviewCacheLink() {
  // Only a whole file's path is deleted: never a folder or a pattern.
  if (tempPath[0] && IsCompleteFilePath(tempPath)) DeleteFile(tempPath);
}

/*
 * Maps picture paths to side-file paths and copies, deletes or dates the files found there. A null
 * path gives FALSE.
 */
#include "imaging/sidefile/JpxFileFunctions.h"

#include "files/model/EditSideFilePath.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/FileApi.h"

BOOL CopyJpxFile(const char* source, const char* target, BOOL failIfExists) {
  if (!source || !target) return FALSE;
  return CopyFileA(EditSideFilePath(source).c_str(), EditSideFilePath(target).c_str(), failIfExists);
}

BOOL DeleteJpxFile(const char* picture) {
  if (!picture) return FALSE;
  CRVIniFile side;
  // The side file is deleted through the open ini object, so failing to open it also gives FALSE.
  if (!side.CRVIniFileOpen(EditSideFilePath(picture).c_str())) return FALSE;
  return side.DeleteFile() ? TRUE : FALSE;
}

BOOL GetJpxFileTime(const char* picture, FILETIME& time) {
  if (!picture) return FALSE;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(EditSideFilePath(picture).c_str(), GetFileExInfoStandard, &data)) return FALSE;
  // Written only on success; otherwise the caller's value stays.
  time = data.ftLastWriteTime;
  return TRUE;
}

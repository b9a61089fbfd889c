#include "imaging/sidefile/CJpxRecordTags.h"

#include "files/model/EditSideFilePath.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "platform/files/FileApi.h"

bool CJpxRecordTags::CopyTagsTo(const char* picture, CContentInfo& record) {
  if (!picture || !*picture) return false;
  // Most pictures have no side file; a scan should not parse one for each.
  if (GetFileAttributesA(EditSideFilePath(picture).c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  CTessoJpxFile file(picture);
  if (!file.IsValid()) return false;
  file.CopyTagsToFileInfo(record);
  return true;
}

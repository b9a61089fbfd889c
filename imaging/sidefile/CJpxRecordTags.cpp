#include "imaging/sidefile/CJpxRecordTags.h"

#include "imaging/sidefile/CTessoJpxFile.h"

bool CJpxRecordTags::CopyTagsTo(const char* picture, CContentInfo& record) {
  if (!picture || !*picture) return false;
  CTessoJpxFile file(picture);
  if (!file.IsValid()) return false;
  file.CopyTagsToFileInfo(record);
  return true;
}

#pragma once
// The record reader takes a picture's stored tags and edited size through
// the side-file classes.

#include "files/manager/IEditSideFileTags.h"

class CJpxRecordTags final : public IEditSideFileTags {
 public:
  bool CopyTagsTo(const char* picture, CContentInfo& record) override;
  bool GetEditedSize(const char* picture, int width, int height, SIZE& size) override;
  Stored StoreRotation(const char* picture, double degrees) override;
  bool GetEditSummary(const char* picture, TEditSummary& summary) override;
};

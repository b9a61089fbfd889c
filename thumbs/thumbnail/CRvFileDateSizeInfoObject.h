#pragma once
// The stamp stored beside a cached object: what the object was made from.

#include "platform/base/WinTypes.h"
#include "thumbs/thumbnail/ThumbnailStamps.h"

class IFileRelatedCacheObjectData;

class CRvFileDateSizeInfoObject {
 public:
  virtual ~CRvFileDateSizeInfoObject() = default;

  const TFileDateSizeStamp& GetStoredStamp() const { return m_storedStamp; }

 protected:
  // The 32-byte stamp of object `type`; FALSE (and a zero stamp) when it
  // cannot be read.
  BOOL ReadStoredStamp(IFileRelatedCacheObjectData* data, LONG type);
  BOOL WriteStoredStamp(IFileRelatedCacheObjectData* data, LONG type);

  TFileDateSizeStamp m_storedStamp;
};

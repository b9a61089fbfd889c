#pragma once
// The key of the duplicate map of a record array: the record's path,
// compared ignoring case, on the same medium. The hash mixes in the volume
// serial, so the same path on two media rarely shares a bucket.

#include "files/arrays/CHashString.h"

class CFileInfo;

class CHashFileInfo : public CCIHashString {
 public:
  explicit CHashFileInfo(CFileInfo* record);
  CHashFileInfo(const CHashFileInfo& other);
  CHashFileInfo& operator=(const CHashFileInfo&) = delete;
  ~CHashFileInfo() override;
  virtual BOOL IsEqual(const CHashFileInfo& other) const;

 private:
  CFileInfo* m_record;
};

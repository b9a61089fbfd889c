#pragma once
// The face and photo identification data of a photo in the RVC3 cache
// (kind 4): u16 header size 5, u16 format version 1, a flag byte (1: data
// follows; anything else: the photo was analysed and has no data), then the
// data's own stream. The object's source size and time are the photo's, so
// an edited photo's data goes stale. Photos whose data is only in the older
// per-folder cache get it carried over on the first read.

#include "thumbs/rvc3/CRVC3EntryFile.h"
#include "thumbs/thumbnail/CRvExtendedLentixObject.h"

class IRvLentixData;

class CRVC3ObjectLentix : public CRVC3EntryFile, public CRvExtendedLentixObject {
 public:
  // Drive type and volume serial come from the drive map.
  explicit CRVC3ObjectLentix(const RvOSAL::RvPath& path);
  CRVC3ObjectLentix(const RvOSAL::RvPath& path, UINT driveType, DWORD serial);

  // Delivered (data loaded into `target`), NoData, NoValidData, or what
  // parsing answered. Without `noFallback` a missing record is looked for
  // in the older cache.
  int Get(IRvLentixData* target, BOOL noFallback);
  // With `flag` 1 the data is stored; otherwise only that the photo has
  // none. Delivered when the record was written, NoValidData otherwise.
  int Set(IRvLentixData* data, BYTE flag);

 private:
  int m_version = 1;
};

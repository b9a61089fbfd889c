#pragma once
// The face and photo identification data of one photo in the older
// per-folder caches (object type 4), and the stamp that every cached copy of
// such data is checked against: the later of the photo's and its edit side
// file's last-write times, so that editing a photo makes its data stale.
//
// The older entry: u32 header length (at least 16), the photo's stamp as a
// file time, u32 flags (bit 1: examined, no usable data), then the data.

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "thumbs/thumbnail/CGlobalRVC2Cache.h"

class CCBMemoryStream;
class IRvLentixData;

class CRvExtendedLentixObject : public CGlobalRVC2Cache {
 public:
  enum Result { Delivered = 0, NoData = 1, NoValidData = 2, CacheUnavailable = 3 };

  // 1 with the stamp and the photo's size; 0 when the photo cannot be
  // opened.
  static int GetFileStamp(const char* path, FILETIME& stamp, uint64_t& size);
  // One of Result; with `checkOnly`, Delivered as soon as usable data is
  // present.
  int ReadFromRVC2Cache(const char* path, IRvLentixData* target, BOOL checkOnly);
  // Delivered when the target loaded the stream and its data is current.
  static int ParseStream(CCBMemoryStream& stream, IRvLentixData* target);
};

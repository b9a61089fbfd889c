#pragma once
// One open RVC3 cache file. So far only the buffered file underneath it is
// built (CRVC3FileCache.h); the index, the object operations and the
// rewrite come with the cache file object itself.

class CRVC3File {
 public:
  class CCache;
};

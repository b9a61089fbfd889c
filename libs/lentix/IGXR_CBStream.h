#pragma once
// The host's byte stream that the face libraries save to and load from.
// Never reference-counted; always owned by the caller. The libraries read
// it in one call of GetSize bytes and write it in one call.

#include "libs/lentix/EGXRReturn.h"

class IGXR_CBStream {
 public:
  virtual ~IGXR_CBStream() = default;
  virtual EGXRReturn Read(unsigned char* buf, int& len) = 0;
  virtual EGXRReturn Write(const unsigned char* buf, int len) = 0;
  virtual int GetSize() = 0;
};

// Feeds arbitrary bytes, as the start of a Windows Media file on a user's
// drive, to the protection test of its header: it must never crash, hang or
// read past the end.

#include <cstddef>
#include <cstdint>

#include "files/media/CTessoDrmLicenceReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool isProtected = false;
  CTessoDrmLicenceReader::ReadHeader(data, size, isProtected);
  return 0;
}

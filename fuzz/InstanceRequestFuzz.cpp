// Feeds arbitrary bytes to the reader of requests from a later instance, as
// a whole message and as a header, and checks that what it accepts encodes
// back to the same bytes. Any local process of the user can connect, so a
// request must never crash the running instance or make it allocate beyond
// the limit.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/instance/CInstanceRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CInstanceRequest header;
  uint32_t length = 0;
  if (CInstanceRequest::ReadHeader(data, size, header, length) && length > CInstanceRequest::kMaxData) std::abort();
  CInstanceRequest request;
  if (CInstanceRequest::Decode(data, size, request)) {
    const std::vector<uint8_t> again = request.Encode();
    // The reserved field is not kept, so compare from the process id on.
    if (again.size() != size || !std::equal(again.begin() + 8, again.end(), data + 8)) std::abort();
  }
  return 0;
}

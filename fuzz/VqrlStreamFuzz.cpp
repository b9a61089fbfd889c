// Stored feature containers (databases, caches, system data): any bytes may
// be refused, none may crash the stream reader (current and older layouts),
// the frame list or the feature objects decoded from it, or make them read
// outside the bytes given.

#include <cstddef>
#include <cstdint>
#include <new>
#include <sstream>
#include <string>

#include "libs/lentix/CContainerStream.h"
#include "libs/lentix/CSignDataMulti.h"

namespace {

void ReadObjects(const CContainerStream& stream) {
  CSignDataMulti signature(stream, nullptr);
  for (const auto& entry : signature.objects()) {
    entry.second->getMatrixView();
    entry.second->getDurationMs();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    CContainerStream stream;
    stream.ReadBuffer(data, size, nullptr);
    ReadObjects(stream);
  } catch (const std::bad_alloc&) {
    __builtin_trap();  // every length is checked before it is allocated
  } catch (...) {
  }
  try {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CContainerStream stream;
    stream.ReadStream(in, nullptr);
  } catch (const std::bad_alloc&) {
    __builtin_trap();
  } catch (...) {
  }
  return 0;
}

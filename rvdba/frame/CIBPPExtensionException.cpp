#include "rvdba/frame/CIBPPExtensionException.h"

#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

CIBPPExtensionException::CIBPPExtensionException(std::string origin, std::string message, uint32_t errorCode)
    // The engine code carries the library's own result code, so whoever reads the exception through the
    // client's base sees which failure it was.
    : fb::FbException(std::move(origin), std::move(message), kSqlCode, static_cast<int32_t>(errorCode)),
      errorCode_(errorCode) {}

void ThrowOutOfMemory(const char* file, int line) {
  throw CIBPPExtensionException(std::string(file) + " line " + std::to_string(line),
                                "Unable to allocate memory from operating system", RVDB_E_OUTOFMEMORY);
}

}  // namespace rvdba

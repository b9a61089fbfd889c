#include "rvdba/frame/CIBPPExtensionException.h"

#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

CIBPPExtensionException::CIBPPExtensionException(std::string origin, std::string message, uint32_t errorCode)
    : fb::FbException(std::move(origin), std::move(message), kSqlCode, 0), errorCode_(errorCode) {}

void ThrowOutOfMemory(const char* file, int line) {
  throw CIBPPExtensionException(std::string(file) + " line " + std::to_string(line),
                                "Unable to allocate memory from operating system", RVDB_E_OUTOFMEMORY);
}

}  // namespace rvdba

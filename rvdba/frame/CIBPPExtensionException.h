#pragma once
// A failure the library detects itself. Its SQL code is -99999, which tells
// the retry frame never to repeat the operation; its error code becomes the
// operation's result and is also what EngineCode() reports.

#include <cstdint>
#include <string>

#include "rvdba/client/FbException.h"

namespace rvdba {

class CIBPPExtensionException : public fb::FbException {
 public:
  static constexpr int32_t kSqlCode = -99999;
  CIBPPExtensionException(std::string origin, std::string message, uint32_t errorCode);
  uint32_t ErrorCode() const { return errorCode_; }

 private:
  uint32_t errorCode_;
};

// Raised where an allocation fails: code RVDB_E_OUTOFMEMORY, origin "file line n".
[[noreturn]] void ThrowOutOfMemory(const char* file, int line);

}  // namespace rvdba

#pragma once
// The exception handling the library relies on, for attachments that have no
// connection layer with its repairs: library exceptions are never retried and
// give their code; lock conflicts wait 1, 2, 4 ... ms and give up with
// RVDB_E_LOCK_TIMEOUT after 2000 ms; everything else gives up with RVDB_E_FAIL.

#include <cstdint>

#include "rvdba/frame/IRVDBExceptionHandler.h"

namespace rvdba {

class CDefaultExceptionHandler : public IRVDBExceptionHandler {
 public:
  static constexpr uint64_t kLockGiveUpMs = 2000;
  bool HandleException(const fb::FbException& error, CRetryState& state) override;
  virtual ~CDefaultExceptionHandler() = default;

  static bool IsLockConflict(const fb::FbException& error);
};

}  // namespace rvdba

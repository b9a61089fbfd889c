#include "rvdba/frame/CRetryFrame.h"

#include <new>

#include "rvdba/client/FbException.h"
#include "rvdba/frame/CRetryState.h"
#include "rvdba/frame/IRVDBExceptionHandler.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

CRetryFrame& CRetryFrame::Prepare(std::function<void()> prepare) {
  prepare_ = std::move(prepare);
  return *this;
}

CRetryFrame& CRetryFrame::Cleanup(std::function<void()> cleanup) {
  cleanup_ = std::move(cleanup);
  return *this;
}

CRetryFrame& CRetryFrame::Rollback(std::function<void()> rollback) {
  rollback_ = std::move(rollback);
  return *this;
}

uint32_t CRetryFrame::GiveUp(uint32_t result) {
  if (rollback_) {
    try {
      rollback_();
    } catch (const fb::FbException&) {
      // The attachment may be gone; the failure is reported either way.
    }
  }
  return result;
}

uint32_t CRetryFrame::Run(const std::function<uint32_t()>& work) {
  CRetryState state;
  retries_ = 0;
  for (;;) {
    try {
      if (prepare_) prepare_();
      return work();
    } catch (const fb::FbException& error) {
      if (cleanup_) {
        try {
          cleanup_();
        } catch (const fb::FbException&) {
        }
      }
      if (!handler_.HandleException(error, state)) return GiveUp(state.result);
      if (state.counter >= kMaxRetries) return GiveUp(state.result ? state.result : RVDB_E_FAIL);
      ++state.counter;
      retries_ = state.counter;
    } catch (const std::bad_alloc&) {
      return GiveUp(RVDB_E_OUTOFMEMORY);
    }
  }
}

}  // namespace rvdba

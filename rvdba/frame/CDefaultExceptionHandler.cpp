#include "rvdba/frame/CDefaultExceptionHandler.h"

#include <chrono>
#include <thread>

#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

namespace {

uint64_t NowMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

constexpr int32_t kEngineOutOfMemory = 335544430;

}  // namespace

bool CDefaultExceptionHandler::IsLockConflict(const fb::FbException& error) {
  return error.HasEngineCode(RVDB_ENGINE_DEADLOCK) || error.HasEngineCode(RVDB_ENGINE_LOCK_CONFLICT) ||
         error.HasEngineCode(RVDB_ENGINE_UPDATE_CONFLICT);
}

bool CDefaultExceptionHandler::HandleException(const fb::FbException& error, CRetryState& state) {
  if (error.SqlCode() == CIBPPExtensionException::kSqlCode) {
    const auto* own = dynamic_cast<const CIBPPExtensionException*>(&error);
    state.result = own ? own->ErrorCode() : RVDB_E_FAIL;
    return false;
  }
  state.text << error.what() << "\n";
  if (IsLockConflict(error)) {
    const uint64_t now = NowMs();
    if (state.firstWaitTick == 0) state.firstWaitTick = now ? now : 1;
    state.result = RVDB_E_LOCK_TIMEOUT;
    if (now - state.firstWaitTick >= kLockGiveUpMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(state.waitTime));
    state.waitTime = state.waitTime < 1024 ? state.waitTime * 2 : state.waitTime;
    return true;
  }
  state.result = error.HasEngineCode(kEngineOutOfMemory) ? RVDB_E_OUTOFMEMORY : RVDB_E_FAIL;
  return false;
}

}  // namespace rvdba

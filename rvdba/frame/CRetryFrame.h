#pragma once
// The loop every database operation of the library runs in: the work is
// repeated while the exception handler asks for it, at most kMaxRetries
// times, and otherwise the handler's result code is returned. A given-up
// operation is rolled back, so nothing of a failed attempt is committed.

#include <cstdint>
#include <functional>

namespace rvdba {

class IRVDBExceptionHandler;

class CRetryFrame {
 public:
  static constexpr int32_t kMaxRetries = 20;

  explicit CRetryFrame(IRVDBExceptionHandler& handler) : handler_(handler) {}

  // Makes sure the transaction and statement exist and are started (step
  // before every attempt).
  CRetryFrame& Prepare(std::function<void()> prepare);
  // The operation's own clean-up after a failed attempt.
  CRetryFrame& Cleanup(std::function<void()> cleanup);
  // Undoes the attempts when the operation is given up.
  CRetryFrame& Rollback(std::function<void()> rollback);

  // Runs `work`, which returns the operation's success value.
  uint32_t Run(const std::function<uint32_t()>& work);

  // How many retries the last Run made.
  int32_t Retries() const { return retries_; }

 private:
  uint32_t GiveUp(uint32_t result);

  IRVDBExceptionHandler& handler_;
  std::function<void()> prepare_;
  std::function<void()> cleanup_;
  std::function<void()> rollback_;
  int32_t retries_ = 0;
};

}  // namespace rvdba

#pragma once
// What the retry frame asks of the connection layer: whether a failed
// operation is tried again (true) or given up with state.result (false).

#include "rvdba/frame/CRetryState.h"

namespace rvdba {

namespace fb {
class FbException;
}

class IRVDBExceptionHandler {
 public:
  virtual bool HandleException(const fb::FbException& error, CRetryState& state) = 0;

 protected:
  ~IRVDBExceptionHandler() = default;
};

}  // namespace rvdba

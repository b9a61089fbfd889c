#pragma once
// The one failure type of the HMM face library. A failed allocation, a
// model text with a state outside its range or a rotation angle out of
// range throw it instead of ending the process; the library's entry points
// catch it and answer with their failure result, so no input can end the
// host.

#include <stdexcept>
#include <string>

namespace hmm_mirvo {

class HmmException : public std::runtime_error {
 public:
  explicit HmmException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace hmm_mirvo

#pragma once
// The service's error codes 10000-10066 and the one table of their texts.
// Codes the table does not name keep the service's own text when it sent
// one; the client's own failures (no answer, a time-out, a malformed answer)
// are reported as 10000.

#include <cstdint>
#include <string>

namespace wlb {

inline constexpr int32_t kErrorSerious = 10000;
inline constexpr int32_t kErrorLogin = 10006;
inline constexpr int32_t kErrorWrongService = 10066;

// The text to show for `code`; `serviceText` is the service's own.
std::string ErrorText(int32_t code, const std::string& serviceText);
// Whether a loop over several objects ends at this error; an object that
// cannot be deleted or uploaded leaves the others to go on.
bool ErrorStopsLoop(int32_t code);
inline constexpr int32_t kErrorNoStorage = 10036;

}  // namespace wlb

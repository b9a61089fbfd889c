#pragma once
// Waits for another thread or process to bring about a state the test can
// observe. Polls the condition until it holds or the limit passes; the limit
// only bounds a hang, it never decides a result.

#include <chrono>
#include <functional>

namespace lumira::test {

// True as soon as `condition` holds; false once `limit` has passed without.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace lumira::test

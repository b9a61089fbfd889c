#pragma once
// Runs a call that could hang on a thread of its own and waits for it at
// most `limit`. A call still running then has hung: the test fails, and the
// test program ends at once, since a stuck thread can be neither stopped
// nor waited for.

#include <chrono>
#include <functional>
#include <string>

namespace lumira::test {

void CallWithin(const std::function<void()>& call, const std::string& what,
                std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace lumira::test

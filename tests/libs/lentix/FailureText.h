#pragma once
// What an action throws, as text: the library throws exception objects and,
// from the stream reader, plain strings. Empty when the action succeeds.

#include <exception>
#include <functional>
#include <string>

namespace lentix::test {

inline std::string FailureText(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::string& text) {
    return text;
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

}  // namespace lentix::test

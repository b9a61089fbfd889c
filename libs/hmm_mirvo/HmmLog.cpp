#include "libs/hmm_mirvo/HmmLog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "libs/hmm_mirvo/HmmBuildStamp.h"
#include "libs/hmm_mirvo/HmmException.h"
#include "platform/kernel/Errors.h"

namespace hmm_mirvo {

namespace {

LogSink g_sink = nullptr;

// The console of a program without one: the debug output.
void standardSink(LogLevel, const std::string& text) { OutputDebugString(text.c_str()); }

void emit(LogLevel level, const std::string& text) {
  (g_sink ? g_sink : standardSink)(level, text);
}

std::string formatV(const char* format, std::va_list args) {
  std::va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// The build stamps the date in the compiler's own form ("Jul 20 2007")
// whenever the library's sources change (BuildStamp.cmake), so that cached
// objects never carry a stale one.
const std::string g_version =
    std::string("vorskel-hmm_mirvo 0.1 [rev 67 build ") + HMM_MIRVO_BUILD_DATE + "@" + HMM_MIRVO_BUILD_TIME + "]";

}  // namespace

void setLogSink(LogSink sink) { g_sink = sink; }

void printWarning(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const std::string message = formatV(format, args);
  va_end(args);
  emit(LogLevel::Warning, "WARNING: " + message + "\n\n");
}

void printError(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const std::string message = formatV(format, args);
  va_end(args);
  emit(LogLevel::Error, "ERROR: " + message + "\n\n");
  throw HmmException(message);
}

void logError(const std::string& message) { emit(LogLevel::Error, message + "\n"); }

void logProgress(const std::string& message) { emit(LogLevel::Progress, message + "\n"); }

const std::string& versionText() { return g_version; }

}  // namespace hmm_mirvo

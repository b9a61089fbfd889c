#pragma once
// The library's diagnostics and its version text. Every message is a whole
// text handed to the log sink, which the host may set; without one, every
// message goes to the debug output (OutputDebugString), which a console
// program of the library's kind would have printed.

#include <string>

namespace hmm_mirvo {

enum class LogLevel { Progress, Warning, Error };

// The sink receives each message with its line ends. Null restores the
// debug output. The library is used from one thread at a time, and so
// is the sink.
using LogSink = void (*)(LogLevel level, const std::string& text);
void setLogSink(LogSink sink);

// "WARNING: " + the printf-formatted message + "\n\n".
void printWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes "ERROR: " + the message + "\n\n", then throws HmmException with the
// message: the caller's entry point turns it into its failure result.
[[noreturn]] void printError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One message of the object-oriented parts, followed by a line end.
void logError(const std::string& message);
void logProgress(const std::string& message);

// "vorskel-hmm_mirvo 0.1 [rev 67 build <Mmm dd yyyy>@<hh:mm:ss>]", made when
// the library is loaded.
const std::string& versionText();

}  // namespace hmm_mirvo

/*
 * Installs a handler in ALSA that turns each library error into one line of text for the debug
 * output.
 */
#include "platform/media/AlsaMessages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/kernel/Errors.h"

namespace platform::media {
namespace {

// The line as ALSA's default printer makes it.
void ToDebugOutput(const char* file, int line, const char* function, int error, const char* format, ...) {
  char message[512];
  va_list arguments;
  va_start(arguments, format);
  // A message longer than 511 characters is cut there, still null-terminated.
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  std::string text = std::string("ALSA lib ") + (file ? file : "") + ":" + std::to_string(line) + ":(" +
                     (function ? function : "") + ") " + message;
  // Zero means no error code came with the message, so no reason is appended.
  if (error) text += std::string(": ") + snd_strerror(error);
  OutputDebugString((text + "\n").c_str());
}

}  // namespace

void RouteAlsaMessagesToDebugOutput() { snd_lib_error_set_handler(ToDebugOutput); }

}  // namespace platform::media

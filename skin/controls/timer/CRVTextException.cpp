/*
 * Prints the exception's text with vsnprintf through a fixed buffer, cutting what is longer; a
 * null format gives an empty text.
 */
#include "skin/controls/timer/CRVTextException.h"

#include <cstdarg>
#include <cstdio>

CRVTextException::CRVTextException(const char* format, ...) {
  char buffer[512] = {};
  if (format) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
  }
  m_text = buffer;
}

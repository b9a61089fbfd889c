#pragma once
// printf-style formatting with the Windows C run-time's reading of a format:
// `l` integers are 32-bit, `I64`/`I32`/`I` set the width explicitly, `L`
// doubles are plain doubles, `%S`/`%ls`/`%lc` take UTF-16 text (written as
// UTF-8), `%p` prints bare upper-case hex. A precision on `%s` never splits
// a UTF-8 sequence. `%n` is refused: it writes nothing and consumes its
// argument. Numbers are always formatted in the C locale.

#include <cstdarg>
#include <string>
#include <type_traits>

namespace printf_format {

std::string FormatV(const char* format, va_list args);
std::string Format(const char* format, ...);

// Turns a Windows scanf format into the one glibc reads the same way
// (`%I64d` -> `%lld`, `%ld` -> `%d`, `%hs` -> `%s`).
std::string TranslateScanFormat(const char* format);

// Arguments of the variadic templates go through FormatArg() so that classes that
// stand for text (CString) reach the C varargs as plain pointers; overloads
// for such classes sit beside them and are found by argument lookup.
template <typename T>
T FormatArg(T value) {
  static_assert(std::is_trivially_copyable_v<T>, "pass text classes as LPCTSTR");
  return value;
}

}  // namespace printf_format

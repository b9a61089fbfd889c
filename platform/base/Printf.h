#pragma once
// printf-style formatting with the Windows C run-time's reading of a format:
// `l` integers are 32-bit, `I64`/`I32`/`I` set the width explicitly, `L`
// doubles are plain doubles, `%S`/`%ls`/`%lc` take UTF-16 text (written as
// UTF-8), `%p` prints bare upper-case hex. A precision on `%s` never splits
// a UTF-8 sequence. `%n` is refused: it writes nothing and consumes its
// argument. Numbers are always formatted in the C locale.
//
// The variadic templates know each argument's type, so a format that does
// not match its arguments (a translated text from the resource table, say)
// cannot read past them or misread them: integers are widened or cut to the
// size the conversion names, numbers convert between integer and floating
// point, and a conversion whose argument is missing or cannot serve (text
// asked of a number) is written out as it stands in the format.

#include <array>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <type_traits>

namespace printf_format {

// One argument of a type-checked call.
struct Arg {
  enum Kind { Signed, Unsigned, Double, Text, WideText, Pointer } kind;
  union {
    int64_t i;
    uint64_t u;
    double d;
    const char* s;
    const char16_t* w;
    const void* p;
  };
};

std::string FormatArgs(const char* format, const Arg* args, size_t count);
std::string FormatV(const char* format, va_list args);

// Turns a Windows scanf format into the one glibc reads the same way
// (`%I64d` -> `%lld`, `%ld` -> `%d`, `%hs` -> `%s`).
std::string TranslateScanFormat(const char* format);

// Arguments of the variadic templates go through FormatArg() so that classes
// that stand for text (CString) arrive as plain pointers; overloads for such
// classes sit beside them and are found by argument lookup.
template <typename T>
T FormatArg(T value) {
  static_assert(std::is_trivially_copyable_v<T>, "pass text classes as LPCTSTR");
  return value;
}

template <typename T>
Arg MakeArg(T value) {
  Arg a{};
  if constexpr (std::is_enum_v<T>) {
    return MakeArg(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    a.kind = Arg::Double, a.d = static_cast<double>(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    a.kind = Arg::Signed, a.i = value;
  } else if constexpr (std::is_integral_v<T>) {
    a.kind = Arg::Unsigned, a.u = value;
  } else if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char> ||
                       std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, unsigned char>) {
    a.kind = Arg::Text, a.s = reinterpret_cast<const char*>(value);
  } else if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char16_t>) {
    a.kind = Arg::WideText, a.w = value;
  } else if constexpr (std::is_null_pointer_v<T>) {
    a.kind = Arg::Pointer, a.p = nullptr;
  } else {
    static_assert(std::is_pointer_v<T>, "this type cannot be formatted");
    a.kind = Arg::Pointer, a.p = reinterpret_cast<const void*>(value);
  }
  return a;
}

template <typename... Args>
std::string Format(const char* format, const Args&... args) {
  const std::array<Arg, sizeof...(Args)> list{MakeArg(FormatArg(args))...};
  return FormatArgs(format, list.data(), list.size());
}

}  // namespace printf_format

/*
 * Formats text by parsing each conversion of a printf-style format itself and handing snprintf a
 * rebuilt one whose argument type is known. FormatArgs and FormatV wrap their arguments in an
 * ArgReader and share Run, which copies plain text and, at a '%' that is not doubled, calls
 * ParseSpec and then AppendConversion. Both pull from the same reader, '*' values first and the
 * value itself last, so this order has to stay. TranslateScanFormat stands apart: it rewrites a
 * scanf format and reads no arguments.
 */
#include "platform/base/Printf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/base/CLocale.h"
#include "platform/base/Utf8.h"

namespace printf_format {

namespace {

// Pointer stands for I, z, t and j, and Wide for l and w. I32 leaves None, since integers without
// a length are cut to 32 bits anyway.
enum class Length { None, Char, Short, Long64, Pointer, LongDouble, Wide };

// What a conversion asks of its argument; a va_list can only be read right
// when the size is known.
enum class Want { Int, Int64, IntPtr, Unsigned, Unsigned64, UnsignedPtr, Double, Text, WideText, Pointer };

// Hands out the arguments of one call in order.
class ArgReader {
 public:
  virtual ~ArgReader() = default;
  // False when no argument of a usable kind is left.
  virtual bool Next(Want want, Arg& arg) = 0;
};

// A va_list carries no types, so the Want derived from the format decides what is read. The format
// must match the arguments; Next has no way to tell that none is left.
class VaListReader : public ArgReader {
 public:
  // Works on a copy, which leaves the caller's list where it was and still the caller's to end.
  explicit VaListReader(va_list args) { va_copy(m_args, args); }
  ~VaListReader() override { va_end(m_args); }

  bool Next(Want want, Arg& arg) override {
    switch (want) {
      // A char or short arrives promoted to int, so the short lengths are read as Int too and cut
      // later by AppendInteger.
      case Want::Int: arg.kind = Arg::Signed, arg.i = va_arg(m_args, int); break;
      case Want::Int64: arg.kind = Arg::Signed, arg.i = va_arg(m_args, long long); break;
      case Want::IntPtr: arg.kind = Arg::Signed, arg.i = va_arg(m_args, intptr_t); break;
      case Want::Unsigned: arg.kind = Arg::Unsigned, arg.u = va_arg(m_args, unsigned); break;
      case Want::Unsigned64: arg.kind = Arg::Unsigned, arg.u = va_arg(m_args, unsigned long long); break;
      case Want::UnsignedPtr: arg.kind = Arg::Unsigned, arg.u = va_arg(m_args, uintptr_t); break;
      case Want::Double: arg.kind = Arg::Double, arg.d = va_arg(m_args, double); break;
      case Want::Text: arg.kind = Arg::Text, arg.s = va_arg(m_args, const char*); break;
      case Want::WideText: arg.kind = Arg::WideText, arg.w = va_arg(m_args, const char16_t*); break;
      case Want::Pointer: arg.kind = Arg::Pointer, arg.p = va_arg(m_args, const void*); break;
    }
    return true;
  }

 private:
  va_list m_args;
};

class ListReader : public ArgReader {
 public:
  ListReader(const Arg* args, size_t count) : m_args(args), m_count(count) {}

  bool Next(Want want, Arg& arg) override {
    if (m_next >= m_count) return false;
    // The argument is used up even when it is refused below, so later conversions keep their own:
    // "%s %d" with 5 and 7 gives "%s 7".
    arg = m_args[m_next++];
    const bool number = arg.kind == Arg::Signed || arg.kind == Arg::Unsigned || arg.kind == Arg::Double;
    switch (want) {
      // An untyped null pointer also passes as text and comes out as "(null)".
      case Want::Text: return arg.kind == Arg::Text || (arg.kind == Arg::Pointer && !arg.p);
      case Want::WideText: return arg.kind == Arg::WideText || (arg.kind == Arg::Pointer && !arg.p);
      case Want::Double: return number;
      default: return number || arg.kind == Arg::Pointer || want == Want::Pointer;
    }
  }

 private:
  const Arg* m_args;
  size_t m_count;
  size_t m_next = 0;
};

struct Spec {
  std::string flags;
  // In width and precision -1 means not given; 0 is a value of its own, as in "%.0f".
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  char conversion = 0;
};

// A double loses its fraction (3.9 becomes 3), and a pointer gives its address.
int64_t AsSigned(const Arg& a) {
  switch (a.kind) {
    case Arg::Signed: return a.i;
    case Arg::Double: return static_cast<int64_t>(a.d);
    case Arg::Unsigned: return static_cast<int64_t>(a.u);
    default: return static_cast<int64_t>(reinterpret_cast<uintptr_t>(a.p));
  }
}

double AsDouble(const Arg& a) {
  switch (a.kind) {
    case Arg::Signed: return static_cast<double>(a.i);
    case Arg::Unsigned: return static_cast<double>(a.u);
    default: return a.d;
  }
}

// A '*' width or precision; none when its argument is missing.
std::optional<int> StarValue(ArgReader& reader) {
  Arg a{};
  if (!reader.Next(Want::Int, a)) return std::nullopt;
  // The bound limits the padding an argument can ask for, and keeps INT_MIN, which has no positive
  // counterpart, away from std::abs in ParseSpec.
  return static_cast<int>(std::clamp<int64_t>(AsSigned(a), -100000, 100000));
}

// Parses the conversion after '%'; returns the position after it, or nullptr when
// it is not a conversion (the text is then copied as it stands).
const char* ParseSpec(const char* p, Spec& spec, ArgReader& reader) {
  while (*p && std::strchr("-+ 0#", *p)) spec.flags += *p++;
  if (*p == '*') {
    if (const std::optional<int> star = StarValue(reader)) {
      // A negative '*' width means left alignment, as in C: -6 becomes the flag '-' and width 6.
      if (*star < 0) spec.flags += '-';
      spec.width = std::abs(*star);
    }
    ++p;
  } else if (std::isdigit(static_cast<unsigned char>(*p))) {
    // Digits are taken until the width reaches 100000. Of "1234567" the first six are read, and
    // the '7' left over then makes ParseSpec return nullptr.
    spec.width = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)) && spec.width < 100000) spec.width = spec.width * 10 + (*p++ - '0');
  }
  if (*p == '.') {
    ++p;
    // A '.' without digits means precision 0.
    spec.precision = 0;
    if (*p == '*') {
      // A negative value counts as no precision at all, and so does a missing argument.
      spec.precision = StarValue(reader).value_or(-1);
      ++p;
    } else {
      while (std::isdigit(static_cast<unsigned char>(*p)) && spec.precision < 100000)
        spec.precision = spec.precision * 10 + (*p++ - '0');
    }
  }
  // The longer prefixes are tested first: a test for 'I' ahead of "I64" would leave "64" standing
  // where the conversion letter is expected.
  if (std::strncmp(p, "I64", 3) == 0 || std::strncmp(p, "ll", 2) == 0) {
    spec.length = Length::Long64, p += *p == 'I' ? 3 : 2;
  } else if (std::strncmp(p, "I32", 3) == 0) {
    p += 3;
  } else if (std::strncmp(p, "hh", 2) == 0) {
    spec.length = Length::Char, p += 2;
  } else if (*p && std::strchr("Iztj", *p)) {
    spec.length = Length::Pointer, ++p;
  } else if (*p == 'h') {
    spec.length = Length::Short, ++p;
  } else if (*p == 'l' || *p == 'w') {
    spec.length = Length::Wide, ++p;  // 32-bit for integers, UTF-16 for text
  } else if (*p == 'L') {
    spec.length = Length::LongDouble, ++p;
  }
  // strchr also finds the NUL that ends its set, so the end of the format has to be ruled out
  // first.
  if (!*p || !std::strchr("diouxXcCsSeEfFgGaApn", *p)) return nullptr;
  spec.conversion = *p++;
  return p;
}

// The conversion as glibc reads it, with `length` as the C length modifier.
std::string Rebuild(const Spec& spec, const char* length, char conversion, bool withPrecision = true) {
  // Appended piece by piece: gcc 12 warns (-Wrestrict) about its own
  // inlined copy in "." + std::string.
  std::string out = "%";
  out += spec.flags;
  if (spec.width >= 0) out += std::to_string(spec.width);
  if (withPrecision && spec.precision >= 0) {
    out += '.';
    out += std::to_string(spec.precision);
  }
  // Integers are rebuilt with "ll", so the value passed along must be a 64-bit one: "%-8I64d"
  // becomes "%-8lld".
  out += length;
  out += conversion;
  return out;
}

template <typename T>
void AppendOne(std::string& out, const std::string& format, T value) {
  char small[128];
  // snprintf returns the full length even when the buffer was too small, which gives the exact
  // size for the second call: 200 characters need 201 bytes with the NUL.
  const int n = std::snprintf(small, sizeof small, format.c_str(), value);
  if (n < 0) return;
  // A length of 128 already counts as cut, because the NUL needs one of the 128 bytes.
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), format.c_str(), value);
  out.append(big.data(), static_cast<size_t>(n));
}

void AppendText(std::string& out, const Spec& spec, const char* text) {
  if (!text) text = "(null)";
  std::string_view view(text);
  if (spec.precision >= 0 && view.size() > static_cast<size_t>(spec.precision))
    view = view.substr(0, utf8::FitLength(text, view.size(), static_cast<size_t>(spec.precision)));
  const std::string piece(view);
  // The precision has been applied above and is left out here, so snprintf only pads: "%-5.2s"
  // with "abc" is cut to "ab" and printed with "%-5s".
  AppendOne(out, Rebuild(spec, "", 's', false), piece.c_str());
}

// Must agree with the cases of AppendInteger: the lengths it leaves uncut are the ones that ask
// for a wider argument here.
Want IntegerWant(const Spec& spec) {
  const bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
  if (spec.length == Length::Long64) return isSigned ? Want::Int64 : Want::Unsigned64;
  if (spec.length == Length::Pointer) return isSigned ? Want::IntPtr : Want::UnsignedPtr;
  return isSigned ? Want::Int : Want::Unsigned;
}

// The value cut to the size the conversion names, as the callee of a
// Windows printf would see it.
void AppendInteger(std::string& out, const Spec& spec, const Arg& arg) {
  const bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
  const int64_t raw = arg.kind == Arg::Unsigned ? static_cast<int64_t>(arg.u) : AsSigned(arg);
  uint64_t bits = static_cast<uint64_t>(raw);
  int64_t value = raw;
  // 300 under "%hhu" becomes 44, 40000 under "%hd" becomes -25536, and a listed 4294967297 under
  // "%ld" becomes 1.
  switch (spec.length) {
    case Length::Long64:
    case Length::Pointer: break;
    case Length::Char: bits = static_cast<uint8_t>(raw), value = static_cast<int8_t>(raw); break;
    case Length::Short: bits = static_cast<uint16_t>(raw), value = static_cast<int16_t>(raw); break;
    default: bits = static_cast<uint32_t>(raw), value = static_cast<int32_t>(raw);
  }
  // Signed conversions print the sign-extended value, the others the zero-extended bits, so -1
  // under "%hx" gives ffff and not sixteen f's.
  if (isSigned)
    AppendOne(out, Rebuild(spec, "ll", spec.conversion), static_cast<long long>(value));
  else
    AppendOne(out, Rebuild(spec, "ll", spec.conversion), static_cast<unsigned long long>(bits));
}

// False when the argument is missing or cannot serve the conversion.
bool AppendConversion(std::string& out, const Spec& spec, ArgReader& reader) {
  const bool wide = spec.length == Length::Wide;
  Arg arg{};
  switch (spec.conversion) {
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
      if (!reader.Next(IntegerWant(spec), arg)) return false;
      AppendInteger(out, spec, arg);
      return true;
    case 'c':
    case 'C': {
      if (!reader.Next(Want::Int, arg)) return false;
      const auto value = AsSigned(arg);
      std::string text;
      // Upper-case C is UTF-16 unless h makes it narrow; lower-case c is UTF-16 only with l or w.
      // The s and S cases follow the same rule.
      if (wide || (spec.conversion == 'C' && spec.length != Length::Short))
        // A lone surrogate has no UTF-8 form of its own.
        utf8::Append(text, (value & 0xF800) == 0xD800 ? char32_t{0xFFFD} : static_cast<char16_t>(value));
      else
        text.assign(1, static_cast<char>(value));
      // A NUL character still counts as one output character.
      if (text.size() == 1 && text[0] == '\0') {
        // Under %s the NUL would end the text at once. %c counts it, and AppendOne appends by
        // length, so the NUL and its padding both arrive.
        AppendOne(out, Rebuild(spec, "", 'c', false), 0);
        return true;
      }
      Spec asText = spec;
      // A precision counts bytes and could drop a character that takes several in UTF-8; width and
      // flags still apply.
      asText.precision = -1;
      AppendText(out, asText, text.c_str());
      return true;
    }
    case 's':
    case 'S':
      if (wide || (spec.conversion == 'S' && spec.length != Length::Short)) {
        if (!reader.Next(Want::WideText, arg)) return false;
        // The converted string is a temporary that lives until the whole call has ended, so its
        // c_str() stays valid inside AppendText.
        AppendText(out, spec, arg.w ? utf8::FromUtf16(arg.w).c_str() : nullptr);
      } else {
        if (!reader.Next(Want::Text, arg)) return false;
        AppendText(out, spec, arg.s);
      }
      return true;
    case 'p': {
      if (!reader.Next(Want::Pointer, arg)) return false;
      Spec hex = spec;
      // Moved in whole: assigning the literal trips gcc 12's -Wrestrict.
      hex.flags = std::string(1, '0');
      // Two hex digits for each byte of a pointer: with 8-byte pointers 0x1A2B is written as
      // 0000000000001A2B.
      hex.width = static_cast<int>(2 * sizeof(void*));
      AppendOne(out, Rebuild(hex, "ll", 'X'), static_cast<unsigned long long>(AsSigned(arg)));
      return true;
    }
    case 'n':
      // The result does not matter, as nothing is written whether an argument was there or not.
      reader.Next(Want::Pointer, arg);
      return true;
    default:
      // On Windows `long double` is a double, and callers pass doubles.
      if (!reader.Next(Want::Double, arg)) return false;
      // AsDouble converts integers of a typed list, so "%.1f" with 3 gives "3.0".
      AppendOne(out, Rebuild(spec, "", spec.conversion), AsDouble(arg));
      return true;
  }
}

std::string Run(const char* format, ArgReader& reader) {
  std::string out;
  if (!format) return out;
  CLocaleScope cLocale;
  const char* p = format;
  while (*p) {
    const char* percent = std::strchr(p, '%');
    if (!percent) {
      out += p;
      break;
    }
    out.append(p, static_cast<size_t>(percent - p));
    if (percent[1] == '%') {
      out += '%';
      p = percent + 2;
      continue;
    }
    Spec spec;
    const char* next = ParseSpec(percent + 1, spec, reader);
    if (!next) {
      // Not a conversion: the text stays as written.
      out += '%';
      // Scanning resumes right behind the '%', so the rest is read as ordinary text and "50%!"
      // comes out unchanged.
      p = percent + 1;
      continue;
    }
    // The range from `percent` to `next` holds the whole conversion with its flags, width and
    // length.
    if (!AppendConversion(out, spec, reader)) out.append(percent, next);
    p = next;
  }
  return out;
}

}  // namespace

std::string FormatArgs(const char* format, const Arg* args, size_t count) {
  ListReader reader(args, count);
  return Run(format, reader);
}

std::string FormatV(const char* format, va_list args) {
  VaListReader reader(args);
  return Run(format, reader);
}

std::string TranslateScanFormat(const char* format) {
  std::string out;
  if (!format) return out;
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    out += *p++;
    if (*p == '%') {
      out += *p++;
      continue;
    }
    // Suppression and field width mean the same in both formats and are copied before the length
    // is looked at.
    if (*p == '*') out += *p++;
    while (std::isdigit(static_cast<unsigned char>(*p))) out += *p++;
    if (std::strncmp(p, "I64", 3) == 0) {
      out += "ll";
      p += 3;
    } else if (std::strncmp(p, "I32", 3) == 0) {
      p += 3;
    } else if (*p == 'I') {
      out += 'z';
      ++p;
    } else if (*p == 'l' && p[1] != 'l' && p[1] && std::strchr("diouxXn", p[1])) {
      ++p;  // a Windows long is 32 bits: the target is an int
    } else if (*p == 'h' && (p[1] == 's' || p[1] == 'c')) {
      // Plain s and c already read narrow text.
      ++p;
    }
    if (*p == '[') {
      // A scan set is copied whole, with its closing bracket.
      out += *p++;
      if (*p == '^') out += *p++;
      // A ']' directly after '[' or '^' is a member of the set and does not close it, as in
      // "%[^]x]".
      if (*p == ']') out += *p++;
      while (*p && *p != ']') out += *p++;
    }
    // Copies the conversion letter or the bracket that ended the set; a format that stops early
    // has neither.
    if (*p) out += *p++;
  }
  return out;
}

}  // namespace printf_format

#include "platform/base/Printf.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/base/CLocale.h"
#include "platform/base/Utf8.h"

namespace printf_format {

namespace {

enum class Length { None, Char, Short, Long32, Long64, Pointer, IntMax, LongDouble, Wide };

struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  char conversion = 0;
};

// Parses the spec after '%'; returns the position after it, or nullptr when
// it is not a conversion (the text is then copied as it stands).
const char* ParseSpec(const char* p, Spec& spec, va_list& args) {
  while (*p && std::strchr("-+ 0#", *p)) spec.flags += *p++;
  if (*p == '*') {
    spec.width = va_arg(args, int);
    if (spec.width < 0) spec.flags += '-', spec.width = -spec.width;
    ++p;
  } else if (std::isdigit(static_cast<unsigned char>(*p))) {
    spec.width = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)) && spec.width < 100000) spec.width = spec.width * 10 + (*p++ - '0');
  }
  if (*p == '.') {
    ++p;
    spec.precision = 0;
    if (*p == '*') {
      spec.precision = va_arg(args, int);
      ++p;
    } else {
      while (std::isdigit(static_cast<unsigned char>(*p)) && spec.precision < 100000)
        spec.precision = spec.precision * 10 + (*p++ - '0');
    }
  }
  if (std::strncmp(p, "I64", 3) == 0) {
    spec.length = Length::Long64, p += 3;
  } else if (std::strncmp(p, "I32", 3) == 0) {
    spec.length = Length::Long32, p += 3;
  } else if (std::strncmp(p, "ll", 2) == 0) {
    spec.length = Length::Long64, p += 2;
  } else if (std::strncmp(p, "hh", 2) == 0) {
    spec.length = Length::Char, p += 2;
  } else if (*p == 'I' || *p == 'z' || *p == 't') {
    spec.length = Length::Pointer, ++p;
  } else if (*p == 'j') {
    spec.length = Length::IntMax, ++p;
  } else if (*p == 'h') {
    spec.length = Length::Short, ++p;
  } else if (*p == 'l' || *p == 'w') {
    spec.length = Length::Wide, ++p;  // 32-bit for integers, UTF-16 for text
  } else if (*p == 'L') {
    spec.length = Length::LongDouble, ++p;
  }
  if (!*p || !std::strchr("diouxXcCsSeEfFgGaApn", *p)) return nullptr;
  spec.conversion = *p++;
  return p;
}

// The spec as glibc reads it, with `length` as the C length modifier.
std::string Rebuild(const Spec& spec, const char* length, char conversion, bool withPrecision = true) {
  std::string out = "%" + spec.flags;
  if (spec.width >= 0) out += std::to_string(spec.width);
  if (withPrecision && spec.precision >= 0) out += "." + std::to_string(spec.precision);
  return out + length + conversion;
}

template <typename T>
void AppendOne(std::string& out, const std::string& format, T value) {
  char small[128];
  const int n = std::snprintf(small, sizeof small, format.c_str(), value);
  if (n < 0) return;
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
  if (spec.precision >= 0 && view.size() > static_cast<size_t>(spec.precision)) {
    view = view.substr(0, utf8::FitLength(text, view.size(), static_cast<size_t>(spec.precision)));
  }
  const std::string piece(view);
  AppendOne(out, Rebuild(spec, "", 's', false), piece.c_str());
}

void AppendInteger(std::string& out, const Spec& spec, va_list& args) {
  const bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
  switch (spec.length) {
    case Length::Long64:
      if (isSigned)
        AppendOne(out, Rebuild(spec, "ll", spec.conversion), va_arg(args, long long));
      else
        AppendOne(out, Rebuild(spec, "ll", spec.conversion), va_arg(args, unsigned long long));
      return;
    case Length::Pointer:
    case Length::IntMax:
      if (isSigned)
        AppendOne(out, Rebuild(spec, "j", spec.conversion), static_cast<intmax_t>(va_arg(args, intptr_t)));
      else
        AppendOne(out, Rebuild(spec, "j", spec.conversion), static_cast<uintmax_t>(va_arg(args, uintptr_t)));
      return;
    default: {
      const char* length = spec.length == Length::Short ? "h" : spec.length == Length::Char ? "hh" : "";
      if (isSigned)
        AppendOne(out, Rebuild(spec, length, spec.conversion), va_arg(args, int));
      else
        AppendOne(out, Rebuild(spec, length, spec.conversion), va_arg(args, unsigned int));
    }
  }
}

void AppendConversion(std::string& out, const Spec& spec, va_list& args) {
  const bool wide = spec.length == Length::Wide;
  switch (spec.conversion) {
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
      AppendInteger(out, spec, args);
      return;
    case 'c':
    case 'C': {
      const int value = va_arg(args, int);
      std::string text;
      if (wide || (spec.conversion == 'C' && spec.length != Length::Short))
        utf8::Append(text, static_cast<char16_t>(value));
      else
        text.assign(1, static_cast<char>(value));
      // A NUL character still counts as one output character.
      if (text.size() == 1 && text[0] == '\0') {
        AppendOne(out, Rebuild(spec, "", 'c', false), 0);
        return;
      }
      Spec asText = spec;
      asText.precision = -1;
      AppendText(out, asText, text.c_str());
      return;
    }
    case 's':
    case 'S':
      if (wide || (spec.conversion == 'S' && spec.length != Length::Short)) {
        const auto* text = va_arg(args, const char16_t*);
        AppendText(out, spec, text ? utf8::FromUtf16(text).c_str() : nullptr);
      } else {
        AppendText(out, spec, va_arg(args, const char*));
      }
      return;
    case 'p': {
      Spec hex = spec;
      hex.flags = "0";
      hex.width = static_cast<int>(2 * sizeof(void*));
      AppendOne(out, Rebuild(hex, "j", 'X'), static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(va_arg(args, void*))));
      return;
    }
    case 'n':
      va_arg(args, void*);
      return;
    default:
      // On Windows `long double` is a double, and callers pass doubles.
      AppendOne(out, Rebuild(spec, "", spec.conversion), va_arg(args, double));
  }
}

}  // namespace

std::string FormatV(const char* format, va_list ap) {
  std::string out;
  if (!format) return out;
  CLocaleScope cLocale;
  va_list args;
  va_copy(args, ap);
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
    const char* next = ParseSpec(percent + 1, spec, args);
    if (!next) {
      // Not a conversion: the text stays as written.
      out += '%';
      p = percent + 1;
      continue;
    }
    AppendConversion(out, spec, args);
    p = next;
  }
  va_end(args);
  return out;
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = FormatV(format, args);
  va_end(args);
  return out;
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
      ++p;
    }
    if (*p == '[') {
      // A scan set is copied whole, with its closing bracket.
      out += *p++;
      if (*p == '^') out += *p++;
      if (*p == ']') out += *p++;
      while (*p && *p != ']') out += *p++;
    }
    if (*p) out += *p++;
  }
  return out;
}

}  // namespace printf_format

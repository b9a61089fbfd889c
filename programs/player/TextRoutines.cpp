#include "programs/player/TextRoutines.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/base/CRT.h"
#include "platform/base/Utf8.h"
#include "programs/player/MemoryBlock.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct FileTypeRow {
  DWORD code;
  const char* extensions[6];
};

// In the order the lookup searches them.
constexpr FileTypeRow kFileTypes[] = {
    {1, {"jpg", "jpe", "jpeg", "jfif", nullptr}},
    {3, {"png", "ping", nullptr}},
    {2, {"bmp", "dib", "rle", nullptr}},
    {4, {"tga", "vda", "vst", "icb", nullptr}},
    {5, {"tif", "tiff", nullptr}},
    {6, {"gif", nullptr}},
    {7, {"pct", "pict", nullptr}},
    {8, {"fpx", nullptr}},
    {9, {"pcd", nullptr}},
    {0x100, {"wav", "wave", nullptr}},
    {0x101, {"mid", "rmi", "midi", nullptr}},
    {0x104, {"mp1", "m1a", "m2a", "mpa", nullptr}},
    {0x102, {"m3a", "mp3", nullptr}},
    {0x300, {"txt", nullptr}},
    {0x301, {"rtf", nullptr}},
    {0x302, {"doc", nullptr}},
    {0x500, {"wmf", nullptr}},
    {0x501, {"emf", nullptr}},
    {0x600, {"swf", "spl", nullptr}},
    {0x700, {"ttf", nullptr}},
    {0x200, {"mpg", "mpeg", "m1v", "m2v", "vob", nullptr}},
    {0x201, {"avi", "riff", nullptr}},
    {0x202, {"mov", "qt", nullptr}},
    {0x103, {"ac3", nullptr}},
    {0xA00, {"pdf", nullptr}},
    {0x900, {"html", "htm", "xml", "url", nullptr}},
    {0x800, {"blend", nullptr}},
    {0xB00, {"mpl", nullptr}},
    {0xC00, {"src", nullptr}},
};

bool FindIn(const char* list, const char* text, int* position, DWORD* offset, bool noCase) {
  if (list == nullptr || text == nullptr) return false;
  int n = 0;
  for (const char* p = list; *p != 0; p += std::strlen(p) + 1, ++n) {
    if (noCase ? utf8::CompareNoCase(p, text) == 0 : std::strcmp(p, text) == 0) {
      if (position != nullptr) *position = n;
      if (offset != nullptr) *offset = static_cast<DWORD>(p - list);
      return true;
    }
  }
  return false;
}

}  // namespace

HRESULT ParseNumber(const char* text, LONG* value, int* kind) {
  if (text == nullptr || value == nullptr) return E_INVALIDARG;
  const size_t length = std::strlen(text);
  if (length == 0) return E_FAIL;
  int found = kNumberDecimal;
  if (text[length - 1] == 'h' || text[length - 1] == 'H') {
    if (length == 1) return E_FAIL;
    DWORD number = 0;
    for (size_t i = 0; i + 1 < length; ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0) return E_FAIL;
      number = number * 16 + static_cast<DWORD>(digit);
    }
    *value = static_cast<LONG>(number);
    if (kind != nullptr) *kind = kNumberHex;
    return S_OK;
  }
  // The last separator splits the integer part from the fraction.
  size_t point = length;
  for (size_t i = length; i-- > 0;) {
    if (text[i] == '.' || text[i] == ',') {
      point = i;
      break;
    }
  }
  const bool negative = text[0] == '-';
  DWORD whole = 0;
  for (size_t i = negative ? 1 : 0; i < point; ++i) {
    // Anything but a digit in the integer part is refused rather than
    // counted as a digit.
    if (!IsDigit(text[i])) return E_FAIL;
    whole = whole * 10 + static_cast<DWORD>(text[i] - '0');
  }
  if (negative && point == 1 && point == length) return E_FAIL;
  if (point == length) {
    *value = negative ? -static_cast<LONG>(whole) : static_cast<LONG>(whole);
    found = negative ? kNumberNegative : kNumberDecimal;
  } else {
    double fraction = 0;
    double weight = 0.1;
    for (size_t i = point + 1; i < length; ++i) {
      if (!IsDigit(text[i])) return E_FAIL;
      fraction += (text[i] - '0') * weight;
      weight /= 10;
    }
    float number = static_cast<float>(static_cast<double>(whole) + fraction);
    if (negative) number = -number;
    std::memcpy(value, &number, 4);
    found = kNumberFloat;
  }
  if (kind != nullptr) *kind = found;
  return S_OK;
}

DWORD NumberToText(LONG value, int kind, char* buffer) {
  std::string text;
  if (kind == kNumberHex) {
    const DWORD number = static_cast<DWORD>(value);
    bool started = false;
    for (int shift = 28; shift >= 0; shift -= 4) {
      const DWORD digit = (number >> shift) & 0xF;
      if (digit == 0 && !started && shift > 0) continue;
      // A leading letter would read back as a name, not a number.
      if (!started && digit >= 10) text += '0';
      started = true;
      text += "0123456789ABCDEF"[digit];
    }
    text += 'h';
  } else {
    DWORD number = static_cast<DWORD>(value);
    if (kind == kNumberNegative && value < 0) {
      text += '-';
      number = 0u - number;
    }
    const std::string digits = std::to_string(number);
    text += digits;
  }
  if (buffer != nullptr) std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

BYTE* FormatText(const char* format, ...) {
  if (format == nullptr) return nullptr;
  std::string out;
  va_list arguments;
  va_start(arguments, format);
  bool ok = true;
  for (const char* p = format; *p != 0 && ok; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    char number[16];
    switch (*++p) {
      case '%': out += '%'; break;
      case 's': {
        const char* text = va_arg(arguments, const char*);
        out += text != nullptr ? text : "";
        break;
      }
      case 'u': NumberToText(va_arg(arguments, LONG), kNumberDecimal, number), out += number; break;
      case 'd': NumberToText(va_arg(arguments, LONG), kNumberNegative, number), out += number; break;
      case 'x': NumberToText(va_arg(arguments, LONG), kNumberHex, number), out += number; break;
      default: ok = false; break;
    }
    if (*p == 0) break;
  }
  va_end(arguments);
  if (!ok || out.size() + 1 > kMaxBlockSize) return nullptr;
  return BlockDuplicate(out.c_str(), 0, static_cast<DWORD>(out.size() + 1));
}

int ScanText(const char* input, const char* format, ...) {
  if (input == nullptr || format == nullptr) return static_cast<int>(E_INVALIDARG);
  va_list arguments;
  va_start(arguments, format);
  int result = 0;
  const char* in = input;
  const char* f = format;
  while (result == 0) {
    if (*f == 0) {
      result = *in == 0 ? 0 : 4;
      break;
    }
    if (*in == 0) {
      result = 5;
      break;
    }
    if (*f == '%' && f[1] == 'd') {
      char digits[12] = {};
      int count = 0;
      while (IsDigit(in[count])) ++count;
      if (count > 10) {
        result = 2;
        break;
      }
      if (count == 0) {
        result = 3;
        break;
      }
      std::memcpy(digits, in, static_cast<size_t>(count));
      LONG* target = va_arg(arguments, LONG*);
      LONG number = 0;
      ParseNumber(digits, &number, nullptr);
      if (target != nullptr) *target = number;
      in += count;
      f += 2;
    } else if (*f == '%' && f[1] == 's') {
      char* target = va_arg(arguments, char*);
      const DWORD size = va_arg(arguments, DWORD);
      DWORD written = 0;
      while (*in != 0 && *in != '"') {
        if (target != nullptr && written + 1 < size) target[written++] = *in;
        ++in;
      }
      if (target != nullptr && size > 0) target[written] = 0;
      f += 2;
    } else if (*f == '%' && f[1] != '%') {
      result = 1;
    } else {
      const char wanted = *f == '%' ? '%' : *f;
      f += *f == '%' ? 2 : 1;
      if (*in != wanted) {
        result = 3;
        break;
      }
      ++in;
    }
  }
  va_end(arguments);
  return result;
}

bool FindInMultiString(const char* list, const char* text, int* position, DWORD* offset) {
  return FindIn(list, text, position, offset, false);
}

bool FindInMultiStringNoCase(const char* list, const char* text, int* position, DWORD* offset) {
  return FindIn(list, text, position, offset, true);
}

DWORD MultiStringLength(const char* list) {
  if (list == nullptr) return 0;
  const char* p = list;
  while (*p != 0) p += std::strlen(p) + 1;
  return static_cast<DWORD>(p - list);
}

DWORD ForEachCountedString(const BYTE* list, CountedStringCallback callback, void* user) {
  if (list == nullptr || callback == nullptr) return 0;
  DWORD count = 0;
  std::memcpy(&count, list, 4);
  const char* text = reinterpret_cast<const char*>(list + 4);
  DWORD at = 0;
  DWORD number = 0;
  while (at < count) {
    const void* zero = std::memchr(text + at, 0, count - at);
    if (zero == nullptr) break;
    if (callback(text + at, number, user) == 0) break;
    ++number;
    at = static_cast<DWORD>(static_cast<const char*>(zero) - text) + 1;
  }
  return number;
}

DWORD CommonPrefixLength(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return 0;
  DWORD n = 0;
  while (a[n] != 0 && a[n] == b[n]) ++n;
  return n;
}

DWORD FileTypeOfName(const char* name) {
  if (name == nullptr || std::strlen(name) <= 4) return 0;
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr) return 0;
  for (const FileTypeRow& row : kFileTypes) {
    for (const char* const* e = row.extensions; *e != nullptr; ++e) {
      if (_stricmp(dot + 1, *e) == 0) return row.code;
    }
  }
  return 0;
}

const char* const* ExtensionsOfType(DWORD code) {
  for (const FileTypeRow& row : kFileTypes) {
    if (row.code == code) return row.extensions;
  }
  return nullptr;
}

DWORD FileNameOffset(const char* path) {
  if (path == nullptr) return 0;
  const char* slash = std::strrchr(path, '\\');
  return slash == nullptr ? 0 : static_cast<DWORD>(slash - path) + 1;
}

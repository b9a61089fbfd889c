/*
 * Converts text between Windows code pages and UTF-16LE through iconv. Both directions check their
 * arguments, look up iconv's name for the page, collect the whole result in a string through
 * Converter::Run and let Deliver measure or copy it. A measuring call therefore does the full
 * conversion too, and the caller's buffer stays untouched on failure.
 */
#include "platform/base/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/base/WinError.h"

UINT GetACP() { return CP_UTF8; }

namespace {

// iconv's name of a Windows code page; null for a page it is not asked for.
const char* IconvName(UINT codePage) {
  switch (codePage) {
    // The active page shares the UTF-8 entry, in step with GetACP.
    case CP_ACP:
    case CP_UTF8:
      return "UTF-8";
    case CP_OEMCP:
      return "CP437";
    case CP_MACCP:
      return "MACINTOSH";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 1361: return "CP1361";
    default:
      return nullptr;
  }
}

// Owns one iconv descriptor for its lifetime. Copying is deleted because two owners would close
// the same descriptor twice.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  // iconv_open reports failure as -1 cast to iconv_t, not as null.
  bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Whole input to `out`; an unconvertible character is replaced by
  // `fallback` (when given) and the walk goes on. False for input that is
  // not text of the source encoding.
  bool Run(const char* in, size_t inBytes, std::string& out, const std::string& fallback, size_t unitBytes,
           BOOL* replaced) {
    // The spare 16 bytes leave room for a whole character even when the input is one byte long, so
    // each round can make progress.
    std::vector<char> buffer(inBytes * 4 + 16);
    char* source = const_cast<char*>(in);
    size_t left = inBytes;
    while (left > 0) {
      char* target = buffer.data();
      size_t room = buffer.size();
      const size_t done = iconv(handle_, &source, &left, &target, &room);
      // Whatever was converted before a stop is kept, so this comes before the error checks.
      out.append(buffer.data(), target);
      if (done != static_cast<size_t>(-1)) continue;
      // The buffer was full; it has just been emptied into the result, so the next round goes on
      // from where the source pointer stands.
      if (errno == E2BIG) continue;
      if (errno == EILSEQ && !fallback.empty()) {
        out += fallback;
        if (replaced != nullptr) *replaced = TRUE;
        // The step is one source unit, 1 byte for a code page and 2 for UTF-16, cut to what is
        // left so that the count cannot wrap below zero.
        const size_t skip = unitBytes > left ? left : unitBytes;
        source += skip;
        left -= skip;
        continue;
      }
      // A sequence cut off at the end of the input (EINVAL) also ends here, even with a fallback.
      return false;
    }
    return true;
  }

 private:
  iconv_t handle_;
};

// Counts in units of the target, not bytes: "ab" with its zero is 6 bytes of UTF-16 and gives 3.
// The result is all or nothing, and no terminating zero is added here.
int Deliver(const std::string& bytes, size_t unitBytes, void* out, int outUnits) {
  const size_t units = bytes.size() / unitBytes;
  if (outUnits == 0) return static_cast<int>(units);
  if (units > static_cast<size_t>(outUnits)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(bytes.begin(), bytes.end(), static_cast<char*>(out));
  return static_cast<int>(units);
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR out, int outUnits) {
  const char* name = IconvName(codePage);
  if (name == nullptr || text == nullptr || length == 0 || outUnits < 0 || (outUnits > 0 && out == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative length counts the terminating zero as text, so the output ends in one; an explicit
  // length gets none unless the text holds it.
  const size_t bytes = length < 0 ? std::char_traits<char>::length(text) + 1 : static_cast<size_t>(length);
  Converter converter("UTF-16LE", name);
  std::string wide;
  if (!converter.ok()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The fallback is the replacement character U+FFFD, already in little-endian byte order.
  if (!converter.Run(text, bytes, wide, std::string("\xFD\xFF", 2), 1, nullptr)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return Deliver(wide, 2, out, outUnits);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR out, int outBytes, LPCSTR defaultChar,
                        BOOL* usedDefaultChar) {
  const char* name = IconvName(codePage);
  if (name == nullptr || text == nullptr || length == 0 || outBytes < 0 || (outBytes > 0 && out == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t units = 0;
  if (length < 0) {
    while (text[units] != 0) ++units;
    ++units;
  } else {
    units = static_cast<size_t>(length);
  }
  // Cleared before the conversion because Run only ever sets it to TRUE.
  if (usedDefaultChar != nullptr) *usedDefaultChar = FALSE;
  Converter converter(name, "UTF-16LE");
  if (!converter.ok()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string narrow;
  // A missing or empty default gives "?", so the fallback is never empty. The caller's default is
  // inserted byte for byte, unconverted.
  const std::string fallback = defaultChar != nullptr && *defaultChar != 0 ? std::string(defaultChar) : "?";
  if (!converter.Run(reinterpret_cast<const char*>(text), units * 2, narrow, fallback, 2, usedDefaultChar)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return Deliver(narrow, 1, out, outBytes);
}

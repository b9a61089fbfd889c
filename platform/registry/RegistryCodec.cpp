/*
 * Translates registry names and typed data into text that fits an ini line, and back. Names and
 * string data share one pair of helpers, Escape and Unescape, and each use adds its own special
 * characters. Data gets a prefix that records its type, and DecodeData picks its branch by that
 * prefix. Encoder and decoder have to change together, or hives already stored stop reading back.
 */
#include "platform/registry/RegistryCodec.h"

#include <cstdio>

namespace platform {

namespace {

constexpr DWORD kSz = 1, kExpandSz = 2, kDword = 4, kMultiSz = 7;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendHex(std::string& out, unsigned char byte) {
  static const char kHex[] = "0123456789abcdef";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// %HH for the bytes that would change the meaning of an ini line.
std::string Escape(std::string_view text, std::string_view special) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Blanks at either end would be cut when the line is read; those inside the text can stay as
    // they are.
    const bool atEdge = i == 0 || i + 1 == text.size();
    // Escaping % itself keeps decoding unambiguous. A leading @ becomes "%40", which keeps a value
    // really named "@" apart from the default value. Bytes from 0x80 up pass unchanged, so UTF-8
    // stays readable.
    if (c < 0x20 || c == 0x7F || c == '%' || special.find(static_cast<char>(c)) != std::string_view::npos ||
        (atEdge && (c == ' ' || c == '\t')) || (i == 0 && (c == ';' || c == '#' || c == '[' || c == '@'))) {
      out += '%';
      AppendHex(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A % without two hexadecimal digits after it is kept as it stands: "50%" reads as "50%".
std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string RegistryCodec::EncodeKeyPath(std::string_view path) {
  std::string out;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('\\', i);
    if (j == std::string_view::npos) j = path.size();
    if (!out.empty() || i > 0) out += '\\';
    out += Escape(path.substr(i, j - i), "[]");
    i = j + 1;
  }
  return out;
}

// The separators were never escaped, so the path can be decoded in one piece.
std::string RegistryCodec::DecodeKeyPath(std::string_view section) { return Unescape(section); }

std::string RegistryCodec::EncodeValueName(std::string_view name) {
  return name.empty() ? std::string("@") : Escape(name, "=\\\"");
}

std::string RegistryCodec::DecodeValueName(std::string_view key) { return key == "@" ? std::string() : Unescape(key); }

std::string RegistryCodec::EncodeData(DWORD type, const BYTE* data, size_t size) {
  // A REG_DWORD of any other size takes the hex form at the end, which keeps both its type number
  // and its bytes.
  if (type == kDword && size == 4) {
    char text[16];
    // The bytes are taken as little-endian: 10 00 00 00 becomes "dword:00000010". The cast keeps a
    // top byte of 0x80 or more from being shifted into the sign bit of an int.
    std::snprintf(text, sizeof text, "dword:%08x", data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<DWORD>(data[3]) << 24));
    return text;
  }
  if (type == kSz || type == kExpandSz || type == kMultiSz) {
    std::string out = type == kSz ? "sz:\"" : type == kExpandSz ? "expand:\"" : "multi:\"";
    // `size` includes the terminating NUL if the caller passed one, and it is escaped like other
    // control bytes: "Hi" with its NUL becomes sz:"Hi%00".
    out += Escape(std::string_view(reinterpret_cast<const char*>(data), size), "\"");
    out += '"';
    return out;
  }
  std::string out = "hex(" + std::to_string(type) + "):";
  for (size_t i = 0; i < size; ++i) {
    if (i) out += ',';
    AppendHex(out, data[i]);
  }
  return out;
}

// On false `type` is untouched, but `data` may hold the bytes decoded before the bad one, so
// callers must not use it.
bool RegistryCodec::DecodeData(std::string_view text, DWORD& type, std::vector<BYTE>& data) {
  data.clear();
  const auto quoted = [&](std::string_view prefix, DWORD t) {
    if (text.substr(0, prefix.size()) != prefix || text.size() < prefix.size() + 2 || text.back() != '"') return false;
    const std::string raw = Unescape(text.substr(prefix.size() + 1, text.size() - prefix.size() - 2));
    data.assign(raw.begin(), raw.end());
    type = t;
    return true;
  };
  if (quoted("sz:", kSz) || quoted("expand:", kExpandSz) || quoted("multi:", kMultiSz)) return true;
  if (text.substr(0, 6) == "dword:" && text.size() == 14) {
    DWORD v = 0;
    for (char c : text.substr(6)) {
      if (HexDigit(c) < 0) return false;
      v = v * 16 + static_cast<DWORD>(HexDigit(c));
    }
    data = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24)};
    type = kDword;
    return true;
  }
  if (text.substr(0, 4) == "hex(") {
    const size_t close = text.find("):");
    if (close == std::string_view::npos || close == 4) return false;
    DWORD t = 0;
    for (char c : text.substr(4, close - 4)) {
      if (c < '0' || c > '9') return false;
      t = t * 10 + static_cast<DWORD>(c - '0');
    }
    std::string_view bytes = text.substr(close + 2);
    // Steps over two digits and a comma at a time; the last pair needs no comma. An empty list is
    // valid and gives empty data.
    for (size_t i = 0; i < bytes.size(); i += 3) {
      if (i + 1 >= bytes.size() || HexDigit(bytes[i]) < 0 || HexDigit(bytes[i + 1]) < 0 ||
          (i + 2 < bytes.size() && bytes[i + 2] != ','))
        return false;
      data.push_back(static_cast<BYTE>(HexDigit(bytes[i]) * 16 + HexDigit(bytes[i + 1])));
    }
    type = t;
    return true;
  }
  return false;
}

}  // namespace platform

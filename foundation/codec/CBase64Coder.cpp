#include "foundation/codec/CBase64Coder.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Six-bit value of an alphabet character, -1 for any other character.
int SixBits(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsGroupSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The one decoding walk behind Decode and DecodedSize. With a null output it
// only counts. Never reads past the terminating zero: each character is
// looked at only after the one before it was found to be part of the text.
struct DecodeResult {
  int bytes = 0;
  bool badCharacter = false;
};

DecodeResult Walk(const char* text, BYTE* out, int capacity) {
  DecodeResult result;
  auto put = [&](int value) {
    if (out) out[result.bytes] = static_cast<BYTE>(value);
    ++result.bytes;
  };
  const char* p = text;
  while (true) {
    while (IsGroupSeparator(*p)) ++p;
    if (*p == '\0' || result.bytes >= capacity) return result;
    const int a = SixBits(p[0]);
    const int b = a < 0 ? -1 : SixBits(p[1]);
    if (a < 0 || b < 0) {
      result.badCharacter = true;
      return result;
    }
    const char third = p[2];
    if (third == '=') {
      put((a << 2) | (b >> 4));
      return result;
    }
    const int c = SixBits(third);
    if (c < 0) {
      result.badCharacter = true;
      return result;
    }
    const char fourth = p[3];
    if (fourth == '=') {
      put((a << 2) | (b >> 4));
      if (result.bytes < capacity) put(((b & 0x0F) << 4) | (c >> 2));
      return result;
    }
    const int d = SixBits(fourth);
    if (d < 0) {
      result.badCharacter = true;
      return result;
    }
    put((a << 2) | (b >> 4));
    if (result.bytes < capacity) put(((b & 0x0F) << 4) | (c >> 2));
    if (result.bytes < capacity) put(((c & 0x03) << 6) | d);
    p += 4;
  }
}

}  // namespace

int CBase64Coder::EncodedSize(int n) const {
  int size = 4 * ((n - 1) / 3) + 5;
  if (m_bLineBreaks && m_nBytesPerLine > 0) size += 2 * (n / m_nBytesPerLine) + 1;
  return size;
}

int CBase64Coder::Encode(const BYTE* bytes, char* buffer, int n) const {
  char* out = buffer;
  int i = 0;
  for (; i + 3 <= n; i += 3) {
    const unsigned group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    *out++ = kAlphabet[(group >> 18) & 0x3F];
    *out++ = kAlphabet[(group >> 12) & 0x3F];
    *out++ = kAlphabet[(group >> 6) & 0x3F];
    *out++ = kAlphabet[group & 0x3F];
    // CR LF, the line end of mail and of every Windows text file; the line
    // follows the group that completes each line's bytes.
    if (m_bLineBreaks && m_nBytesPerLine > 0 && (i + 3) % m_nBytesPerLine == 0) {
      *out++ = '\r';
      *out++ = '\n';
    }
  }
  const int left = n - i;
  if (left == 1) {
    *out++ = kAlphabet[bytes[i] >> 2];
    *out++ = kAlphabet[(bytes[i] & 0x03) << 4];
    *out++ = '=';
    *out++ = '=';
  } else if (left == 2) {
    *out++ = kAlphabet[bytes[i] >> 2];
    *out++ = kAlphabet[((bytes[i] & 0x03) << 4) | (bytes[i + 1] >> 4)];
    *out++ = kAlphabet[(bytes[i + 1] & 0x0F) << 2];
    *out++ = '=';
  }
  *out++ = '\0';
  return static_cast<int>(out - buffer);
}

int CBase64Coder::DecodedSize(const char* text) const {
  if (!text) return 0;
  const DecodeResult result = Walk(text, nullptr, 0x7FFFFFFF);
  return result.badCharacter ? -1 : result.bytes;
}

int CBase64Coder::Decode(const char* text, BYTE* buffer, int capacity) const {
  if (!text || !buffer || capacity <= 0) return 0;
  return Walk(text, buffer, capacity).bytes;
}

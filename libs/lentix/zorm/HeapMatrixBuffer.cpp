// The "MAT" buffer: magic "MAT\n", a 4-byte element tag, the form "bin\n"
// (rows, cols, elements, all big-endian) or "txt\n" (decimal text, read
// only). Every length and count is checked against the bytes given.

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "libs/lentix/zorm/ByteOrder.h"
#include "libs/lentix/zorm/HeapMatrix.h"

namespace {

constexpr const char* kHeapMatrix = "zorm/heap_matrix";
constexpr const char* kBaseMatrix = "zorm/base_matrix";

// Marked noreturn so that code after a failed check may rely on the condition holding.
[[noreturn]] void Fail(const char* message, const char* source, int line) {
  throw ZORMException(message, source, line);
}

// Ties an element type to its tag and its byte and text conversions, so one reader and one writer
// serve all three types. The primary template is left undefined, which makes an unsupported type a
// compile error.
template <typename T>
struct Element;

template <>
struct Element<float> {
  static constexpr char kTag[4] = {'f', 'l', 't', '\0'};
  // Passed as the line of the exception when the tag is refused.
  static constexpr int kTagLine = 201;
  static bool accepts(const unsigned char* tag) {
    // Two spellings are read but only kTag is written. Three bytes are compared, so the fourth may
    // be anything.
    return std::memcmp(tag, "flt", 3) == 0 || std::memcmp(tag, "fil", 3) == 0;
  }
  static float fromBytes(const unsigned char* p) { return zorm::GetBEFloat(p); }
  static void toBytes(unsigned char* p, float v) { zorm::PutBEFloat(p, v); }
  static float fromText(double v) { return static_cast<float>(v); }
};

// Text values are truncated toward zero; values no integer holds become 0
// rather than undefined behaviour.
long long TruncatedInteger(double v) {
  // The limit sits just under 2^63, about 9.223e18, where the cast to long long would stop being
  // defined. NaN and infinities are caught by the first test.
  if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) {
    return 0;
  }
  return static_cast<long long>(v);
}

template <>
struct Element<unsigned char> {
  static constexpr char kTag[4] = {'u', 'c', 'h', 'r'};
  static constexpr int kTagLine = 219;
  static bool accepts(const unsigned char* tag) {
    return std::memcmp(tag, "uchr", 4) == 0 || std::memcmp(tag, "char", 4) == 0;
  }
  static unsigned char fromBytes(const unsigned char* p) { return *p; }
  static void toBytes(unsigned char* p, unsigned char v) { *p = v; }
  // Keeps the low 8 bits instead of clamping: 3.9 gives 3, 300 gives 44 and -1 gives 255.
  static unsigned char fromText(double v) { return static_cast<unsigned char>(TruncatedInteger(v) & 0xFF); }
};

template <>
struct Element<unsigned int> {
  static constexpr char kTag[4] = {'u', 'i', 'n', 't'};
  static constexpr int kTagLine = 237;
  static bool accepts(const unsigned char* tag) {
    return std::memcmp(tag, "int", 3) == 0 || std::memcmp(tag, "uint", 4) == 0;
  }
  static unsigned int fromBytes(const unsigned char* p) { return zorm::GetBE32(p); }
  static void toBytes(unsigned char* p, unsigned int v) { zorm::PutBE32(p, v); }
  // Reduces modulo 2^32, so 4294967297 gives 1 and -1 gives 4294967295.
  static unsigned int fromText(double v) { return static_cast<unsigned int>(TruncatedInteger(v)); }
};

// A cursor over the text form that never leaves the given bytes.
class TextCursor {
 public:
  // pos must not exceed length, or left() would wrap; ReadText starts at 12 in a buffer of at
  // least 20 bytes.
  TextCursor(const unsigned char* bytes, std::size_t length, std::size_t pos)
      : m_text(reinterpret_cast<const char*>(bytes), length), m_pos(pos) {}

  std::size_t pos() const { return m_pos; }
  std::size_t left() const { return m_text.size() - m_pos; }

  bool readInt(long long& value) {
    std::size_t at = skipSpace(m_pos);
    // std::from_chars accepts neither leading white space nor a plus sign, so both are stepped
    // over first.
    if (at < m_text.size() && m_text[at] == '+') {
      ++at;
    }
    const auto result = std::from_chars(m_text.data() + at, m_text.data() + m_text.size(), value);
    if (result.ec != std::errc()) {
      return false;
    }
    // The position moves only on success; a failed read leaves the cursor where it was.
    m_pos = static_cast<std::size_t>(result.ptr - m_text.data());
    return true;
  }

  bool readFloat(double& value) {
    std::size_t at = skipSpace(m_pos);
    if (at < m_text.size() && m_text[at] == '+') {
      ++at;
    }
    const auto result =
        std::from_chars(m_text.data() + at, m_text.data() + m_text.size(), value, std::chars_format::general);
    // Covers missing digits, the end of the text, and numbers outside the range of double.
    if (result.ec != std::errc()) {
      return false;
    }
    m_pos = static_cast<std::size_t>(result.ptr - m_text.data());
    return true;
  }

  // Moves past the next occurrence of c; false when there is none.
  bool passNext(char c) {
    // Whatever stands between the number and c is skipped unread, so extra characters before a
    // line end do no harm.
    const std::size_t at = m_text.find(c, m_pos);
    if (at == std::string_view::npos) {
      return false;
    }
    m_pos = at + 1;
    return true;
  }

 private:
  std::size_t skipSpace(std::size_t at) const {
    // strchr also matches the terminating zero of its list, so a zero byte in the text has to be
    // excluded explicitly.
    while (at < m_text.size() && std::strchr(" \t\n\v\f\r", m_text[at]) != nullptr && m_text[at] != '\0') {
      ++at;
    }
    return at;
  }

  std::string_view m_text;
  std::size_t m_pos;
};

[[noreturn]] void TextMismatch() { Fail("file format mismatch (matrix data)", kHeapMatrix, 555); }

template <typename T>
std::size_t ReadText(HeapMatrix<T>& matrix, const unsigned char* bytes, std::size_t length) {
  // The text starts after the magic, the tag and the form, 4 bytes each: rows on one line, cols on
  // the next, then one line per matrix row.
  TextCursor cursor(bytes, length, 12);
  long long rows = 0;
  long long cols = 0;
  if (!cursor.readInt(rows) || !cursor.passNext('\n') || !cursor.readInt(cols) || !cursor.passNext('\n')) {
    TextMismatch();
  }
  // Negative counts, rows without columns, and more values than the text
  // could hold (each takes at least a digit and a separator) are refused
  // before anything is allocated.
  if (rows < 0 || cols < 0 || (rows > 0 && cols == 0) || rows > UINT32_MAX || cols > UINT32_MAX) {
    TextMismatch();
  }
  // Both factors fit 32 bits, so the product cannot overflow 64. A 2 x 3 matrix needs 12 bytes:
  // with 11 left, 11 / 2 = 5 is below 6 and the text is refused.
  if (rows > 0 && static_cast<unsigned long long>(rows) * static_cast<unsigned long long>(cols) > cursor.left() / 2) {
    TextMismatch();
  }
  matrix.setSize(static_cast<uint32_t>(rows), static_cast<uint32_t>(cols));
  for (uint32_t r = 0; r < matrix.rows(); ++r) {
    for (uint32_t c = 0; c < matrix.cols(); ++c) {
      double value = 0;
      // Values within a row are separated by a space and the last one is closed by a line end,
      // which is required even at the end of the buffer.
      if (!cursor.readFloat(value) || !cursor.passNext(c + 1 < matrix.cols() ? ' ' : '\n')) {
        TextMismatch();
      }
      matrix(r, c) = Element<T>::fromText(value);
    }
  }
  // Text after the last row is not consumed, so this can be less than length.
  return cursor.pos();
}

template <typename T>
std::size_t ReadBuffer(HeapMatrix<T>& matrix, const unsigned char* bytes, std::size_t length) {
  // 20 bytes is the size of the binary header; the check also covers the fixed offsets read below,
  // and applies to the text form too.
  if (length <= 19) {
    Fail("no matrix in buffer", kHeapMatrix, 512);
  }
  if (std::memcmp(bytes, "MAT", 3) != 0) {
    Fail("file is not an ZORM matrix", kHeapMatrix, 516);
  }
  // Branches off before the tag is looked at, so text values are converted to T whatever the tag
  // says.
  if (std::memcmp(bytes + 8, "txt\n", 4) == 0) {
    return ReadText(matrix, bytes, length);
  }
  if (std::memcmp(bytes + 8, "bin\n", 4) != 0) {
    Fail("unhandled matrix data format", kHeapMatrix, 589);
  }
  const uint32_t rows = zorm::GetBE32(bytes + 12);
  const uint32_t cols = zorm::GetBE32(bytes + 16);
  const uint64_t elements = uint64_t{rows} * cols;
  const uint64_t body = length - 20;
  // The body must match exactly, with surplus bytes refused as well. Dividing the body avoids
  // multiplying a count taken from the buffer: a 2 x 3 float matrix needs 24 bytes, and 24 / 4 =
  // 6.
  if (body % sizeof(T) != 0 || body / sizeof(T) != elements) {
    Fail("too few elements in buffer", kHeapMatrix, 574);
  }
  matrix.setSize(rows, cols);
  if (!Element<T>::accepts(bytes + 4)) {
    Fail("unsupported type conversion", "zorm/type_info", Element<T>::kTagLine);
  }
  const unsigned char* p = bytes + 20;
  T* out = matrix.data();
  for (uint64_t i = 0; i < elements; ++i, p += sizeof(T)) {
    out[i] = Element<T>::fromBytes(p);
  }
  return static_cast<std::size_t>(20 + body);
}

template <typename T>
std::size_t WriteBuffer(const HeapMatrix<T>& matrix, unsigned char* out, std::size_t capacity, const char* mode) {
  const std::size_t size = matrix.bufferSize();
  // Tested before the null check, so a null pointer with too little capacity reports the size
  // error.
  if (capacity < size) {
    Fail("buffer too small", kBaseMatrix, 697);
  }
  if (out == nullptr) {
    Fail("invalid buffer pointer", kBaseMatrix, 698);
  }
  // Clears the whole capacity, not just the part used, so bytes beyond the returned size are zero.
  std::memset(out, 0, capacity);
  std::memcpy(out, "MAT\n", 4);
  std::memcpy(out + 4, Element<T>::kTag, 4);
  // Only the first three characters of mode count. Both refusals come after the buffer has been
  // cleared and the magic and tag written, so out is changed even when this throws.
  if (std::strncmp(mode, "txt", 3) == 0) {
    throw ZORMException("Not implemented: Write matrix in txt-format into buffer", "", 0);
  }
  if (std::strncmp(mode, "bin", 3) != 0) {
    Fail("unhandled mode (neither txt nor bin)", kBaseMatrix, 769);
  }
  std::memcpy(out + 8, "bin\n", 4);
  zorm::PutBE32(out + 12, matrix.rows());
  zorm::PutBE32(out + 16, matrix.cols());
  unsigned char* p = out + 20;
  const T* in = matrix.data();
  for (uint64_t i = 0; i < matrix.count(); ++i, p += sizeof(T)) {
    Element<T>::toBytes(p, in[i]);
  }
  // The bytes used, which may be fewer than capacity.
  return size;
}

}  // namespace

template <>
std::size_t HeapMatrix<float>::readBuffer(const unsigned char* bytes, std::size_t length) {
  return ReadBuffer(*this, bytes, length);
}
template <>
std::size_t HeapMatrix<unsigned char>::readBuffer(const unsigned char* bytes, std::size_t length) {
  return ReadBuffer(*this, bytes, length);
}
template <>
std::size_t HeapMatrix<unsigned int>::readBuffer(const unsigned char* bytes, std::size_t length) {
  return ReadBuffer(*this, bytes, length);
}
template <>
std::size_t HeapMatrix<float>::writeBuffer(unsigned char* out, std::size_t capacity, const char* mode) const {
  return WriteBuffer(*this, out, capacity, mode);
}
template <>
std::size_t HeapMatrix<unsigned char>::writeBuffer(unsigned char* out, std::size_t capacity, const char* mode) const {
  return WriteBuffer(*this, out, capacity, mode);
}
template <>
std::size_t HeapMatrix<unsigned int>::writeBuffer(unsigned char* out, std::size_t capacity, const char* mode) const {
  return WriteBuffer(*this, out, capacity, mode);
}

/*
 * Encodes and decodes one named feature matrix with its parameters and optional quantisers. An
 * encoding is a head (version, kind, name, element type) followed by the tagged sections "Param",
 * "Quant" and "MAT". Reading goes through a bounds-checked cursor, while writing relies on
 * streamSize() having been compared with the buffer. Float matrices may be stored as bytes through
 * a quantiser, taken from the stored table or, without one, from the kind. The row duration is a
 * member but travels as the string parameter "msPerRow", so storeSettings() has to run before
 * measuring and writing, and reading ends by taking it back out.
 */
#include "libs/lentix/CFeatureObject.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "libs/lentix/FeatureObjException.h"
#include "libs/lentix/LengthCoding.h"
#include "libs/lentix/zorm/ByteOrder.h"

namespace {

constexpr uint16_t kWrittenVersion = 3;

std::size_t SkipSpace(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
    ++at;
  }
  // std::from_chars accepts a minus but no leading plus, so one is stepped over here.
  if (at < text.size() && text[at] == '+') {
    ++at;
  }
  return at;
}

// The leading number of a text, 0 when there is none; always in the C
// locale, whatever the user's.
double LeadingDouble(const std::string& text) {
  const std::size_t at = SkipSpace(text);
  double value = 0;
  const auto result = std::from_chars(text.data() + at, text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

// Clamps where LeadingDouble() gives 0: "3000000000" becomes 2147483647, and a number too big even
// for long long is clamped by its sign. Text without a number gives 0.
int32_t LeadingInt(const std::string& text) {
  const std::size_t at = SkipSpace(text);
  long long value = 0;
  const auto result = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    return text[at] == '-' ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
  }
  if (result.ec != std::errc()) {
    return 0;
  }
  if (value > std::numeric_limits<int32_t>::max()) {
    return std::numeric_limits<int32_t>::max();
  }
  if (value < std::numeric_limits<int32_t>::min()) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(value);
}

// "%g" of the value (six significant digits), in the C locale.
std::string ShortFloat(float value) {
  char text[32];
  // Only six digits survive, so 11.609977 is stored as "11.61". to_chars writes no terminator,
  // hence the string is built up to result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, result.ptr);
}

[[noreturn]] void FormatError() { throw FeatureObjException("format error in input stream"); }

// The one-byte length fields cannot carry longer names, keys or maps.
void CheckEncodable(const std::string& text) {
  if (text.size() > 255) {
    throw FeatureObjException("name or parameter key longer than 255 bytes cannot be encoded");
  }
}

template <typename Map>
void CheckEncodableMap(const Map& map) {
  if (map.size() > 255) {
    throw FeatureObjException("more than 255 parameters cannot be encoded");
  }
  for (const auto& entry : map) {
    CheckEncodable(entry.first);
  }
}

// A cursor over one encoding that refuses to step past its end.
class Reader {
 public:
  Reader(const unsigned char* bytes, std::size_t length) : m_bytes(bytes), m_length(length) {}

  std::size_t pos() const { return m_pos; }
  std::size_t left() const { return m_length - m_pos; }
  const unsigned char* here() const { return m_bytes + m_pos; }
  // Compares with what is left instead of adding n to the position, so a huge n from the input
  // cannot wrap round.
  void need(std::size_t n) const {
    if (left() < n) {
      FormatError();
    }
  }
  void skip(std::size_t n) {
    need(n);
    m_pos += n;
  }
  unsigned char byte() {
    need(1);
    return m_bytes[m_pos++];
  }
  uint16_t be16() {
    need(2);
    const uint16_t v = zorm::GetBE16(here());
    m_pos += 2;
    return v;
  }
  std::string text(std::size_t n) {
    need(n);
    std::string s(reinterpret_cast<const char*>(here()), n);
    m_pos += n;
    return s;
  }
  uint32_t length() {
    const unsigned char* cursor = here();
    uint32_t value = 0;
    if (!lentix::ReadLength(&cursor, m_bytes + m_length, value)) {
      FormatError();
    }
    m_pos = static_cast<std::size_t>(cursor - m_bytes);
    return value;
  }

 private:
  const unsigned char* m_bytes;
  std::size_t m_length;
  std::size_t m_pos = 0;
};

// Has no bounds checks: the buffer must have been measured beforehand with streamSize(), whose
// size terms have to mirror the calls made here.
class Writer {
 public:
  explicit Writer(unsigned char* out) : m_out(out) {}
  std::size_t pos() const { return m_pos; }
  unsigned char* here() { return m_out + m_pos; }
  void byte(unsigned value) { m_out[m_pos++] = static_cast<unsigned char>(value); }
  void be16(uint16_t value) {
    zorm::PutBE16(here(), value);
    m_pos += 2;
  }
  void be32(uint32_t value) {
    zorm::PutBE32(here(), value);
    m_pos += 4;
  }
  void bytes(const void* data, std::size_t n) {
    // memcpy must not be given a null pointer even for zero bytes, and an empty vector's data()
    // may be null.
    if (n > 0) {
      std::memcpy(here(), data, n);
    }
    m_pos += n;
  }
  void shortText(const std::string& text) {
    // The mask keeps the low byte of the length while the whole text is written, so the two agree
    // only up to 255 bytes; streamSize() enforces that through CheckEncodable().
    byte(static_cast<unsigned>(text.size() & 0xFF));
    bytes(text.data(), text.size());
  }
  void length(uint32_t value) { m_pos += lentix::WriteLength(here(), value); }
  void advance(std::size_t n) { m_pos += n; }

 private:
  unsigned char* m_out;
  std::size_t m_pos = 0;
};

// Value lengths of the parameter maps by encoding version: version 1 has
// none (28 bytes of text, 4 of integer), version 2 one byte, the others a
// base-128 length.
uint32_t ValueLength(Reader& reader, int16_t version, bool text) {
  if (version == 1) {
    return text ? 28 : 4;
  }
  if (version == 2) {
    return reader.byte();
  }
  return reader.length();
}

// Each block replaces the map of its type, so of two blocks of one type the last wins. Within a
// block emplace() keeps the first of two equal keys.
void ReadMapBlock(Reader& reader, int16_t version, std::map<std::string, std::string>& strParams,
                  std::map<std::string, int32_t>& intParams) {
  const std::string type = reader.text(reader.byte());
  const bool isText = type == "string";
  if (!isText && type != "int") {
    throw FeatureObjException("unsupported type of parameter map");
  }
  if (isText) {
    strParams.clear();
  } else {
    intParams.clear();
  }
  const unsigned count = reader.byte();
  for (unsigned i = 0; i < count; ++i) {
    std::string key = reader.text(reader.byte());
    const uint32_t valueLength = ValueLength(reader, version, isText);
    reader.need(valueLength);
    if (isText) {
      std::string value(reinterpret_cast<const char*>(reader.here()), valueLength);
      // Version 1 text fills a fixed 28-byte field; the value ends at the first NUL, or takes all
      // 28 bytes when there is none.
      if (version == 1) {
        value.resize(std::strlen(value.c_str()));
      }
      strParams.emplace(std::move(key), std::move(value));
    } else {
      // A longer integer field is accepted: its first four bytes are the value and the skip below
      // passes the rest.
      if (valueLength < 4) {
        FormatError();
      }
      intParams.emplace(std::move(key), static_cast<int32_t>(zorm::GetBE32(reader.here())));
    }
    reader.skip(valueLength);
  }
}

std::size_t StringMapSize(const std::map<std::string, std::string>& map) {
  if (map.empty()) {
    return 0;
  }
  // Six letters of "string", its length byte and the entry count. With the single entry "msPerRow"
  // = "30" the map takes 8 + 1 + 8 + 1 + 2 = 20 bytes.
  std::size_t size = 6 + 2;
  for (const auto& [key, value] : map) {
    size += 1 + key.size() + lentix::LengthSize(static_cast<uint32_t>(value.size())) + value.size();
  }
  return size;
}

std::size_t IntMapSize(const std::map<std::string, int32_t>& map) {
  if (map.empty()) {
    return 0;
  }
  std::size_t size = 3 + 2;
  for (const auto& entry : map) {
    size += entry.first.size() + 6;
  }
  return size;
}

void WriteStringMap(Writer& writer, const std::map<std::string, std::string>& map) {
  writer.shortText("string");
  writer.byte(static_cast<unsigned>(map.size() & 0xFF));
  for (const auto& [key, value] : map) {
    writer.shortText(key);
    writer.length(static_cast<uint32_t>(value.size()));
    writer.bytes(value.data(), value.size());
  }
}

void WriteIntMap(Writer& writer, const std::map<std::string, int32_t>& map) {
  writer.shortText("int");
  writer.byte(static_cast<unsigned>(map.size() & 0xFF));
  for (const auto& [key, value] : map) {
    writer.shortText(key);
    writer.byte(4);
    writer.be32(static_cast<uint32_t>(value));
  }
}

// Reads one quantiser record: type at offset 0, minimum at 1, maximum at 5, columns at 9, steps at
// 11 and the inclusive flag at 13. Type 4 adds two floats, type 5 one float threshold per step.
std::unique_ptr<CQuant> ReadQuantiser(Reader& reader) {
  const unsigned type = reader.byte();
  reader.need(13);
  const float min = zorm::GetBEFloat(reader.here());
  const float max = zorm::GetBEFloat(reader.here() + 4);
  reader.skip(8);
  reader.skip(2);  // the columns, which the module takes from the record itself
  const uint16_t steps = reader.be16();
  const bool inclusive = reader.byte() != 0;
  switch (type) {
    case 1:
      return std::make_unique<CQuant>(min, max, steps, inclusive);
    case 2:
      return std::make_unique<CQuant_log>(min, max, steps, inclusive);
    case 3:
      return std::make_unique<CQuant_sin>(min, max, steps, inclusive);
    case 4: {
      reader.need(8);
      const float r0 = zorm::GetBEFloat(reader.here());
      const float r1 = zorm::GetBEFloat(reader.here() + 4);
      reader.skip(8);
      return std::make_unique<CQuant_polynomial>(min, max, steps, inclusive, r0, r1);
    }
    case 5: {
      reader.need(std::size_t{4} * steps);
      std::vector<float> thresholds(steps);
      for (uint16_t i = 0; i < steps; ++i) {
        thresholds[i] = zorm::GetBEFloat(reader.here() + std::size_t{4} * i);
      }
      reader.skip(std::size_t{4} * steps);
      return std::make_unique<CQuant_Individual>(thresholds.data(), static_cast<int>(steps), min, max);
    }
    default:
      throw FeatureObjException("unknown type of quantizer found");
  }
}

}  // namespace

// A further element type needs a name here, an explicit instantiation at the end and a branch in
// CFeatObjMap::createFeatureObject(). The first three letters must differ between types, because
// readMatrix() compares no more than those.
template <>
const std::string& CFeatureObject<float>::elementTypeName() {
  static const std::string name = "flt";
  return name;
}
template <>
const std::string& CFeatureObject<unsigned char>::elementTypeName() {
  static const std::string name = "uchr";
  return name;
}
template <>
const std::string& CFeatureObject<unsigned int>::elementTypeName() {
  static const std::string name = "uint";
  return name;
}

// Parsed quantisers are not copied, only the raw table; prepareQuantisers() builds them again when
// the copy is encoded.
template <typename T>
CFeatureObject<T>::CFeatureObject(const CFeatureObject& other, bool copyMatrix)
    : CFeatureObjectBase(),
      m_kind(other.m_kind),
      m_name(other.m_name),
      m_msPerRow(other.m_msPerRow),
      m_strParams(other.m_strParams),
      m_intParams(other.m_intParams),
      m_quantTable(other.m_quantTable) {
  if (copyMatrix) {
    m_matrix.assign(other.m_matrix);
  }
}

template <typename T>
CFeatureObject<T>::CFeatureObject(const CFeatureObject& other, unsigned skipMs, unsigned durationMs)
    : CFeatureObject(other, false) {
  if (skipMs == 0 && durationMs == 0) {
    m_matrix.assign(other.m_matrix);
    return;
  }
  // An empty matrix gives an empty excerpt and no exception, whatever times are asked for.
  if (other.m_matrix.isEmpty()) {
    return;
  }
  // A resolution below one millisecond (or none) has no rows to count.
  if (!(other.m_msPerRow >= 1.0f) || other.m_msPerRow >= 4294967296.0f) {
    throw FeatureObjException("time resolution below 1 ms, cannot create excerpt");
  }
  const uint64_t f = static_cast<uint64_t>(other.m_msPerRow);
  const uint64_t rows = other.m_matrix.rows();
  // Both ends are rounded to the nearest row. At 10 ms per row, a skip of 25 and a duration of 30
  // give start (25 + 5) / 10 = 3 and end (55 + 5) / 10 = 6, so rows 3 to 5 are copied. The sums
  // are 64-bit, so skip plus duration cannot wrap. A duration of 0 means up to the end, and one
  // reaching past the last row is cut there.
  uint64_t end = durationMs == 0 ? rows : std::min<uint64_t>((uint64_t{skipMs} + durationMs + f / 2) / f, rows);
  const uint64_t start = (uint64_t{skipMs} + f / 2) / f;
  if (start >= rows) {
    throw FeatureObjException("not enough data to create excerpt (skip)");
  }
  // A duration that rounds to nothing still yields one row: skip 20 and duration 3 at 10 ms give 2
  // and 2, so row 2 is taken.
  if (start == end) {
    end = end + 1;
  }
  if (end > rows) {
    throw FeatureObjException("not enough data to create excerpt (duration)");
  }
  m_matrix.assign(other.m_matrix.rowBlock(static_cast<uint32_t>(start), static_cast<uint32_t>(end - start)));
}

template <typename T>
void CFeatureObject<T>::storeSettings() {
  setFloatParam("msPerRow", m_msPerRow);
}

template <typename T>
unsigned CFeatureObject<T>::getDurationMs() const {
  const double ms = static_cast<double>(m_matrix.rows()) * m_msPerRow;
  if (!(ms > 0)) {
    return 0;
  }
  return ms >= 4294967295.0 ? std::numeric_limits<unsigned>::max() : static_cast<unsigned>(ms);
}

template <typename T>
SFeatureMatrixView CFeatureObject<T>::getMatrixView() const {
  return {elementTypeName().c_str(), m_matrix.rows(), m_matrix.cols(), m_matrix.data()};
}

template <typename T>
std::unique_ptr<CFeatureObjectBase> CFeatureObject<T>::createCopy(unsigned skipMs, unsigned durationMs) const {
  return std::make_unique<CFeatureObject<T>>(*this, skipMs, durationMs);
}

// Removes whole rows only and returns the time they stand for, which can be less than asked: 100
// ms at 30 ms per row drops 3 rows and returns 90. The result is worked out from the times alone,
// without looking at the row count.
template <typename T>
unsigned CFeatureObject<T>::skipMs(unsigned ms) {
  if (m_msPerRow == 0.0f) {
    return 0;
  }
  const double n = std::trunc(static_cast<double>(ms) / m_msPerRow);
  if (!(n >= 1)) {
    return 0;
  }
  m_matrix.eraseFirstRows(n > 4294967295.0 ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(n));
  return static_cast<unsigned>(n * m_msPerRow + 0.5);
}

template <typename T>
bool CFeatureObject<T>::hasSameSettings(const CFeatureObjectBase& other) const {
  // The cast gives null for another element type. The resolutions must match exactly; name, kind
  // and parameters are not compared.
  const auto* same = dynamic_cast<const CFeatureObject<T>*>(&other);
  return same != nullptr && same->m_msPerRow == m_msPerRow;
}

template <typename T>
uint32_t CFeatureObject<T>::append(const CFeatureObjectBase& other) {
  if (!hasSameSettings(other)) {
    throw FeatureObjException("different settings, cannot append feature object");
  }
  m_matrix.appendMatrix(static_cast<const CFeatureObject<T>&>(other).m_matrix);
  return m_matrix.rows();
}

template <typename T>
uint32_t CFeatureObject<T>::reserveRows(unsigned extraRows) {
  if (m_matrix.cols() == 0) {
    return 0;
  }
  // The product is formed in 64 bits. The value returned is the total capacity in rows, including
  // those in use, not the extra room.
  m_matrix.reserve((uint64_t{m_matrix.rows()} + extraRows) * m_matrix.cols());
  return m_matrix.capacity() / m_matrix.cols();
}

template <typename T>
void CFeatureObject<T>::printParameters(std::ostream& out) {
  // This puts "msPerRow" into the string map, so it is printed too and stays there afterwards.
  storeSettings();
  if (!m_strParams.empty()) {
    out << "Parameter map <string>:\n";
    for (const auto& [key, value] : m_strParams) {
      out << "\t" << key << "\t = " << value << "\n";
    }
    out.flush();
  }
  if (!m_intParams.empty()) {
    out << "Parameter map <int>:\n";
    for (const auto& [key, value] : m_intParams) {
      out << "\t" << key << "\t = " << value << "\n";
    }
    out.flush();
  }
}

template <typename T>
void CFeatureObject<T>::clear() {
  m_kind = 0;
  m_name.clear();
  m_msPerRow = 0.0f;
  m_quantInclusive = false;
  m_strParams.clear();
  m_intParams.clear();
  m_quantTable.clear();
  m_defaultQuant.reset();
  m_streamQuant.reset();
  m_matrix.release();
}

template <typename T>
void CFeatureObject<T>::setIntParam(const std::string& name, int32_t value) {
  m_intParams[name] = value;
}

template <typename T>
void CFeatureObject<T>::setFloatParam(const std::string& name, float value) {
  m_strParams[name] = ShortFloat(value);
}

template <typename T>
void CFeatureObject<T>::setStringParam(const std::string& name, const std::string& value) {
  m_strParams[name] = value;
}

// Integers win over a string of the same name, which is read by its leading number. When neither
// exists, value stays untouched.
template <typename T>
bool CFeatureObject<T>::getIntParam(int32_t& value, const std::string& name, bool remove) {
  if (auto found = m_intParams.find(name); found != m_intParams.end()) {
    value = found->second;
    if (remove) {
      m_intParams.erase(found);
    }
    return true;
  }
  if (auto found = m_strParams.find(name); found != m_strParams.end()) {
    value = LeadingInt(found->second);
    if (remove) {
      m_strParams.erase(found);
    }
    return true;
  }
  return false;
}

// Looks only among the strings, as setFloatParam() stores there; an integer parameter of that name
// is not found.
template <typename T>
bool CFeatureObject<T>::getFloatParam(float& value, const std::string& name, bool remove) {
  auto found = m_strParams.find(name);
  if (found == m_strParams.end()) {
    return false;
  }
  value = static_cast<float>(LeadingDouble(found->second));
  if (remove) {
    m_strParams.erase(found);
  }
  return true;
}

template <typename T>
bool CFeatureObject<T>::getStringParam(std::string& value, const std::string& name, bool remove) {
  auto found = m_strParams.find(name);
  if (found == m_strParams.end()) {
    return false;
  }
  value = found->second;
  if (remove) {
    m_strParams.erase(found);
  }
  return true;
}

template <typename T>
void CFeatureObject<T>::setDefaultMsPerRow() {
  if (m_msPerRow == 0.0f) {
    m_msPerRow = 30.0f;
  }
}

// Removing the parameter leaves the member as the only copy until storeSettings() runs. The
// default applies only if the parameter is absent, so a stored 0 stays 0.
template <typename T>
void CFeatureObject<T>::takeSettings() {
  float msPerRow = 0;
  if (getFloatParam(msPerRow, "msPerRow", true)) {
    m_msPerRow = msPerRow;
  } else {
    setDefaultMsPerRow();
  }
}

template <typename T>
int32_t CFeatureObject<T>::takeRequiredIntParam(const char* name) {
  int32_t value = 0;
  if (!getIntParam(value, name, true)) {
    throw FeatureObjException(std::string("missing parameter: ") + name);
  }
  return value;
}

// Quantisers

template <typename T>
std::size_t CFeatureObject<T>::parseQuantTable() {
  // The module is built for the matrix's columns, so the matrix must have its size first; without
  // columns the table stays unparsed and no "Quant" section is written.
  if (m_matrix.cols() == 0) {
    return 0;
  }
  m_streamQuant = std::make_unique<CQuantModule<float>>(m_matrix.cols());
  // Records must lie inside the stored table.
  Reader reader(m_quantTable.data(), m_quantTable.size());
  try {
    // The table starts with its own four-byte length, which is kept in m_quantTable, then the
    // number of records.
    reader.skip(4);
    const uint16_t count = reader.be16();
    for (uint16_t i = 0; i < count; ++i) {
      reader.need(14);
      // The columns are read ahead, nine bytes into the record, because ReadQuantiser() steps past
      // them.
      const uint16_t columns = zorm::GetBE16(reader.here() + 9);
      auto quantiser = ReadQuantiser(reader);
      m_streamQuant->addQuantiser(std::move(quantiser), columns);
    }
  } catch (const FeatureObjException& error) {
    if (std::strstr(error.what(), "format error") != nullptr) {
      throw FeatureObjException("unknown type of quantizer found");
    }
    throw;
  }
  return reader.pos();
}

// Gives way to a stored table, even one not parsed yet. Otherwise the default is built anew, so it
// follows changes of kind or columns. Only kinds 2 and 3 have one; without a table, floats of
// other kinds are written as they are.
template <typename T>
uint32_t CFeatureObject<T>::makeDefaultQuantiser() {
  if (m_matrix.cols() == 0 || m_streamQuant || !m_quantTable.empty()) {
    return 0;
  }
  m_defaultQuant.reset();
  const uint32_t cols = m_matrix.cols();
  if (m_kind == 2) {
    m_defaultQuant = std::make_unique<CQuantModule<float>>(cols);
    m_defaultQuant->addQuantiser(std::make_unique<CQuant>(0.0f, 1.0f, 256, m_quantInclusive), cols / 2);
    m_defaultQuant->addQuantiser(std::make_unique<CQuant>(0.0f, 0.1f, 256, m_quantInclusive), cols / 2);
  } else if (m_kind == 3) {
    m_defaultQuant = std::make_unique<CQuantModule<float>>(cols);
    m_defaultQuant->addQuantiser(std::make_unique<CQuant_log>(-9.0f, -1.0f, 256, m_quantInclusive), cols);
  }
  return m_defaultQuant ? m_defaultQuant->totalColumns() : 0;
}

template <typename T>
void CFeatureObject<T>::prepareQuantisers() {
  if (m_streamQuant) {
    return;
  }
  if (!m_quantTable.empty()) {
    parseQuantTable();
  } else {
    makeDefaultQuantiser();
  }
}

template <typename T>
CQuantModule<float>* CFeatureObject<T>::activeQuantiser() const {
  return m_streamQuant ? m_streamQuant.get() : m_defaultQuant.get();
}

// Encoding

template <typename T>
std::size_t CFeatureObject<T>::matrixSize() const {
  // Valid only after prepareQuantisers(), whose result decides between one and four bytes per
  // float. A float matrix of 100 by 24 takes 21 + 2400 = 2421 bytes with a quantiser and 21 + 9600
  // = 9621 without. The 21 includes the tag length byte that writeToBuffer() puts before the
  // matrix.
  const bool asBytes = std::is_same_v<T, float> && activeQuantiser() != nullptr;
  return 21 + static_cast<std::size_t>(m_matrix.count()) * (asBytes ? 1 : sizeof(T));
}

template <typename T>
std::size_t CFeatureObject<T>::streamSize() {
  CheckEncodable(m_name);
  CheckEncodableMap(m_strParams);
  CheckEncodableMap(m_intParams);
  prepareQuantisers();
  std::size_t size = 6 + m_name.size() + elementTypeName().size();
  if (!m_strParams.empty() || !m_intParams.empty()) {
    size += 7 + StringMapSize(m_strParams) + IntMapSize(m_intParams);
  }
  // The stored table is written back byte for byte, so its own length
  // counts (a table that carries more than its records keeps it).
  if (m_streamQuant) {
    // The 6 covers the tag and its length byte; the table already contains its own length.
    size += 6 + m_quantTable.size();
  }
  return size + matrixSize();
}

template <typename T>
std::size_t CFeatureObject<T>::writeToBuffer(unsigned char* out, std::size_t capacity) {
  // Measuring comes first because it also rejects names too long to encode and prepares the
  // quantisers that the matrix section uses.
  const std::size_t size = streamSize();
  if (capacity < size) {
    throw FeatureObjException("stream buffer overflow");
  }
  Writer writer(out);
  writer.be16(kWrittenVersion);
  writer.be16(static_cast<uint16_t>(m_kind));
  writer.shortText(m_name);
  writer.shortText(elementTypeName());
  if (!m_strParams.empty() || !m_intParams.empty()) {
    writer.shortText("Param");
    writer.byte((m_strParams.empty() ? 0u : 1u) + (m_intParams.empty() ? 0u : 1u));
    if (!m_strParams.empty()) {
      WriteStringMap(writer, m_strParams);
    }
    if (!m_intParams.empty()) {
      WriteIntMap(writer, m_intParams);
    }
  }
  // The table has to precede the matrix, since the reader needs it when it meets byte values.
  if (m_streamQuant) {
    writer.shortText("Quant");
    writer.bytes(m_quantTable.data(), m_quantTable.size());
  }
  if (capacity - writer.pos() < matrixSize()) {
    throw FeatureObjException("stream buffer overflow");
  }
  // The 3 is the length of the tag "MAT"; the tag itself is left to the matrix's own writer, just
  // as the reader hands it to readMatrix() unconsumed.
  writer.byte(3);
  writer.advance(writeMatrix(writer.here(), capacity - writer.pos()));
  return writer.pos();
}

template <typename T>
std::size_t CFeatureObject<T>::writeMatrix(unsigned char* out, std::size_t capacity) {
  if constexpr (std::is_same_v<T, float>) {
    if (CQuantModule<float>* quantiser = activeQuantiser()) {
      // Rows are quantised into a temporary byte matrix, so m_matrix keeps its floats.
      HeapMatrix<unsigned char> bytes(m_matrix.rows(), m_matrix.cols());
      for (uint32_t r = 0; r < m_matrix.rows(); ++r) {
        BaseVector<unsigned char> row = bytes.row(r);
        row.copyFrom(quantiser->quantiseRow(m_matrix.row(r)));
      }
      return bytes.writeBuffer(out, capacity, "bin");
    }
  }
  return m_matrix.writeBuffer(out, capacity, "bin");
}

template <typename T>
std::size_t CFeatureObject<T>::readMatrix(const unsigned char* bytes, std::size_t length) {
  if (length < 8) {
    return m_matrix.readBuffer(bytes, length);  // refuses: no matrix in buffer
  }
  // The stored element type begins at offset 4, after "MAT" and one more byte; the length test
  // above covers the three letters compared.
  const unsigned char* tag = bytes + 4;
  if (std::memcmp(tag, elementTypeName().data(), 3) == 0) {
    return m_matrix.readBuffer(bytes, length);
  }
  if constexpr (std::is_same_v<T, float>) {
    if (std::memcmp(tag, "uch", 3) == 0) {
      HeapMatrix<unsigned char> stored;
      const std::size_t used = stored.readBuffer(bytes, length);
      if (stored.isEmpty()) {
        return used;
      }
      // The size must be set first: parseQuantTable() and makeDefaultQuantiser() both take the
      // column count from m_matrix.
      m_matrix.setSize(stored.rows(), stored.cols());
      if (!m_streamQuant && !m_quantTable.empty()) {
        parseQuantTable();
      }
      CQuantModule<float>* quantiser = m_streamQuant.get();
      if (quantiser == nullptr) {
        // The fallback depends on m_kind, which the head has already set.
        makeDefaultQuantiser();
        quantiser = m_defaultQuant.get();
      }
      if (quantiser == nullptr) {
        throw FeatureObjException("feature type conversion requieres a quantizer");
      }
      for (uint32_t r = 0; r < stored.rows(); ++r) {
        BaseVector<float> row = m_matrix.row(r);
        row.copyFrom(quantiser->dequantiseRow(stored.row(r)));
      }
      return used;
    }
  }
  throw FeatureObjException("feature type mismatch");
}

template <typename T>
std::size_t CFeatureObject<T>::readFromBuffer(const unsigned char* bytes, std::size_t length) {
  // Decoding starts from an empty object and fills it section by section, so an exception leaves
  // it partly filled.
  clear();
  Reader reader(bytes, length);
  const auto version = static_cast<int16_t>(reader.be16());
  if (version > 3) {
    throw FeatureObjException("unsupported stream version");
  }
  m_kind = static_cast<int16_t>(reader.be16());
  m_name = reader.text(reader.byte());
  // The element type name is passed over unchecked; readMatrix() compares the type stored with the
  // matrix instead.
  reader.skip(reader.byte());
  while (reader.left() > 0) {
    const unsigned tagLength = reader.byte();
    reader.need(tagLength);
    const std::string tag(reinterpret_cast<const char*>(reader.here()), tagLength);
    if (tag == "Param") {
      reader.skip(5);
      const unsigned blocks = reader.byte();
      for (unsigned i = 0; i < blocks; ++i) {
        ReadMapBlock(reader, version, m_strParams, m_intParams);
      }
    } else if (tag == "Quant") {
      reader.skip(5);
      reader.need(4);
      const uint32_t tableLength = zorm::GetBE32(reader.here());
      // The length counts its own four bytes, which are copied along with the rest, so a smaller
      // value cannot be right.
      if (tableLength < 4) {
        FormatError();
      }
      reader.need(tableLength);
      m_quantTable.assign(reader.here(), reader.here() + tableLength);
      reader.skip(tableLength);
    } else if (tag == "MAT") {
      reader.skip(readMatrix(reader.here(), reader.left()));
    } else {
      throw FeatureObjException("unsupported sub tag in stream");
    }
  }
  takeSettings();
  return reader.pos();
}

// The member templates are defined in this file, so other files can link only against the element
// types instantiated here.
template class CFeatureObject<float>;
template class CFeatureObject<unsigned char>;
template class CFeatureObject<unsigned int>;

std::unique_ptr<CFeatureObject<float>> CreateFloatFeatureObject(const char* name, int16_t kind) {
  return std::make_unique<CFeatureObject<float>>(name, kind);
}

/*
 * Builds and reads messages made of typed, length-prefixed items. The sender appends items, then
 * the end mark, and puts the header in front last, when the content length is known. The receiver
 * copies the bytes and moves one reading position over them, so its exchanges must come in the
 * order the sender used. CMessageObject joins the two: encode runs one of its two exchange
 * overrides against a sender, decode the other against a receiver. Protocol errors thrown while
 * reading end in decode, which turns them into the result 1.
 */
#include "libs/lentix/CMessage.h"

#include <cstring>

namespace {

const std::string kProtocolError = "Error in Protocol !";

// Does no bounds check: the caller has made sure that the bytes are there. The bytes 01 02 give 1
// * 256 + 2 = 258.
uint64_t ReadBig(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) {
    v = (v << 8) | p[i];
  }
  return v;
}

// Writes the low bytes of v, highest first, and drops what does not fit: 258 in 4 bytes becomes 00
// 00 01 02.
void AppendBig(std::vector<unsigned char>& out, uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
}

// Copies the bit pattern instead of converting the value, so 1.0f becomes 0x3F800000 and keeps its
// exact bits through the integer coding.
template <typename To, typename From>
To Bits(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace

void CSendMsg::item(char type, const void* payload, uint32_t length) {
  m_bytes.push_back(static_cast<unsigned char>(type));
  AppendBig(m_bytes, length, 4);
  const auto* p = static_cast<const unsigned char*>(payload);
  m_bytes.insert(m_bytes.end(), p, p + length);
}

// The width serves both as the item's length field and as the payload size. The int32_t 5 becomes
// '3', 00 00 00 04, 00 00 00 05: nine bytes.
void CSendMsg::number(char type, uint64_t value, int bytes) {
  m_bytes.push_back(static_cast<unsigned char>(type));
  AppendBig(m_bytes, static_cast<uint64_t>(bytes), 4);
  AppendBig(m_bytes, value, bytes);
}

int64_t CSendMsg::exchange(int64_t v) {
  number('4', static_cast<uint64_t>(v), 8);
  return v;
}
uint64_t CSendMsg::exchange(uint64_t v) {
  number('4', v, 8);
  return v;
}
double CSendMsg::exchange(double v) {
  number('4', Bits<uint64_t>(v), 8);
  return v;
}
// Shares type '3' with the 32-bit integers, as double shares '4' with the 64-bit ones. The item
// does not tell them apart, so the reader has to ask for the same C++ type.
float CSendMsg::exchange(float v) {
  number('3', Bits<uint32_t>(v), 4);
  return v;
}
int32_t CSendMsg::exchange(int32_t v) {
  number('3', static_cast<uint32_t>(v), 4);
  return v;
}
uint32_t CSendMsg::exchange(uint32_t v) {
  number('3', v, 4);
  return v;
}
char CSendMsg::exchange(char v) {
  number('1', static_cast<unsigned char>(v), 1);
  return v;
}
unsigned char CSendMsg::exchange(unsigned char v) {
  number('1', v, 1);
  return v;
}
bool CSendMsg::exchange(bool v) {
  number('1', v ? 1 : 0, 1);
  return v;
}
std::vector<unsigned char> CSendMsg::exchange(const std::vector<unsigned char>& v) {
  item('5', v.data(), static_cast<uint32_t>(v.size()));
  return v;
}
std::string CSendMsg::exchange(const std::string& v) {
  item('5', v.data(), static_cast<uint32_t>(v.size()));
  return v;
}
// A null block is sent as an item of length 0, so the reading order holds. The receiver turns it
// into a non-null block of length 0.
void CSendMsg::exchangeBlock(std::unique_ptr<unsigned char[]>& block, uint32_t& length) {
  item('5', block.get(), block ? length : 0);
}

// Has to run after addEndMark and once per message, since the length covers all bytes present. One
// int32_t item of 9 bytes and the end mark give length 10 and a message of 19 bytes. The tag must
// have 5 readable bytes.
void CSendMsg::finishHeader(const char* tag) {
  std::vector<unsigned char> head(tag, tag + 5);
  AppendBig(head, m_bytes.size(), 4);
  m_bytes.insert(m_bytes.begin(), head.begin(), head.end());
}

const std::vector<unsigned char>& CSendMsg::getBuffer() {
  m_copy = m_bytes;
  return m_copy;
}

int CSendMsg::setBuffer(const unsigned char*, std::size_t) { throw std::string("CSendMsg::setBuffer not allowed"); }

int CReceiveMsg::setBuffer(const unsigned char* bytes, std::size_t length) {
  m_bytes.assign(bytes, bytes + length);
  m_position = 0;
  return 0;
}

const std::vector<unsigned char>& CReceiveMsg::getBuffer() { throw std::string("CReceiveMsg::getBuffer not allowed"); }

// Items start at byte 9, behind 5 tag bytes and 4 length bytes. The reading position is set there
// before the tag is compared, so only the result tells whether reading may go on.
bool CReceiveMsg::checkHeader(const char* tag) {
  if (m_bytes.size() <= 4) {
    m_position = 0;
    return false;
  }
  m_position = 9;
  return m_bytes.size() >= 9 && std::memcmp(m_bytes.data(), tag, 5) == 0;
}

// Does not step over the end mark, so further calls keep returning false and the exchanges yield
// zero or empty values. The payload points into m_bytes and is valid until that buffer changes.
bool CReceiveMsg::next(Item& item) {
  const std::size_t size = m_bytes.size();
  if (m_position >= size || m_bytes[m_position] == 'X') {
    return false;
  }
  if (size - m_position < 5) {
    throw kProtocolError;
  }
  // The sum is formed in 64 bits, so a length near 2^32 cannot wrap around and slip past the check
  // below.
  const uint64_t length = ReadBig(&m_bytes[m_position + 1], 4);
  const uint64_t end = m_position + 5 + length;
  if (end > size) {
    throw kProtocolError;
  }
  // An item that ends exactly at the message's end leaves no room for the
  // end mark: it is read as the end, as the senders never make one.
  if (end == size) {
    return false;
  }
  item = Item{static_cast<char>(m_bytes[m_position]), &m_bytes[m_position + 5], static_cast<uint32_t>(length)};
  m_position = static_cast<std::size_t>(end);
  return true;
}

bool CReceiveMsg::integer(int64_t& value) {
  Item it{};
  const std::size_t before = m_position;
  if (!next(it)) {
    return false;
  }
  const int widths[] = {1, 2, 4, 8};
  // The type is tested before it indexes widths, so an item of type '5' is refused without reading
  // outside the array. The position goes back to the refused item before the throw.
  if (it.type < '1' || it.type > '4' || it.length != static_cast<uint32_t>(widths[it.type - '1'])) {
    m_position = before;
    throw kProtocolError;
  }
  const uint64_t raw = ReadBig(it.payload, static_cast<int>(it.length));
  switch (it.type) {
    case '1':
      value = static_cast<int8_t>(raw);
      break;
    case '2':
      value = static_cast<int64_t>(raw);  // 16 bits, zero-extended
      break;
    case '3':
      value = static_cast<int32_t>(raw);
      break;
    default:
      value = static_cast<int64_t>(raw);
  }
  return true;
}

int64_t CReceiveMsg::exchange(int64_t) {
  int64_t v = 0;
  return integer(v) ? v : 0;
}
uint64_t CReceiveMsg::exchange(uint64_t) {
  int64_t v = 0;
  return integer(v) ? static_cast<uint64_t>(v) : 0;
}
int32_t CReceiveMsg::exchange(int32_t) {
  int64_t v = 0;
  return integer(v) ? static_cast<int32_t>(v) : 0;
}
// An unsigned value survives the signed step in between: 4000000000 arrives as EE6B2800, becomes
// negative in integer, and the cast back to 32 bits restores 4000000000.
uint32_t CReceiveMsg::exchange(uint32_t) {
  int64_t v = 0;
  return integer(v) ? static_cast<uint32_t>(v) : 0;
}
char CReceiveMsg::exchange(char) {
  int64_t v = 0;
  return integer(v) ? static_cast<char>(v) : 0;
}
unsigned char CReceiveMsg::exchange(unsigned char) {
  int64_t v = 0;
  return integer(v) ? static_cast<unsigned char>(v) : 0;
}
bool CReceiveMsg::exchange(bool) {
  int64_t v = 0;
  return integer(v) && v != 0;
}

// Takes just the 8-byte form and does not convert from a float item, which is a protocol error
// here.
double CReceiveMsg::exchange(double) {
  Item it{};
  if (!next(it)) {
    return 0;
  }
  if (it.type != '4' || it.length != 8) {
    throw kProtocolError;
  }
  return Bits<double>(ReadBig(it.payload, 8));
}

float CReceiveMsg::exchange(float) {
  Item it{};
  if (!next(it)) {
    return 0;
  }
  if (it.type != '3' || it.length != 4) {
    throw kProtocolError;
  }
  return Bits<float>(static_cast<uint32_t>(ReadBig(it.payload, 4)));
}

// An item of length 0 and a message that has already ended both give an empty vector.
std::vector<unsigned char> CReceiveMsg::exchange(const std::vector<unsigned char>&) {
  Item it{};
  if (!next(it)) {
    return {};
  }
  if (it.type != '5') {
    throw kProtocolError;
  }
  return std::vector<unsigned char>(it.payload, it.payload + it.length);
}

std::string CReceiveMsg::exchange(const std::string&) {
  Item it{};
  if (!next(it)) {
    return {};
  }
  if (it.type != '5') {
    throw kProtocolError;
  }
  return std::string(reinterpret_cast<const char*>(it.payload), it.length);
}

// The old block is released before anything is read, so at the message's end or after a refused
// type the caller holds null and length 0.
void CReceiveMsg::exchangeBlock(std::unique_ptr<unsigned char[]>& block, uint32_t& length) {
  Item it{};
  block.reset();
  length = 0;
  if (!next(it)) {
    return;
  }
  if (it.type != '5') {
    throw kProtocolError;
  }
  block = std::make_unique<unsigned char[]>(it.length);
  std::memcpy(block.get(), it.payload, it.length);
  length = it.length;
}

// m_tag starts zeroed and at most 7 characters are copied, so it stays terminated and a tag
// shorter than 5 characters is padded with zeros.
CMessageObject::CMessageObject(const char* tag, int32_t replySide) : m_replySide(replySide) {
  std::strncpy(m_tag, tag, sizeof m_tag - 1);
}

// The returned reference points into m_message, so the next encode or decode on this object ends
// its life. Exceptions from the overrides pass through to the caller.
const std::vector<unsigned char>& CMessageObject::encode() {
  m_message = std::make_unique<CSendMsg>();
  prepare();
  if (m_replySide != 0) {
    exchangeReply(*m_message);
  } else {
    exchangeRequest(*m_message);
  }
  m_message->addEndMark();
  m_message->finishHeader(m_tag);
  return m_message->getBuffer();
}

// Needs an earlier encode or decode. A decode that threw inside has dropped its message, so this
// throws then too; one that merely met another tag keeps it.
std::size_t CMessageObject::messageSize() const {
  if (!m_message) {
    throw std::string("socket not initialized");
  }
  return m_message->size();
}

// Chooses the opposite override from encode: with m_replySide 0, encode writes by exchangeRequest
// and decode reads by exchangeReply. An object that loads what it saved itself therefore needs
// both to handle the same members in the same order. Members an override set before a throw are
// not rolled back, so it should hold values aside until 0 is returned.
int CMessageObject::decode(const unsigned char* bytes, std::size_t length) {
  m_message = std::make_unique<CReceiveMsg>();
  try {
    m_message->setBuffer(bytes, length);
    if (!m_message->checkHeader(m_tag)) {
      return 1;
    }
    prepare();
    if (m_replySide != 0) {
      exchangeRequest(*m_message);
    } else {
      exchangeReply(*m_message);
    }
    return 0;
  } catch (...) {
    m_message.reset();
    return 1;
  }
}

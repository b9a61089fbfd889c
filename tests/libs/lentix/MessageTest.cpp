// The typed message coding: the bytes of each item, reading back, the end
// mark, and messages whose items run past their end.
#include <gtest/gtest.h>

#include "libs/lentix/CMessage.h"

namespace {

using Bytes = std::vector<unsigned char>;

// An object whose members are one int, one bool, one double and a string.
class Sample : public CMessageObject {
 public:
  Sample() : CMessageObject("PIV1") {}
  int32_t number = 0;
  bool flag = false;
  double real = 0;
  std::string text;
  // When set, no item is exchanged, so the encoded message is the header and the end mark alone.
  bool empty = false;

 protected:
  void exchangeRequest(CAbstractMsg& m) override { exchangeAll(m); }
  void exchangeReply(CAbstractMsg& m) override { exchangeAll(m); }

 private:
  // One item list serves request and reply, sending and receiving. Items carry a type mark and a
  // length but no name, so the order of these four calls is the format. Storing the returned value
  // is what fills the members when a message is read.
  void exchangeAll(CAbstractMsg& m) {
    if (empty) {
      return;
    }
    number = m.exchange(number);
    flag = m.exchange(flag);
    real = m.exchange(real);
    text = m.exchange(text);
  }
};

TEST(MessageTest, ItemBytes) {
  struct Case {
    const char* what;
    std::function<void(CSendMsg&)> send;
    Bytes bytes;
  };
  // An item is a type mark, a four-byte length with the high byte first, then the data. The int 1
  // thus takes 1 + 4 + 4 = 9 bytes; the double is its IEEE 754 pattern, 3F F0 and six zeros.
  const Case cases[] = {
      {"int 1", [](CSendMsg& m) { m.exchange(int32_t{1}); }, {'3', 0, 0, 0, 4, 0, 0, 0, 1}},
      {"bool true", [](CSendMsg& m) { m.exchange(true); }, {'1', 0, 0, 0, 1, 1}},
      {"double 1.0", [](CSendMsg& m) { m.exchange(1.0); }, {'4', 0, 0, 0, 8, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
      {"string", [](CSendMsg& m) { m.exchange(std::string("ab")); }, {'5', 0, 0, 0, 2, 'a', 'b'}},
  };
  for (const Case& c : cases) {
    CSendMsg m;
    c.send(m);
    EXPECT_EQ(m.getBuffer(), c.bytes) << c.what;
  }
  Sample nothing;
  nothing.empty = true;
  // The header is the tag with its zero byte and a four-byte body length, 9 bytes in all. The body
  // length 1 counts the end mark 'X'.
  EXPECT_EQ(nothing.encode(), (Bytes{'P', 'I', 'V', '1', 0, 0, 0, 0, 1, 'X'}));
}

TEST(MessageTest, ReadingItemsAndTheEnd) {
  CReceiveMsg m;
  // The body length 16 is 6 for the one-byte item, 9 for the int item and 1 for the end mark.
  const Bytes message = {'P', 'I', 'V', '1', 0, 0, 0, 0, 16, '1', 0, 0, 0, 1, 0xFF,
                         '3', 0, 0, 0, 4, 0, 0, 1, 2, 'X'};
  m.setBuffer(message.data(), message.size());
  ASSERT_TRUE(m.checkHeader("PIV1"));
  // Stored and requested widths may differ: the single byte FF is sign-extended to -1, and the
  // next item, 00 00 01 02 = 258, is cut to its low byte 2.
  EXPECT_EQ(m.exchange(int32_t{0}), -1);
  EXPECT_EQ(m.exchange(static_cast<unsigned char>(0)), 2);
  const std::size_t atEnd = m.position();
  // At the end mark a read gives 0, not the 7 passed in, and does not advance, however often it is
  // repeated.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m.exchange(int32_t{7}), 0);
    EXPECT_EQ(m.position(), atEnd);
  }
  CReceiveMsg tiny;
  tiny.setBuffer(message.data(), 4);
  EXPECT_FALSE(tiny.checkHeader("PIV1"));
  EXPECT_THROW(tiny.getBuffer(), std::string);
  CSendMsg sender;
  EXPECT_THROW(sender.setBuffer(message.data(), 1), std::string);
}

TEST(MessageTest, RoundTripAndDamagedMessages) {
  Sample out;
  out.number = -12345;
  out.flag = true;
  out.real = 2.5;
  out.text = "faces";
  const Bytes encoded = out.encode();
  EXPECT_EQ(out.messageSize(), encoded.size());
  Sample in;
  // The size is known after an encode, but a fresh object has none and throws.
  EXPECT_THROW(in.messageSize(), std::string);
  ASSERT_EQ(in.decode(encoded.data(), encoded.size()), 0);
  EXPECT_EQ(in.number, -12345);
  EXPECT_TRUE(in.flag);
  EXPECT_EQ(in.real, 2.5);
  EXPECT_EQ(in.text, "faces");

  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes wrongTag = encoded;
  wrongTag[0] = 'Q';
  Bytes longString = encoded;
  // The message ends with the length byte, the five letters of "faces" and 'X', so that byte is
  // the seventh from the end. It now claims 127 bytes where 5 follow.
  longString[longString.size() - 7] = 0x7F;  // the string's length byte
  // The 9 header bytes and 3 of the 5 bytes that open the int item.
  Bytes cut(encoded.begin(), encoded.begin() + 12);
  Bytes wrongLength = encoded;
  wrongLength[13] = 3;  // the int item claims 3 bytes
  const Case cases[] = {
      {"another tag", wrongTag},
      {"a string past the end", longString},
      {"an item header cut short", cut},
      {"an int of three bytes", wrongLength},
  };
  for (const Case& c : cases) {
    Sample s;
    EXPECT_EQ(s.decode(c.bytes.data(), c.bytes.size()), 1) << c.what;
  }
}

}  // namespace

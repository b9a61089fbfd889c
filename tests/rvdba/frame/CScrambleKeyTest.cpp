#include "rvdba/frame/CScrambleKey.h"

#include <gtest/gtest.h>

#include <vector>

namespace rvdba {
namespace {

std::vector<uint8_t> Password(size_t size) {
  std::vector<uint8_t> bytes(size, 0);
  const char text[] = "masterkey";
  for (size_t i = 0; i < size && i < sizeof text - 1; ++i) bytes[i] = static_cast<uint8_t>(text[i]);
  return bytes;
}

TEST(CScrambleKey, ScrambleThenUnscrambleGivesTheBufferBack) {
  // Lengths whose bit count a step of the table divides (6, 10, 14, 30, 34
  // bytes ...) came back wrong; odd lengths are refused.
  for (size_t size = 1; size <= 64; ++size) {
    CScrambleKey key = CScrambleKey::Default();
    std::vector<uint8_t> buffer = Password(size);
    for (size_t i = 9; i < size; ++i) buffer[i] = static_cast<uint8_t>(i * 29 + 5);
    const std::vector<uint8_t> original = buffer;
    if (size % 2) {
      EXPECT_FALSE(ScrambleBuffer(buffer.data(), static_cast<int>(size), &key)) << size;
      EXPECT_EQ(buffer, original) << size;
      continue;
    }
    ASSERT_TRUE(ScrambleBuffer(buffer.data(), static_cast<int>(size), &key));
    EXPECT_NE(buffer, original) << size;
    EXPECT_TRUE(key.Masked()) << "the key is masked again";
    ASSERT_TRUE(UnscrambleBuffer(buffer.data(), static_cast<int>(size), &key));
    EXPECT_EQ(buffer, original) << size;
  }
}

TEST(CScrambleKey, PasswordsStoredByEarlierVersionsReadBack) {
  const uint8_t stored[32] = {0x57, 0xcb, 0x84, 0x87, 0x6d, 0xdd, 0x35, 0x80, 0x86, 0xd1, 0x5d,
                              0xa7, 0xec, 0xbb, 0xb0, 0x21, 0x8d, 0x36, 0x66, 0x2e, 0x63, 0x2c,
                              0xf2, 0xfa, 0x92, 0x52, 0x95, 0xdf, 0xc2, 0x96, 0x79, 0xab};
  CScrambleKey key = CScrambleKey::Default();
  std::vector<uint8_t> buffer(stored, stored + 32);
  ASSERT_TRUE(UnscrambleBuffer(buffer.data(), 32, &key));
  EXPECT_EQ(buffer, Password(32));
  ASSERT_TRUE(ScrambleBuffer(buffer.data(), 32, &key));
  EXPECT_EQ(buffer, std::vector<uint8_t>(stored, stored + 32));
}

TEST(CScrambleKey, OneChangedByteChangesMuchOfTheResult) {
  CScrambleKey key = CScrambleKey::Default();
  std::vector<uint8_t> a = Password(32), b = Password(32);
  b[0] ^= 1;
  ScrambleBuffer(a.data(), 32, &key);
  ScrambleBuffer(b.data(), 32, &key);
  int differing = 0;
  for (size_t i = 0; i < 32; ++i) differing += a[i] != b[i];
  EXPECT_GT(differing, 16);
}

TEST(CScrambleKey, RefusedBuffersStayUntouched) {
  CScrambleKey key = CScrambleKey::Default();
  CScrambleKey other({}, {}, std::vector<uint8_t>(40, 1), 0, 2);
  CScrambleKey empty({}, {}, {}, 0, CScrambleKey::kModeScramble);
  std::vector<uint8_t> buffer = Password(32);
  const std::vector<uint8_t> original = buffer;
  const struct {
    uint8_t* data;
    int length;
    CScrambleKey* key;
    const char* what;
  } cases[] = {
      {buffer.data(), 31, &key, "odd length"},     {buffer.data(), 0, &key, "empty"},
      {buffer.data(), -2, &key, "negative"},       {nullptr, 32, &key, "no buffer"},
      {buffer.data(), 32, nullptr, "no key"},      {buffer.data(), 32, &other, "scrambling not enabled"},
      {buffer.data(), 32, &empty, "empty round key"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ScrambleBuffer(c.data, c.length, c.key)) << c.what;
    EXPECT_FALSE(UnscrambleBuffer(c.data, c.length, c.key)) << c.what;
    EXPECT_EQ(buffer, original) << c.what;
  }
}

}  // namespace
}  // namespace rvdba

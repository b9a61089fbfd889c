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
  for (size_t size : {2u, 32u, 64u}) {
    CScrambleKey key = CScrambleKey::Default();
    std::vector<uint8_t> buffer = Password(size);
    const std::vector<uint8_t> original = buffer;
    ASSERT_TRUE(ScrambleBuffer(buffer.data(), static_cast<int>(size), &key));
    EXPECT_NE(buffer, original) << size;
    EXPECT_TRUE(key.Masked()) << "the key is masked again";
    ASSERT_TRUE(UnscrambleBuffer(buffer.data(), static_cast<int>(size), &key));
    EXPECT_EQ(buffer, original) << size;
  }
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

// Keys of the full step table scramble buffers of every even length up to
// their longest and refuse what they cannot take.
#include "foundation/codec/CCryptKey.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "foundation/codec/PasswordScrambler.h"

namespace {

// Primes above 8 x 512.
constexpr CCryptKey::StepTable kLargeSteps = {4099, 4111, 4127, 4129, 4133, 4139, 4153, 4157, 4159, 4177, 4201,
                                              4211, 4217, 4219, 4229, 4231, 4241, 4243, 4253, 4259, 4261, 4271};

// The mask argument is 0, so the random bytes serve as the key string unmasked. The steps are
// primes above 4096, the bit count of 512 bytes, so none shares a factor with the bit count of a
// buffer up to that length. A shared factor would make bits collide when they are permuted.
CCryptKey RandomKey(std::mt19937& random, int scheme = CCryptKey::kScheme) {
  std::vector<BYTE> key(48);
  for (BYTE& b : key) b = static_cast<BYTE>(random());
  CCryptKey result(1, nullptr, nullptr, key.data(), 4, 0, 0, 0, 48, scheme);
  result.SetSteps(&kLargeSteps, 512);
  return result;
}

TEST(CCryptKey, EveryEvenLengthUpTo512ReadsBackWithRandomKeys) {
  std::mt19937 random(3);
  for (int length = 2; length <= 512; length += 2) {
    CCryptKey key = RandomKey(random);
    std::vector<BYTE> buffer(static_cast<size_t>(length));
    for (BYTE& b : buffer) b = static_cast<BYTE>(random());
    const std::vector<BYTE> original = buffer;
    ASSERT_TRUE(ScrambleBuffer(buffer.data(), length, &key)) << length;
    // Without this check, a pair of calls that did nothing at all would pass the comparison below.
    EXPECT_NE(buffer, original) << length;
    ASSERT_TRUE(UnscrambleBuffer(buffer.data(), length, &key)) << length;
    ASSERT_EQ(buffer, original) << length;
  }
}

TEST(CCryptKey, RefusedBuffersStayAsTheyWere) {
  std::mt19937 random(4);
  CCryptKey key = RandomKey(random);
  CCryptKey otherScheme = RandomKey(random, 2);
  // 514 is even and the storage is really there, so the last case can be refused for nothing but
  // its length, two bytes past the 512 set with the steps.
  std::vector<BYTE> buffer(514, 0x5A);
  const std::vector<BYTE> original = buffer;
  const struct {
    const char* what;
    BYTE* buffer;
    int length;
    CCryptKey* key;
  } cases[] = {
      {"odd length", buffer.data(), 7, &key},        {"no length", buffer.data(), 0, &key},
      {"negative length", buffer.data(), -2, &key},  {"null buffer", nullptr, 8, &key},
      {"null key", buffer.data(), 8, nullptr},        {"scheme 2", buffer.data(), 8, &otherScheme},
      {"beyond the key's longest", buffer.data(), 514, &key},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ScrambleBuffer(c.buffer, c.length, c.key)) << c.what;
    EXPECT_FALSE(UnscrambleBuffer(c.buffer, c.length, c.key)) << c.what;
    EXPECT_EQ(buffer, original) << c.what;
  }
}

TEST(CCryptKey, KeystreamIsZlibsCrc32) {
  std::mt19937 random(5);
  for (const int length : {1, 4, 13, 256, 1000}) {
    std::vector<BYTE> source(static_cast<size_t>(length));
    for (BYTE& b : source) b = static_cast<BYTE>(random());
    std::vector<BYTE> stream(static_cast<size_t>(length));
    FillKeystream(stream.data(), source.data(), length);
    const uLong crc = crc32(0L, source.data(), static_cast<uInt>(length));
    // The CRC is laid out lowest byte first and starts over after four bytes. At length 13 the
    // last byte has j = 12, and 12 % 4 = 0 gives the lowest byte again.
    for (int j = 0; j < length; ++j) ASSERT_EQ(stream[static_cast<size_t>(j)], static_cast<BYTE>(crc >> (8 * (j % 4))));
  }
}

}  // namespace

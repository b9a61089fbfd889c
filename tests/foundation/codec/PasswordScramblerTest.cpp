/*
 * Checks password scrambling from whole buffers down to the permutation and keystream it is built
 * on. Keys are made with masked strings, as scrambling unmasks the key string for its work and
 * masks it again before it returns. Round trips show that the two directions agree, while fixed
 * hex strings pin the bytes themselves, which a round trip cannot do. Refused calls must leave
 * both the buffer and the key's masking untouched.
 */
#include "foundation/codec/PasswordScrambler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/codec/CCryptKey.h"

namespace {

constexpr BYTE kMask = 0x5C;

// XOR with the same mask undoes itself, so the text comes back when the key is unmasked with
// kMask.
std::vector<BYTE> Masked(const std::string& text) {
  std::vector<BYTE> bytes(text.begin(), text.end());
  for (BYTE& b : bytes) b ^= kMask;
  return bytes;
}

// A key as the program keeps it: its strings masked.
CCryptKey MakeKey(const std::string& keyString, UINT level = 4, int scheme = CCryptKey::kScheme) {
  const std::vector<BYTE> s1 = Masked("first one!"), s2 = Masked("second"), s3 = Masked(keyString),
                          s4 = Masked("four"), s5 = Masked("five");
  // The lengths travel apart from the strings and must follow in the same order. Only the third
  // string, keyString, varies between the tests.
  return CCryptKey(7, s1.data(), s2.data(), s3.data(), level, kMask, static_cast<int>(s1.size()),
                   static_cast<int>(s2.size()), static_cast<int>(s3.size()), scheme, s4.data(),
                   static_cast<int>(s4.size()), s5.data(), static_cast<int>(s5.size()));
}

// Gives a zero-padded field: size 12 holds the six letters and six zeros, while size 4 holds just
// "secr". No terminator is promised.
std::vector<BYTE> Password(size_t size) {
  std::vector<BYTE> bytes(size, 0);
  const char text[] = "secret";
  for (size_t i = 0; i < size && i < sizeof text - 1; ++i) bytes[i] = static_cast<BYTE>(text[i]);
  return bytes;
}

std::string Hex(const std::vector<BYTE>& bytes) {
  std::string out;
  // Room for two hex digits and the terminating zero that snprintf adds.
  char two[3];
  for (BYTE b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

TEST(PasswordScrambler, EveryEvenLengthReadsBackAndOddOnesAreRefused) {
  // Lengths whose bit count shares a factor with a table step (6, 10, 14,
  // 30, 34 bytes ...) lost bits before.
  CCryptKey key = MakeKey("a key string of forty bytes, give or tak");
  for (int length = 1; length <= 64; ++length) {
    std::vector<BYTE> buffer = Password(static_cast<size_t>(length));
    // Replaces the zero padding with varied bytes, so that a misplaced byte shows. Index 6 gives
    // 233, and index 7 gives 270, which narrows to 14.
    for (int i = 6; i < length; ++i) buffer[static_cast<size_t>(i)] = static_cast<BYTE>(i * 37 + 11);
    const std::vector<BYTE> original = buffer;
    if (length % 2) {
      EXPECT_FALSE(ScrambleBuffer(buffer.data(), length, &key)) << length;
      EXPECT_EQ(buffer, original) << length;
      continue;
    }
    ASSERT_TRUE(ScrambleBuffer(buffer.data(), length, &key)) << length;
    EXPECT_NE(buffer, original) << length;
    ASSERT_TRUE(UnscrambleBuffer(buffer.data(), length, &key)) << length;
    EXPECT_EQ(buffer, original) << length;
  }
}

// A change made alike to both directions would still read back, so only the comparison with fixed
// bytes can notice it. The 24 hex digits stand for the 12 bytes of the buffer.
TEST(PasswordScrambler, FixedKeyAndTextGiveFixedBytes) {
  // Worked out apart from this code; a change here means stored passwords
  // no longer read back.
  CCryptKey key = MakeKey("Lumira test key!");
  std::vector<BYTE> buffer = Password(12);
  ASSERT_TRUE(ScrambleBuffer(buffer.data(), 12, &key));
  EXPECT_EQ(Hex(buffer), "cfb73a6eed44d2151605be55");
  ASSERT_TRUE(UnscrambleBuffer(buffer.data(), 12, &key));
  EXPECT_EQ(buffer, Password(12));
}

TEST(PasswordScrambler, EveryStepPermutesTheBits) {
  // Each bit on its own must land on a bit of its own and come back.
  for (const int words : {1, 3, 5, 15, 32}) {
    const size_t bytes = static_cast<size_t>(words) * 2;
    // Counts, over all runs, how often each position receives the single set bit. In a permutation
    // every count ends at 1; if two bits met in one place, that place would show 2 and another 0.
    std::vector<int> hits(bytes * 8, 0);
    for (size_t bit = 0; bit < bytes * 8; ++bit) {
      std::vector<BYTE> buffer(bytes, 0);
      // Bits are numbered from the lowest of each byte: bit 11 is byte 1 with the value 8.
      buffer[bit / 8] = static_cast<BYTE>(1u << (bit % 8));
      const std::vector<BYTE> original = buffer;
      PermuteBits(buffer.data(), words, 3, 200);
      for (size_t i = 0; i < bytes * 8; ++i) hits[i] += (buffer[i / 8] >> (i % 8)) & 1;
      // The inverse needs the same two numbers as the forward call, since they choose the
      // permutation to undo.
      UnpermuteBits(buffer.data(), words, 3, 200);
      EXPECT_EQ(buffer, original) << words << " words, bit " << bit;
    }
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i], 1) << words << " words, bit " << i;
  }
}

TEST(PasswordScrambler, KeystreamIsTheCrcRepeated) {
  // CRC-32 of "123456789" is 0xCBF43926.
  const BYTE text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  BYTE out[9] = {};
  FillKeystream(out, text, 9);
  // The CRC goes out lowest byte first: 26 39 F4 CB, twice over. The ninth byte starts the third
  // pass, which covers a length that is no multiple of four.
  const BYTE expected[] = {0x26, 0x39, 0xF4, 0xCB, 0x26, 0x39, 0xF4, 0xCB, 0x26};
  EXPECT_EQ(0, std::memcmp(out, expected, 9));
}

TEST(PasswordScrambler, RefusedCallsLeaveBufferAndKeyAsTheyWere) {
  CCryptKey key = MakeKey("Lumira test key!");
  CCryptKey otherScheme = MakeKey("Lumira test key!", 4, 2);
  // A key string of length 0 offers no byte to scramble with, so both directions must turn it
  // down.
  CCryptKey empty = MakeKey("");
  std::vector<BYTE> buffer = Password(16);
  const std::vector<BYTE> original = buffer;
  const struct {
    BYTE* data;
    int length;
    CCryptKey* key;
    const char* what;
  } cases[] = {
      {buffer.data(), 15, &key, "odd length"},      {buffer.data(), 0, &key, "length 0"},
      {buffer.data(), -2, &key, "negative length"}, {nullptr, 16, &key, "no buffer"},
      {buffer.data(), 16, nullptr, "no key"},       {buffer.data(), 16, &otherScheme, "another scheme"},
      {buffer.data(), 16, &empty, "empty key string"},
  };
  for (const auto& c : cases) {
    // Both directions are tried on the same shared buffer, so a case that changed it would also
    // fail the comparisons of the cases after it.
    EXPECT_FALSE(ScrambleBuffer(c.data, c.length, c.key)) << c.what;
    EXPECT_FALSE(UnscrambleBuffer(c.data, c.length, c.key)) << c.what;
    EXPECT_EQ(buffer, original) << c.what;
  }
  // Checks the 16 masked bytes after both refusals. If a refusal left the string unmasked, the
  // next call would toggle it the wrong way and work with other key bytes.
  EXPECT_EQ(std::memcmp(otherScheme.GetKeyString(), Masked("Lumira test key!").data(), 16), 0)
      << "the key is masked again after a refusal";
}

TEST(PasswordScrambler, KeyIsMaskedBetweenCallsAndMaskZeroUsesItAsItStands) {
  CCryptKey key = MakeKey("Lumira test key!");
  std::vector<BYTE> buffer = Password(12);
  ASSERT_TRUE(ScrambleBuffer(buffer.data(), 12, &key));
  // Scrambling has to read the clear string, yet the key must hold the masked one again by the
  // time the call returns.
  EXPECT_EQ(std::memcmp(key.GetKeyString(), Masked("Lumira test key!").data(), 16), 0);
  // The toggle is a XOR, so one call on a masked key lays the text bare and a second would hide it
  // again.
  ToggleKeyMask(&key);
  EXPECT_EQ(std::memcmp(key.GetKeyString(), "Lumira test key!", 16), 0);

  // A std::string keeps a zero behind its 16 characters, so the level 0 key below, which reads up
  // to a zero, has one to find.
  const std::string clear = "Lumira test key!";
  CCryptKey unmasked(1, nullptr, nullptr, reinterpret_cast<const BYTE*>(clear.data()), 4, 0, 0, 0, 16,
                     CCryptKey::kScheme);
  std::vector<BYTE> same = Password(12);
  ASSERT_TRUE(ScrambleBuffer(same.data(), 12, &unmasked));
  // The same bytes as for the masked key with five strings and another first argument: here only
  // the clear key string decides the result.
  EXPECT_EQ(Hex(same), "cfb73a6eed44d2151605be55");
  // Level 0 masks nothing and takes the key string up to its zero.
  CCryptKey level0(1, nullptr, nullptr, reinterpret_cast<const BYTE*>(clear.data()), 0, kMask, 0, 0, 16,
                   CCryptKey::kScheme);
  std::vector<BYTE> third = Password(12);
  ASSERT_TRUE(ScrambleBuffer(third.data(), 12, &level0));
  EXPECT_EQ(Hex(third), "cfb73a6eed44d2151605be55");
}

TEST(PasswordScrambler, OneRoundForAKeyStringOfOneByte) {
  // One round: permute, then XOR the first half with the CRC of the second
  // and with the key byte. With the second half zero its CRC is fixed.
  const BYTE k = 0;
  // Level 1 goes by the given length of 1. At level 0 the string would end at its first zero, and
  // this key byte is itself zero, so nothing would be left of it.
  CCryptKey key(1, nullptr, nullptr, &k, 1, 0, 0, 0, 1, CCryptKey::kScheme);
  std::vector<BYTE> buffer(2, 0);
  ASSERT_TRUE(ScrambleBuffer(buffer.data(), 2, &key));
  // CRC-32 of one zero byte is 0xD202EF8D; all-zero bits stay zero.
  EXPECT_EQ(buffer[0], 0x8D);
  // A round changes only the first half. The second keeps what the permutation put there, which is
  // zero here.
  EXPECT_EQ(buffer[1], 0);
}

}  // namespace

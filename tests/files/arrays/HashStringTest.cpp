/*
 * Checks the case-insensitive string keys: their hash values, their comparison and their use in an
 * unordered_map. Equal keys must hash alike, or a lookup would search the wrong bucket. A key made
 * from a text only points at it, while assigning to a CCIHashStringSelfAlloc makes a copy that can
 * outlive the text.
 */
#include <string>
#include <unordered_map>

#include <gtest/gtest.h>

#include "files/arrays/CHashString.h"

namespace {

struct HashCase {
  const char* text;
  UINT hash;
};

// Byte i is added in lane i % 4, lowest lane first. In "abcde" the fifth byte returns to lane 0:
// 0x41 + 0x45 = 0x86.
TEST(HashString, HashAddsUpperCasedBytesInFourLanes) {
  const HashCase cases[] = {
      {"abc", 0x434241u},
      {"ABC", 0x434241u},
      {"abcde", 0x44434286u},
      {"", 0u},
      {nullptr, 0u},
  };
  for (const HashCase& c : cases) {
    EXPECT_EQ(CCIHashString(c.text).GetHash(), c.hash) << (c.text ? c.text : "(null)");
  }
}

TEST(HashString, TextsEqualIgnoringCaseHashAlike) {
  const std::pair<const char*, const char*> pairs[] = {
      {"Music", "MUSIC"},
      {"\xC3\x84", "\xC3\xA4"},                    // Ä ä
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"},  // Été éTÉ
      {"\xCE\xA3", "\xCF\x82"},                    // Σ ς fold alike
  };
  for (const auto& [a, b] : pairs) {
    CCIHashString ka(a);
    CCIHashString kb(b);
    EXPECT_TRUE(ka.IsEqualText(kb)) << a << " / " << b;
    EXPECT_EQ(ka.GetHash(), kb.GetHash()) << a << " / " << b;
    // The disc project's map has 251 buckets.
    EXPECT_EQ(ka.GetHash() % 251, kb.GetHash() % 251);
  }
  EXPECT_NE(CCIHashString("\xC3\xA4").GetHash(), CCIHashString("\xC3\xB6").GetHash());  // ä ö
}

TEST(HashString, NullAndEmptyTexts) {
  EXPECT_TRUE(CCIHashString(nullptr).IsEqualText(CCIHashString(nullptr)));
  // Both hash to 0 and so share a bucket; the comparison alone has to keep them apart.
  EXPECT_FALSE(CCIHashString(nullptr).IsEqualText(CCIHashString("")));
  EXPECT_FALSE(CCIHashString("").IsEqualText(CCIHashString(nullptr)));
  CCIHashStringSelfAlloc stored;
  EXPECT_EQ(stored.GetText(), nullptr);
  EXPECT_EQ(stored.GetHash(), 0u);
}

TEST(HashString, StoredKeyOutlivesTheProbeText) {
  std::unordered_map<CCIHashStringSelfAlloc, std::string, CCIHashStringHash, CCIHashStringEqual> map;
  {
    std::string temporary = "Fotos\\\xC3\x84rger";
    CCIHashStringSelfAlloc probe(temporary.c_str());
    EXPECT_EQ(probe.GetText(), temporary.c_str());
    CCIHashStringSelfAlloc stored;
    stored = probe;
    EXPECT_NE(stored.GetText(), temporary.c_str());
    map.emplace(stored, "DIR_00");
    // Overwrites the text at unchanged length, so a key still pointing at it would now read only
    // x.
    temporary.assign(temporary.size(), 'x');
  }
  const auto found = map.find(CCIHashStringSelfAlloc("FOTOS\\\xC3\xA4RGER"));
  ASSERT_NE(found, map.end());
  EXPECT_EQ(found->second, "DIR_00");
  EXPECT_STREQ(found->first.GetText(), "Fotos\\\xC3\x84rger");
}

}  // namespace

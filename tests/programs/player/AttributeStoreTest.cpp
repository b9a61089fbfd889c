/*
 * Checks how attributes are packed into a record and found, changed and removed there. A record is
 * a tag, a length and a mask word, followed by the values in order of their index, with further
 * mask words standing between the values they divide. The tests edit through the access functions
 * and then compare raw words and lengths, so a wrong layout shows even where reading and writing
 * agree. Edits take the address of the block's pointer because the block may move; a BlockPtr
 * therefore lets go before such a call and takes the new address afterwards.
 */
#include "programs/player/AttributeStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "programs/player/MemoryBlock.h"

namespace {

// Builds a counted value: a four-byte count, the text and a closing zero that is counted too.
// "key" gives the count 4 and 8 bytes in all.
std::vector<BYTE> CountedValue(const std::string& text) {
  std::vector<BYTE> value(4);
  const DWORD count = static_cast<DWORD>(text.size() + 1);
  std::memcpy(value.data(), &count, 4);
  value.insert(value.end(), text.begin(), text.end());
  value.push_back(0);
  return value;
}

// Copied out with memcpy because a counted value can leave the words behind it at an odd address.
DWORD Word(const BYTE* record, size_t at) {
  DWORD value = 0;
  std::memcpy(&value, record + at, 4);
  return value;
}

// Owns one element for the length of a test. `bytes` is open because the edits replace the
// pointer; the destructor frees whichever block it holds last.
struct Record {
  BYTE* bytes = nullptr;
  explicit Record(DWORD tag) { NewElement(tag, &bytes); }
  ~Record() { BlockFree(bytes); }
  DWORD length() const { return RecordLength(bytes); }
};

TEST(AttributeStoreTest, SecondMaskWordFollowsTheValuesOfTheFirst) {
  Record r(kTagUNIV);
  ASSERT_EQ(SetAttr(&r.bytes, 0, AttrValue::Int(7)), S_OK);
  const std::vector<BYTE> path = CountedValue("key");
  ChangeMask changes;
  ASSERT_EQ(SetAttr(&r.bytes, 32, AttrValue::Counted(path.data()), nullptr, &changes), S_OK);
  EXPECT_TRUE(changes.Has(32));
  // Tag, length and mask word 0 take 12 bytes, attribute 0 takes 4, mask word 1 takes 4 and the
  // counted value 8: 28 bytes. Attribute 32 is bit 0 of word 1.
  EXPECT_EQ(r.length(), 12u + 4 + 4 + path.size());
  EXPECT_EQ(Word(r.bytes, 8), 0x80000001u) << "bit 31 of word 0 announces word 1";
  EXPECT_EQ(Word(r.bytes, 16), 1u) << "word 1 stands behind attribute 0's value";
  ASSERT_EQ(SetAttr(&r.bytes, 33, AttrValue::Flag()), S_OK);
  EXPECT_EQ(r.length(), 12u + 4 + 4 + path.size()) << "a flag adds no bytes";
  EXPECT_NE(GetAttr(r.bytes, 33), nullptr);
  EXPECT_EQ(static_cast<DWORD>(BlockSize(r.bytes)), r.length());

  ASSERT_EQ(RemoveAttr(&r.bytes, 32), S_OK);
  // Word 1 may go only now: after attribute 32 was removed it still held the bit of flag 33.
  ASSERT_EQ(RemoveAttr(&r.bytes, 33), S_OK);
  EXPECT_EQ(Word(r.bytes, 8), 1u) << "the emptied word goes and takes bit 31 with it";
  EXPECT_EQ(r.length(), 16u);
  ASSERT_EQ(RemoveAttr(&r.bytes, 0), S_OK);
  EXPECT_EQ(r.length(), 12u) << "word 0 stays, as 0";
  EXPECT_EQ(Word(r.bytes, 8), 0u);
}

TEST(AttributeStoreTest, EditsKeepTheLayoutAndReportChanges) {
  Record r(kTagTEXT);
  const std::vector<BYTE> title = CountedValue("Title");
  ASSERT_EQ(SetAttr(&r.bytes, 6, AttrValue::Counted(title.data())), S_OK);
  ASSERT_EQ(SetAttr(&r.bytes, 0, AttrValue::Int(5)), S_OK);
  ASSERT_EQ(SetAttr(&r.bytes, 11, AttrValue::Int(0xFF)), S_OK);
  const DWORD length = r.length();
  ChangeMask changes;
  BYTE* old = nullptr;
  ASSERT_EQ(SetAttr(&r.bytes, 0, AttrValue::Int(9), &old, &changes), S_OK);
  // The replaced value is handed to the caller, who has to free it. It is the bare value without a
  // record around it.
  BlockPtr oldOwner(old);
  EXPECT_EQ(r.length(), length) << "an Int already present is overwritten in place";
  // The mask names attributes that were added. Attribute 0 was there already, so a new value does
  // not set its bit.
  EXPECT_FALSE(changes.Has(0));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(Word(old, 0), 5u);
  EXPECT_EQ(GetAttrInt(r.bytes, 0, -1), 9);
  EXPECT_EQ(Word(r.bytes, 12), 9u) << "attribute 0 comes first";

  const std::vector<BYTE> longer = CountedValue("A longer title");
  ASSERT_EQ(SetAttr(&r.bytes, 6, AttrValue::Counted(longer.data())), S_OK);
  // The new title has 14 characters and the old one 5, so the record grows by 9.
  EXPECT_EQ(r.length(), length + 9);
  EXPECT_EQ(GetAttrInt(r.bytes, 11, 0), 0xFF) << "the value behind the grown one is still found";

  ChangeMask strip;
  strip.Add(6);
  BYTE* removed = nullptr;
  // What is taken out comes back as a record of the same tag, ready to be merged in again below.
  ASSERT_EQ(StripAttrs(&r.bytes, strip, &removed), S_OK);
  BlockPtr removedOwner(removed);
  EXPECT_EQ(GetAttr(r.bytes, 6), nullptr);
  ASSERT_NE(GetAttr(removed, 6), nullptr);
  EXPECT_EQ(RecordTag(removed), kTagTEXT);

  BYTE* undo = nullptr;
  ChangeMask merged;
  ASSERT_EQ(MergeAttrs(&r.bytes, removed, &undo, &merged), S_OK);
  BlockPtr undoOwner(undo);
  EXPECT_TRUE(merged.Has(6));
  // The undo record holds replaced values only, and attribute 6 was absent before the merge.
  EXPECT_EQ(GetAttr(undo, 6), nullptr) << "nothing was replaced";

  BlockPtr converted(ConvertElement(r.bytes, kTagUNIV));
  ASSERT_TRUE(converted);
  EXPECT_EQ(RecordTag(converted.get()), kTagUNIV);
  EXPECT_EQ(GetAttrInt(converted.get(), 0, 0), 9);
  EXPECT_NE(GetAttr(converted.get(), 6), nullptr);
  EXPECT_EQ(GetAttr(converted.get(), 11), nullptr) << "attributes from 11 on are cut off";
}

// Records with broken masks or counts must fail cleanly in reading, listing and setting, without
// following the mask chain or a count past the end.
TEST(AttributeStoreTest, DamagedRecordsFailTheirLookups) {
  struct Case {
    const char* what;
    std::vector<DWORD> words;  // tag, length (0: computed), mask words and values
    int index;
  };
  const Case cases[] = {
      {"a mask chain without end", {kTagUNIV, 0, 0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u}, 40},
      {"an index the class lacks", {kTagUNIV, 0, (1u << 11) | (1u << 12), 0, 0}, 12},
      {"a count running past the record", {kTagUNIV, 0, 1u << 6, 0x7FFFFFFFu}, 9},
      {"a chain cut before its next word", {kTagUNIV, 0, 0x80000000u}, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DWORD> words = c.words;
    // The length is made right for the words given, so each failure comes from the mask or the
    // values and not from the header.
    if (words[1] == 0) words[1] = static_cast<DWORD>(words.size() * 4);
    BYTE* record = BlockDuplicate(words.data(), 0, static_cast<DWORD>(words.size() * 4));
    BlockPtr owner(record);
    EXPECT_EQ(GetAttr(record, c.index), nullptr);
    ChangeMask mask;
    EXPECT_EQ(GetAttrMask(record, &mask), E_FAIL);
    EXPECT_EQ(SetAttr(&record, c.index, AttrValue::Int(1)), E_FAIL);
    (void)owner.release();
    // SetAttr was given the pointer itself, so ownership is taken back from `record` and not from
    // the address held before.
    owner.reset(record);
  }
  // An element can be created with any tag, but setting an attribute needs a class that the tables
  // know.
  BYTE* unknown = nullptr;
  ASSERT_EQ(NewElement(MakeTag("XXXX"), &unknown), S_OK);
  BlockPtr unknownOwner(unknown);
  EXPECT_EQ(SetAttr(&unknown, 0, AttrValue::Int(1)), E_FAIL) << "a tag outside the tables has no attributes";
  EXPECT_EQ(SetAttr(nullptr, 0, AttrValue::Int(1)), E_INVALIDARG);
}

TEST(AttributeStoreTest, ListItemsKeepTheirListsByteCount) {
  // An empty list is just its byte count, which does not include its own four bytes.
  BYTE* list = BlockAlloc(4);
  BlockPtr owner(list);
  for (int i = 0; i < 2; ++i) {
    BYTE* entry = NewAttrRecord();
    ASSERT_EQ(SetRecordAttr(&entry, 0, AttrValue::Int(100 + i), kKindPageEntry), S_OK);
    const DWORD bytes = static_cast<DWORD>(BlockSize(entry));
    (void)owner.release();
    // Position -1 appends, which keeps the entries in the order 100, 101.
    ASSERT_EQ(BlockInsert(&list, -1, entry, bytes), 0u);
    owner.reset(list);
    // BlockInsert only moves bytes, so the list's count has to be raised by hand.
    const DWORD count = Word(list, 0) + bytes;
    std::memcpy(list, &count, 4);
    BlockFree(entry);
  }
  EXPECT_EQ(CountRecords(list), 2u);
  const std::vector<BYTE> name = CountedValue("Second");
  (void)owner.release();
  // Addresses item 1 of the list at offset 0. The item and the list's count must both grow by the
  // name.
  ASSERT_EQ(SetListItemAttr(&list, 0, 1, AttrValue::Counted(name.data()), kKindPageEntry), S_OK);
  owner.reset(list);
  EXPECT_EQ(Word(list, 0) + 4, static_cast<DWORD>(BlockSize(list)));
  EXPECT_EQ(CountRecords(list), 2u);
  EXPECT_EQ(GetRecordAttrInt(list + RecordOffset(list, 1), 0, kKindPageEntry, 0), 101);
  // 0 can stand for "not found" because the count lies there and no item can.
  EXPECT_EQ(RecordOffset(list, 2), 0u) << "beyond the list";
  (void)owner.release();
  ASSERT_EQ(RemoveListItemAttr(&list, 0, 1, kKindPageEntry), S_OK);
  owner.reset(list);
  // Without the name both entries are back to 12 bytes each.
  EXPECT_EQ(Word(list, 0), 2u * 12);
}

TEST(AttributeStoreTest, GeometryMovesScalesAndCentres) {
  Record r(kTagUNIV);
  for (auto [index, value] : {std::pair{0, 0x1000}, {1, 0x2000}, {9, 0x4000}, {10, 0x2000}}) {
    ASSERT_EQ(SetAttr(&r.bytes, index, AttrValue::Int(value)), S_OK);
  }
  ASSERT_EQ(MoveElement(r.bytes, 0x100, -0x100), S_OK);
  EXPECT_EQ(GetAttrInt(r.bytes, 0, 0), 0x1100);
  EXPECT_EQ(GetAttrInt(r.bytes, 1, 0), 0x1F00);
  // The factors are parts of 0x10000: x and width are doubled about the origin, y and height stay.
  // 0x1100 becomes 0x2200 and 0x4000 becomes 0x8000.
  ASSERT_EQ(ScaleElement(r.bytes, 0x20000, 0x10000, 0, 0, 0), S_OK);
  EXPECT_EQ(GetAttrInt(r.bytes, 0, 0), 0x2200);
  EXPECT_EQ(GetAttrInt(r.bytes, 9, 0), 0x8000);
  LONG x = 0, y = 0;
  ASSERT_EQ(GetElementCentre(r.bytes, &x, &y), S_OK);
  // The centre is the place plus half the size: half of 0x8000 across and half of 0x2000 down.
  EXPECT_EQ(x, 0x2200 + 0x4000);
  EXPECT_EQ(y, 0x1F00 + 0x1000);
  // A page has no place or size of its own, so both calls must refuse it.
  Record page(kTagSIDE);
  EXPECT_EQ(GetElementCentre(page.bytes, &x, &y), E_INVALIDARG);
  EXPECT_NE(MoveElement(page.bytes, 1, 1), S_OK);
}

TEST(AttributeStoreTest, ClassEventsListTheCommonOnesFirst) {
  BlockPtr names(GetClassEvents(kTagAPPL, 2));
  ASSERT_TRUE(names);
  // The names start behind a leading four-byte word, and each ends with a zero, so this reads the
  // first one only.
  const char* text = reinterpret_cast<const char*>(names.get() + 4);
  EXPECT_STREQ(text, "onConstruct");
  BlockPtr ids(GetClassEvents(kTagAPPL, 1));
  // Room for the leading word and 14 ids, so index 12 is the twelfth id. Index 14 holds 15, which
  // shows that an id is not simply its place in the list.
  std::vector<LONG> listed(15);
  std::memcpy(listed.data(), ids.get(), listed.size() * 4);
  EXPECT_EQ(listed[12], 12);
  EXPECT_EQ(listed[14], 15);
  char name[32];
  DWORD length = 0;
  EXPECT_TRUE(GetEventName(14, name, sizeof name, &length));
  EXPECT_STREQ(name, "onPlayEnd");
  EXPECT_FALSE(GetEventName(17, name, sizeof name, &length));
}

}  // namespace

// Putting a presentation together: the pages in root attribute 15, each
// page's added elements as its attribute 12, and the page directory.
#include <gtest/gtest.h>

#include "programs/packshow/AuthoringRuntime.h"
#include "programs/packshow/PresentationBuilder.h"
#include "platform/base/LittleEndian.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/MemoryBlock.h"

namespace {

// Builds small tagged records, feeds them to a PresentationBuilder and reads the assembled block
// back by offsets. The root has to be added first, then pages, then elements, which go to the page
// added last unless a page is named. Assembly works on a duplicate of the builder's root and
// appends the pages and a directory whose entries must point exactly at them.
BlockPtr Make(DWORD tag, const char* name = nullptr, std::vector<std::pair<int, LONG>> ints = {}) {
  BYTE* record = nullptr;
  EXPECT_EQ(CreateGvpObject(tag, &record), 0u);
  for (const auto& [index, value] : ints) EXPECT_EQ(InsertTagParam(&record, index, AttrValue::Int(value)), 0u);
  if (name != nullptr) {
    BlockPtr text(TextBlob(name));
    EXPECT_EQ(InsertTagParam(&record, 6, AttrValue::Counted(text.get())), 0u);
  }
  // The record is wrapped only now because each insertion receives the pointer's address and may
  // replace the block.
  return BlockPtr(record);
}

// The duplicate is handed over to the builder and not used again here; the caller owns the block
// that comes back.
BYTE* Assemble(PresentationBuilder& builder) {
  BYTE* copy = BlockDuplicate(builder.Root(), 0, RecordLength(builder.Root()));
  return builder.AssemblePresentation(2, copy);
}

TEST(PresentationBuilderTest, ARootWithoutPagesGetsOnlyTheFormatVersion) {
  PresentationBuilder builder;
  BlockPtr root = Make(kTagAPPL, "Show", {{9, 1280}});
  // The result tells what kind of record was taken: 1 for the root, 2 for a page, 3 for an
  // element.
  ASSERT_EQ(builder.AddRecord(root.get(), -1, -1), 1);
  BlockPtr made(Assemble(builder));
  EXPECT_EQ(GetAttrInt(made.get(), 24, 0), 2);
  EXPECT_EQ(GetAttr(made.get(), 15), nullptr);
  EXPECT_EQ(GetAttr(made.get(), 16), nullptr);
  EXPECT_EQ(RecordLength(made.get()), RecordLength(root.get()) + 4);
}

TEST(PresentationBuilderTest, TheDirectoryFindsEveryPageAndCountsItsAddedElements) {
  PresentationBuilder builder;
  BlockPtr root = Make(kTagAPPL);
  builder.AddRecord(root.get(), -1, -1);
  // A page that brings its own element list, as a template's first page.
  BlockPtr own = Make(kTagSIDE, "State", {{14, 1}});
  BlockPtr inner = Make(kTagUNIV, "inner");
  // An element list here is a four-byte length followed by the record itself.
  BYTE* list = BlockAlloc(4 + RecordLength(inner.get()));
  le::Store32(list, RecordLength(inner.get()));
  std::memcpy(list + 4, inner.get(), RecordLength(inner.get()));
  // Ownership is given up while SetAttr may exchange the block, and taken back below with whatever
  // pointer it left.
  BYTE* ownRecord = own.release();
  ASSERT_EQ(SetAttr(&ownRecord, 12, AttrValue::Counted(list)), S_OK);
  own.reset(ownRecord);
  BlockFree(list);
  EXPECT_EQ(builder.AddRecord(own.get(), -1, -1), 2);
  BlockPtr second = Make(kTagSIDE, "Seite 0000");
  EXPECT_EQ(builder.AddRecord(second.get(), -1, -1), 2);
  BlockPtr picture = Make(kTagIMAG, "picture"), caption = Make(kTagTEXT, "caption");
  EXPECT_EQ(builder.AddRecord(caption.get(), -1, -1), 3);
  // Page -1 means the current page and position 0 its front, so the order becomes picture, caption
  // although the caption was added first.
  EXPECT_EQ(builder.AddElement(picture.get(), -1, 0), S_OK) << "inserted before the caption";
  EXPECT_EQ(builder.AddPage(second.get(), 5), E_FAIL) << "beyond the end";
  EXPECT_EQ(builder.AddElement(picture.get(), 7, -1), E_FAIL) << "no such page";

  BlockPtr made(Assemble(builder));
  BYTE* whole = made.get();
  const BYTE* pages = GetAttr(whole, 15);
  const BYTE* directory = GetAttr(whole, 16);
  ASSERT_NE(pages, nullptr);
  ASSERT_NE(directory, nullptr);
  ASSERT_EQ(CountRecords(directory), 2u);
  const struct {
    const char* name;
    LONG elements;
    std::vector<std::string> names;
  } expected[] = {{"State", 0, {"inner"}}, {"Seite 0000", 2, {"picture", "caption"}}};
  // Offsets count from the start of the whole block. The first page follows the four bytes that
  // open attribute 15.
  DWORD next = static_cast<DWORD>(pages - whole) + 4;
  for (DWORD i = 0; i < 2; ++i) {
    const BYTE* entry = directory + RecordOffset(directory, i);
    const DWORD at = static_cast<DWORD>(GetRecordAttrInt(entry, 0, kKindPageEntry, 0));
    const DWORD size = static_cast<DWORD>(GetRecordAttrInt(entry, 5, kKindPageEntry, 0));
    EXPECT_EQ(at, next) << expected[i].name;
    const BYTE* page = whole + at;
    EXPECT_EQ(RecordTag(page), kTagSIDE);
    EXPECT_EQ(RecordLength(page), size) << "field 5 is the page's length";
    DWORD nameBytes = 0;
    const BYTE* name = CountedBytes(GetRecordAttr(entry, 1, kKindPageEntry), &nameBytes);
    ASSERT_NE(name, nullptr);
    // The stored name includes its closing zero, so "Seite 0000" counts 11 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name), nameBytes), std::string(expected[i].name) + '\0');
    // Only elements added through the builder count: "State" reports 0 although its own list holds
    // "inner". The fallback of -1 tells a missing field from a real 0.
    EXPECT_EQ(GetRecordAttrInt(entry, 6, kKindPageEntry, -1), expected[i].elements);
    const BYTE* elements = GetAttr(page, 12);
    ASSERT_NE(elements, nullptr);
    ASSERT_EQ(CountElements(elements), expected[i].names.size());
    for (DWORD e = 0; e < expected[i].names.size(); ++e) {
      EXPECT_EQ(BlobText(GetAttr(elements + ElementOffset(elements, e), 6)), expected[i].names[e]);
    }
    // Pages lie without gaps, so each must begin where the one before it ended.
    next = at + size;
  }
  EXPECT_EQ(next, static_cast<DWORD>(directory - whole)) << "the directory's count stands behind the last page";
  // The fallback is 0, so the 1 must really be stored in the first entry.
  EXPECT_EQ(GetRecordAttrInt(directory + RecordOffset(directory, 0), 4, kKindPageEntry, 0), 1);
}

}  // namespace

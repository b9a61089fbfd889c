#include "programs/player/Presentation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "platform/base/BlowfishCipher.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/PlayerFiles.h"
#include "programs/player/PresentationWriter.h"
#include "tests/programs/player/PlayerTestFiles.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using player_test::OpenForReading;

constexpr char kKey[] = "00112233445566778899aabbccddeeff";

std::string TagText(DWORD tag) { return std::string(reinterpret_cast<const char*>(&tag), 4); }

// The same words as the second reader prints for a record.
std::string Describe(const BYTE* record) {
  std::ostringstream out;
  out << TagText(RecordTag(record));
  const AttrTypeTable* types = ClassAttrTypes(RecordTag(record));
  ChangeMask mask;
  if (types == nullptr || GetAttrMask(record, &mask) != S_OK) return out.str() + " damaged";
  for (int i = 0; i <= kMaxAttrIndex; ++i) {
    if (!mask.Has(i)) continue;
    const BYTE* value = GetAttr(record, i);
    switch ((*types)[static_cast<size_t>(i)]) {
      case AttrType::Int:
        out << ' ' << i << '=' << GetAttrInt(record, i, 0);
        break;
      case AttrType::Flag:
        out << ' ' << i << "=flag";
        break;
      default: {
        DWORD count = 0;
        CountedBytes(value, &count);
        out << ' ' << i << "=#" << count;
      }
    }
  }
  return out.str();
}

std::string Text(const BYTE* blob) {
  DWORD count = 0;
  const BYTE* bytes = CountedBytes(blob, &count);
  return bytes == nullptr ? "" : std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), count));
}

// What our reader finds, in the second reader's words.
std::string OurListing(HANDLE file) {
  Presentation presentation;
  if (LoadPresentationHead(file, 0, kRootSkipMask, &presentation) != 0) return "head unreadable";
  std::ostringstream out;
  out << "root " << Describe(presentation.root.get()) << '\n';
  const BYTE* directory = GetAttr(presentation.root.get(), 16);
  for (DWORD n = 0; n < CountRecords(directory); ++n) {
    const BYTE* entry = directory + RecordOffset(directory, n);
    const std::string name = Text(GetRecordAttr(entry, 1, kKindPageEntry));
    out << "dir " << n << " offset=" << GetRecordAttrInt(entry, 0, kKindPageEntry, -1) << " name=" << name
        << " flags=" << GetRecordAttrInt(entry, 4, kKindPageEntry, 0)
        << " length=" << GetRecordAttrInt(entry, 5, kKindPageEntry, -1) << '\n';
    LoadedPage page;
    if (LoadPage(presentation, name.c_str(), &page) != 0) return out.str() + "page unreadable";
    out << "page " << Describe(page.record.get()) << '\n';
    std::vector<BlockPtr> elements;
    if (LoadPageElements(presentation, page, &elements) != 0) return out.str() + "elements unreadable";
    for (const BlockPtr& element : elements) out << "element " << Describe(element.get()) << '\n';
  }
  const DWORD fonts = RegisterEmbeddedFonts(presentation, presentation.leftOutAt[30],
                                            [&](const char* face, ULONGLONG at, DWORD bytes) {
                                              out << "font " << face << " at=" << at << " bytes=" << bytes << '\n';
                                            });
  if (fonts != 0) out << "fonts unreadable\n";
  return out.str();
}

class PresentationFileTest : public ::testing::Test {
 protected:
  lumira::test::TempDir dir;
};

TEST_F(PresentationFileTest, OurReaderListsWhatTheSecondReaderLists) {
  for (const std::string& key : {std::string(), std::string(kKey)}) {
    SCOPED_TRACE(key.empty() ? "plain pages" : "enciphered pages");
    const std::string path = dir.file("fixture.gvp");
    ASSERT_TRUE(player_test::WriteFixture(path, key));
    const std::string theirs = player_test::ScriptListing(path);
    ASSERT_NE(theirs.find("dir 2 "), std::string::npos) << theirs;
    ASSERT_NE(theirs.find("font "), std::string::npos) << theirs;
    HANDLE file = OpenForReading(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(OurListing(file), theirs);
    FileClose(&file);
  }
}

TEST_F(PresentationFileTest, PageKeyComesFromTheProtectionRecord) {
  const std::string path = dir.file("keyed.gvp");
  ASSERT_TRUE(player_test::WriteFixture(path, kKey));
  HANDLE file = OpenForReading(path);
  Presentation presentation;
  ASSERT_EQ(LoadPresentationHead(file, 0, kRootSkipMask, &presentation), 0u);
  EXPECT_TRUE(presentation.hasPageKey);
  EXPECT_EQ(presentation.pageKey[0], 0x00);
  EXPECT_EQ(presentation.pageKey[15], 0xFF);
  FileClose(&file);
}

// Our reader takes a presentation apart, our writer puts it together: the
// bytes are the second writer's.
TEST_F(PresentationFileTest, OurWriterWritesTheSecondWritersBytes) {
  for (const std::string& key : {std::string(), std::string(kKey)}) {
    SCOPED_TRACE(key.empty() ? "plain pages" : "enciphered pages");
    const std::string path = dir.file("theirs.gvp");
    ASSERT_TRUE(player_test::WriteFixture(path, key));
    HANDLE file = OpenForReading(path);
    Presentation presentation;
    ASSERT_EQ(LoadPresentationHead(file, 0, 0, &presentation), 0u);
    const BYTE* directory = GetAttr(presentation.root.get(), 16);
    std::vector<BlockPtr> pages;
    for (DWORD n = 0; n < CountRecords(directory); ++n) {
      const std::string name = Text(GetRecordAttr(directory + RecordOffset(directory, n), 1, kKindPageEntry));
      LoadedPage page;
      ASSERT_EQ(LoadPage(presentation, name.c_str(), &page), 0u);
      std::vector<BlockPtr> elements;
      ASSERT_EQ(LoadPageElements(presentation, page, &elements), 0u);
      std::vector<BYTE> list(4);
      for (const BlockPtr& element : elements) {
        list.insert(list.end(), element.get(), element.get() + RecordLength(element.get()));
      }
      const DWORD count = static_cast<DWORD>(list.size() - 4);
      std::memcpy(list.data(), &count, 4);
      BYTE* record = page.record.release();
      if (!elements.empty()) ASSERT_EQ(SetAttr(&record, 12, AttrValue::Counted(list.data())), S_OK);
      pages.emplace_back(record);
    }
    FileClose(&file);
    std::vector<const BYTE*> order;
    for (const BlockPtr& page : pages) order.push_back(page.get());
    BYTE* built = nullptr;
    ASSERT_EQ(BuildPresentation(presentation.root.get(), order, &built), S_OK);
    BlockPtr owner(built);
    const std::string ours = dir.file("ours.gvp");
    player_test::WriteBytes(ours, std::vector<unsigned char>(built, built + BlockSize(built)));
    int exitCode = -1;
    lumira::test::RunProgram({"cmp", path, ours}, &exitCode);
    EXPECT_EQ(exitCode, 0) << "cmp " << path << ' ' << ours;
  }
}

TEST_F(PresentationFileTest, PageLookupIsCaseSensitive) {
  const std::string path = dir.file("fixture.gvp");
  ASSERT_TRUE(player_test::WriteFixture(path));
  HANDLE file = OpenForReading(path);
  Presentation presentation;
  ASSERT_EQ(LoadPresentationHead(file, 0, kRootSkipMask, &presentation), 0u);
  ULONGLONG offset = 0;
  DWORD length = 0;
  EXPECT_EQ(LookUpPage(presentation, "Welcome", &offset, &length), 0u);
  EXPECT_EQ(offset, 52u);
  EXPECT_EQ(LookUpPage(presentation, "welcome", &offset, &length), kPageNotFound);
  LoadedPage page;
  EXPECT_EQ(LoadPage(presentation, "Nowhere", &page), kPageNotFound);
  FileClose(&file);
}

// A page enciphered as the authoring side does it equals openssl's
// Blowfish with every 32-bit word byte-swapped on the way in and out; the
// tail under one block stays plain.
TEST(PageCipherTest, EqualsOpensslWithSwappedWords) {
  if (!lumira::test::HaveProgram("openssl")) GTEST_SKIP() << "openssl is not installed";
  lumira::test::TempDir dir;
  std::vector<unsigned char> page(35305);
  for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<unsigned char>(i * 7 + (i >> 8));
  const BYTE key[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                        0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
  std::vector<unsigned char> ours = page;
  ASSERT_TRUE(platform::BlowfishEcbLittleEndian(key, 16, ours.data(), ours.size(), true));
  const size_t whole = page.size() / 8 * 8;
  ASSERT_EQ(whole / 8, 4413u);
  auto swapped = [&](std::vector<unsigned char> bytes) {
    for (size_t i = 0; i + 4 <= whole; i += 4) std::reverse(bytes.begin() + i, bytes.begin() + i + 4);
    bytes.resize(whole);
    return bytes;
  };
  player_test::WriteBytes(dir.file("in"), swapped(page));
  int exitCode = -1;
  lumira::test::RunProgram({"openssl", "enc", "-e", "-bf-ecb", "-nopad", "-K", kKey, "-provider", "legacy",
                            "-provider", "default", "-in", dir.file("in"), "-out", dir.file("out")},
                           &exitCode);
  ASSERT_EQ(exitCode, 0);
  std::vector<unsigned char> theirs = swapped(player_test::ReadBytes(dir.file("out")));
  theirs.push_back(page.back());
  EXPECT_EQ(ours, theirs);
  EXPECT_EQ(ours.back(), page.back()) << "the last byte stays plain";
  ASSERT_TRUE(platform::BlowfishEcbLittleEndian(key, 16, ours.data(), ours.size(), false));
  EXPECT_EQ(ours, page);
}

// Every 97th truncation of the fixture fails as a whole; with the root's
// length cut to match, whatever still loads reads only what is there.
TEST_F(PresentationFileTest, TruncatedCopiesFailCleanly) {
  for (const std::string& key : {std::string(), std::string(kKey)}) {
    const std::string path = dir.file("whole.gvp");
    ASSERT_TRUE(player_test::WriteFixture(path, key));
    const std::vector<unsigned char> whole = player_test::ReadBytes(path);
    for (size_t length = 0; length < whole.size(); length += 97) {
      SCOPED_TRACE(length);
      std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<long>(length));
      const std::string copy = dir.file("cut.gvp");
      player_test::WriteBytes(copy, cut);
      HANDLE file = OpenForReading(copy);
      Presentation presentation;
      EXPECT_EQ(LoadPresentationHead(file, 0, kRootSkipMask, &presentation), kPresentationUnreadable);
      FileClose(&file);
      if (length < 8) continue;
      const DWORD claimed = static_cast<DWORD>(length);
      std::memcpy(cut.data() + 4, &claimed, 4);
      player_test::WriteBytes(copy, cut);
      file = OpenForReading(copy);
      OurListing(file);
      FileClose(&file);
    }
  }
}

TEST_F(PresentationFileTest, PackagedPresentationIsFoundByItsTrailer) {
  const std::string path = dir.file("fixture.gvp");
  ASSERT_TRUE(player_test::WriteFixture(path));
  std::vector<unsigned char> program(1000, 0x90);
  const std::vector<unsigned char> gvp = player_test::ReadBytes(path);
  program.insert(program.end(), gvp.begin(), gvp.end());
  program.insert(program.end(), kPresentationTrailerMagic, kPresentationTrailerMagic + 8);
  const ULONGLONG at = 1000;
  const DWORD size = static_cast<DWORD>(gvp.size());
  program.insert(program.end(), reinterpret_cast<const unsigned char*>(&at), reinterpret_cast<const unsigned char*>(&at) + 8);
  program.insert(program.end(), reinterpret_cast<const unsigned char*>(&size), reinterpret_cast<const unsigned char*>(&size) + 4);
  const std::string packaged = dir.file("packaged");
  player_test::WriteBytes(packaged, program);
  HANDLE file = OpenForReading(packaged);
  ULONGLONG offset = 0;
  DWORD bytes = 0;
  EXPECT_FALSE(FindResourceInFile(file, kResourceRcData, "presentation", 0, &offset, &bytes));
  ASSERT_TRUE(FindResourceInFile(file, kResourceRcData, "PRESENTATION", 0, &offset, &bytes));
  EXPECT_EQ(offset, 1000u);
  EXPECT_EQ(bytes, gvp.size());
  Presentation presentation;
  ASSERT_EQ(LoadPresentationHead(file, offset, kRootSkipMask, &presentation), 0u);
  LoadedPage page;
  EXPECT_EQ(LoadPage(presentation, "Pictures", &page), 0u) << "page offsets count from the presentation";
  FileClose(&file);
}

}  // namespace

namespace {

// A mask chain that runs on past its record fails the load that meets it:
// the root's head, or the page whose element it is.
TEST(PresentationDamageTest, MaskChainsWithoutEndFailTheirLoad) {
  lumira::test::TempDir dir;
  const std::string path = dir.file("fixture.gvp");
  ASSERT_TRUE(player_test::WriteFixture(path));
  const std::vector<unsigned char> whole = player_test::ReadBytes(path);
  struct Case {
    const char* what;
    size_t maskAt;  // the byte holding bit 31 of a mask word
    bool headFails;
  };
  // The first page starts at 52; its first element behind the page's name
  // (12 bytes) and the element list's byte count.
  const Case cases[] = {{"the root", 11, true}, {"the first element of the first page", 52 + 24 + 4 + 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> damaged = whole;
    damaged[c.maskAt] |= 0x80;
    const std::string copy = dir.file("damaged.gvp");
    player_test::WriteBytes(copy, damaged);
    HANDLE file = OpenForReading(copy);
    Presentation presentation;
    const DWORD head = LoadPresentationHead(file, 0, kRootSkipMask, &presentation);
    if (c.headFails) {
      EXPECT_EQ(head, kPresentationUnreadable);
    } else {
      ASSERT_EQ(head, 0u);
      LoadedPage page;
      ASSERT_EQ(LoadPage(presentation, "Welcome", &page), 0u);
      std::vector<BlockPtr> elements;
      EXPECT_EQ(LoadPageElements(presentation, page, &elements), kPageUnreadable);
      EXPECT_EQ(LoadPage(presentation, "Pictures", &page), 0u) << "the other pages still load";
    }
    FileClose(&file);
  }
}

}  // namespace

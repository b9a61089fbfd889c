/*
 * Checks how the clipboard trades content with the desktop outside the program. A fake backend
 * takes the desktop's place: it keeps what is published to it and can pose as another program that
 * holds the clipboard. Its counters show when content is passed, not just what. Content set by the
 * program goes out when the clipboard closes; foreign content is listed first and fetched when a
 * format is asked for.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/kernel/GlobalMemory.h"
#include "platform/user/ClipboardBackend.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ClipboardBlock;

// The desktop as the test plays it: what the program published, and what
// "another program" offers when it holds the clipboard.
class FakeDesktop : public lumira::user::ClipboardBackend {
 public:
  std::vector<ClipboardBlock> published;
  int publications = 0;
  bool otherHolds = false;
  std::vector<ClipboardBlock> offered;
  int fetches = 0;

  // Publishing takes the clipboard over, so another program's hold on it ends here.
  void Publish(std::vector<ClipboardBlock> blocks) override {
    published = std::move(blocks);
    ++publications;
    otherHolds = false;
  }
  // The answer false means that no other program holds the clipboard and the program's own content
  // counts; the list is emptied in either case.
  bool ForeignFormats(std::vector<UINT>& formats) override {
    formats.clear();
    if (!otherHolds) return false;
    for (const auto& block : offered) formats.push_back(block.first);
    return true;
  }
  bool Fetch(UINT format, std::vector<BYTE>& bytes) override {
    // Counted before the search, so a request for a format that is not offered shows up too.
    ++fetches;
    for (const auto& [f, b] : offered)
      if (f == format) {
        bytes = b;
        return true;
      }
    return false;
  }
};

// The block includes the closing zero. Once passed to SetClipboardData it belongs to the
// clipboard, so the tests do not free it.
HGLOBAL TextBlock(const char* text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
  GlobalUnlock(block);
  return block;
}

// Drops the last byte as the closing zero, so the block must exist and hold at least one byte.
std::string BlockText(HANDLE block) {
  std::string text(static_cast<const char*>(GlobalLock(block)), GlobalSize(block) - 1);
  GlobalUnlock(block);
  return text;
}

class ClipboardBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { lumira::user::SetClipboardBackend(desktop_); }
  void TearDown() override { lumira::user::SetClipboardBackend(nullptr); }
  std::shared_ptr<FakeDesktop> desktop_ = std::make_shared<FakeDesktop>();
};

TEST_F(ClipboardBackendTest, WhatTheProgramSetsIsOfferedWhenTheClipboardCloses) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("mine"));
  EXPECT_EQ(desktop_->publications, 0) << "nothing goes out while the clipboard is open";
  CloseClipboard();
  ASSERT_EQ(desktop_->publications, 1);
  ASSERT_EQ(desktop_->published.size(), 1u);
  EXPECT_EQ(desktop_->published[0].first, CF_TEXT);
  // The published bytes carry the closing zero along, hence the end() - 1.
  EXPECT_EQ(std::string(desktop_->published[0].second.begin(), desktop_->published[0].second.end() - 1), "mine");

  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(BlockText(GetClipboardData(CF_TEXT)), "mine");
  CloseClipboard();
  EXPECT_EQ(desktop_->publications, 1) << "reading publishes nothing";
}

TEST_F(ClipboardBackendTest, AnotherProgramsContentReplacesTheProgramsAndIsFetchedOnce) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("mine"));
  CloseClipboard();

  // Acts out another program taking the clipboard after this one published, without any call into
  // the clipboard itself. The first block is "hi" in 16-bit characters with its closing zero; the
  // second is no real picture, as the bytes are just passed through.
  desktop_->otherHolds = true;
  desktop_->offered = {{CF_UNICODETEXT, {'h', 0, 'i', 0, 0, 0}}, {CF_DIB, {1, 2, 3}}};
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT)) << "the program's own text is gone";
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(CountClipboardFormats(), 2);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The Unicode text on offer is not converted to CF_TEXT, and the count below shows that this
  // request never got as far as Fetch.
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(EnumClipboardFormats(0), CF_UNICODETEXT);
  EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), CF_DIB);
  HANDLE picture = GetClipboardData(CF_DIB);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(GlobalSize(picture), 3u);
  EXPECT_EQ(GetClipboardData(CF_DIB), picture) << "the handle stays for the opening";
  // Two requests for CF_DIB led to one fetch; the second was answered with the handle kept from
  // the first.
  EXPECT_EQ(desktop_->fetches, 1);
  CloseClipboard();
  EXPECT_EQ(desktop_->publications, 1) << "reading another program's content takes nothing from it";
}

}  // namespace

/*
 * Checks the clipboard inside one process: the numbering of private formats, the life of the
 * blocks put on it and which thread may have it open. Blocks are handed over with SetClipboardData
 * and from then on belong to the clipboard, until they are replaced or it is emptied. The
 * clipboard is shared by all the tests and threads here, so each test closes it before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "UserTestSupport.h"
#include "platform/kernel/Kernel.h"
#include "platform/user/User.h"

namespace {

HGLOBAL BlockOf(const void* bytes, size_t size) {
  HGLOBAL block = GlobalAlloc(GHND, size);
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  return block;
}

// Stops at the first zero byte or at the end of the block, whichever comes first, so a block
// without a closing zero is not read past its end. A null handle gives an empty string.
std::string TextOf(HANDLE block) {
  const char* text = static_cast<const char*>(GlobalLock(block));
  std::string out = text ? std::string(text, strnlen(text, GlobalSize(block))) : std::string();
  GlobalUnlock(block);
  return out;
}

TEST(Clipboard, PrivateFormatsAreNumberedOncePerName) {
  const UINT files = RegisterClipboardFormat("tesso QZFileInfo");
  const UINT entries = RegisterClipboardFormat("tesso PLAYLISTENTRY");
  EXPECT_GE(files, 0xC000u);
  EXPECT_NE(files, entries);
  // The first spelling is the one kept, as the name read back below shows.
  EXPECT_EQ(RegisterClipboardFormat("TESSO qzfileinfo"), files) << "names compare without case";
  char name[64] = {};
  EXPECT_EQ(GetClipboardFormatName(files, name, sizeof name), 16);
  EXPECT_STREQ(name, "tesso QZFileInfo");
  // A buffer of 6 has room for five characters and the closing zero.
  EXPECT_EQ(GetClipboardFormatName(files, name, 6), 5) << "cut to the buffer";
  EXPECT_STREQ(name, "tesso");
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
  EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0) << "standard formats have no registered name";
}

TEST(Clipboard, HoldsTextAndRecordsUntilEmptied) {
  HWND owner = lumira::test::MakeWindow(WS_POPUP, 0, 0, 10, 10);
  const UINT files = RegisterClipboardFormat("tesso QZFileInfo");
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  // EmptyClipboard makes the window that opened the clipboard its owner, so this has to come after
  // it.
  EXPECT_EQ(GetClipboardOwner(), owner);
  std::string records(3 * 1328 + 17, 'r');  // three whole records and a cut-off rest
  EXPECT_TRUE(SetClipboardData(files, BlockOf(records.data(), records.size())));
  EXPECT_TRUE(SetClipboardData(CF_TEXT, BlockOf("first", 6)));
  // The second CF_TEXT takes the place of the first instead of adding an entry, so the count
  // further down is 2 and not 3.
  EXPECT_TRUE(SetClipboardData(CF_TEXT, BlockOf("C:\\photos\\a.jpg", 16))) << "replaces the text";
  EXPECT_EQ(SetClipboardData(CF_DIB, nullptr), nullptr) << "no rendering on request";
  EXPECT_EQ(EnumClipboardFormats(0), files) << "in the order they were set";
  EXPECT_EQ(EnumClipboardFormats(files), static_cast<UINT>(CF_TEXT));
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard()) << "closed already";

  EXPECT_TRUE(IsClipboardFormatAvailable(files));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(CountClipboardFormats(), 2);
  // Asking which formats there are works on a closed clipboard, as the lines above show, but
  // fetching the data does not.
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "reading needs the clipboard open";
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);

  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "C:\\photos\\a.jpg");
  HANDLE block = GetClipboardData(files);
  // The block holds 3 * 1328 + 17 = 4001 bytes; whole-number division drops the cut-off rest and
  // gives 3.
  EXPECT_EQ(GlobalSize(block) / 1328, 3u);
  EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
  ASSERT_TRUE(EmptyClipboard());
  // The handle is now stale, and its size reads as 0 because the block behind it is gone.
  EXPECT_EQ(GlobalSize(block), 0u) << "the clipboard freed what it owned";
  EXPECT_EQ(CountClipboardFormats(), 0);
  CloseClipboard();
  DestroyWindow(owner);
}

TEST(Clipboard, OneThreadAtATime) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(OpenClipboard(nullptr)) << "the same thread may open it again";
  BOOL otherOpened = TRUE;
  DWORD otherError = 0;
  std::thread other([&] {
    otherOpened = OpenClipboard(nullptr);
    otherError = GetLastError();
    EmptyClipboard();
  });
  // Joining first makes the two results safe to read here, as the thread has finished writing
  // them.
  other.join();
  EXPECT_FALSE(otherOpened);
  EXPECT_EQ(otherError, ERROR_ACCESS_DENIED);
  // The clipboard was opened twice but one close frees it for other threads: openings do not nest.
  ASSERT_TRUE(CloseClipboard());
  std::thread next([&] {
    otherOpened = OpenClipboard(nullptr);
    CloseClipboard();
  });
  next.join();
  EXPECT_TRUE(otherOpened) << "free again once closed";
  std::thread forgetful([] { OpenClipboard(nullptr); });
  // The thread has to be over before the next attempt, since its end is what gives the clipboard
  // back.
  forgetful.join();
  EXPECT_TRUE(OpenClipboard(nullptr)) << "a thread that ended with it open does not keep it";
  CloseClipboard();
}

}  // namespace

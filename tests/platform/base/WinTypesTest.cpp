/*
 * Guards the sizes, byte order and bit packing that code written for Windows counts on, and the
 * last error kept for each thread. Records go through le::Put and le::Get field by field, so their
 * bytes do not depend on the machine.
 */
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/LittleEndian.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

namespace {

// On 64-bit Linux a native long has 8 bytes and wchar_t has 4, so LONG and WCHAR cannot simply
// stand for them. Handles and message parameters grow with the pointer.
TEST(WinTypes, FixedWidthsMatchTheThirtyTwoBitLayout) {
  struct Case {
    const char* name;
    size_t actual;
    size_t expected;
  } cases[] = {
      {"BOOL", sizeof(BOOL), 4},   {"LONG", sizeof(LONG), 4},       {"DWORD", sizeof(DWORD), 4},
      {"UINT", sizeof(UINT), 4},   {"WORD", sizeof(WORD), 2},       {"BYTE", sizeof(BYTE), 1},
      {"INT64", sizeof(INT64), 8}, {"COLORREF", sizeof(COLORREF), 4}, {"WCHAR", sizeof(WCHAR), 2},
      {"WPARAM", sizeof(WPARAM), sizeof(void*)}, {"LPARAM", sizeof(LPARAM), sizeof(void*)},
      {"HWND", sizeof(HWND), sizeof(void*)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(WinTypes, RecordWrittenFieldByFieldIsLittleEndian) {
  RECT r{1, -2, 0x01020304, 0x7FFFFFFF};
  std::vector<uint8_t> out;
  le::Put(out, r.left);
  le::Put(out, r.top);
  le::Put(out, r.right);
  le::Put(out, r.bottom);
  const uint8_t expected[] = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0x7F};
  ASSERT_EQ(out.size(), sizeof(expected));
  EXPECT_EQ(0, std::memcmp(out.data(), expected, sizeof(expected)));

  LONG back = 0;
  ASSERT_TRUE(le::Get(out.data(), out.size(), 4, back));
  EXPECT_EQ(back, -2);
  // Offset 14 leaves two of the sixteen bytes, and a LONG needs four.
  EXPECT_FALSE(le::Get(out.data(), out.size(), 14, back)) << "a read past the end fails";
}

TEST(WinTypes, WordAndColourMacros) {
  EXPECT_EQ(LOWORD(0x12345678u), 0x5678);
  EXPECT_EQ(HIWORD(0x12345678u), 0x1234);
  EXPECT_EQ(MAKELPARAM(0xFFFF, 0x0001), 0x0001FFFF);
  // As a WORD, -5 is 0xFFFB; without sign extension it would come back as 65531.
  EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(static_cast<WORD>(-5), 7)), -5);
  EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(3, static_cast<WORD>(-7))), -7);
  // Red lies in the lowest byte, so the hex digits read blue, green, red.
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), E_ACCESSDENIED);
}

TEST(WinError, LastErrorIsPerThread) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  // Starts at 1 so that the thread has to overwrite it with 0.
  DWORD other = 1;
  std::thread([&] { other = GetLastError(); }).join();
  EXPECT_EQ(other, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace

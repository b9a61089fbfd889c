// The sound-device error texts by result code.
#include <gtest/gtest.h>

#include "ui/info/ShowErrorForResult.h"

namespace {

TEST(ShowErrorForResult, EachCodeHasItsTextAndUnknownOnesTheGeneralOne) {
  const struct {
    DWORD code;
    UINT id;
    const char* start;
  } cases[] = {
      {0x88780078, 12110, "No sound driver available."},
      {0x8007000E, 12122, "Cannot allocate enough memory."},
      {0x80004002, 12144, "The requested COM interface"},
      {0x88780096, 12111, "Buffer memory lost."},
      {0x00000001, 12077, "Could not create a DirectSound object"},  // S_FALSE
      {0x12345678, 12077, "Could not create a DirectSound object"},
  };
  for (const auto& c : cases) {
    const HRESULT code = static_cast<HRESULT>(c.code);
    EXPECT_EQ(ErrorTextIdForResult(code), c.id) << std::hex << c.code;
    EXPECT_EQ(ErrorTextForResult(code).Find(c.start), 0) << std::hex << c.code;
  }
}

}  // namespace

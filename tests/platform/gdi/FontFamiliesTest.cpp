/*
 * Runs the font family enumeration with a callback that gathers the reported names, then checks
 * the list and the returned value. Families builds the request and passes a Listing through the
 * LPARAM; Collect fills it and decides whether the enumeration goes on.
 */
#include "platform/gdi/FontFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Listing {
  std::vector<std::string> families;
  int stopAfter = 0;  // 0: never stop
};

// Returning 0 ends the enumeration. With stopAfter 2, the first family gives 1 and the second
// gives 0.
int Collect(const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM param) {
  auto* listing = reinterpret_cast<Listing*>(param);
  EXPECT_EQ(type, TRUETYPE_FONTTYPE);
  listing->families.push_back(font->lfFaceName);
  return listing->stopAfter && static_cast<int>(listing->families.size()) >= listing->stopAfter ? 0 : 1;
}

std::vector<std::string> Families(const char* face, int stopAfter = 0, int* result = nullptr) {
  LOGFONT request{};
  request.lfCharSet = DEFAULT_CHARSET;
  // Copying at most LF_FACESIZE - 1 characters into the zeroed request keeps a terminator even
  // after a long name.
  std::strncpy(request.lfFaceName, face, LF_FACESIZE - 1);
  Listing listing;
  listing.stopAfter = stopAfter;
  const int answer = EnumFontFamiliesEx(nullptr, &request, &Collect, reinterpret_cast<LPARAM>(&listing), 0);
  if (result) *result = answer;
  return listing.families;
}

TEST(FontFamilies, NamedFamilyIsReportedOnceWhateverItsCase) {
  struct Case {
    const char* face;
    std::vector<std::string> expected;
  } cases[] = {
      {"Liberation Sans", {"Liberation Sans"}},
      {"liberation SANS", {"Liberation Sans"}},
      {"DejaVu Sans Mono", {"DejaVu Sans Mono"}},
      {"No Such Face Anywhere", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Families(c.face), c.expected) << c.face;
}

TEST(FontFamilies, EmptyFaceListsEveryFamilyAndZeroStops) {
  const std::vector<std::string> all = Families("");
  EXPECT_GE(all.size(), 3u);
  EXPECT_NE(std::find(all.begin(), all.end(), "DejaVu Sans"), all.end());
  // Starts at -1, a value neither check expects, so a result never written cannot pass.
  int result = -1;
  EXPECT_EQ(Families("", 2, &result).size(), 2u);
  EXPECT_EQ(result, 0);
  Families("No Such Face Anywhere", 0, &result);
  EXPECT_EQ(result, 1) << "never called";
}

}  // namespace

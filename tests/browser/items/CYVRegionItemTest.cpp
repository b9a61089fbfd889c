// Region rows: grey when hidden, no row flag, and the length column in
// milliseconds between the markers, negative when they are the wrong way
// round.
#include <gtest/gtest.h>

#include <cstdio>

#include "browser/items/CYVRegionContainerItem.h"
#include "browser/items/CYVRegionItem.h"
#include "files/model/CFileInfo.h"

namespace {

// Takes the first reference on a new row and gives it back at the end of the scope, also when a
// failed assertion leaves the test early.
struct Held {
  explicit Held(CYVFileItem* made) : item(made) { item->AddRef(); }
  ~Held() { item->Release(); }
  CYVFileItem* item;
};

constexpr INT64 kSecond = 10000000;  // 100-ns units

// Unlike a usual getter this returns a new record without any reference, meant to be passed on to
// a row at once. Hidden is bit 1 of m_stateB, and the markers are in 100-ns units.
CFileInfo* Region(INT64 in, INT64 out, bool hidden) {
  auto* record = new CFileInfo;
  record->SetPath("C:\\radio\\show.mp3");
  record->SetType(3);
  record->m_stateA |= CFileInfo::A14_InContainer;
  if (hidden) record->m_stateB |= 1;
  record->SetInMarker(in);
  record->SetOutMarker(out);
  record->MarkUpToDate(TRUE);
  return record;
}

TEST(CYVRegionItemTest, LengthAndColour) {
  struct Case {
    const char* what;
    INT64 in, out;
    bool hidden;
    const char* length;
  };
  // The length is out minus in, divided by 10000 to get from 100-ns units to milliseconds:
  // 35000000 - 20000000 gives 1500, and 10000000 - 30000000 gives -2000. The sign is kept and not
  // cut to zero.
  const Case cases[] = {
      {"one and a half seconds", 2 * kSecond, 7 * kSecond / 2, false, "1500"},
      {"markers the wrong way round", 3 * kSecond, kSecond, true, "-2000"},
      {"an empty region", kSecond, kSecond, false, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* region = new CYVRegionItem(Region(c.in, c.out, c.hidden));
    Held held(region);
    char value[32] = "x";
    EXPECT_TRUE(region->GetColumnValue(2, value, sizeof value));
    EXPECT_STREQ(value, c.length);
    // Starts at 0 to show that a visible region leaves the caller's colour alone as well as
    // returning false.
    COLORREF colour = 0;
    EXPECT_EQ(region->QueryColor(&colour), c.hidden);
    EXPECT_EQ(colour, c.hidden ? 0xC8C8C8u : 0u);
    EXPECT_FALSE(region->QueryFlag());
  }
}

TEST(CYVRegionItemTest, OtherColumns) {
  CFileInfo* record = Region(0, kSecond, false);
  auto* region = new CYVRegionItem(record);
  Held held(region);
  char value[64] = "x";
  CString physical;
  record->GetPhysicalPath(physical);
  EXPECT_TRUE(region->GetColumnValue(8, value, sizeof value));
  EXPECT_STREQ(value, physical.GetString());
  // Column 30 is answered, with an empty text; the columns in the loop below are refused, though
  // they empty the buffer too.
  EXPECT_TRUE(region->GetColumnValue(30, value, sizeof value));
  EXPECT_STREQ(value, "");
  for (int kind : {0, 1, 10, 29}) {
    // Filled anew for each column, since the call before has emptied it and a column that left the
    // buffer untouched would go unnoticed.
    std::snprintf(value, sizeof value, "x");
    EXPECT_FALSE(region->GetColumnValue(kind, value, sizeof value)) << kind;
    EXPECT_STREQ(value, "") << kind;
  }
  // A container row is a plain file row of its own type.
  auto* container = new CYVRegionContainerItem(Region(0, 0, false));
  Held heldContainer(container);
  EXPECT_TRUE(container->QueryFlag());
  // The step through CYVFileItem makes this a check of the object's type at run time; null means
  // that a container isn't a region row.
  EXPECT_EQ(dynamic_cast<CYVRegionItem*>(static_cast<CYVFileItem*>(container)), nullptr);
}

}  // namespace

/*
 * Checks how disc and recorder records are merged, and what a recorder on a plain image file
 * reports. One test merges hand-filled records. The other builds a support object from two stdio
 * paths, loads it, looks the drives up by name and address, then creates one recorder and opens
 * the two discs on it in turn.
 */
#include "burn/support/RecorderRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "burn/dvd/CBurnDvdSupport.h"
#include "burn/kinds/BurnResult.h"
#include "tests/support/TempDir.h"

namespace {

TEST(RecorderRecords, MergesTakeOnlyWhatIsStillZero) {
  DiscInfoRecord disc;
  disc.mediaKind = 3;
  DiscInfoRecord fresh;
  fresh.mediaKind = 9;
  fresh.capacityBytes = 4700000000LL;
  fresh.sessions = 2;
  MergeDiscInfo(&disc, &fresh);
  EXPECT_EQ(disc.mediaKind, 3);
  EXPECT_EQ(disc.capacityBytes, 4700000000LL);
  EXPECT_EQ(disc.sessions, 2);
  // A null on either side has to be tolerated: these calls check nothing but that they return.
  MergeDiscInfo(nullptr, &fresh);
  MergeDiscInfo(&disc, nullptr);

  RecorderInfoRecord recorder;
  std::strcpy(recorder.vendor, "ACME");
  recorder.capabilities = 0x1;
  RecorderInfoRecord other;
  std::strcpy(other.vendor, "OTHER");
  std::strcpy(other.product, "Writer");
  other.driveLetter = 'e';
  other.capabilities = 0xFFFF0006u;  // bits 20 and up are not taken
  MergeRecorderInfo(&recorder, &other);
  EXPECT_STREQ(recorder.vendor, "ACME");
  EXPECT_STREQ(recorder.product, "Writer");
  EXPECT_EQ(recorder.driveLetter, 'e');
  // The capability bits are joined, unlike the other fields: 0xFFFF0006 cut to its low 20 bits is
  // 0x000F0006, and with the 0x1 already there it gives 0x000F0007.
  EXPECT_EQ(recorder.capabilities, 0x000F0007u);
}

TEST(RecorderRecords, ImageDriveReportsItsDisc) {
  lumira::test::TempDir dir;
  const std::string blank = "stdio:" + dir.file("blank.iso");
  const std::string used = "stdio:" + dir.write("used.iso", std::string(4096, 'x'));
  CBurnDvdSupport support({CString(blank.c_str()), CString(used.c_str())}, false);
  ASSERT_EQ(support.LoadSupport(), BURN_OK);
  CString name;
  support.GetRecorderName(0, name);
  EXPECT_STREQ(name.GetString(), "stdio - blank.iso");
  struct NameCase {
    const char* vendor;
    const char* product;
    BOOL found;
  };
  // A drive is found when its own vendor and product begin the names asked for, so "stdioXYZ"
  // finds "stdio". The reverse does not hold: "std" is too short to match.
  for (const NameCase& c : {NameCase{"stdio", "used.iso", TRUE}, NameCase{"stdioXYZ", "used.iso and more", TRUE},
                            NameCase{"std", "used.iso", FALSE}, NameCase{"stdio", "other.iso", FALSE}})
    EXPECT_EQ(support.FindRecorderByName(c.vendor, c.product), c.found) << c.vendor << " " << c.product;
  EXPECT_FALSE(support.FindRecorderByAddress(0, 0, 0));
  EXPECT_EQ(support.GetRecorderFlag(1), 1);
  EXPECT_EQ(support.GetRecorderFlag(2), 0);
  std::unique_ptr<CBurnRecorder> recorder = support.CreateRecorder();
  DiscInfoRecord info;
  // Until a disc is opened there is nothing to describe, and no speed to index.
  EXPECT_FALSE(recorder->GetDiscInfo(info));
  EXPECT_EQ(recorder->FindSpeedIndex(0), -1);

  struct Case {
    int index;
    int discKind;
    bool whole;
    bool erasable;
  };
  // Index 0 is the image that was never written, index 1 the one of 4096 bytes. CloseDisc ends
  // each round, so the same recorder can open the next.
  for (const Case& c : {Case{0, 1, true, false}, Case{1, 0, false, true}}) {
    ASSERT_TRUE(recorder->OpenDisc(c.index));
    ASSERT_TRUE(recorder->GetDiscInfo(info));
    EXPECT_EQ(info.discKind, c.discKind) << c.index;
    EXPECT_GT(info.capacityBytes, 0) << c.index;
    EXPECT_EQ(info.capacitySectors, static_cast<int>(info.capacityBytes / 2048));
    EXPECT_EQ(recorder->IsWholeDiscUsable() != 0, c.whole) << c.index;
    EXPECT_EQ(recorder->IsErasableMedium() != 0, c.erasable) << c.index;
    EXPECT_EQ(recorder->FindSpeedIndex(1000), 0);
    recorder->CloseDisc();
  }
}

}  // namespace

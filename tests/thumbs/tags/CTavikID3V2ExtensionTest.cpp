// The shop test over the tag of an MP3 file, through the tag reader this
// folder registers with the file model, and the record bit a full read
// sets for a shop purchase; a tag marked changed is written when it goes.
#include <gtest/gtest.h>

#include <string>

#include "files/manager/CTavikQZ.h"
#include "files/media/CTavikID3V2Extension.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "tests/thumbs/tags/Id3Builder.h"
#include "thumbs/tags/CId3v2TagFile.h"
#include "thumbs/tags/ID3V2Tags.h"

namespace {

using namespace std::string_literals;

class TavikID3V2Extension : public ::testing::Test {
 protected:
  void SetUp() override { RegisterId3v2TagFile(); }
  void TearDown() override { SetId3v2TagFileFactory(nullptr); }

  std::string Mp3(const std::string& name, const std::string& frames) {
    return dir.write(name, (frames.empty() ? "" : id3_test::Tag(3, frames, 64)) + id3_test::Audio());
  }

  lumira::test::TempDir dir;
};

TEST_F(TavikID3V2Extension, TheShopsOwnershipFrameMarksAPurchase) {
  const struct {
    const char* name;
    std::string frames;
    BOOL shop;
  } rows[] = {
      {"bought.mp3", id3_test::Frame("OWNE", "\0EUR0.99\0"s "20080506" "Music Tavik at 247 Store"), TRUE},
      {"elsewhere.mp3", id3_test::Frame("OWNE", "\0EUR0.99\0"s "20080506" "Other Shop"), FALSE},
      {"no-owner.mp3", id3_test::Frame("TIT2", "\0Song"s), FALSE},
      {"no-tag.mp3", "", FALSE},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = platform::ToDrivePath(Mp3(row.name, row.frames));
    EXPECT_EQ(CTavikID3V2Extension(path.c_str()).IsShopPurchase(), row.shop);

    CFileInfo record;
    ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(path.c_str()), &record, 0, nullptr, nullptr), 1);
    EXPECT_EQ((record.m_stateA & CFileInfo::A13_OwnId3Frame) != 0, row.shop == TRUE);
  }
  // Without the tag reader no file has a tag.
  SetId3v2TagFileFactory(nullptr);
  EXPECT_FALSE(CTavikID3V2Extension(platform::ToDrivePath(dir.file("bought.mp3")).c_str()).IsShopPurchase());
}

TEST_F(TavikID3V2Extension, AChangedTagIsWrittenWhenItGoes) {
  for (const BOOL changed : {FALSE, TRUE}) {
    const std::string file = Mp3(changed ? "changed.mp3" : "kept.mp3", id3_test::Frame("TIT2", "\0Old"s));
    {
      CTavikID3V2Extension tag(platform::ToDrivePath(file).c_str());
      ASSERT_NE(tag.GetTag(), nullptr);
      tag.GetTag()->SetTextFrame("TIT2", "New");
      tag.SetChanged(changed);
    }
    ID3V2Tags reread(platform::ToDrivePath(file).c_str());
    EXPECT_EQ(reread.GetTitle(), changed ? "New" : "Old") << changed;
  }
}

}  // namespace

/*
 * Checks the 128-byte ID3 version 1 tag built from a record, and how WriteID3Tags puts that tag at
 * the end of a file. The file test turns the version 2 setting off and removes the version 2
 * factory first, so that only the last 128 bytes are expected to change.
 */
#include "files/manager/WriteID3Tags.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/manager/IId3v2TagFile.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/settings/CRegBOOL.h"
#include "tests/support/TempDir.h"
#include "platform/files/PathConversion.h"

namespace {

// A record the test owns.
class Record {
 public:
  // The record is counted by references, so it is released rather than deleted.
  Record() : m_record(new CFileInfo) { m_record->AddRef(); }
  ~Record() { m_record->Release(); }
  CFileInfo* operator->() const { return m_record; }
  CFileInfo* get() const { return m_record; }

 private:
  CFileInfo* m_record;
};

// A full field has no terminating zero, so the search for the end stops at the field's size.
std::string Field(const unsigned char* tag, int at, int size) {
  return std::string(reinterpret_cast<const char*>(tag + at), strnlen(reinterpret_cast<const char*>(tag + at), size));
}

TEST(WriteID3Tags, TheVersion1TagHoldsTheTagsInTheirFields) {
  Record record;
  record->SetPath("C:\\a.mp3");
  record->SetExtensionAndType(FileTypeMp3, ".mp3");
  record->SetTitle("A title longer than the thirty bytes of the field");
  record->SetArtist("Ann");
  record->SetAlbum("Album");
  record->SetYearNumber(1999);
  record->SetComment("Note");
  record->SetTrackNumber(12);
  record->SetGenre("Jazz");
  unsigned char tag[128];
  BuildId3v1Tag(*record.get(), tag);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(tag), 3), "TAG");
  EXPECT_EQ(Field(tag, 3, 30), "A title longer than the thirty");
  EXPECT_EQ(Field(tag, 33, 30), "Ann");
  EXPECT_EQ(Field(tag, 63, 30), "Album");
  EXPECT_EQ(Field(tag, 93, 4), "1999");
  // The comment has 28 bytes here, because a zero at 125 and the track number at 126 take the last
  // two.
  EXPECT_EQ(Field(tag, 97, 28), "Note");
  EXPECT_EQ(tag[125], 0);
  EXPECT_EQ(tag[126], 12);
  EXPECT_EQ(tag[127], 8) << "Jazz is genre 8";

  Record bare;
  BuildId3v1Tag(*bare.get(), tag);
  EXPECT_EQ(tag[126], 0);
  EXPECT_EQ(tag[127], 0xFF) << "no genre";
}

TEST(WriteID3Tags, AnOldVersion1TagIsReplacedAndLockedRecordsAreLeftAlone) {
  lumira::test::TempDir dir;
  const std::string audio(1000, 'a');
  // 1000 bytes of sound and an old tag of 3 + 125 bytes make 1128.
  const std::string linux = dir.write("song.mp3", audio + std::string("TAG") + std::string(125, 'x'));
  CRegBOOL v2("Common", "WriteID3V2", TRUE, 0);
  v2 = FALSE;
  v2.Save();
  SetId3v2TagFileFactory(nullptr);
  const auto contents = [&] {
    std::string data;
    CRVIniFileIO::ReadFile(platform::ToDrivePath(linux).c_str(), data);
    return data;
  };

  for (WORD locked : {CFileInfo::A14_InContainer, CFileInfo::A15_TagsLocked}) {
    Record record;
    record->SetPath(platform::ToDrivePath(linux).c_str());
    record->SetTitle("New");
    record->m_stateA |= locked;
    WriteID3Tags(record.get());
    EXPECT_EQ(contents().substr(1000, 4), "TAGx") << locked;
  }
  Record record;
  record->SetPath(platform::ToDrivePath(linux).c_str());
  record->SetTitle("New");
  WriteID3Tags(record.get());
  const std::string written = contents();
  // An unchanged size shows that the old tag was replaced; a second one behind it would give 1256.
  ASSERT_EQ(written.size(), 1128u);
  EXPECT_EQ(written.substr(0, 1000), audio);
  EXPECT_EQ(written.substr(1000, 6), std::string("TAGNew"));
  // The setting is saved, so it is turned on again for whatever runs later.
  v2 = TRUE;
  v2.Save();
}

}  // namespace

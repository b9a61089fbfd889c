/*
 * Checks the file description that passes between the program and device plug-ins. It is a
 * collection record and a plug-in interface in one object, so the tests write through one side and
 * read through the other. They cover the mapping of media types, the conversion of lengths and
 * sizes, the tags, and the single reference count shared by both sides. Getters also report
 * through their return code whether a value was known, filled with defaults or not supported.
 */
#include "export/devices/CPortableFileInfo.h"

#include <gtest/gtest.h>

#include "files/model/MediaTypes.h"

namespace {

TEST(CPortableFileInfoTest, MediaTypesMapBothWays) {
  // For pictures and imported audio the extension picks the code, regardless of case, and an
  // unlisted one falls back to the general code of its group. In "C:\\a.b\\c" the dot belongs to
  // the folder, so the file counts as having no extension. For WMA the protection flag decides.
  const struct {
    DWORD hostType;
    const char* path;
    bool isProtected;
    int32_t code;
  } forward[] = {
      {FileTypePicture, "C:\\a\\b.tif", false, RVP_MEDIA_TIFF},
      {FileTypePicture, "C:\\a\\b.PnG", false, RVP_MEDIA_PNG},
      {FileTypePicture, "C:\\a\\b.raw", false, RVP_MEDIA_PICTURE},
      {FileTypeImportedAudio, "C:\\a\\b.asf", false, RVP_MEDIA_ASF},
      {FileTypeImportedAudio, "C:\\a\\b.aif", false, RVP_MEDIA_AIFF},
      {FileTypeImportedAudio, "C:\\a.b\\c", false, RVP_MEDIA_OTHER_AUDIO},
      {FileTypeWma, "C:\\a\\b.wma", true, RVP_MEDIA_PROTECTED_WMA},
      {FileTypeWma, "C:\\a\\b.wma", false, RVP_MEDIA_WMA},
      {FileTypeMp3, "C:\\a\\b.mp3", false, RVP_MEDIA_MP3},
      {38, "C:\\a\\b.flac", false, RVP_MEDIA_FLAC},
      {36, "C:\\a\\b", false, RVP_MEDIA_UNKNOWN},
  };
  for (const auto& row : forward) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(CPortableFileInfo::HostToInterfaceType(row.hostType, row.path, row.isProtected), row.code);
  }
  // Not the reverse of the table above: several codes share one host type, and some have none and
  // give 0. ASF is such a case, although imported audio maps to it in the other direction.
  const struct {
    int32_t code;
    DWORD hostType;
  } backward[] = {{RVP_MEDIA_FOLDER, FileTypeFolder}, {RVP_MEDIA_PROTECTED_WMA, 32}, {RVP_MEDIA_JPEG, FileTypePicture},
                  {RVP_MEDIA_WM_PHOTO, FileTypePicture}, {RVP_MEDIA_PICTURE_ALBUM, 8}, {RVP_MEDIA_PLS, 8},
                  {RVP_MEDIA_FLAC, 38}, {RVP_MEDIA_ASF, 0}, {RVP_MEDIA_MP2_DEVICE, 0}, {RVP_MEDIA_XML, 0}};
  for (const auto& row : backward) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(CPortableFileInfo::InterfaceToHostType(row.code), row.hostType);
  }
}

TEST(CPortableFileInfoTest, PathsAndLengths) {
  CPortableFileInfo info;
  // The two characters before the first backslash are dropped, so the device sees a path that
  // starts at its own root.
  info.SetPath("__\\Music\\a.mp3");
  EXPECT_STREQ(info.GetPath(), "\\Music\\a.mp3");
  EXPECT_STREQ(info.GetName(), "a.mp3");
  uint64_t samples = 0;
  EXPECT_EQ(info.GetDuration(&samples), RVP_UNKNOWN_VALUE);
  // Lengths become samples at 44,100 per 10,000,000 length units, so this value gives exactly
  // 44,100. SetDuration below goes the opposite way and must arrive at the same length.
  info.SetLen(10000000);
  EXPECT_EQ(info.GetDuration(&samples), RVP_OK);
  EXPECT_EQ(samples, 44100u);
  EXPECT_EQ(info.SetDuration(44100, 0), RVP_OK);
  EXPECT_EQ(info.m_length, 10000000);
  // The low half comes first, then the high half: 2 * 4294967296 + 1 = 8589934593.
  info.SetSize(1, 2);
  uint64_t size = 0;
  EXPECT_EQ(info.GetSize(&size), RVP_OK);
  EXPECT_EQ(size, (2ull << 32) | 1);
}

TEST(CPortableFileInfoTest, TagsCrossBothWaysAndMissingOnesReadEmpty) {
  CPortableFileInfo info;
  // Filled with values that no empty description would return, so the checks prove that GetTags
  // writes each output even when the tag is missing.
  const char *title = "x", *artist = "x", *album = "x", *comment = "x", *genre = "x";
  int32_t year = -1;
  EXPECT_EQ(info.GetTags(&title, &artist, &album, &year, &comment, &genre), RVP_OK);
  for (const char* text : {title, artist, album, comment, genre}) EXPECT_STREQ(text, "");
  EXPECT_EQ(year, 0);

  info.SetTags("Song", "Band", "Record", 1999, "live; take 2", "Jazz");
  info.SetTags(nullptr, nullptr, nullptr, 0, nullptr, nullptr);  // leaves every tag
  ASSERT_EQ(info.GetTags(&title, &artist, &album, &year, &comment, &genre), RVP_OK);
  CPortableFileInfo copy;
  // The pointers were handed out by info, which is still alive and unchanged here. Reading them
  // back from copy shows the tags survive a trip through the interface.
  copy.SetTags(title, artist, album, year, comment, genre);
  ASSERT_EQ(copy.GetTags(&title, &artist, &album, &year, &comment, &genre), RVP_OK);
  EXPECT_STREQ(title, "Song");
  EXPECT_STREQ(artist, "Band");
  EXPECT_STREQ(album, "Record");
  EXPECT_EQ(year, 1999);
  EXPECT_STREQ(comment, "live; take 2");
  EXPECT_STREQ(genre, "Jazz");
}

TEST(CPortableFileInfoTest, ACollectionRecordReachesTheDeviceWithItsFacts) {
  CFileInfo record;
  record.SetPath("C:\\Music\\a.mp3");
  record.SetType(FileTypeMp3);
  record.SetTitle("Intro");
  record.SetLen(10000000);
  record.SetBitRate(192000.0f);
  record.SetBitRateType(1);
  CPortableFileInfo info(record);
  EXPECT_STREQ(info.GetPath(), "C:\\Music\\a.mp3");
  EXPECT_STREQ(info.GetName(), "a.mp3");
  EXPECT_EQ(info.GetMediaType(), RVP_MEDIA_MP3);
  const char *title = nullptr, *other = nullptr;
  int32_t year = 0;
  // The same variable takes all the texts that do not matter here; only title and the return code
  // are looked at.
  ASSERT_EQ(info.GetTags(&title, &other, &other, &year, &other, &other), RVP_OK);
  EXPECT_STREQ(title, "Intro");
  uint64_t samples = 0;
  EXPECT_EQ(info.GetDuration(&samples), RVP_OK);
  EXPECT_EQ(samples, 44100u);
  double bitRate = 0;
  int32_t variable = 0, last = 0;
  // Starts at 7 so that the 0 expected below must have been written by the call. The return code
  // tells the caller that part of the answer is defaults.
  uint64_t value = 7;
  EXPECT_EQ(info.GetAudioFormat(&bitRate, &variable, &value, &last), RVP_OK_WITH_DEFAULTS);
  EXPECT_EQ(bitRate, 192000.0);
  EXPECT_EQ(variable, 1);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(last, 2);
  int32_t width = 0, height = 0, third = 0;
  EXPECT_EQ(info.GetImageSize(&width, &height, &third), RVP_NOT_SUPPORTED) << "a song has no picture size";

  // Changing the media type also changes the host type to picture, and that is what makes
  // GetImageSize answer where it refused for the song. The third number set here, 5, is not passed
  // on: the getter gives 0 for it.
  info.SetMediaType(RVP_MEDIA_JPEG);
  info.SetImageSize(640, 480, 5);
  EXPECT_EQ(info.GetType(), static_cast<DWORD>(FileTypePicture));
  EXPECT_EQ(info.GetImageSize(&width, &height, &third), RVP_OK_WITH_DEFAULTS);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  EXPECT_EQ(third, 0);
}

TEST(CPortableFileInfoTest, OneCountForRecordAndDescription) {
  // A description on the stack outlives a receiver's AddRef and Release.
  CPortableFileInfo borrowed;
  // Both bases have AddRef and Release, so the calls name the side they use. The count starts at 1
  // and goes to 2 and back to 1 on either side. It must not reach 0 here, because the object is on
  // the stack and cannot be deleted.
  IRvPFileInfo& asDevicesSeeIt = borrowed;
  EXPECT_EQ(asDevicesSeeIt.AddRef(), 2);
  EXPECT_EQ(asDevicesSeeIt.Release(), 1);
  EXPECT_EQ(borrowed.CFileInfo::AddRef(), 2) << "the record's count is the description's";
  EXPECT_EQ(borrowed.CFileInfo::Release(), 1);
  void* other = nullptr;
  EXPECT_EQ(asDevicesSeeIt.QueryInterface(&IID_IRvPLocalPath, &other), static_cast<HRESULT>(0x80004005L));
  EXPECT_EQ(other, nullptr);

  // The creator's reference is the last: ASan reports the record if not.
  auto* made = new CPortableFileInfo;
  static_cast<IRvPFileInfo*>(made)->Release();
}

}  // namespace

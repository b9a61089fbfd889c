#include "export/devices/CPortableFileInfo.h"

#include <gtest/gtest.h>

#include "files/model/MediaTypes.h"

namespace {

TEST(CPortableFileInfoTest, MediaTypesMapBothWays) {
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
  info.MarkAlive();
  info.SetPath("__\\Music\\a.mp3");
  EXPECT_STREQ(info.GetPath(), "\\Music\\a.mp3");
  EXPECT_STREQ(info.GetName(), "a.mp3");
  uint64_t samples = 0;
  EXPECT_EQ(info.GetDuration(&samples), RVP_UNKNOWN_VALUE);
  info.SetLength(10000000);
  EXPECT_EQ(info.GetDuration(&samples), RVP_OK);
  EXPECT_EQ(samples, 44100u);
  EXPECT_EQ(info.SetDuration(44100, 0), RVP_OK);
  EXPECT_EQ(info.GetLength(), 10000000);
  info.SetSize(1, 2);
  uint64_t size = 0;
  EXPECT_EQ(info.GetSize(&size), RVP_OK);
  EXPECT_EQ(size, (2ull << 32) | 1);
}

}  // namespace

// Thumbnails in the folder caches: the settings decide the format and the
// edge that is accepted, raw pictures must be sound, folder pictures keep
// their source and stamp, and the shared cache object only opens cache files
// that hold records.
#include "thumbs/thumbnail/CThumbnailCacheObjectBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/cache/CFileRelatedCacheObject.h"
#include "files/cache/CFileRelatedCacheObject_SimpleFileAccess.h"
#include "files/cache/CDCacheFolder.h"
#include "platform/files/Files.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/registry/Registry.h"
#include "tests/support/FileReplacements.h"
#include "tests/support/TempDir.h"
#include "thumbs/thumbnail/CFileRelatedCacheObjectTesso.h"
#include "thumbs/thumbnail/CGlobalRVC2Cache.h"
#include "thumbs/thumbnail/CRvFolderThumbnailInfoObject.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

namespace {

using lumira::test::TempDir;

void SetSetting(const char* name, DWORD value) {
  // The key is opened and closed on each call, so no handle outlives a setting.
  HKEY key = OpenThumbnailCacheKey();
  ASSERT_NE(key, nullptr);
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(key);
}

void UseSettings(DWORD enabled, DWORD format, DWORD size) {
  // The tests call this before they build the cache object under test, because the settings are
  // looked at when an object is constructed.
  SetSetting("Enabled", enabled);
  SetSetting("Format", format);
  SetSetting("Size", size);
  SetSetting("JpgQuality", 75);
}

// A packed 24-bit bottom-up DIB with a gradient.
std::vector<BYTE> MakeDib(LONG width, LONG height) {
  // Rows are padded to 4 bytes: a width of 10 takes 30 bytes and becomes 32, while 48 takes 144
  // and needs no padding.
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  std::vector<BYTE> dib(40 + stride * static_cast<DWORD>(height));
  BITMAPINFOHEADER header = DibHeader(width, height, 24);
  header.biSizeImage = stride * static_cast<DWORD>(height);
  std::memcpy(dib.data(), &header, 40);
  // The inner loop stops at the last pixel, so padding bytes keep the zero that the vector gave
  // them. The values depend on row and column, which makes shifted or swapped rows visible.
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width * 3; ++x) dib[40 + y * stride + x] = static_cast<BYTE>((x * 7 + y * 3) & 0xFF);
  return dib;
}

const BITMAPINFOHEADER* Header(const std::vector<BYTE>& dib) {
  // The pointer leads into the vector and is valid only until the vector is resized or destroyed.
  return reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
}

class ThumbnailCacheTest : public testing::Test {
 protected:
  std::string Folder() const { return platform::ToDrivePath(dir.path().string()); }
  std::string File(const std::string& name) const { return Folder() + "\\" + name; }

  TempDir dir;
  // Declared after the folder, so it is destroyed first and does not outlive the directory its
  // cache file lies in.
  CFileRelatedCacheObject cache{&CFileRelatedCacheObject_SimpleFileAccess::Instance()};
};

// Which stored thumbnails a reader accepts under which settings.
// The first cache object of a first start writes the missing defaults of
// the cache's settings in one replacement of the settings file.
TEST_F(ThumbnailCacheTest, AFirstStartsDefaultsAreWrittenInOneGo) {
  const std::filesystem::path settings =
      platform::SpecialLinuxFolder(CSIDL_COMMON_APPDATA) + "/registry/local_machine.ini";
  // The registry keeps this hive in a file, so removing that file recreates the state of a first
  // start. It happens before the watcher exists and is not counted as a replacement.
  std::filesystem::remove(settings);
  lumira::test::FileReplacements replacements(settings);
  ASSERT_TRUE(replacements.Watching());
  CThumbnailCacheObjectBase first;
  // Building the object is enough to write the defaults. Were each value saved on its own, there
  // would be more than one replacement.
  EXPECT_EQ(replacements.Count(), 1);
  HKEY key = OpenThumbnailCacheKey();
  ASSERT_NE(key, nullptr);
  for (const auto& [name, value] : {std::pair<const char*, DWORD>{"Enabled", 1}, {"Size", 48}, {"JpgQuality", 75}}) {
    // The size is set anew in each pass, since the query takes it as the buffer's capacity and
    // overwrites it with the length of the value.
    DWORD stored = 0, type = 0, size = sizeof stored;
    EXPECT_EQ(RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&stored), &size), ERROR_SUCCESS)
        << name;
    EXPECT_EQ(stored, value) << name;
  }
  RegCloseKey(key);
  CThumbnailCacheObjectBase second;
  // Count reports what happened since it was last asked: it gave 1 above and gives 0 here.
  EXPECT_EQ(replacements.Count(), 0) << "the defaults are read from then on";
}

TEST_F(ThumbnailCacheTest, AcceptsTheStoredFormatAndEdge) {
  struct Case {
    // Format 1 stores the raw bitmap and format 2 a JPEG. The longer edge must equal the set size
    // of 48, in either direction. With anySize a JPEG of 64 by 48 is accepted too, but a raw
    // picture is not, and a stored format other than the set one is refused.
    DWORD writeFormat, readFormat;
    LONG width, height;
    BOOL anySize;
    bool accepted;
  } cases[] = {
      {1, 1, 48, 36, FALSE, true},  {1, 1, 36, 48, FALSE, true},   {1, 1, 64, 48, FALSE, false},
      {1, 1, 64, 48, TRUE, false},  {2, 2, 48, 36, FALSE, true},   {2, 2, 64, 48, FALSE, false},
      {2, 2, 64, 48, TRUE, true},   {1, 2, 48, 36, FALSE, false},  {2, 1, 48, 36, FALSE, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // Each case gets a photo name of its own, so that no case can read what an earlier one stored.
    const std::string file = File("photo" + std::to_string(n++) + ".jpg");
    ASSERT_TRUE(cache.SelectFile(file.c_str()));
    UseSettings(1, c.writeFormat, 48);
    const auto dib = MakeDib(c.width, c.height);
    CThumbnailCacheObjectBase writer;
    ASSERT_TRUE(writer.WriteThumbnail(&cache, Header(dib), static_cast<unsigned>(dib.size())));

    // The settings change between writing and reading, so the reader is built after them and
    // judges the stored picture by the new format.
    UseSettings(1, c.readFormat, 48);
    CTessoThumbnailCacheObjectBase reader;
    // The reader allocates from the counted thumbnail memory, so comparing with this value shows
    // whether a block is still held.
    const LONG before = GetThumbnailMemoryUsed();
    BITMAPINFOHEADER* block = nullptr;
    unsigned size = 0;
    EXPECT_EQ(reader.ReadThumbnail(&cache, &block, &size, c.anySize) != FALSE, c.accepted);
    if (!c.accepted) {
      // On refusal the output pointer stays null, so the caller has nothing to free.
      EXPECT_EQ(block, nullptr);
      EXPECT_EQ(GetThumbnailMemoryUsed(), before) << "a rejected picture gives its memory back";
      continue;
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->biWidth, c.width);
    EXPECT_EQ(block->biHeight, c.height);
    EXPECT_EQ(block->biBitCount, 24);
    // A decoded JPEG comes back in the same packed layout as the bitmap that was stored, so the
    // sizes agree for both formats.
    EXPECT_EQ(size, dib.size());
    EXPECT_EQ(block->biSizeImage + 40, size);
    // Raw pictures must return byte for byte; JPEG loses detail, so its pixels are not compared.
    if (c.readFormat == 1) {
      EXPECT_EQ(std::memcmp(block, dib.data(), size), 0);
    }
    EXPECT_EQ(GetThumbnailMemoryUsed(), before + static_cast<LONG>(size)) << "counted thumbnail memory";
    // The block belongs to the caller and is returned to the reader with the size that the read
    // reported.
    reader.Free(block, size);
  }
}

// A raw picture from a cache file is outside input: its header must describe
// exactly the bytes that follow.
TEST_F(ThumbnailCacheTest, RefusesUnsoundRawPictures) {
  UseSettings(1, 1, 48);
  struct Case {
    const char* what;
    // Each change hits one header field or the length. Offset 14 is the bit count, 16 the
    // compression, 0 the header size and 8 the height, where the four bytes make -36, the mark of
    // a top-down bitmap.
    void (*spoil)(std::vector<BYTE>&);
  } cases[] = {
      {"32 bits", [](std::vector<BYTE>& d) { d[14] = 32; }},
      {"compressed", [](std::vector<BYTE>& d) { d[16] = 1; }},
      {"header size", [](std::vector<BYTE>& d) { d[0] = 12; }},
      {"one byte short", [](std::vector<BYTE>& d) { d.pop_back(); }},
      {"one byte more", [](std::vector<BYTE>& d) { d.push_back(0); }},
      {"top-down", [](std::vector<BYTE>& d) { d[8] = 0xDC, d[9] = 0xFF, d[10] = 0xFF, d[11] = 0xFF; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(cache.SelectFile(File(std::string(c.what) + ".jpg").c_str()));
    // A stored picture begins with its format as four bytes, lowest first; 1 means that a raw
    // bitmap follows.
    std::vector<BYTE> object = {1, 0, 0, 0};
    // A sound raw picture of 48 by 36 is accepted under these settings, so a refusal can only come
    // from the change made next.
    auto dib = MakeDib(48, 36);
    c.spoil(dib);
    object.insert(object.end(), dib.begin(), dib.end());
    // The object is stored directly in the cache, past the writer, under number 1, where
    // ReadThumbnail looks for it.
    ASSERT_TRUE(cache.WriteObject(1, object.data(), static_cast<DWORD>(object.size()), 0,
                                  static_cast<DWORD>(object.size())));
    CThumbnailCacheObjectBase reader;
    BITMAPINFOHEADER* block = nullptr;
    unsigned size = 0;
    EXPECT_FALSE(reader.ReadThumbnail(&cache, &block, &size, TRUE));
    EXPECT_EQ(block, nullptr);
  }
}

TEST_F(ThumbnailCacheTest, TinyPicturesGetRoomForTheirJpegHeaders) {
  UseSettings(1, 2, 48);
  const auto dib = MakeDib(10, 10);
  CThumbnailCacheObjectBase coder;
  std::vector<BYTE> jpeg;
  ASSERT_TRUE(coder.EncodeJpeg(Header(dib), static_cast<unsigned>(dib.size()), jpeg));
  // The bitmap has 10 * 32 + 40 = 360 bytes. JPEG tables and headers alone can take more, so an
  // output buffer of the bitmap's size would be too small.
  EXPECT_GT(jpeg.size(), dib.size()) << "larger than the picture itself";
  EXPECT_LE(jpeg.size(), 2048u);
  BITMAPINFOHEADER* block = nullptr;
  unsigned size = 0;
  // Any size is allowed here, because an edge of 10 does not match the set 48.
  ASSERT_TRUE(coder.DecodeJpeg(jpeg.data(), static_cast<unsigned>(jpeg.size()), &block, &size, TRUE));
  EXPECT_EQ(block->biWidth, 10);
  coder.Free(block, size);
  // A missing header or a length of zero is refused before anything is encoded.
  EXPECT_FALSE(coder.EncodeJpeg(nullptr, 100, jpeg));
  EXPECT_FALSE(coder.EncodeJpeg(Header(dib), 0, jpeg));
}

TEST_F(ThumbnailCacheTest, DisabledCacheReadsAndWritesNothing) {
  UseSettings(1, 2, 48);
  const std::string folder = Folder() + "\\album";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  const auto dib = MakeDib(48, 48);
  CRvFolderThumbnailInfoObject writer(&cache);
  ASSERT_TRUE(writer.SelectFolder(folder.c_str(), nullptr));
  // A valid picture is stored while the cache is enabled, so that the read below does not fail for
  // want of one.
  ASSERT_TRUE(writer.WriteFolderThumbnail(Header(dib), nullptr));

  SetSetting("Enabled", 0);
  // A new object is needed to see the changed setting.
  CRvFolderThumbnailInfoObject disabled(&cache);
  ASSERT_TRUE(disabled.SelectFolder(folder.c_str(), nullptr));
  BITMAPINFOHEADER* block = nullptr;
  unsigned size = 0;
  EXPECT_FALSE(disabled.ReadThumbnail(&block, &size, TRUE));
  EXPECT_FALSE(disabled.WriteFolderThumbnail(Header(dib), nullptr));
  EXPECT_FALSE(disabled.IsUpToDate());
  // The setting lives in the registry, not in the fixture, so it is put back for whatever runs
  // next.
  SetSetting("Enabled", 1);
}

// The folder's picture remembers its source: relative inside the folder,
// absolute elsewhere; it is up to date until the source or its edit changes.
TEST_F(ThumbnailCacheTest, FolderPictureKeepsItsSourceAndStamp) {
  UseSettings(1, 2, 48);
  const std::string folder = Folder() + "\\Album";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((folder + "\\sub").c_str(), nullptr));
  dir.write("Album/sub/photo.jpg", "pixels");
  dir.write("elsewhere.jpg", "pixels");
  const auto dib = MakeDib(48, 32);
  // The source inside the folder is stored from ".\" on, and the one outside with its full path.
  struct Case {
    std::string source, stored;
  } cases[] = {
      {folder + "\\sub\\photo.jpg", ".\\sub\\photo.jpg"},
      {File("elsewhere.jpg"), File("elsewhere.jpg")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    CRvFolderThumbnailInfoObject writer(&cache);
    // The folder is selected with a trailing backslash here and without one by the reader below;
    // both must lead to the same record.
    ASSERT_TRUE(writer.SelectFolder((folder + "\\").c_str(), nullptr));
    ASSERT_TRUE(writer.WriteFolderThumbnail(Header(dib), c.source.c_str()));
    // The writer left its record selected in the shared cache object, so object 5, the source
    // path, can be read from it directly.
    std::string stored(cache.GetObjectSize(5), '?');
    ASSERT_TRUE(cache.ReadObject(5, stored.data(), static_cast<DWORD>(stored.size()), 0));
    // The terminating zero is stored as well: ".\sub\photo.jpg" has 15 characters and takes 16
    // bytes.
    EXPECT_EQ(stored, c.stored + '\0');

    CRvFolderThumbnailInfoObject reader(&cache);
    ASSERT_TRUE(reader.SelectFolder(folder.c_str(), nullptr));
    CString source;
    ASSERT_TRUE(reader.GetSource(&source));
    // GetSource turns the relative form back into a full path, so callers do not see which form
    // was stored.
    EXPECT_STREQ(source, c.source.c_str());
    EXPECT_TRUE(reader.IsUpToDate());
    BITMAPINFOHEADER* block = nullptr;
    unsigned size = 0;
    ASSERT_TRUE(reader.ReadThumbnail(&block, &size, FALSE));
    EXPECT_EQ(block->biHeight, 32);
    reader.Free(block, size);
  }
  const std::string edit = folder + "\\sub\\photo.jpx";
  CRvFolderThumbnailInfoObject writer(&cache);
  ASSERT_TRUE(writer.SelectFolder(folder.c_str(), nullptr));
  // The last case of the loop left the other source in the record, so the photo inside the folder
  // is stored again.
  ASSERT_TRUE(writer.WriteFolderThumbnail(Header(dib), cases[0].source.c_str()));
  // The photo itself stays untouched; a file of the same name with the ending jpx appears beside
  // it, and that alone must make the picture out of date.
  dir.write("Album/sub/photo.jpx", "an edit");
  CRvFolderThumbnailInfoObject reader(&cache);
  ASSERT_TRUE(reader.SelectFolder(folder.c_str(), nullptr));
  EXPECT_FALSE(reader.IsUpToDate()) << "the photo got an edit side file";

  const std::string huge(4096, 'x');
  // The path object is overwritten with 4096 characters that have no terminating zero. The reader
  // must refuse it by its size and not look for an end.
  ASSERT_TRUE(cache.WriteObject(5, huge.data(), 4096, 0, 4096));
  CRvFolderThumbnailInfoObject damaged(&cache);
  ASSERT_TRUE(damaged.SelectFolder(folder.c_str(), nullptr));
  EXPECT_FALSE(damaged.GetSource(nullptr)) << "4096 bytes are no path";
}

// The shared object never makes a cache file, and only opens one that held
// more than its 16-byte header when first seen.
TEST_F(ThumbnailCacheTest, SharedCacheOnlyOpensFilesWithRecords) {
  CFileRelatedCacheObjectTesso shared(&CFileRelatedCacheObject_SimpleFileAccess::Instance());
  const std::string cacheName = "RVFileRelatedCache.RVC2";
  struct Case {
    const char* folder;
    size_t bytes;
    bool selected;
  } cases[] = {{"none", 0, false}, {"header", 16, false}, {"more", 17, true}};
  // The sizes stand on both sides of the limit: no file at all, exactly the 16 bytes of a header,
  // and one byte more.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    ASSERT_TRUE(CreateDirectoryA(File(c.folder).c_str(), nullptr));
    if (c.bytes) {
      std::string content(c.bytes, '\0');
      // Both files start with the same 16 bytes, so the seventeenth is the only difference between
      // refusal and success.
      content[0] = 16;
      content[4] = 1;
      std::memset(content.data() + 12, 0xFF, 4);
      dir.write(std::string(c.folder) + "/" + cacheName, content);
    }
    // The photo does not exist on disk; what counts is the cache file in its folder.
    EXPECT_EQ(shared.SelectFile((File(c.folder) + "\\a.jpg").c_str()) != FALSE, c.selected);
    EXPECT_EQ(shared.IsOpen() != FALSE, c.selected);
  }
  // Selecting a photo in the folder without a cache file must not have made one.
  EXPECT_EQ(GetFileAttributesA((File("none") + "\\" + cacheName).c_str()), INVALID_FILE_ATTRIBUTES);
}

// Suppression closes the shared cache file for a file operation, and the
// next user gets a fresh object; a change of file access makes one too.
TEST_F(ThumbnailCacheTest, SharedObjectIsRemadeAfterSuppressionAndModeChange) {
  // The shared object does not create cache files, so the fixture's own cache makes one with a
  // record in it.
  ASSERT_TRUE(cache.SelectFile(File("seed.jpg").c_str()));
  ASSERT_TRUE(cache.WriteObject(9, "seed", 4, 0, 4));
  // Plain access holds the file alone, so it has to be closed before the shared object can open
  // it.
  cache.Close();
  const std::string cacheFile = File("RVFileRelatedCache.RVC2");
  auto othersMayWrite = [&] {
    // The probe asks for write access and allows sharing itself, so it fails when the present
    // holder does not share. It closes its handle at once, or it would stand in the way of the
    // next open.
    HANDLE h = CreateFileA(cacheFile.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
  };

  CGlobalRVC2Cache::SetDesiredFileAccess(FALSE);
  {
    // The guard lives in its own block and is gone before the suppression starts.
    CGlobalRVC2Cache guard;
    ASSERT_NE(guard.Get(), nullptr);
    ASSERT_TRUE(guard.Get()->SelectFile(File("seed.jpg").c_str()));
    EXPECT_FALSE(othersMayWrite()) << "plain access holds the file alone";
  }
  { CTempSuppressThumbCache suppress; }
  // The suppression object has already been destroyed, and the file is still closed: it is not
  // reopened until someone selects a file again.
  EXPECT_TRUE(othersMayWrite()) << "closed for the file operation";
  {
    CGlobalRVC2Cache guard;
    EXPECT_FALSE(guard.Get()->IsOpen()) << "a fresh object";
    ASSERT_TRUE(guard.Get()->SelectFile(File("seed.jpg").c_str()));
    EXPECT_FALSE(othersMayWrite());
  }
  // The object with plain access still has the file open at this point. The next guard must give
  // that object up, or the probe below would be locked out.
  CGlobalRVC2Cache::SetDesiredFileAccess(TRUE);
  {
    CGlobalRVC2Cache guard;
    ASSERT_TRUE(guard.Get()->SelectFile(File("seed.jpg").c_str()));
    EXPECT_TRUE(othersMayWrite()) << "locked access shares the file";
    // Object 9 holds the four letters without a terminating zero, so the buffer needs no room for
    // one. Reading it shows that the new kind of access finds the old records.
    char data[4];
    EXPECT_TRUE(guard.Get()->ReadObject(9, data, 4, 0));
  }
  { CTempSuppressThumbCache suppress; }
}

}  // namespace

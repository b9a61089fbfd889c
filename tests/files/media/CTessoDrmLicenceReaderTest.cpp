/*
 * Builds small Windows Media headers in memory and checks how protection is recognised in them.
 * The same bytes are tried at three levels: ReadHeader on a buffer, a reader that opens or holds a
 * file, and a CFileInfo that asks about its own file. Damaged headers must end the search for
 * encryption objects without a false alarm.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/media/CTessoDrmLicenceReader.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kHeaderGuid = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                           0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const Bytes kFileProperties = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                               0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
const Bytes kEncryption = {0xFB, 0xB3, 0x11, 0x22, 0x23, 0xBD, 0xD2, 0x11,
                           0xB4, 0xB7, 0x00, 0xA0, 0xC9, 0x55, 0xFC, 0x6E};
const Bytes kExtendedEncryption = {0x14, 0xE6, 0x8A, 0x29, 0x22, 0x26, 0x17, 0x4C,
                                   0xB9, 0x35, 0xDA, 0xE0, 0x7E, 0xE9, 0x28, 0x9C};

// Writes the lowest byte first, so 104 in 8 bytes becomes 0x68 followed by seven zeros.
void PutLe(Bytes& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// An object starts with a 16-byte GUID and an 8-byte size that counts these 24 bytes too, so a
// payload of 80 is written as 104. A claimed size other than 0 changes only that field, not the
// bytes that follow.
Bytes Object(const Bytes& guid, size_t payload, uint64_t claimedSize = 0) {
  Bytes out = guid;
  PutLe(out, claimedSize ? claimedSize : 24 + payload, 8);
  out.resize(out.size() + payload, 0x5A);
  return out;
}

// A header object holding `objects`; `count` as claimed (-1: the real one).
Bytes Header(const std::vector<Bytes>& objects, int64_t count = -1) {
  Bytes body;
  for (const Bytes& object : objects) body.insert(body.end(), object.begin(), object.end());
  Bytes out = kHeaderGuid;
  // The header's own part is 16 + 8 + 4 + 2 = 30 bytes, so one object of 104 bytes gives a size of
  // 134.
  PutLe(out, 30 + body.size(), 8);
  PutLe(out, count < 0 ? objects.size() : static_cast<uint64_t>(count), 4);
  out.push_back(1);
  out.push_back(2);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

TEST(CTessoDrmLicenceReader, HeadersAnnounceProtectionByTheirObjects) {
  const struct {
    const char* what;
    Bytes file;
    // `read` tells whether the header itself was recognised. An object with an impossible size
    // ends the walk but not the recognition, so the encryption object behind it goes unnoticed.
    bool read, isProtected;
  } cases[] = {
      {"plain file", Header({Object(kFileProperties, 80)}), true, false},
      {"content encryption", Header({Object(kFileProperties, 80), Object(kEncryption, 40)}), true, true},
      {"extended encryption", Header({Object(kExtendedEncryption, 12)}), true, true},
      {"no header object", Object(kFileProperties, 80), false, false},
      {"truncated before the count", Bytes(kHeaderGuid.begin(), kHeaderGuid.end()), false, false},
      {"count beyond the objects", Header({Object(kFileProperties, 8)}, 1000000), true, false},
      {"object claiming more than the header", Header({Object(kFileProperties, 8, 1ull << 40), Object(kEncryption, 4)}),
       true, false},
      {"object claiming less than its own header", Header({Object(kFileProperties, 8, 3), Object(kEncryption, 4)}),
       true, false},
  };
  for (const auto& c : cases) {
    // Starting from the opposite of the expected value proves that the flag is written in every
    // case, even when the read fails.
    bool isProtected = !c.isProtected;
    EXPECT_EQ(CTessoDrmLicenceReader::ReadHeader(c.file.data(), c.file.size(), isProtected), c.read) << c.what;
    EXPECT_EQ(isProtected, c.isProtected) << c.what;
  }
}

TEST(CTessoDrmLicenceReader, FilesAndRecordsOfWindowsMedia) {
  lumira::test::TempDir dir;
  const Bytes locked = Header({Object(kFileProperties, 80), Object(kEncryption, 40)});
  const Bytes open = Header({Object(kFileProperties, 80)});
  const std::string lockedPath =
      platform::ToDrivePath(dir.write("locked.wma", std::string(locked.begin(), locked.end()) + "audio data"));
  const std::string openPath = platform::ToDrivePath(dir.write("open.wma", std::string(open.begin(), open.end())));
  const std::string textPath = platform::ToDrivePath(dir.write("text.wma", "not a media file"));

  CTessoDrmLicenceReader reader;
  EXPECT_EQ(reader.Open(lockedPath.c_str()), 1);
  EXPECT_EQ(reader.IsProtected(), 1);
  reader.EndFile();
  // EndFile drops the answer along with the file.
  EXPECT_EQ(reader.IsProtected(), 0);
  EXPECT_EQ(reader.Open(openPath.c_str()), 1);
  EXPECT_EQ(reader.IsProtected(), 0);
  // Open fails for a file that is not Windows Media just as for one that is absent, whereas
  // BeginFile below accepts the text file.
  EXPECT_EQ(reader.Open(textPath.c_str()), 0);
  EXPECT_EQ(reader.Open(platform::ToDrivePath(dir.file("absent.wma")).c_str()), 0);

  // Held files, as the readers ask them.
  CTessoDrmLicenceReader held;
  EXPECT_EQ(held.IsProtected(), 0) << "nothing held yet";
  EXPECT_TRUE(held.BeginFile(lockedPath.c_str()));
  EXPECT_EQ(held.IsProtected(), 1);
  EXPECT_STREQ(held.GetPath(), lockedPath.c_str());
  EXPECT_TRUE(held.BeginFile(textPath.c_str())) << "a second file replaces the first";
  EXPECT_EQ(held.IsProtected(), 0) << "not Windows Media: nothing to protect";
  EXPECT_STREQ(held.GetPath(), textPath.c_str());
  EXPECT_FALSE(held.BeginFile(""));
  EXPECT_STREQ(held.GetPath(), "") << "an empty path holds nothing";
  EXPECT_EQ(held.IsProtected(), 0);
  const std::string longPath(400, 'a');
  // No file of this name is written, so holding a path does not depend on the file being there.
  EXPECT_TRUE(held.BeginFile(longPath.c_str()));
  EXPECT_EQ(std::string(held.GetPath()), longPath.substr(0, 259)) << "the path is kept in 259 characters";

  // A record not yet read asks the file; only Windows Media audio is asked.
  const struct {
    // The third row gives the protected file the MP3 type, so its FALSE can come only from the
    // type.
    std::string path;
    DWORD type;
    BOOL expected;
  } records[] = {
      {lockedPath, FileTypeWma, TRUE},
      {openPath, FileTypeWma, FALSE},
      {lockedPath, FileTypeMp3, FALSE},
  };
  for (const auto& r : records) {
    CFileInfo record;
    record.SetType(r.type);
    record.SetPath(r.path.c_str());
    EXPECT_EQ(record.IsDrmProtected(), r.expected) << r.path << " type " << r.type;
  }
}

}  // namespace

/*
 * Checks settings read from two layered INI files, a shipped base and an overlay with the user's
 * changes. In mode 0 a read asks the overlay first and then the base, and writes go to the overlay
 * alone; modes 1 and 2 refuse writes. Contents pass through the cache shared by the process, so a
 * test that compares files on disk flushes first, and handles are closed and the cache emptied
 * before the temporary folder goes.
 */
#include "foundation/ini/CRVDuoIniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ini/CRVIniFileReader.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
namespace fs = std::filesystem;

std::string DriveForm(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// Each byte is mixed in before the multiplication, so the order of the bytes counts as well as
// their values. The product wraps at 64 bits, which is well defined for unsigned numbers.
uint64_t Checksum(const std::string& bytes) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

class CRVDuoIniFileTest : public testing::Test {
 protected:
  void Open(const std::string& base, const std::string& overlay, int mode = 0) {
    basePath = dir.write("Install.cfg", base);
    overlayPath = dir.write("Installation.ini", overlay);
    ASSERT_TRUE(duo.CRVDuoIniFileOpen(DriveForm(basePath).c_str(), DriveForm(overlayPath).c_str(), mode));
  }
  // Runs before the fixture's members are destroyed, so contents still cached are saved while
  // their folder exists and do not reach the next test.
  void TearDown() override {
    duo.Close();
    CRVIniFile::FlushAll(true);
  }

  TempDir dir;
  std::string basePath, overlayPath;
  CRVDuoIniFile duo;
};

// A reader that recognises a missing key by getting its own default back would take a stored value
// equal to that default for a missing one. The rows with 12345 and 54321 store such values in the
// overlay, and falling through to the base would show as 3.
TEST_F(CRVDuoIniFileTest, LayerTable) {
  struct Case {
    const char* base;
    const char* overlay;
    INT getInt;
    const char* getString;
    const char* what;
  } cases[] = {
      {"[s]\nKey=3\n", "[s]\nKey=7\n", 7, "7", "the overlay wins"},
      {"[s]\nKey=3\n", "", 3, "3", "only the base holds it"},
      {"", "", -1, "dflt", "neither: the default"},
      {"[s]\nKey=3\n", "[s]\nKey=12345\n", 12345, "12345", "the first probe value is still found"},
      {"[s]\nKey=3\n", "[s]\nKey=54321\n", 54321, "54321", "the second probe value too"},
      {"[s]\nKey=3\n", "[s]\nKey=\n", 3, "", "an empty overlay string is returned empty; integers fall back"},
  };
  for (const auto& c : cases) {
    TempDir local;
    CRVDuoIniFile file;
    ASSERT_TRUE(file.CRVDuoIniFileOpen(DriveForm(local.write("b.cfg", c.base)).c_str(),
                                       DriveForm(local.write("o.ini", c.overlay)).c_str(), 0))
        << c.what;
    EXPECT_EQ(file.GetInt("s", "Key", -1), c.getInt) << c.what;
    // In the row without any value, the default -1 becomes 4294967295 on both sides.
    EXPECT_EQ(file.GetUInt("s", "Key", static_cast<UINT>(-1)), static_cast<UINT>(c.getInt)) << c.what;
    EXPECT_EQ(file.GetInt64("s", "Key", -1), c.getInt) << c.what;
    EXPECT_EQ(file.GetString("s", "Key", "dflt").str(), c.getString) << c.what;
    file.Close();
    CRVIniFile::FlushAll(true);
  }
}

TEST_F(CRVDuoIniFileTest, WritesLandInTheOverlayAndTheBaseStaysByteIdentical) {
  // The comment, the repeated blank lines and the bare LF endings would not survive a save, so
  // even rewriting the base with unchanged values would alter its checksum.
  Open("; shipped\n[s]\nKey=3\n\n\n[t]\nx=1\n", "");
  const uint64_t before = Checksum(TempDir::read(basePath));
  EXPECT_TRUE(duo.WriteInt("s", "Key", 9));
  EXPECT_TRUE(duo.WriteString("new", "k", "v"));
  const std::vector<BYTE> block(700, 0x5a);
  EXPECT_TRUE(duo.WriteBinary("s", "blob", block.data(), 700));
  EXPECT_EQ(duo.GetInt("s", "Key", 0), 9);
  EXPECT_TRUE(duo.Flush());
  duo.Close();
  // Forces out whatever is still pending, so a stray change to the base would be on disk before
  // the checksums are compared.
  CRVIniFile::FlushAll(true);
  EXPECT_EQ(Checksum(TempDir::read(basePath)), before);
  CRVIniFileReader overlay;
  ASSERT_TRUE(overlay.Load(DriveForm(overlayPath).c_str()));
  EXPECT_EQ(overlay.GetInt("s", "Key", 0), 9);
  EXPECT_FALSE(overlay.HasSection("t")) << "base values are not copied into the overlay";
}

TEST_F(CRVDuoIniFileTest, ModeOneSwapsAndIsReadOnly) {
  Open("[s]\nKey=1\nonlyFirst=f\n", "[s]\nKey=2\nonlySecond=s\n", 1);
  EXPECT_EQ(duo.GetInt("s", "Key", 0), 1) << "the file named first is asked first after the swap";
  EXPECT_EQ(duo.GetString("s", "onlySecond").str(), "s");
  EXPECT_FALSE(duo.WriteInt("s", "Key", 5));
  EXPECT_FALSE(duo.WriteString("s", "n", "v"));
  EXPECT_EQ(TempDir::read(overlayPath), "[s]\nKey=2\nonlySecond=s\n");
}

TEST_F(CRVDuoIniFileTest, SectionNamesMerge) {
  // B and b are one section because case is ignored; the base's spelling and order come first, and
  // C, known only to the overlay, follows.
  Open("[A]\nk=1\n[B]\nk=1\n", "[b]\nk=2\n[C]\nk=3\n");
  CStringArray names;
  ASSERT_TRUE(duo.GetSectionNames(names));
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(names[0].str(), "A");
  EXPECT_EQ(names[1].str(), "B");
  EXPECT_EQ(names[2].str(), "C");
  EXPECT_TRUE(duo.HasSection("c"));
  EXPECT_FALSE(duo.HasSection("d"));
}

TEST_F(CRVDuoIniFileTest, SectionLinesAndEnumerationMergeKeys) {
  Open("[s]\na=1\nb=2\n", "[s]\nb=20\nc=\"30\"\n");
  CStringArray keys, values;
  ASSERT_TRUE(duo.GetSectionEntries("s", keys, values));
  ASSERT_EQ(keys.GetSize(), 3);
  EXPECT_EQ(keys[0].str() + "=" + values[0].str(), "a=1");
  EXPECT_EQ(keys[1].str() + "=" + values[1].str(), "b=20");
  EXPECT_EQ(keys[2].str() + "=" + values[2].str(), "c=30");
  // The enumeration takes no buffer sizes, so both buffers need the reader's full line length.
  std::vector<char> key(CRVIniFileReader::kLineBufferSize), value(CRVIniFileReader::kLineBufferSize);
  std::vector<std::string> seen;
  for (bool ok = duo.GetFirstEntry("s", key.data(), value.data()); ok;
       ok = duo.GetNextEntry("s", key.data(), value.data()))
    seen.push_back(std::string(key.data()) + "=" + value.data());
  // Unlike GetSectionEntries above, which lists base keys first and drops quotes, the enumeration
  // returns values with their quotes. The base's b=2 is skipped because the overlay has already
  // supplied b.
  EXPECT_EQ(seen, (std::vector<std::string>{"b=20", "c=\"30\"", "a=1"})) << "overlay first, each key once";
}

TEST_F(CRVDuoIniFileTest, MissingOverlayInModeZeroHoldsNoFile) {
  TempDir local;
  CRVDuoIniFile file;
  EXPECT_FALSE(file.CRVDuoIniFileOpen(DriveForm(local.write("b.cfg", "[s]\nk=1\n")).c_str(), "relative.ini", 0));
  EXPECT_FALSE(file.IsOpen());
  // An object without open files answers 0 and ignores the caller's default of 5.
  EXPECT_EQ(file.GetInt("s", "k", 5), 0);
  EXPECT_FALSE(file.WriteInt("s", "k", 1));
  RECT r{};
  EXPECT_FALSE(file.GetRect("s", "k", r));
  CRVDuoIniFile noOverlay;
  EXPECT_FALSE(noOverlay.CRVDuoIniFileOpen(DriveForm(local.write("c.cfg", "[s]\nk=1\n")).c_str(), nullptr, 0))
      << "mode 0 without a second layer behaves as closed";
  EXPECT_EQ(noOverlay.GetInt("s", "k", 5), 0);
  CRVDuoIniFile readOnly;
  // Mode 2 accepts a missing second layer, so the base alone answers with 1.
  EXPECT_TRUE(readOnly.CRVDuoIniFileOpen(DriveForm(local.write("d.cfg", "[s]\nk=1\n")).c_str(), nullptr, 2));
  EXPECT_EQ(readOnly.GetInt("s", "k", 5), 1);
  EXPECT_FALSE(readOnly.WriteInt("s", "k", 2));
  EXPECT_TRUE(readOnly.Flush()) << "nothing to save in a read-only mode";
}

TEST_F(CRVDuoIniFileTest, CopyFromGoesToTheOverlay) {
  Open("[s]\nk=1\n", "");
  CRVIniFileReader source;
  ASSERT_TRUE(source.LoadFromText("[s]\nk=2\n[u]\nn=3\n", -1));
  EXPECT_TRUE(duo.CopyFromReader(source));
  EXPECT_EQ(duo.GetInt("s", "k", 0), 2);
  EXPECT_TRUE(duo.Flush());
  EXPECT_EQ(TempDir::read(basePath), "[s]\nk=1\n");
  // The overlay is written in the saved form, with CR LF and one blank line between sections,
  // while the base keeps its LF because it was never saved.
  EXPECT_EQ(TempDir::read(overlayPath), "[s]\r\nk=2\r\n\r\n[u]\r\nn=3\r\n");
}

}  // namespace

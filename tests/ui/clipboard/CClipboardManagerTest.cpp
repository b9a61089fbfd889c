/*
 * Puts raw blocks of bytes on the clipboard, reads them back through CClipboardManager and checks
 * which items come out, in what order and with which file record. The helpers build the blocks by
 * writing at PlayerFileRecord offsets, and Read turns the manager's items into a list of paths
 * that can be compared in one step. The clipboard outlives a single test, so each test places its
 * own content before reading.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClipboardTestSupport.h"
#include "foundation/records/PlayerFileRecord.h"
#include "ui/clipboard/CClipboardManager.h"
#include "ui/clipboard/ClipboardFormats.h"
#include "ui/clipboard/IClipboardServices.h"

namespace {

using clipboard_test::Block;
using clipboard_test::PutOnClipboard;
// Bytes in one record. A block of 2,700 bytes holds two, 2 * 1328 = 2656, and the remaining 44 are
// ignored.
constexpr size_t kRecord = 1328;
constexpr size_t kEntry = 7168;

// A record whose full path names the file.
std::vector<BYTE> Record(const std::string& path) {
  // The zero fill ends every text field, so the path is copied without its own zero and has to be
  // shorter than its field.
  std::vector<BYTE> record(kRecord, 0);
  std::memcpy(record.data() + PlayerFileRecord::FullPath, path.data(), path.size());
  return record;
}

// Padding only lengthens the result, with zeros; a padTo below the joined size changes nothing.
std::vector<BYTE> Joined(std::initializer_list<std::vector<BYTE>> parts, size_t padTo = 0) {
  std::vector<BYTE> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  if (out.size() < padTo) out.resize(padTo, 0);
  return out;
}

// An entry whose player record names the file; the rest plain values.
std::vector<BYTE> Entry(const std::string& path) {
  std::vector<BYTE> entry = Record(path);
  // Only the bytes added after the first 1328 get the 0x5A; the record at the front keeps its
  // zeros.
  entry.resize(kEntry, 0x5A);
  return entry;
}

// The search for the zero stops at the field's size, so a path that fills its field cannot lead
// the read beyond it.
std::string PathOf(CClipboardItem* item) {
  const char* path = reinterpret_cast<const char*>(item->GetEntry() + PlayerFileRecord::FullPath);
  return std::string(path, strnlen(path, PlayerFileRecord::PathSize));
}

std::vector<std::string> Read(CClipboardManager& manager) {
  manager.ReadClipboard(nullptr);
  std::vector<std::string> out;
  for (int i = 0; i < manager.GetCount(); ++i) out.push_back(PathOf(manager.GetItem(i)));
  return out;
}

TEST(CClipboardManager, BlocksGiveWholeRecordsAndRefuseDamagedOnes) {
  // Placed second in its block, behind a good record, to show that the good one is dropped as
  // well.
  std::vector<BYTE> unterminated = Record("C:\\b.jpg");
  std::memset(unterminated.data() + PlayerFileRecord::VolumeLabel, 'x', PlayerFileRecord::VolumeLabelSize);
  std::vector<BYTE> pathWithoutZero = Record("");
  std::memset(pathWithoutZero.data() + PlayerFileRecord::FullPath, 'p', PlayerFileRecord::PathSize);
  const struct {
    const char* what;
    std::vector<BYTE> block;
    std::vector<std::string> paths;
  } cases[] = {
      {"2,700 bytes: two records, the rest ignored",
       Joined({Record("C:\\a.jpg"), Record("C:\\b.jpg")}, 2700),
       {"C:\\a.jpg", "C:\\b.jpg"}},
      {"1,000 bytes: no record", std::vector<BYTE>(1000, 0), {}},
      {"empty block", {}, {}},
      {"a label without its zero spoils the block", Joined({Record("C:\\a.jpg"), unterminated}), {}},
      {"a path filling its field", Joined({pathWithoutZero}), {}},
  };
  for (const auto& c : cases) {
    PutOnClipboard({{CF_TESSO_QZFILEINFO, c.block}});
    CClipboardManager manager;
    EXPECT_EQ(Read(manager), c.paths) << c.what;
  }
}

TEST(CClipboardManager, PlaylistEntriesComeFirstThenRecordsThenWebRadio) {
  std::vector<BYTE> badEntry = Entry("C:\\x.mp3");
  std::memset(badEntry.data() + PlayerFileRecord::DisplayName, 'd', PlayerFileRecord::PathSize);
  // Placed in a different order from the one expected below, so the result shows that the format
  // decides the order. The playlist block has 100 bytes beyond its two entries, which give no
  // third item.
  PutOnClipboard({{CF_TESSO_QZFILEINFO, Joined({Record("C:\\file.jpg")})},
                  {CF_TESSO_WEBRADIO, {'r', 0}},
                  {CF_TESSO_PLAYLISTENTRY, Joined({Entry("C:\\e1.mp3"), Entry("C:\\e2.mp3")}, 2 * kEntry + 100)}});
  CClipboardManager manager;
  EXPECT_EQ(Read(manager), (std::vector<std::string>{"C:\\e1.mp3", "C:\\e2.mp3", "C:\\file.jpg", ""}));
  EXPECT_EQ(manager.GetItem(0)->GetFormat(), CF_TESSO_PLAYLISTENTRY);
  EXPECT_EQ(manager.GetItem(2)->GetFormat(), CF_TESSO_QZFILEINFO);
  EXPECT_EQ(manager.GetItem(3)->GetFormat(), CF_TESSO_WEBRADIO);
  EXPECT_EQ(manager.GetItem(4), nullptr) << "the count is past the end";
  EXPECT_EQ(manager.GetItem(-1), nullptr);

  // The same manager still holds four items from the first read; an empty result shows that they
  // were dropped too.
  PutOnClipboard({{CF_TESSO_PLAYLISTENTRY, Joined({Entry("C:\\ok.mp3"), badEntry})}});
  EXPECT_TRUE(Read(manager).empty()) << "a second read starts afresh and a damaged entry spoils its block";
}

// The blocks of a single zero byte are far too short for an entry, yet can be pasted: the format
// on the clipboard is enough for the answer.
TEST(CClipboardManager, CanPasteFollowsTheListAndWhatIsThere) {
  const std::vector<BYTE> record = Record("C:\\a.jpg");
  const struct {
    const char* what;
    std::vector<Block> blocks;
    int list;
    BOOL can;
  } cases[] = {
      {"records into the explorer list", {{CF_TESSO_QZFILEINFO, record}}, 2950, TRUE},
      {"records into the web-radio list", {{CF_TESSO_QZFILEINFO, record}}, 2962, FALSE},
      {"a picture into the explorer list", {{CF_DIB, {0}}}, 2950, TRUE},
      {"entries into the database list", {{CF_TESSO_PLAYLISTENTRY, {0}}}, 2954, TRUE},
      {"web radio into its list", {{CF_TESSO_WEBRADIO, {0}}}, 2962, TRUE},
      {"web radio into the playlist", {{CF_TESSO_WEBRADIO, {0}}}, 2951, FALSE},
      {"records into the category list", {{CF_TESSO_QZFILEINFO, record}}, 2953, FALSE},
      {"records into an unknown list", {{CF_TESSO_QZFILEINFO, record}}, 3000, FALSE},
      {"text into the explorer list", {{CF_TEXT, {'a', 0}}}, 2950, FALSE},
  };
  for (const auto& c : cases) {
    PutOnClipboard(c.blocks);
    EXPECT_EQ(CClipboardManager::CanPaste(c.list), c.can) << c.what;
  }
}

// Records made by the file model: here, counted references to the paths.
struct CountingSource : IClipboardFileInfoSource {
  int live = 0;
  std::vector<std::string> made;
  CFileInfo* FileInfoFromPlayerRecord(const BYTE* record) override {
    ++live;
    made.emplace_back(reinterpret_cast<const char*>(record + PlayerFileRecord::FullPath));
    return reinterpret_cast<CFileInfo*>(&made);
  }
  void ReleaseFileInfo(CFileInfo*) override { --live; }
};

TEST(CClipboardManager, ItemsHoldTheirFileRecordUntilTheManagerGoes) {
  CountingSource source;
  SetClipboardFileInfoSource(&source);
  PutOnClipboard({{CF_TESSO_QZFILEINFO, Joined({Record("C:\\a.jpg"), Record("C:\\b.jpg")})}});
  {
    // The inner scope destroys the manager while the source is still registered, so that its
    // releases are counted before live is checked.
    CClipboardManager manager;
    manager.ReadClipboard(nullptr);
    ASSERT_EQ(manager.GetCount(), 2);
    EXPECT_NE(manager.GetItem(1)->GetFileInfo(), nullptr);
    EXPECT_EQ(manager.GetItem(1)->GetFileInfo(), manager.GetItem(1)->GetFileInfo()) << "made once";
    // Only the second item was asked for its record, so the first path is absent: reading the
    // clipboard makes no file records by itself.
    EXPECT_EQ(source.made, (std::vector<std::string>{"C:\\b.jpg"}));
    EXPECT_EQ(source.live, 1);
  }
  EXPECT_EQ(source.live, 0);
  SetClipboardFileInfoSource(nullptr);
  // The clipboard still holds both records, so item 0 exists and only its file record is null.
  CClipboardManager manager;
  manager.ReadClipboard(nullptr);
  EXPECT_EQ(manager.GetItem(0)->GetFileInfo(), nullptr) << "no file model registered";
}

}  // namespace

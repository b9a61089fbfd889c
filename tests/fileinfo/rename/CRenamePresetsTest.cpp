/*
 * Checks the preset store against literal bytes and against real files in temporary folders. Parse
 * alone covers the format, in which lines pair up as a name and its mask. The other tests take a
 * store through Open, edits and Close, where Close writes the edits back unless Discard came
 * first, and then compare the file byte for byte. Each store is local to its test, so the file is
 * the sole link between two of them.
 */
#include "fileinfo/rename/CRenamePresets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using Presets = std::map<std::string, std::string>;

TEST(CRenamePresets, TheFileIsReadPairByPair) {
  struct Row {
    const char* what;
    // A std::string and not a char pointer, since one row holds NUL bytes and has to spell out its
    // length of 21. In that row the line that is a lone NUL still counts as a name and takes [T]
    // with it; if it were skipped like a blank line, [T] would become the name for C.
    std::string bytes;
    Presets presets;
  } rows[] = {
      {"CR LF with a blank line", "A\r\n[N]\r\n\r\nB\r\n[T]-[N]\r\n", {{"A", "[N]"}, {"B", "[T]-[N]"}}},
      {"LF only", "A\n[N]\nB\n[T]\n", {{"A", "[N]"}, {"B", "[T]"}}},
      {"a later duplicate name wins", "A\n[N]\nA\n[C]\n", {{"A", "[C]"}}},
      {"a last name without mask is dropped", "A\r\n[N]\r\nB\r\n", {{"A", "[N]"}}},
      {"a Windows-1252 byte", "Caf\xE9\r\n[N] \x80\r\n", {{"Caf\xC3\xA9", "[N] \xE2\x82\xAC"}}},
      {"UTF-8 stays as it is", "Caf\xC3\xA9\n[N]\n", {{"Caf\xC3\xA9", "[N]"}}},
      {"NUL bytes are dropped, a line of them is no preset", std::string("A\0B\n[N]\n\0\n[T]\nC\n[C]\0\n", 21),
       {{"AB", "[N]"}, {"C", "[C]"}}},
      {"nothing", "", {}},
      {"only line ends", "\r\n\n\r", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(CRenamePresets::Parse(row.bytes), row.presets) << row.what;
}

TEST(CRenamePresets, SavingWritesEveryPresetAndRereadsEqual) {
  lumira::test::TempDir dir;
  dir.write("RenPresets.svd", "Trip\n[N]-[C]\nOld\n[T]\n");
  const std::string path = platform::ToDrivePath(dir.file("RenPresets.svd"));
  CRenamePresets store;
  store.Open(path.c_str());
  ASSERT_EQ(store.GetCount(), 2);
  EXPECT_TRUE(store.Set("Caf\xC3\xA9", "[O_]-[N]"));
  EXPECT_FALSE(store.Set("", "[N]")) << "an empty name cannot be stored";
  EXPECT_FALSE(store.Set("Two\nlines", "[N]"));
  EXPECT_FALSE(store.Set("Empty", ""));
  EXPECT_TRUE(store.Remove("Old"));
  EXPECT_FALSE(store.Remove("Old"));
  store.Close();
  // Close has written the edits by now. The pairs come out in name order and with CR LF line ends,
  // though the file was read with bare LF.
  EXPECT_EQ(dir.read(dir.file("RenPresets.svd")), "Caf\xC3\xA9\r\n[O_]-[N]\r\nTrip\r\n[N]-[C]\r\n");

  CRenamePresets again;
  again.Open(path.c_str());
  CString name, mask;
  ASSERT_TRUE(again.GetFirst(name, mask));
  EXPECT_STREQ(name.GetString(), "Caf\xC3\xA9");
  ASSERT_TRUE(again.GetNext(name, mask));
  EXPECT_STREQ(mask.GetString(), "[N]-[C]");
  EXPECT_FALSE(again.GetNext(name, mask));
  // A discarded store leaves the file as it was.
  again.Set("New", "[N]");
  again.Discard();
  again.Close();
  EXPECT_EQ(dir.read(dir.file("RenPresets.svd")), "Caf\xC3\xA9\r\n[O_]-[N]\r\nTrip\r\n[N]-[C]\r\n");
}

TEST(CRenamePresets, AMissingOrOversizedFileHasNoPresets) {
  lumira::test::TempDir dir;
  CRenamePresets missing;
  missing.Open(platform::ToDrivePath(dir.file("none.svd")).c_str());
  CString name, mask;
  EXPECT_FALSE(missing.GetFirst(name, mask));
  EXPECT_FALSE(missing.Lookup("A", mask));

  // Six bytes over the limit, with a valid pair in front: an oversized file has to be ignored as a
  // whole, not read up to the limit.
  dir.write("big.svd", "A\n[N]\n" + std::string(CRenamePresets::kMaxFileBytes, 'x'));
  CRenamePresets big;
  big.Open(platform::ToDrivePath(dir.file("big.svd")).c_str());
  EXPECT_EQ(big.GetCount(), 0);
  big.Discard();
  big.Close();
}

}  // namespace

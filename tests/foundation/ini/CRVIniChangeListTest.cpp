/*
 * Checks that a list of recorded ini writes can stand in for the writes themselves. One test feeds
 * the same operations to a reader and to a change list, replays the list onto a second reader that
 * began from the same text, and compares the entries of both. The other bounds how many entries
 * repeated writes may leave behind.
 */
#include "foundation/ini/CRVIniChangeList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ini/CRVIniFileReader.h"

namespace {

struct Op {
  const char* section;
  const char* key;  // null: delete the section
  const char* value;  // null: delete the key
};

std::string Entries(const CRVIniFileReader& r) {
  std::string out;
  r.ForEachEntry([&](const std::string& s, const std::string& k, const std::string& v) {
    out += "[" + s + "]" + k + "=" + v + ";";
  });
  return out;
}

// Each row: writes as a process makes them. Replaying the recorded list onto
// a file as another process left it must give what replaying every single
// write gives, however the list merged them.
TEST(CRVIniChangeList, ReplayMatchesEveryWriteInTurn) {
  struct Case {
    const char* what;
    std::vector<Op> ops;
    // Upper bound on the list after all ops, so lost merging fails the test even when the replay
    // is still right: k=1, k=2, k=3 must shrink to one entry. Rows that mix spellings allow one
    // entry per write.
    size_t maxEntries;
  } cases[] = {
      {"one key written again and again", {{"s", "k", "1"}, {"s", "k", "2"}, {"s", "k", "3"}}, 1},
      {"written, section deleted, written again", {{"s", "k", "1"}, {"s", "j", "1"}, {"s", nullptr, nullptr}, {"s", "k", "2"}}, 2},
      {"deleted key written again", {{"s", "k", "1"}, {"s", "k", nullptr}, {"s", "k", "2"}}, 1},
      {"key order kept", {{"n", "b", "1"}, {"n", "a", "1"}, {"n", "b", "2"}}, 2},
      {"key spelled in two cases", {{"s", "k", "1"}, {"s", "K", "2"}, {"s", "k", "3"}}, 3},
      {"section spelled in two cases", {{"s", "k", "1"}, {"S", "k", "2"}, {"s", "k", "3"}}, 3},
      {"section of another case deleted between", {{"s", "k", "1"}, {"S", nullptr, nullptr}, {"s", "k", "2"}}, 3},
      {"delete twice", {{"s", nullptr, nullptr}, {"t", "x", "1"}, {"s", nullptr, nullptr}}, 3},
  };
  // The last text holds both [s] and [S], so a list that merged writes across the two spellings
  // could put a value into the wrong section on replay.
  const char* disks[] = {"", "[s]\nk=0\nother=1\n", "[S]\nk=0\n", "[s]\nk=0\n[S]\nk=9\n[n]\na=0\n"};
  for (const auto& c : cases) {
    for (const char* disk : disks) {
      CRVIniFileReader reference;
      reference.LoadFromFileText(disk);
      CRVIniChangeList list;
      for (const auto& op : c.ops) {
        reference.WriteString(op.section, op.key, op.value);
        list.Record(op.section, op.key, op.value);
      }
      CRVIniFileReader replayed;
      replayed.LoadFromFileText(disk);
      list.ReplayOnto(replayed);
      EXPECT_EQ(Entries(replayed), Entries(reference)) << c.what << " on '" << disk << "'";
      EXPECT_LE(list.Size(), c.maxEntries) << c.what;
    }
  }
}

TEST(CRVIniChangeList, ASettingWrittenOnEveryEventKeepsOneEntry) {
  CRVIniChangeList list;
  for (int i = 0; i < 10000; ++i) {
    list.Record("Window", "Left", std::to_string(i).c_str());
    list.Record("Window", "Top", std::to_string(i).c_str());
  }
  EXPECT_EQ(list.Size(), 2u);
  list.Clear();
  EXPECT_EQ(list.Size(), 0u);
}

}  // namespace

// What a selection sends: its own files, then each play list's entries as
// an album named after the list.
#include "export/handy/HandySendBatches.h"

#include <gtest/gtest.h>

#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

// Cuts each drive path down to what follows its last backslash; a path without one is kept whole,
// since npos + 1 is 0.
std::vector<std::string> Names(const TSendBatch& batch) {
  std::vector<std::string> names;
  for (const std::string& path : batch.files) names.push_back(path.substr(path.find_last_of('\\') + 1));
  return names;
}

TEST(HandySendBatches, TheSelectionsFilesThenEachPlayListAsAnAlbum) {
  lumira::test::TempDir dir;
  for (const char* name : {"a.mp3", "b.jpg", "c.jpg", "notes.txt"}) dir.write(name, "x");
  // The entries are bare names, which are looked up beside the list itself.
  dir.write("Summer.m3u", "a.mp3\nnotes.txt\nb.jpg\n");
  dir.write("Empty.m3u", "notes.txt\n");
  CFileInfoArray selection;
  // The list is chosen before c.jpg, yet the batch of single files has to come first.
  for (const char* name : {"Summer.m3u", "c.jpg", "notes.txt", "Empty.m3u"}) {
    auto* record = new CFileInfo;
    const std::string path = platform::ToDrivePath(dir.file(name));
    record->SetType(GetFileTypeOfPath(path.c_str()));
    record->SetPath(path.c_str());
    selection.Add(record);
  }
  const std::vector<TSendBatch> batches = CollectBatches(selection);
  ASSERT_EQ(batches.size(), 2u) << "a list with nothing to send is left out";
  EXPECT_EQ(Names(batches[0]), std::vector<std::string>{"c.jpg"});
  EXPECT_EQ(batches[0].playlist, nullptr);
  // notes.txt exists on the disk, so it is left out for its kind and not because it is missing.
  EXPECT_EQ(Names(batches[1]), (std::vector<std::string>{"a.mp3", "b.jpg"}));
  EXPECT_EQ(batches[1].albumName, "Summer");
  // Each source belongs to the file at the same position.
  ASSERT_EQ(batches[1].sources.size(), 2u);
  EXPECT_STREQ(batches[1].sources[0]->GetPath(), batches[1].files[0].c_str());
}

}  // namespace

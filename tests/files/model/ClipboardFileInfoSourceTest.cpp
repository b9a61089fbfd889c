/*
 * Copies two exported player records to the clipboard and pastes them back through the clipboard
 * manager, which should yield the same paths. The file info source has to be registered before the
 * clipboard is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "files/model/ClipboardFileInfoSource.h"
#include "files/model/PlayerFileRecord.h"
#include "ui/clipboard/CClipboardManager.h"
#include "ui/clipboard/CopyFilesToClipboard.h"
#include "ui/clipboard/IClipboardServices.h"

namespace {

TEST(ClipboardFileInfoSource, CopiedRecordsPasteAsTheSameFiles) {
  RegisterClipboardFileInfoSource();
  // Names as long as the fields allow: the exported texts must still end inside them.
  const std::string longName = "C:\\Fotos\\" + std::string(240, 'x') + ".jpg";
  std::vector<BYTE> records;
  std::vector<CString> paths;
  for (const std::string& path : {std::string("C:\\Fotos\\Strand.jpg"), longName}) {
    CFileInfo info;
    info.SetPath(path.c_str());
    std::vector<BYTE> record(PlayerFileRecord::Size);
    ASSERT_TRUE(info.ExportPlayerRecord(record.data()));
    // Records lie back to back in one buffer, and the count passed to the copy must match them and
    // the path list.
    records.insert(records.end(), record.begin(), record.end());
    paths.emplace_back(path.c_str());
  }
  ASSERT_TRUE(CopyFilesToClipboard(nullptr, records.data(), 2, paths));

  CClipboardManager manager;
  manager.ReadClipboard(nullptr);
  ASSERT_EQ(manager.GetCount(), 2) << "the program's own records pass the paste's checks";
  EXPECT_STREQ(manager.GetItem(0)->GetFileInfo()->GetPath(), "C:\\Fotos\\Strand.jpg");
  EXPECT_STREQ(manager.GetItem(1)->GetFileInfo()->GetPath(), longName.c_str());
  // The source is global state, so it is reset for the tests that follow.
  SetClipboardFileInfoSource(nullptr);
}

}  // namespace

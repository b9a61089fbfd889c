#include "files/model/CRMFileFacts.h"

#include <gtest/gtest.h>

#include "files/model/CFileInfo.h"
#include "foundation/usage/CCRMDataManager.h"

namespace {

TEST(CRMFileFacts, RecordsAreCountedUnderTheirTypeKeys) {
  const struct {
    DWORD type;
    const char* path;
    const char* key;
  } cases[] = {
      {0, "C:\\Pictures\\photo.JpG", "JPG"},
      {25, "C:\\Pictures\\Holiday", "FOLDER"},
      {22, "http://radio.example/stream", "RADIO"},
      {0, "C:\\Music\\track.001", ""},
  };
  for (const auto& c : cases) {
    CFileInfo record;
    record.SetType(c.type);
    record.SetPath(c.path);
    EXPECT_STREQ(CCRMDataManager::GetTypeKey(GetCRMFileFacts(record)), c.key) << c.path;
  }
}

}  // namespace

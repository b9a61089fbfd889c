// The explorer's record of a network share keeps its path and its
// connection's share path the same, also in its copies.
#include <gtest/gtest.h>

#include <memory>

#include "files/model/CUNCShareFileInfo.h"

namespace {

TEST(UNCShareFileInfo, PathAndConnectionStayTogether) {
  CUNCShareFileInfo* record = new CUNCShareFileInfo;
  record->AddRef();
  record->SetConnection(CUNCServerConnection("\\\\nas\\photos\\", "ann", "secret"));
  EXPECT_STREQ(record->GetPath(), "\\\\nas\\photos\\");

  record->SetPath("\\\\srv\\music\\");
  EXPECT_STREQ(record->GetConnection().GetSharePath().GetFullPathString(), "\\\\srv\\music\\");
  EXPECT_STREQ(record->GetConnection().GetUserName(), "ann") << "the login stays with the share";

  CFileInfo* copy = record->Clone();
  copy->AddRef();
  auto* share = dynamic_cast<CUNCShareFileInfo*>(copy);
  ASSERT_NE(share, nullptr);
  EXPECT_STREQ(share->GetPath(), "\\\\srv\\music\\");
  EXPECT_STREQ(share->GetConnection().GetPassword(), "secret");
  copy->Release();
  record->Release();
}

}  // namespace

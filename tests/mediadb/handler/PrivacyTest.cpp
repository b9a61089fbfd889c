/*
 * Checks who may see and who owns files and folders in the catalogue, by calling the handler and
 * then reading the tables themselves with SQL. A record is read from a test drive, written through
 * env.handler, and then made private or hidden; env.user.answers holds the replies the user would
 * give and env.user.asked the questions shown. Ownership is a user id in C_RefUserID or
 * C_RefDirUserID, null meaning shared, while hiding is bit 2 of the flag columns. Tests that
 * compare fixed user ids call TwoUsers right after making the environment, before the handler does
 * any work.
 */
#include <gtest/gtest.h>

#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CRegCString.h"
#include "platform/base/CString.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::test::FakeDatabase;

// The login user becomes user 7 and "bob" user 9; connections attach anew
// so that none keeps an id learnt before.
void TwoUsers() {
  // The table's trigger numbers the users from its generator.
  FakeDatabase::Execute("DELETE FROM T_User");
  // A generator gives out its value plus one: 6 makes the next insert user 7, and 8 below makes
  // bob user 9. The SQL texts in the tests rely on both numbers.
  FakeDatabase::Execute("SET GENERATOR G_UserID TO 6");
  FakeDatabase::Execute("INSERT INTO T_User (C_User) VALUES ('" + rvdba::CDBAccess::CurrentUserName() + "')");
  FakeDatabase::Execute("SET GENERATOR G_UserID TO 8");
  FakeDatabase::Execute("INSERT INTO T_User (C_User) VALUES ('bob')");
  rvdba::CDBAccessMap::Instance().CloseAll();
}

// The condition stays the caller's: nothing is released here.
CString TextOf(rvdba::IRVDBCondition* condition) {
  CString text;
  condition->GetConditionText(text);
  return text;
}

// The flag mask depends on the second argument: TRUE gives 11 (8+2+1), FALSE gives 9 (8+1). The
// difference is bit 2, the hidden bit, so only the TRUE form filters hidden files out.
TEST(Privacy, TheVisibilityConditionNamesTheCurrentUser) {
  MediaDbTestEnv env;
  TwoUsers();
  DbRef<rvdba::IRVDBCondition> alone;
  ASSERT_TRUE(env.handler.AddVisibilityCondition(alone.Put(), TRUE, 1));
  EXPECT_STREQ(TextOf(alone.get()), "( (C_RefUserID IS NULL OR C_RefUserID=7) AND bin_and(C_FileFlags,11)=0)");

  // A plain pointer, because the call below both reads it and may put another condition in its
  // place; the single Release at the end is for whatever it holds then.
  rvdba::IRVDBCondition* combined = nullptr;
  ASSERT_EQ(rvdba::RVDBCreateMediatypeCondition(&combined, 4), 0u);
  // Taken before the visibility is added, since afterwards the same variable yields the joined
  // text, in which this part must still be found.
  const CString alone4 = TextOf(combined);
  ASSERT_TRUE(env.handler.AddVisibilityCondition(&combined, FALSE, 1));
  const CString text = TextOf(combined);
  combined->Release();
  EXPECT_NE(text.Find(alone4), -1) << text.GetString();
  EXPECT_NE(text.Find(" AND "), -1) << text.GetString();
  EXPECT_NE(text.Find("(C_RefUserID IS NULL OR C_RefUserID=7) AND bin_and(C_FileFlags,9)=0"), -1) << text.GetString();
}

// No to sharing means taking over: the file's owner goes from 9 to 7, and the folder itself gets
// owner 7 as well.
TEST(Privacy, AFolderHoldingAnotherUsersFileIsTakenOverWhenTheUserSaysNo) {
  MediaDbTestEnv env;
  TwoUsers();
  const std::string path = env.File("mnt/disk", "D:", "Shared/Deep/b.mp3");
  Record file;
  env.ReadFromDisk(path, file.get());
  ASSERT_TRUE(env.handler.WriteFileInfo(file.get(), nullptr, FALSE, FALSE, nullptr));
  // Needs no WHERE, as the file just written is the only row; the check below expects exactly one
  // value back.
  FakeDatabase::Execute("UPDATE T_Files SET C_RefUserID=9");

  Record folder;
  env.ReadFromDisk("D:\\Shared\\", folder.get());
  ASSERT_EQ(folder->GetType(), FileTypeFolder);
  ASSERT_TRUE(env.handler.ReadFolderFlags(folder.get()));
  env.user.answers = {IDNO};
  EXPECT_TRUE(env.handler.SetPrivate(folder.get(), TRUE, nullptr));
  ASSERT_EQ(env.user.asked.size(), 1u);
  EXPECT_NE(env.user.asked[0].find("already blocked by a different user. (bob)"), std::string::npos)
      << env.user.asked[0];
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_RefUserID FROM T_Files;"), std::vector<std::string>{"7"});
  EXPECT_EQ(MediaDbTestEnv::IsqlValue("SELECT C_RefDirUserID FROM T_Directory WHERE C_Directory='\\Shared\\';"),
            "7");
}

// Yes is the opposite of taking over: the owner becomes null, so that both users see the file.
TEST(Privacy, AFileOfAnotherUserBecomesSharedWhenTheUserSaysYes) {
  MediaDbTestEnv env;
  TwoUsers();
  const std::string path = env.File("mnt/disk", "D:", "c.mp3");
  Record file;
  env.ReadFromDisk(path, file.get());
  ASSERT_TRUE(env.handler.WriteFileInfo(file.get(), nullptr, FALSE, FALSE, nullptr));
  FakeDatabase::Execute("UPDATE T_Files SET C_RefUserID=9");
  Record read;
  ASSERT_TRUE(env.handler.LookUpFileInfoFromDB(path.c_str(), read.get()));
  // The lookup compares the stored owner with the current user: a file of user 9 read by user 7 is
  // marked private and carries the other's name.
  EXPECT_TRUE(read->m_stateB & CDatabaseHandler::B10_Private);
  EXPECT_STREQ(read->m_ownerName, "bob");

  env.user.answers = {IDYES};
  EXPECT_TRUE(env.handler.SetPrivate(read.get(), TRUE, nullptr));
  ASSERT_EQ(env.user.asked.size(), 1u);
  EXPECT_NE(env.user.asked[0].find("The file \"c.mp3\" is already blocked"), std::string::npos) << env.user.asked[0];
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_RefUserID FROM T_Files;"), std::vector<std::string>{"<null>"});

  // Without another owner, nothing is asked and the file becomes the user's.
  EXPECT_TRUE(env.handler.SetPrivate(read.get(), TRUE, nullptr));
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_RefUserID FROM T_Files;"), std::vector<std::string>{"7"});
}

TEST(Privacy, HidingAFolderHidesEveryFileBelowIt) {
  MediaDbTestEnv env;
  const std::string top = env.File("mnt/disk", "D:", "Album/a.mp3");
  const std::string below = env.File("mnt/disk", "D:", "Album/Disc2/b.mp3");
  const std::string outside = env.File("mnt/disk", "D:", "Other/c.mp3");
  for (const std::string& path : {top, below, outside}) {
    Record record;
    env.ReadFromDisk(path, record.get());
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }
  env.handler.SetFolderHidden("D:\\Album\\", TRUE);
  // Two files, a.mp3 and b.mp3, and two folders, Album and Disc2, carry the bit; Other and its
  // c.mp3 stay visible.
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files WHERE bin_and(C_FileFlags,2)=2"), 2);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Directory WHERE bin_and(C_DirectoryFlags,2)=2"), 2);
  // Writing a record with unhide shows the file and its folder again.
  Record record;
  env.ReadFromDisk(below, record.get());
  ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, TRUE, FALSE, nullptr));
  // Only b.mp3 was written with unhide, so a.mp3 is the one still hidden.
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files WHERE bin_and(C_FileFlags,2)=2"), 1);
  EXPECT_EQ(MediaDbTestEnv::IsqlValue("SELECT bin_and(C_DirectoryFlags,2) FROM T_Directory WHERE "
                                      "C_Directory='\\Album\\Disc2\\';"),
            "0");
  env.handler.SetFolderHidden("D:\\Album\\", FALSE);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files WHERE bin_and(C_FileFlags,2)=2"), 0);
}

// Three steps share one stored setting: shared profiles leave it unset, the first check with
// profiles per user asks and sets it, and the next check finds it set and asks nothing.
TEST(Privacy, TheMediaFolderIsOfferedOncePerUserAndOnlyWithProfilesPerUser) {
  MediaDbTestEnv env;
  env.File("mnt/disk", "D:", "Converted/x.jpg");
  CRegCString folder("ENCODE", "BitmapConversionPath", "", 0);
  folder = "D:\\Converted\\";
  folder.Save();
  // Loads the setting into a new object at each call, so that it reports what was stored and not a
  // value held from before.
  const auto checked = [] {
    CRegBOOL setting("RVDB", "CheckedMediaDirPrivate", FALSE, 0);
    setting.Load();
    return setting.GetValue();
  };
  CConfigurationManager* configuration = GetConfigurationManager();
  ASSERT_NE(configuration, nullptr);
  configuration->SetProfileMode(0);
  EXPECT_FALSE(env.handler.CheckMediaFolderPrivacy());
  EXPECT_TRUE(env.user.asked.empty());
  EXPECT_FALSE(checked()) << "shared profiles never look";

  configuration->SetProfileMode(1);
  env.user.answers = {IDYES};
  EXPECT_TRUE(env.handler.CheckMediaFolderPrivacy());
  // Put back before the ASSERT, which would leave the test at once and keep mode 1 for the tests
  // after it.
  configuration->SetProfileMode(0);
  ASSERT_EQ(env.user.asked.size(), 1u);
  EXPECT_NE(env.user.asked[0].find("The folder \"D:\\Converted\\\""), std::string::npos) << env.user.asked[0];
  EXPECT_TRUE(checked());
  // Any owner will do: this test does not call TwoUsers, so the user's id is not fixed.
  EXPECT_NE(MediaDbTestEnv::IsqlValue("SELECT C_RefDirUserID FROM T_Directory WHERE C_Directory='\\Converted\\';"),
            "<null>");
  configuration->SetProfileMode(1);
  EXPECT_FALSE(env.handler.CheckMediaFolderPrivacy()) << "once per user";
  configuration->SetProfileMode(0);
  EXPECT_EQ(env.user.asked.size(), 1u);
}

}  // namespace

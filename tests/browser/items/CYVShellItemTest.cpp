// Shell rows: the platform's places (desktop, home, the drive list) become
// rows with the records of their folders, a place of another drive takes
// its names from the shell, and a place without a parsing path keeps no
// record once it is refreshed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "browser/items/CShellPlaces.h"
#include "browser/items/CYVShellItem.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"

namespace {

// Holds one reference on the row for as long as the scope lasts. When it ends, the row goes and
// with it the reference the row has on its shell folder, which the tests count.
struct HeldShellItem {
  explicit HeldShellItem(CYVShellItem* made) : item(made) { item->AddRef(); }
  ~HeldShellItem() { item->Release(); }
  CYVShellItem* operator->() const { return item; }
  CYVShellItem* item;
};

// A shell folder whose answers the test sets.
class FakeFolder : public IShellPlaceFolder {
 public:
  // The count is kept for the tests to read. Reaching 0 deletes nothing, because the folder lives
  // on the test's stack.
  LONG AddRef() override { return ++references; }
  LONG Release() override { return --references; }
  // A form without an entry in names is refused and the caller's string stays as it was; an empty
  // map therefore plays a place that has no names at all.
  BOOL GetDisplayNameOf(const CShellItemId&, DWORD form, CString& name) override {
    auto found = names.find(form);
    if (found == names.end()) return FALSE;
    name = found->second.c_str();
    return TRUE;
  }
  DWORD GetAttributesOf(const CShellItemId&, DWORD asked) override { return attributes & asked; }

  LONG references = 0;
  std::map<DWORD, std::string> names;
  DWORD attributes = 0;
};

std::unique_ptr<CShellItemId> Place(const char* key) { return std::make_unique<CShellItemId>(key); }

TEST(CYVShellItemTest, ThePlatformsPlaces) {
  // The desktop folder may be absent on a test machine, and the lookups below pass FALSE for
  // creating it.
  std::filesystem::create_directories(platform::SpecialLinuxFolder(CSIDL_DESKTOPDIRECTORY));
  char desktop[MAX_PATH] = "", home[MAX_PATH] = "";
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE));
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, home, CSIDL_PROFILE, FALSE));
  struct Case {
    const char* key;
    std::string parsing;
    const char* text;
    bool record;
  };
  // The order matters: the keys are compared by index with what EnumPlaces lists. The drive list
  // has a parsing path too, but it names no folder, so its row has no record.
  const Case cases[] = {
      {CShellPlaces::kDesktop, std::string(desktop) + "\\", "Desktop", true},
      {CShellPlaces::kHome, std::string(home) + "\\", "Home", true},
      {CShellPlaces::kDrives, "DRIVELIST\\", "Computer", false},
  };
  auto* places = new CShellPlaces;
  places->AddRef();
  const auto listed = CShellPlaces::EnumPlaces();
  // Must stop the test on another size, because the loop below uses the same index for cases,
  // which has three entries.
  ASSERT_EQ(listed.size(), 3u);
  for (size_t i = 0; i < listed.size(); ++i) EXPECT_STREQ(listed[i]->GetKey().GetString(), cases[i].key);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The constructor takes the id out of the holder, which is why it needs a variable and is null
    // afterwards.
    auto holder = Place(c.key);
    HeldShellItem row(new CYVShellItem(places, holder));
    EXPECT_EQ(holder, nullptr);
    ASSERT_NE(row->GetItemId(), nullptr);
    EXPECT_STREQ(row->GetParsingPath().GetString(), c.parsing.c_str());
    EXPECT_STREQ(row->GetText().GetString(), c.text);
    CFileInfo* record = row->GetFileInfo(TRUE);
    EXPECT_EQ(record != nullptr, c.record);
    if (record) {
      EXPECT_STREQ(record->GetPath(), c.parsing.c_str());
      EXPECT_TRUE(record->IsFolder());
    }
  }
  // Each row was released at the end of its pass, so the reference from the AddRef above is the
  // last one. Anything but 0 means that a row kept the folder.
  EXPECT_EQ(places->Release(), 0);
}

TEST(CYVShellItemTest, APlaceOnAnotherDriveTakesItsNamesFromTheShell) {
  FakeFolder folder;
  folder.attributes = SFGAO_FILESYSTEM;
  // Each form has a different text, so a mix-up shows: the parsing name gives the record's path
  // and type, the normal name its display name, and the name in the folder the row's text.
  folder.names = {{SHGDN_FORPARSING, "\\\\nas\\music\\a.mp3"}, {SHGDN_NORMAL, "a (normal)"}, {SHGDN_INFOLDER, "a.mp3"}};
  {
    // The inner block ends the row's life while the folder still exists, so the count can be
    // checked after it.
    auto holder = Place("a");
    HeldShellItem row(new CYVShellItem(&folder, holder));
    EXPECT_EQ(folder.references, 1);
    CFileInfo* record = row->GetFileInfo(TRUE);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetPath(), "\\\\nas\\music\\a.mp3");
    EXPECT_EQ(record->GetType(), GetFileTypeOfPath("\\\\nas\\music\\a.mp3"));
    EXPECT_STREQ(record->GetDisplayName(), "a (normal)");
    EXPECT_STREQ(row->GetText().GetString(), "a.mp3");
  }
  EXPECT_EQ(folder.references, 0);
}

TEST(CYVShellItemTest, WithoutAParsingPathARefreshDropsTheRecord) {
  FakeFolder folder;
  folder.attributes = SFGAO_FILESYSTEM;
  auto holder = Place("nowhere");
  // Declared after folder and so destroyed before it, which the row needs to release its
  // reference.
  HeldShellItem row(new CYVShellItem(&folder, holder));
  // The first read still gives a record, with an empty path. Asking with FALSE further down makes
  // the row read the place again, find no path and drop it.
  CFileInfo* record = row->GetFileInfo(TRUE);
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(record->GetPath(), "");
  // This reference keeps the record alive through the refresh, so that its count can be looked at
  // afterwards.
  record->AddRef();
  EXPECT_EQ(row->GetFileInfo(FALSE), nullptr);
  // The row let go of its reference.
  EXPECT_EQ(record->Release(), 0);
}

}  // namespace

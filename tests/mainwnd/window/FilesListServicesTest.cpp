// The main window's services for the file lists: menus from the program's
// menu resources, and a folder's chosen preview picture stored in the
// thumbnail cache.
#include "mainwnd/window/CMainWindowFilesListServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/RvPath.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CFolderThumbnail.h"

namespace {

namespace fs = std::filesystem;
using lumira::user::ResourceTable;

constexpr UINT kMenuResource = 41745;

// A menu bar whose one popup holds "Cut" (57635) and "Copy" (57634), in the
// standard template: flags, an id unless a popup, UTF-16 text, 0x80 ending
// a level.
std::vector<BYTE> CutCopyMenu() {
  std::vector<BYTE> bytes;
  auto word = [&bytes](WORD w) {
    bytes.push_back(static_cast<BYTE>(w & 0xFF));
    bytes.push_back(static_cast<BYTE>(w >> 8));
  };
  auto text = [&word](const char* t) {
    for (; *t; ++t) word(static_cast<WORD>(*t));
    word(0);
  };
  word(0), word(0);
  word(MF_POPUP | 0x80), text("Edit");
  word(0), word(57635), text("Cut");
  word(0x80), word(57634), text("Copy");
  return bytes;
}

TEST(FilesListServices, MenusComeFromTheResourcesOrAreMissing) {
  ResourceTable::Instance().Register(ResourceTable::Kind::Menu, kMenuResource, CutCopyMenu());
  CMainWindowFilesListServices services;
  CRV_Menu menu;
  ASSERT_TRUE(services.LoadMenu(menu, kMenuResource));
  ASSERT_EQ(menu.GetMenuItemCount(), 2u);
  EXPECT_EQ(menu.GetMenuItemID(0), 57635u);
  EXPECT_EQ(menu.GetMenuItemID(1), 57634u);
  // A list builds its own menu into the object when there is none.
  CRV_Menu missing;
  EXPECT_FALSE(services.LoadMenu(missing, kMenuResource + 1));
  EXPECT_EQ(missing.GetSafeHmenu(), nullptr);
  ResourceTable::Instance().Forget(ResourceTable::Kind::Menu, kMenuResource);
}

TEST(FilesListServices, TheRegistrationIsTheWindowsWhileItLives) {
  {
    CMainWindowFilesListServices services;
    services.Register();
    EXPECT_EQ(GetFilesListServices(), &services);
    CMainWindowFilesListServices other;
    other.Unregister();
    EXPECT_EQ(GetFilesListServices(), &services) << "another's withdrawal leaves it";
  }
  EXPECT_EQ(GetFilesListServices(), nullptr);
}

TEST(FilesListServices, AChosenPictureBecomesTheFoldersPreview) {
  lumira::test::TempDir dir;
  fs::create_directories(dir.path() / "global");
  fs::create_directories(dir.path() / "pics");
  CRVC3Manager* manager = CRVC3Manager::GetInstance();
  ASSERT_TRUE(manager->SetEnabled(true));
  ASSERT_TRUE(manager->SetGlobalMode(false));
  ASSERT_TRUE(manager->SetGlobalCacheDir(RvOSAL::RvPath(platform::ToDrivePath(dir.file("global")).c_str())));
  RegisterThumbnailImagingService();
  const std::string cover = platform::ToDrivePath((dir.path() / "pics" / "cover.png").string());
  std::vector<uint8_t> bits(64 * 64 * 4, 200);
  ASSERT_TRUE(lumira::imaging::EncodePngFile(cover.c_str(), bits.data(), 64, 64, true, false));
  CFileInfo picture;
  picture.SetPath(cover.c_str());
  picture.SetType(FileTypePicture);
  // The lists name a folder with its closing backslash.
  const std::string folder = platform::ToDrivePath((dir.path() / "pics").string()) + "\\";

  CMainWindowFilesListServices services;
  services.SetFolderPreviewPicture(folder.c_str(), &picture);

  CFileInfo record;
  record.SetPath(folder.c_str());
  record.SetType(FileTypeFolder);
  auto* thumbnail = new CFolderThumbnail;
  thumbnail->AddRef();
  const SIZE size{100, 100};
  EXPECT_TRUE(thumbnail->Create(&record, &size, TRUE, CThumbnail::kNormal, nullptr, nullptr));
  EXPECT_TRUE(thumbnail->IsUserPicture());
  thumbnail->Release();
  manager->ReleaseUnusedFiles();
}

}  // namespace

// Phones and players as import sources: listed beside the cards, a card
// that is also a removable device listed once (as the card), found again
// by id, and their photos listed (a listing may be stopped) and imported
// with verified copies.
#include "export/devices/RegisterPortableImportSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "acquire/devices/CCameraDeviceList.h"
#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/CCameraListBox.h"
#include "browser/items/CYVHandyThumbItem.h"
#include "files/model/CFileInfo.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "export/devices/CPortableDevices.h"
#include "platform/files/DriveMap.h"
#include "platform/display/Display.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/Mfc.h"
#include "platform/files/PathConversion.h"
#include "tests/export/devices/FolderDriveFacts.h"
#include "tests/acquire/devices/SourceIds.h"
#include "tests/acquire/import/ListingRecorder.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/thumbnail/CItemThumbnailMaker.h"

namespace {

namespace fs = std::filesystem;
using platform::DriveMap;

constexpr const char* kPhone = "Storage media: PHONE (F:)";

class PortableImport : public testing::Test {
 protected:
  void SetUp() override {
    // The drive map sees one card, D:, which the device list offers as a
    // removable device too; F: is a phone that only the device list knows.
    const std::string root = m_dir.path().string();
    fs::create_directories(m_dir.path() / "dev/disk/by-uuid");
    fs::create_directories(m_dir.path() / "dev/disk/by-label");
    m_dir.write("dev/sdb1", "");
    fs::create_symlink("../../sdb1", m_dir.path() / "dev/disk/by-uuid/1234-ABCD");
    fs::create_directories(m_dir.path() / "media/ann/CARD/DCIM");
    {
      std::ofstream out(m_dir.file("mounts"));
      out << "/dev/sda1 / ext4 rw 0 0\n" << root << "/dev/sdb1 " << root << "/media/ann/CARD vfat rw 0 0\n";
    }
    platform::MountSource source(m_dir.file("mounts"), root);
    source.opticalDrives = std::vector<platform::OpticalDevice>{};
    DriveMap::Instance().SetSource(source);

    fs::create_directories(m_dir.path() / "phone/DCIM/100TEST");
    m_dir.write("phone/DCIM/100TEST/IMG_0001.jpg", std::string(3000, 'a'));
    m_dir.write("phone/DCIM/100TEST/IMG_0002.jpg", std::string(5000, 'b'));
    m_dir.write("phone/DCIM/notes.txt", "not a photo");
    m_drives.Add('D', {(m_dir.path() / "media/ann/CARD").string(), "CARD", true});
    m_drives.Add('F', {(m_dir.path() / "phone").string(), "PHONE", true});
    fs::create_directories(m_dir.path() / "out");
  }
  void TearDown() override { DriveMap::Instance().SetSource({}); }

  std::unique_ptr<CCameraDeviceList> MakeList() {
    return std::make_unique<CCameraDeviceList>(
        MakePortableImportSources(std::make_unique<CPortableDevices>(m_drives, std::string())));
  }
  // The phone F: as the device list opens it; null (after a failure) when
  // it is not listed.
  std::unique_ptr<IPortableDevice> OpenPhone() {
    std::unique_ptr<CCameraDeviceList> list = MakeList();
    list->Enumerate(true);
    const CCameraInfoPtr found = list->FindById((std::string("4:") + kPhone).c_str());
    EXPECT_TRUE(found);
    const auto* phone = dynamic_cast<CCameraInfoPortable*>(found.get());
    return phone && phone->deviceList ? phone->deviceList->Open(phone->index) : nullptr;
  }
  std::string Out(const char* name) { return platform::ToDrivePath(m_dir.file(std::string("out/") + name)); }

  CWinApp m_app{"PortableImportTest"};
  lumira::test::TempDir m_dir;
  lumira::test::FolderDriveFacts m_drives;
};

TEST_F(PortableImport, APhoneIsListedOnceBesideTheCardAndFoundAgainById) {
  std::unique_ptr<CCameraDeviceList> list = MakeList();
  list->Enumerate(true);
  const std::vector<std::string> ids = lumira::test::SourceIds(*list);
  const auto has = [&ids](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  EXPECT_TRUE(has("2:" + std::to_string(0x1234ABCDu)));
  EXPECT_TRUE(has(std::string("4:") + kPhone));
  // The card is listed as the storage medium it is, not a second time.
  EXPECT_FALSE(has("4:Storage media: CARD (D:)"));

  list->SetComplete(false);
  const CCameraInfoPtr found = list->FindById((std::string("4:") + kPhone).c_str());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->kind, CameraKindPortable);
  EXPECT_FALSE(list->FindById("4:No such phone"));
}

// A long listing tells every tenth file, the note among them, and a stop
// keeps the photos found until then.
TEST_F(PortableImport, APhonesLongListingTellsEveryTenthFileAndStops) {
  for (int i = 0; i < 19; ++i) m_dir.write("phone/DCIM/100TEST/IMG_1" + std::to_string(100 + i) + ".jpg", "x");
  std::unique_ptr<IPortableDevice> device = OpenPhone();
  ASSERT_TRUE(device);
  const struct Case {
    const char* what;
    size_t stopAt;
    size_t steps;
    bool stopped;
  } cases[] = {
      {"22 files: two steps", 0, 2, false},
      {"stopped at the first", 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lumira::test::ListingRecorder progress(c.stopAt);
    const CardListing listing = ListPortableFiles(device.get(), kCardMaxFiles, &progress);
    EXPECT_EQ(progress.opened, 1);
    ASSERT_EQ(progress.steps.size(), c.steps);
    EXPECT_EQ(progress.steps[0].second, -1) << "a phone tells no total";
    EXPECT_EQ(listing.stopped, c.stopped);
    // The note is no photo: nine or ten of the first ten files are listed.
    if (c.stopped) EXPECT_GE(listing.files.size(), 9u);
    if (c.stopped) EXPECT_LE(listing.files.size(), 10u);
    if (!c.stopped) EXPECT_EQ(listing.files.size(), 21u);
  }
}

TEST_F(PortableImport, APhonesPhotosAreListedAndMovedOnlyWhenTheirCopiesAreVerified) {
  std::unique_ptr<CCameraDeviceList> list = MakeList();
  list->Enumerate(true);
  const CCameraInfoPtr found = list->FindById((std::string("4:") + kPhone).c_str());
  ASSERT_TRUE(found);
  const auto& phone = dynamic_cast<CCameraInfoPortable&>(*found);
  ASSERT_NE(phone.deviceList, nullptr);
  std::unique_ptr<IPortableDevice> device = phone.deviceList->Open(phone.index);
  ASSERT_TRUE(device);

  CardListing listing = ListPortableFiles(device.get());
  ASSERT_EQ(listing.files.size(), 2u);
  EXPECT_FALSE(listing.truncated);
  EXPECT_EQ(listing.files[0].path, "DCIM\\100TEST\\IMG_0001.jpg");
  EXPECT_EQ(listing.files[0].size, 3000u);
  EXPECT_EQ(listing.files[1].size, 5000u);
  EXPECT_TRUE(listing.files[0].onPortable);

  // IMG_0002.jpg is in the way: skipped, and left on the phone by the move.
  m_dir.write("out/IMG_0002.jpg", "mine");
  ImportJobOptions options;
  options.destination = platform::ToDrivePath(m_dir.file("out"));
  options.move = true;
  options.portable = device.get();
  {
    // A move cancelled during the first photo deletes nothing from the
    // phone; the copy made stays.
    CImportCopyJob cancelled(listing.files, options, nullptr);
    cancelled.SetPlacedHook([](const std::string&, void* job) { static_cast<CImportCopyJob*>(job)->Cancel(); },
                            &cancelled);
    cancelled.Run();
    EXPECT_TRUE(cancelled.Cancelled());
    EXPECT_EQ(cancelled.CopiedCount(), 1);
    EXPECT_FALSE(cancelled.Results()[0].sourceDeleted);
    EXPECT_TRUE(fs::exists(m_dir.path() / "phone/DCIM/100TEST/IMG_0001.jpg"));
    EXPECT_EQ(m_dir.read(m_dir.file("out/IMG_0001.jpg")), std::string(3000, 'a'));
    fs::remove(m_dir.path() / "out/IMG_0001.jpg");
  }
  CImportCopyJob job(listing.files, options, nullptr);
  job.Run();
  ASSERT_EQ(job.Results().size(), 2u);
  EXPECT_EQ(job.Results()[0].state, ImportFileResult::Copied);
  EXPECT_TRUE(job.Results()[0].sourceDeleted);
  EXPECT_EQ(job.Results()[1].state, ImportFileResult::Skipped);
  EXPECT_EQ(m_dir.read(m_dir.file("out/IMG_0001.jpg")), std::string(3000, 'a'));
  EXPECT_EQ(m_dir.read(m_dir.file("out/IMG_0002.jpg")), "mine");
  EXPECT_FALSE(fs::exists(m_dir.path() / "phone/DCIM/100TEST/IMG_0001.jpg"));
  EXPECT_TRUE(fs::exists(m_dir.path() / "phone/DCIM/100TEST/IMG_0002.jpg"));
  EXPECT_EQ(job.RefusalMessage(), 0u);
  // No temporary copy stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.path() / "out"), fs::directory_iterator()), 2);
}

// A phone that is also a drive holds its files as local files: the list
// shows their pictures and sizes from there.
TEST_F(PortableImport, APhonesPhotosShowTheirPicturesFromItsDrive) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  RegisterThumbnailImagingService();
  lumira::test::RunProgram({"convert", "-size", "320x240", "xc:red", m_dir.file("phone/DCIM/100TEST/IMG_0001.jpg")});
  std::unique_ptr<IPortableDevice> device = OpenPhone();
  ASSERT_TRUE(device);
  const CardListing listing = ListPortableFiles(device.get());
  ASSERT_EQ(listing.files.size(), 2u);
  std::string local;
  std::vector<uint8_t> preview;
  ASSERT_TRUE(device->GetPicture(listing.files[0].path, local, preview));
  EXPECT_EQ(local, platform::ToDrivePath(m_dir.file("phone/DCIM/100TEST/IMG_0001.jpg")));
  EXPECT_TRUE(preview.empty());
  EXPECT_FALSE(device->GetPicture("DCIM\\100TEST\\none.jpg", local, preview));
  EXPECT_FALSE(device->GetPicture("DCIM\\100TEST", local, preview)) << "a folder has no picture";

  // The import page's camera list shows each photo with the picture of its
  // local file; a file that is no photo inside has none.
  RegisterItemThumbnailMaker();
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                               nullptr));
    auto* list = new CCameraListBox(nullptr);
    list->AddRef();
    ASSERT_EQ(list->CreateWithView(&owner, 2955, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    std::unique_ptr<CCameraDeviceList> devices = MakeList();
    devices->Enumerate(true);
    ASSERT_EQ(list->SetDevice(TRUE, devices->FindById((std::string("4:") + kPhone).c_str())), 1);
    std::vector<std::string> pictured, bare;
    for (CRV_RVTLCViewItem* row : list->GetFileRows()) {
      auto* phone = dynamic_cast<CYVHandyThumbItem*>(row);
      ASSERT_NE(phone, nullptr);
      (phone->GetThumbnail() ? pictured : bare).emplace_back(phone->GetFileInfo(TRUE)->GetDisplayName());
    }
    EXPECT_EQ(pictured, (std::vector<std::string>{"IMG_0001.jpg"}));
    EXPECT_EQ(bare, (std::vector<std::string>{"IMG_0002.jpg"})) << "a file that is no photo inside has none";
    list->DestroyWindow();
    list->Release();
    owner.DestroyWindow();
  }
  lumira::display::StopDisplay();
}

}  // namespace

/*
 * Checks how storage cards are found, named, followed and read for import, with a fake device tree
 * and mount table in a temporary folder standing in for the machine's drives. The fixture hands
 * that table to the drive map, which the whole process shares. A test then changes what is mounted
 * by writing the table anew, and looks at the result through a device list or through the real
 * import page on a headless display. The page tests start the display before the app and its
 * windows, and stop it after those are gone. The last test builds its camera records directly and
 * mounts nothing.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acquire/devices/CCameraDeviceList.h"
#include "acquire/devices/CCameraInfo.h"
#include "acquire/devices/DeviceListMeters.h"
#include "acquire/import/CCameraImportDlg.h"
#include "acquire/import/CCameraListBox.h"
#include "acquire/import/CImportTabsDlg.h"
#include "acquire/import/CardFiles.h"
#include "app/core/CKestruneApp.h"
#include "app/perf/CAsynchPerformanceMeter.h"
#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Volumes.h"
#include "tests/acquire/devices/SourceIds.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using platform::DriveMap;

namespace {

// Cards as the drive map sees them: folders under a fake root, mounted by a
// mount table of the test's own, with or without a file system UUID.
class StorageMedia : public testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path().string();
    fs::create_directories(dir_.path() / "dev/disk/by-uuid");
    fs::create_directories(dir_.path() / "dev/disk/by-label");
    for (const char* device : {"sdb1", "sdc1", "sdd1"}) dir_.write(std::string("dev/") + device, "");
    // Only sdb1 gets a UUID link, so sdc1 and sdd1 stand for media without one. The target is
    // relative to the link's own folder: two levels up from dev/disk/by-uuid is dev.
    fs::create_symlink("../../sdb1", dir_.path() / "dev/disk/by-uuid/1234-ABCD");
    for (const char* folder : {"media/ann/CARD", "media/ann/OTHER", "media/ann/LATER", "media/ann/BLANK"})
      fs::create_directories(dir_.path() / folder);
    fs::create_directories(dir_.path() / "media/ann/CARD/DCIM/100TEST");
    dir_.write("media/ann/CARD/DCIM/100TEST/IMG_0001.jpg", "jpeg");
    dir_.write("media/ann/CARD/MISC.TXT", "text");
    Mount({});
  }
  // The drive map outlives the fixture, so it is given an empty source before the temporary folder
  // with the mount table is deleted.
  void TearDown() override { DriveMap::Instance().SetSource({}); }

  // Replaces the whole table: a volume left out of the list is unmounted, and an empty list leaves
  // just the system drive. Volumes get their letters in the order of the list, the first D:, the
  // second E:.
  void Mount(const std::vector<std::string>& volumes) {
    {
      // The inner block closes the stream, so the whole text is on disk before the rename.
      std::ofstream out(dir_.file("mounts.new"));
      out << "/dev/sda1 / ext4 rw 0 0\n";
      for (const std::string& line : volumes) out << root_ << line << "\n";
    }
    // Renaming within one folder swaps the table in one step, so a reader finds either the old
    // table or the new one, never half of one.
    fs::rename(dir_.file("mounts.new"), dir_.file("mounts"));
    platform::MountSource source(dir_.file("mounts"), root_);
    // An explicitly empty list: these tests have no disc drive. The disc test fills the same field
    // with one.
    source.opticalDrives = std::vector<platform::OpticalDevice>{};
    DriveMap::Instance().SetSource(source);
  }
  // The line starts at the bare device path because Mount puts the root in front of it; the mount
  // point in the middle needs the root added here.
  std::string Card() const { return "/dev/sdb1 " + root_ + "/media/ann/CARD vfat rw 0 0"; }
  std::string Other() const { return "/dev/sdc1 " + root_ + "/media/ann/OTHER vfat rw 0 0"; }
  std::string Blank() const { return "/dev/sdd1 " + root_ + "/media/ann/BLANK vfat rw 0 0"; }

  lumira::test::TempDir dir_;
  std::string root_;
};

// Ids are the kind, a colon and a number. The card's UUID 1234-ABCD is read as one hexadecimal
// number, which gives 2:305441741. The blank stick falls back to its drive number counted from A:
// as 0, so E: gives 2:4.
TEST_F(StorageMedia, ACardIsListedWithItsPictureFolderAndUuidId) {
  Mount({Card(), Blank()});
  CCameraDeviceList list;
  list.Enumerate(true);
  EXPECT_TRUE(list.IsComplete());
  // D: is the card, E: the blank stick without a UUID: that one goes by drive.
  EXPECT_EQ(lumira::test::SourceIds(list), (std::vector<std::string>{"2:" + std::to_string(0x1234ABCDu), "2:4"}));
  const auto* card = dynamic_cast<CCameraInfoStorage*>(list.GetAt(0).get());
  ASSERT_NE(card, nullptr);
  EXPECT_STREQ(card->folder, "D:\\DCIM\\100TEST");
  EXPECT_STREQ(card->label, "CARD (D:)");
  EXPECT_STREQ(card->name, "Storage media: CARD (D:)");
  EXPECT_STREQ(card->GetShortName(), "CARD");
  // The blank stick has no picture folder, so its folder is the root of the drive.
  const auto* blank = dynamic_cast<CCameraInfoStorage*>(list.GetAt(1).get());
  ASSERT_NE(blank, nullptr);
  EXPECT_TRUE(blank->idByDrive);
  EXPECT_STREQ(blank->folder, "E:\\");
  // Two media are listed, so 0 and 1 are the valid indexes; one past the end and a negative index
  // both give an empty pointer.
  EXPECT_FALSE(list.GetAt(2));
  EXPECT_FALSE(list.GetAt(-1));
}

TEST_F(StorageMedia, AFileIsOnARemovableDriveOnlyOnAMountedCard) {
  Mount({Card()});
  // Drive numbers count from A: as 0, so 3 is D:. Checking this first tells a card that was not
  // mounted from a wrong answer in the table below.
  ASSERT_TRUE(GetStorageMediumInfo(3)) << "D: is the card";
  const struct Case {
    const char* what;
    const char* path;
    bool onCamera, onPortable;
    bool removable;
  } cases[] = {
      {"a photo on the card", "D:\\DCIM\\100TEST\\IMG_0001.jpg", false, false, true},
      {"the card's root, lower case", "d:\\", false, false, true},
      {"the system drive", "C:\\IMG_0001.jpg", false, false, false},
      {"a drive that is not there", "Q:\\IMG_0001.jpg", false, false, false},
      {"no drive", "DCIM\\IMG_0001.jpg", false, false, false},
      {"a camera's file", "D:\\DCIM\\100TEST\\IMG_0001.jpg", true, false, false},
      {"a phone's file", "D:\\DCIM\\100TEST\\IMG_0001.jpg", false, true, false},
  };
  // The last two rows reuse the path of the photo on the card, so the flags alone turn the answer
  // to false.
  for (const Case& c : cases) {
    CardFile item;
    item.path = c.path;
    item.onCamera = c.onCamera;
    item.onPortable = c.onPortable;
    EXPECT_EQ(IsItemOnRemovableDrive(item), c.removable) << c.what;
  }
}

// A real top-level window to own the import window. It exists from construction to destruction, so
// it must be declared before the import window and outlive it.
class StorageMediaMainWindow : public CWnd {
 public:
  StorageMediaMainWindow() {
    CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "main", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr,
             nullptr);
  }
  ~StorageMediaMainWindow() override { DestroyWindow(); }
};

// The import page lets go of a card taken out, shows it again when it is
// back, and leaves its card alone when another drive goes.
TEST_F(StorageMedia, TheImportPageFollowsItsCardOutAndIn) {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  {
    CKestruneApp app;
    StorageMediaMainWindow main;
    // Mounted before the import window is created, so the page shows the card from the start
    // without being told of an arrival.
    Mount({Card()});
    CImportTabsDlg window(CImportTabsDlg::kDevices, "", &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    CCameraImportDlg& page = *window.GetDevicePage();
    // Joins the selected device's text and the number of listed files into one string, so a single
    // comparison catches a page that updates one without the other.
    const auto shown = [&page] {
      char text[MAX_PATH] = "";
      const LRESULT at = page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_GETCURSEL);
      page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text));
      return std::string(text) + " / " + std::to_string(page.GetCameraList()->GetFileRows().size());
    };
    // One file, although the card holds two: MISC.TXT is not listed.
    const std::string card = "Storage media: CARD (D:) (100TEST) / 1";
    ASSERT_EQ(shown(), card);
    const struct Case {
      const char* what;
      std::vector<std::string> mounted;
      WPARAM drive;
      LPARAM arrived;
      std::string shows;
    } cases[] = {
        {"another drive went", {Card()}, 4, 0, card},
        {"the card went", {}, 3, 0, "-- No external device is selected -- / 0"},
        {"it went again", {}, 3, 0, "-- No external device is selected -- / 0"},
        {"the card is back", {Card()}, 3, 1, card},
        {"it came again", {Card()}, 3, 1, card},
    };
    // The steps run in order on the same page, each starting from what the last one left. The
    // repeated ones send the same message with nothing changed and must leave the page as it was.
    for (const Case& c : cases) {
      Mount(c.mounted);
      // The table is changed before the message is sent, so the page finds the drives as the
      // message says. SendMessage returns once the message is handled, so the page can be read at
      // once.
      page.SendMessage(1279, c.drive, c.arrived);
      EXPECT_EQ(shown(), c.shows) << c.what;
    }
    // Destroyed here while its owner and the app still exist.
    window.DestroyWindow();
  }
  lumira::display::StopDisplay();
}

// A camera that filled its first folder goes on in the next: the page
// lists the photos of every folder of the card, not only of the first
// folder that holds some.
TEST_F(StorageMedia, TheImportPageListsEveryFolderOfTheCard) {
  dir_.write("media/ann/CARD/DCIM/101TEST/IMG_0101.jpg", "jpeg");
  // A sound outside DCIM shows that the listing starts at the card's root and is not limited to
  // pictures.
  dir_.write("media/ann/CARD/PRIVATE/VOICE.wav", "sound");
  Mount({Card()});
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  {
    CKestruneApp app;
    StorageMediaMainWindow main;
    CImportTabsDlg window(CImportTabsDlg::kDevices, "", &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    std::vector<std::string> paths;
    CCameraListBox& list = *window.GetDevicePage()->GetCameraList();
    // A row that yields no file is skipped; the exact comparison below then shows its path as
    // missing.
    for (CRV_RVTLCViewItem* row : list.GetFileRows()) {
      CardFile file;
      if (list.FileOfRow(row, file)) paths.push_back(file.path);
    }
    // The order of the rows is not under test, so the paths are sorted before they are compared.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"D:\\DCIM\\100TEST\\IMG_0001.jpg", "D:\\DCIM\\101TEST\\IMG_0101.jpg",
                                               "D:\\PRIVATE\\VOICE.wav"}));
    window.DestroyWindow();
  }
  lumira::display::StopDisplay();
  // Only a folder on the card is widened to its drive's root; a folder elsewhere, or one without a
  // drive, is listed as given.
  const struct Case {
    const char* what;
    std::string folder, listed;
  } cases[] = {
      {"a card's picture folder: its root", "D:\\DCIM\\100TEST", "D:\\"},
      {"a folder handed over on the system drive: itself", "C:\\photos\\card", "C:\\photos\\card"},
      {"no drive: itself", "card", "card"},
  };
  for (const Case& c : cases) EXPECT_EQ(CardListingFolder(c.folder), c.listed) << c.what;
}

// Nothing can be deleted from a disc: a move from one says so, asks
// nothing more, copies, and leaves the disc's photos listed.
TEST_F(StorageMedia, AMoveFromADiscCopiesAndSaysWhy) {
  dir_.write("dev/sr0", "");
  dir_.write("media/ann/DISC/DCIM/100TEST/IMG_0001.jpg", "jpeg");
  {
    std::ofstream out(dir_.file("mounts"));
    // Written by hand because Mount would set an empty list of disc drives. The disc is the only
    // volume besides the system drive, so it becomes D:.
    out << "/dev/sda1 / ext4 rw 0 0\n" << root_ << "/dev/sr0 " << root_ << "/media/ann/DISC iso9660 ro 0 0\n";
  }
  platform::MountSource source(dir_.file("mounts"), root_);
  // The device path must be the one in the first column of the mount line, root included, for the
  // volume to count as a disc.
  source.opticalDrives = std::vector<platform::OpticalDevice>{{root_ + "/dev/sr0", true, "DISC"}};
  DriveMap::Instance().SetSource(source);
  ASSERT_EQ(GetDriveType("D:\\"), static_cast<UINT>(DRIVE_CDROM));
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  {
    CKestruneApp app;
    StorageMediaMainWindow main;
    CImportTabsDlg window(CImportTabsDlg::kDevices, "", &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    CCameraImportDlg& page = *window.GetDevicePage();
    ASSERT_EQ(page.GetCameraList()->GetFileRows().size(), 1u);
    page.SetDlgItemText(CCameraImportDlg::kDestination, platform::ToDrivePath(dir_.file("photos")).c_str());
    page.CheckDlgButton(CCameraImportDlg::kMove, BST_CHECKED);
    std::vector<std::string> texts;
    // The answers are used in order: OK for the notice about deletion, No for the report at the
    // end. Both texts go into the same vector.
    lumira::test::ModalAnswers answers(
        {lumira::test::ModalAnswers::Box(IDOK, &texts), lumira::test::ModalAnswers::Box(IDNO, &texts)},
        [](HWND window) { return ::GetDlgItem(window, IDC_INFORMATION) == nullptr; });
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kImportAll, BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(CCameraImportDlg::kImportAll)->GetSafeHwnd()));
    // The import goes on after the click returns, so messages are pumped until the page is no
    // longer busy; the closing report can then be answered as well.
    ASSERT_TRUE(lumira::test::ModalAnswers::PumpUntil([&page] { return !page.Busy(); }));
    // Exactly two boxes: a further question would make this fail, and the two indexes below rely
    // on it.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0],
              "Deletion from the CD/DVD is not possible. 'Deleted imported photos from the camera' will be ignored!");
    // A result of 0 from rfind means the text starts with these words; what follows them is left
    // open.
    EXPECT_EQ(texts[1].rfind("1 media file(s) copied successfully", 0), 0u) << texts[1];
    EXPECT_TRUE(fs::exists(dir_.path() / "media/ann/DISC/DCIM/100TEST/IMG_0001.jpg"));
    EXPECT_EQ(page.GetCameraList()->GetFileRows().size(), 1u);
    int copies = 0;
    // Searched through all subfolders, so the copy counts wherever below the destination the
    // import puts it.
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path() / "photos"))
      copies += entry.path().filename() == "IMG_0001.jpg";
    EXPECT_EQ(copies, 1);
    window.DestroyWindow();
  }
  lumira::display::StopDisplay();
}

TEST_F(StorageMedia, FindByIdFindsTheCardAgainAfterItMovedAndOnlyWhileMounted) {
  Mount({Card()});
  CCameraDeviceList list;
  list.Enumerate(true);
  // Taken once, while the card is D:. It comes from the UUID and not from the drive, so it still
  // fits when the card turns up as E:.
  CString id;
  list.GetAt(0)->GetId(id);

  struct Step {
    const char* what;
    std::vector<std::string> mounts;
    const char* folder;  // null: not found
  };
  // In the second step the other stick stands first in the table and takes D:, which moves the
  // card to E:.
  const Step steps[] = {
      {"unmounted", {}, nullptr},
      {"mounted again after another stick took D:", {Other(), Card()}, "E:\\DCIM\\100TEST"},
      {"mounted alone", {Card()}, "D:\\DCIM\\100TEST"},
  };
  for (const Step& step : steps) {
    Mount(step.mounts);
    // A complete list is not enumerated again, so it is reopened after each change of the mounts;
    // otherwise the lookup could answer from old entries.
    list.SetComplete(false);
    const CCameraInfoPtr found = list.FindById(id);
    if (!step.folder) {
      EXPECT_FALSE(found) << step.what;
      continue;
    }
    ASSERT_TRUE(found) << step.what;
    // The cast to a reference throws if the found device is not a storage medium, so a wrong kind
    // fails the test instead of reading through a null pointer.
    EXPECT_STREQ(dynamic_cast<CCameraInfoStorage&>(*found).folder, step.folder) << step.what;
  }
  // The card is still mounted here. The ids are empty, without a colon, of an unknown kind, or
  // well formed but naming a camera and a phone that are not in the list.
  for (const char* bad : {"", "2", "9:1", "1:gphoto2:none@usb:1", "4:Phone"}) EXPECT_FALSE(list.FindById(bad)) << bad;
}

TEST_F(StorageMedia, ACompleteListIsNotEnumeratedAgain) {
  Mount({Card()});
  CCameraDeviceList list;
  list.Enumerate(true);
  ASSERT_EQ(list.GetCount(), 1);
  // The card goes while the list is complete, so the next enumeration still counts 1. Only after
  // the list is reopened does it drop to 0.
  Mount({});
  list.Enumerate(true);
  EXPECT_EQ(list.GetCount(), 1);
  list.SetComplete(false);
  list.Enumerate(true);
  EXPECT_EQ(list.GetCount(), 0);
  // Cameras only: storage media are not looked for and the list stays open.
  Mount({Card()});
  // The full enumeration above completed the list again, so it must be reopened before the
  // cameras-only one can do anything.
  list.SetComplete(false);
  list.Enumerate(false);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(list.IsComplete());
}

// The performance window's meters: a listing of cameras only runs the
// cameras' meter, a full one each kind's, and reading a card times each
// file record on the explorer's "Lookup".
TEST_F(StorageMedia, EachListingIsTimedOnTheMeterOfWhatItLooksFor) {
  Mount({Card()});
  const struct {
    DeviceListMeter meter;
    const char* name;
    bool camerasOnly;
  } meters[] = {
      {DeviceListMeter::Cameras, "IterateForWiaDevices", true},
      {DeviceListMeter::StorageMedia, "IterateForStorageDevices", false},
      {DeviceListMeter::PortableDevices, "IterateForPortableDevices", false},
      {DeviceListMeter::Total, "IterateTotal", false},
  };
  std::string report;
  // The meters are shared by the whole process, and earlier tests may have run them. They are read
  // once before the listings because the checks below expect some to be unused; the text itself is
  // not looked at.
  for (const auto& one : meters) GetDeviceListMeter(one.meter).GetText(report);
  GetCardLookupMeter().GetText(report);
  CCameraDeviceList list;
  list.Enumerate(false);
  for (const auto& one : meters) {
    SCOPED_TRACE(one.name);
    CAsynchPerformanceMeter& meter = GetDeviceListMeter(one.meter);
    EXPECT_EQ(meter.GetName(), one.name);
    EXPECT_EQ(meter.GetGroup(), "TessoSetup");
    EXPECT_EQ(meter.IsUsed(), one.camerasOnly);
  }
  list.Enumerate(true);
  // The total's meter stays unused after either kind of listing, so Enumerate does not run it.
  for (const auto& one : meters)
    EXPECT_EQ(GetDeviceListMeter(one.meter).IsUsed(), one.meter != DeviceListMeter::Total) << one.name;
  // Listing the devices reads no file records from the card, so this meter first runs with
  // ListCardFiles below.
  EXPECT_FALSE(GetCardLookupMeter().IsUsed());
  ListCardFiles(platform::ToDrivePath(dir_.file("media/ann/CARD")));
  EXPECT_TRUE(GetCardLookupMeter().IsUsed());
  EXPECT_EQ(GetCardLookupMeter().GetName(), "Lookup");
  EXPECT_EQ(GetCardLookupMeter().GetGroup(), "Explorer");
}

TEST(CameraInfo, ShortNamesAndSameness) {
  struct Case {
    const char* label;
    const char* shortName;
  };
  // Only a closing drive in round brackets after other text is cut off. A label that is nothing
  // but the drive stays whole, as do an unclosed bracket and square ones.
  const Case cases[] = {
      {"Card (E:)", "Card"}, {"(E:)", "(E:)"}, {"Card", "Card"}, {"Card (E:", "Card (E:"}, {"Card [E:]", "Card [E:]"},
  };
  for (const Case& c : cases) {
    CCameraInfoWia camera("Cam", "id", c.label);
    EXPECT_STREQ(camera.GetShortName(), c.shortName) << c.label;
  }

  // Two cameras are the same when their ids match, whatever their names and labels. The medium and
  // the phone share the name Cam with the camera, so the name alone must not make them the same.
  CCameraInfoWia camera("Cam", "gphoto2:Cam@usb:1", "Cam");
  CCameraInfoWia sameCamera("Other name", "gphoto2:Cam@usb:1", "x");
  CCameraInfoStorage medium("Cam", "E:\\", 0, "Cam", true);
  CCameraInfoPortable phone("Cam", 0, nullptr);
  EXPECT_TRUE(camera.IsSame(sameCamera));
  EXPECT_FALSE(camera.IsSame(medium));
  EXPECT_FALSE(phone.IsSame(camera));
  EXPECT_TRUE(medium.IsDifferent(phone));
  CString id;
  camera.GetId(id);
  EXPECT_STREQ(id, "1:gphoto2:Cam@usb:1");
  // The phone was given no id of its own, so its name follows the kind number 4.
  phone.GetId(id);
  EXPECT_STREQ(id, "4:Cam");

  CCameraDeviceList list;
  EXPECT_EQ(list.GetCount(), 0);
  CCameraInfoPtr none;
  // Removing an empty pointer, or a kind the list does not hold, must be harmless on an empty
  // list; it is enough that both calls return.
  list.Remove(none);
  list.RemoveKind(CameraKindStorage);
}

}  // namespace

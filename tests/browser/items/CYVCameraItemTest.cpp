// Camera rows: a device item becomes a record with the right type, name,
// date and comment; a fetch goes to a free name of the temporary folder and
// is reused; the device's thumbnail arrives through the background work;
// files of a drive-like camera get sound creation times.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "browser/items/CYVCameraItem.h"
#include "browser/items/CYVHandyThumbItem.h"
#include "browser/items/CYVItemAsyncWork.h"
#include "browser/items/IAcquisitionDevice.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/items/IItemThumbnail.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/support/TempDir.h"
#include "tests/support/ScopedEnv.h"

namespace {

// An item of the test's device; `alive` counts the items not released.
class TestDeviceItem : public IAcquisitionDeviceItem {
 public:
  // The counter may be null, for an item whose lifetime a test does not follow.
  TestDeviceItem(std::string name, std::string extension, int format, int* alive)
      : name_(std::move(name)), extension_(std::move(extension)), format_(format), alive_(alive) {
    if (alive_) ++*alive_;
  }
  // There is no reference count: the item has one owner, and the first Release destroys it.
  // Whoever only borrows the item must not call this.
  void Release() override {
    if (alive_) --*alive_;
    delete this;
  }
  int GetKind() override { return kind; }
  int GetFormat() override { return format_; }
  CString GetName() override { return CString(name_.c_str()); }
  CString GetFullItemName() override { return CString(("0001\\DCIM\\" + name_).c_str()); }
  CString GetExtension() override { return CString(extension_.c_str()); }
  BOOL GetDimensions(int* width, int* height) override {
    *width = 640;
    *height = 480;
    return TRUE;
  }
  // The day of the week is left at zero, so the right weekday in the record shows that the row
  // worked it out.
  BOOL GetDate(SYSTEMTIME* date) override {
    *date = SYSTEMTIME{};
    date->wYear = 2007;
    date->wMonth = 5;
    date->wDay = 3;
    date->wHour = 14;
    return TRUE;
  }
  ULONGLONG GetSize() override { return 1234; }
  BOOL GetThumbnail(std::vector<BYTE>* packed) override {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 2;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 24;
    packed->assign(reinterpret_cast<const BYTE*>(&header), reinterpret_cast<const BYTE*>(&header) + sizeof header);
    // A row of two 24-bit pixels takes 6 bytes, padded to 8; two rows make the 16 bytes after the
    // header.
    packed->resize(sizeof header + 16, 0x80);
    return TRUE;
  }
  int kind = 0;

 private:
  std::string name_, extension_;
  int format_;
  int* alive_;
};

// Writes the item's bytes into the target file, as a camera would.
class TestDevice : public IAcquisitionDevice {
 public:
  IAcquisitionDeviceItem* GetFirstItem() override { return nullptr; }
  IAcquisitionDeviceItem* GetNextItem() override { return nullptr; }
  BOOL SetCurrentItem(IAcquisitionDeviceItem* item) override {
    current = item;
    return TRUE;
  }
  BOOL TransferItem(const char* fullItemName, const char* targetPath) override {
    // Counted before the path is converted, so a failed attempt counts too, and zero means the
    // device was never asked.
    ++transfers;
    std::string linux;
    if (!platform::ToLinuxPath(targetPath, linux)) return FALSE;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the transfer reports success.
    std::ofstream(linux, std::ios::binary) << "picture of " << fullItemName;
    return TRUE;
  }
  int transfers = 0;
  IAcquisitionDeviceItem* current = nullptr;
};

class Thumb : public IItemThumbnail {
 public:
  LONG AddRef() override { return ++count_; }
  LONG Release() override {
    const LONG left = --count_;
    if (left == 0) delete this;
    return left;
  }
  BOOL DrawStretched(HDC, const RECT&, BYTE, BOOL, BOOL, RECT*) override { return TRUE; }
  void SetOutdated(BOOL v) override { outdated_ = v; }
  BOOL IsOutdated() const override { return outdated_; }
  void SetPreliminary(BOOL v) override { preliminary_ = v; }
  BOOL IsPreliminary() const override { return preliminary_; }
  int GetWidth() const override { return 2; }
  void SetSubIndex(int) override {}
  BOOL HasSubItem() override { return FALSE; }
  IItemThumbnail* CopySmall(int) override { return nullptr; }

 private:
  // The count starts at zero, so whoever receives a new thumbnail has to take the first reference.
  std::atomic<LONG> count_{0};
  // Both flags start set. A test that finds them cleared knows that the row did it.
  BOOL outdated_ = TRUE, preliminary_ = TRUE;
};

// Copies 24-bit bitmaps only, as the thumbnails do.
class BitmapFactory : public IItemThumbnailFactory {
 public:
  IItemThumbnail* CreateThumbnailForFile(CFileInfo* record, int mode, int size) override {
    // Only requests by file are noted, not those by bitmap, so the length of this list tells which
    // of the two ways a row took.
    files.push_back(record->GetPath());
    modes.push_back({mode, size});
    return new Thumb;
  }
  LONG GetThumbnailMemoryUsed() override { return 0; }
  std::vector<std::string> files;
  std::vector<std::pair<int, int>> modes;
  IItemThumbnail* CreateThumbnailFromBitmap(const BYTE* packed, size_t size) override {
    // The size is checked before the header is read. Null, here or for another colour depth, tells
    // the row that it needs a different picture.
    if (size < sizeof(BITMAPINFOHEADER)) return nullptr;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(packed);
    return header->biBitCount == 24 ? new Thumb : nullptr;
  }
};

class Worker : public CYVItemAsyncWork {
 public:
  explicit Worker(int kind) : kind_(kind) {}
  int GetJobKind() const override { return kind_; }
  // Takes each job, notes it and never runs it; a test has to call DoAsyncWork itself to see the
  // result.
  int Assign(CYVTessoItem*, DWORD flags, int priority) override {
    assigned.push_back({flags, priority});
    return 1;
  }
  std::vector<std::pair<DWORD, int>> assigned;

 private:
  int kind_;
};

struct CameraRow {
  // A new row comes without a reference. Taking one here and dropping it in the destructor frees
  // the row, and with it its device item, at the end of the scope.
  explicit CameraRow(CYVCameraItem* made) : item(made) { item->AddRef(); }
  ~CameraRow() { item->Release(); }
  CYVCameraItem* operator->() const { return item; }
  CYVCameraItem* item;
};

class CYVCameraItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests append file names directly to this path, so it needs the closing backslash.
    temp_ = platform::ToDrivePath(dir_.path().string()) + "\\";
    app_.SetTempFolder(temp_);
  }
  // The row is returned without a reference and owns the device item made here, so hand it to a
  // CameraRow at once.
  CYVCameraItem* DeviceRow(const char* name, const char* extension, int format) {
    return new CYVCameraItem(new TestDeviceItem(name, extension, format, &alive_), &device_);
  }

  lumira::test::TempDir dir_;
  std::string temp_;
  CKestruneApp app_;
  TestDevice device_;
  int alive_ = 0;
};

TEST_F(CYVCameraItemTest, DeviceItemsBecomeRecords) {
  // The comment text contains a date in the locale's format; the fixed locale makes it 05/03/2007
  // everywhere.
  lumira::test::ScopedEnv locale("LC_ALL", "C");
  const struct {
    const char* name;
    const char* extension;
    int format;
    DWORD type;
    const char* display;
  } cases[] = {
      {"IMG_0001", "jpg", 5, 27, "IMG_0001.jpg"},  // no extension: the item's is joined
      {"IMG_0002.JPG", ".jpg", 2, 27, "IMG_0002.JPG"},
      {"MOV.avi", "avi", 21, 6, "MOV.avi"},
      {"rec.wav", "wav", 27, 3, "rec.wav"},
      {"song", ".mp3", 28, 4, "song.mp3"},
      {"talk.wma", "wma", 30, 26, "talk.wma"},
      {"raw.x3f", "x3f", 99, 0, "raw.x3f"},  // a format not in the table
  };
  // The record type follows the format number: 5 and 2 both give type 27, while the unknown 99
  // gives 0 in spite of the extension. The device may report an extension with or without its dot,
  // and it is joined only to a name that has none, so "song" with ".mp3" and "IMG_0001" with "jpg"
  // both get exactly one dot.
  for (const auto& c : cases) {
    CameraRow row(DeviceRow(c.name, c.extension, c.format));
    CFileInfo* r = row->GetFileInfo(FALSE);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetType(), c.type) << c.name;
    EXPECT_STREQ(r->GetDisplayName(), c.display);
    // The row shows the device's own name; the joined extension appears only in the record's
    // display name.
    EXPECT_STREQ(row->GetText().GetString(), c.name);
    EXPECT_EQ(std::string(r->GetPath()), std::string("0001\\DCIM\\") + c.name);
    EXPECT_EQ(r->GetFileSize(), 1234u);
    EXPECT_EQ(r->m_date.wDayOfWeek, 4) << "3 May 2007 was a Thursday";
    EXPECT_EQ(r->m_width, 640u);
    EXPECT_EQ(std::string(row->comment), c.type == 27 ? "05/03/2007,  640x480\n\r" : "");
    // Only pictures, type 27, get the large size and the comment with date and dimensions; the
    // other types keep a small icon's width.
    EXPECT_EQ(row->GetItemSize().cx, c.type == 27 ? 97 : 16);
  }
  EXPECT_EQ(alive_, 0) << "a row releases its device item";

  // A row without a device item stands for the way up to the parent and still has a record, of the
  // folder type 25.
  CameraRow parent(new CYVCameraItem(nullptr, &device_));
  EXPECT_STREQ(parent->GetText().GetString(), "[..]");
  EXPECT_EQ(parent->GetFileInfo(TRUE)->GetType(), 25u);
}

TEST_F(CYVCameraItemTest, AFetchTakesTheFirstFreeNameOfTheTemporaryFolder) {
  // The plain name and the first suffix are taken, so the search has to go on to _2. Their old
  // contents show afterwards whether a fetch overwrote them.
  dir_.write("IMG_0001.jpg", "old");
  dir_.write("IMG_0001_1.jpg", "old");
  CameraRow row(DeviceRow("IMG_0001", "jpg", 5));
  CFileInfo* target = new CFileInfo();
  target->AddRef();
  ASSERT_TRUE(row->FetchToFile(target));
  EXPECT_EQ(std::string(target->GetPath()), temp_ + "IMG_0001_2.jpg");
  EXPECT_TRUE(target->m_stateA & CYVCameraItem::kFetchedFlag);
  EXPECT_EQ(lumira::test::TempDir::read(dir_.file("IMG_0001_2.jpg")), "picture of 0001\\DCIM\\IMG_0001");
  EXPECT_EQ(lumira::test::TempDir::read(dir_.file("IMG_0001.jpg")), "old");

  // An earlier fetch of the same item is reused; another item gets the next name.
  std::vector<CYVCameraItem::Fetch> fetches;
  // The caller's list is the only memory of earlier fetches. The plain fetch above is not in it,
  // so this call transfers again and takes _3; the next one finds its entry and transfers nothing,
  // which leaves two transfers for three calls.
  ASSERT_TRUE(row->FetchToFileReusing(target, &fetches));
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_EQ(fetches[0].target, temp_ + "IMG_0001_3.jpg");
  ASSERT_TRUE(row->FetchToFileReusing(target, &fetches));
  EXPECT_EQ(fetches.size(), 1u);
  EXPECT_EQ(device_.transfers, 2);
  EXPECT_EQ(std::string(target->GetPath()), temp_ + "IMG_0001_3.jpg");
  target->Release();
}

TEST_F(CYVCameraItemTest, DeviceNamesStayInsideTheTemporaryFolder) {
  // Only the last part of the device's name reaches the target path. Joined as a whole, it would
  // lead two levels above the temporary folder.
  CameraRow row(DeviceRow("..\\..\\evil", "jpg", 5));
  CFileInfo* target = new CFileInfo();
  target->AddRef();
  ASSERT_TRUE(row->FetchToFile(target));
  EXPECT_EQ(std::string(target->GetPath()), temp_ + "evil.jpg");
  EXPECT_TRUE(std::filesystem::exists(dir_.file("evil.jpg")));
  target->Release();
}

TEST_F(CYVCameraItemTest, AFetchFailsWhenEveryNameIsTaken) {
  dir_.write("a.jpg", "");
  // Takes "a.jpg" and each suffix up to the last one the search tries, so no candidate is left.
  for (int i = 1; i <= CYVCameraItem::kLastSuffix; ++i) dir_.write("a_" + std::to_string(i) + ".jpg", "");
  CameraRow row(DeviceRow("a.jpg", "jpg", 5));
  CFileInfo* target = new CFileInfo();
  target->AddRef();
  EXPECT_FALSE(row->FetchToFile(target));
  // The search for a name comes before the transfer, so a failed search leaves the device alone.
  EXPECT_EQ(device_.transfers, 0);
  target->Release();
}

TEST_F(CYVCameraItemTest, TheDeviceThumbnailArrivesThroughTheBackgroundWork) {
  BitmapFactory factory;
  // The factory is a local object behind a global pointer, so the pointer is reset at the end of
  // the test, before the object goes away.
  SetItemThumbnailFactory(&factory);
  CameraRow row(DeviceRow("IMG_0001", "jpg", 5));
  Worker worker(2);
  EXPECT_EQ(row->UpdateDisplayState(&worker), 1) << "any worker kind takes a device item";
  ASSERT_EQ(worker.assigned.size(), 1u);
  EXPECT_EQ(worker.assigned[0].first, CYVFileItem::kFullThumbnail);
  EXPECT_EQ(worker.assigned[0].second, 1);
  // The row remembers that its thumbnail is on order; otherwise each update would queue the same
  // job again.
  EXPECT_EQ(row->UpdateDisplayState(&worker), 0) << "queued once";

  CameraRow scratch(new CYVCameraItem());
  // The job runs on a second row that borrows the list row's data. If the scratch row released the
  // borrowed item, the second run below would use a deleted object and the count would fall to 0.
  scratch->TakeFileInfoFrom(row.item);
  scratch->DoAsyncWork(CYVFileItem::kFullThumbnail, 0);
  ASSERT_NE(scratch->GetThumbnail(), nullptr);
  EXPECT_FALSE(scratch->GetThumbnail()->IsPreliminary());
  EXPECT_FALSE(scratch->GetThumbnail()->IsOutdated());
  // The scratch row used the list row's device item without taking it.
  scratch->DoAsyncWork(CYVFileItem::kFullThumbnail, 0);
  EXPECT_EQ(alive_, 1);
  SetItemThumbnailFactory(nullptr);
}

TEST_F(CYVCameraItemTest, DriveCameraFilesGetCreationTimesAndPlainFetches) {
  const std::string linux = dir_.write("DSC01.JPG", "jpeg");
  CFileInfo* record = new CFileInfo();
  record->SetPath(platform::ToDrivePath(linux).c_str());
  record->SetType(27);
  FILETIME written{0x12345678, 0x01C78D00};
  // The record has a time of last writing but no creation time. Asking the row for its record with
  // TRUE fills the gap from the last write.
  record->SetLastWriteTime(written);
  CameraRow row(new CYVCameraItem(record));
  CFileInfo* r = row->GetFileInfo(TRUE);
  ASSERT_TRUE(r->HasCreationTime());
  EXPECT_EQ(r->GetCreationTime()->dwLowDateTime, written.dwLowDateTime);
  EXPECT_TRUE(r->GetTagFlags() & CContentInfo::HasDate) << "the content date follows the creation time";

  CFileInfo* target = new CFileInfo();
  target->AddRef();
  // The file already lies on a drive, so a fetch just gives the target the original path. Nothing
  // is copied, and whoever gets this path holds the camera's own file.
  ASSERT_TRUE(row->FetchToFile(target));
  EXPECT_STREQ(target->GetPath(), r->GetPath());
  EXPECT_EQ(device_.transfers, 0);
  target->Release();
}

// Rows of a portable device: no background work, thumbnails from a local
// copy, the device's bitmap or the default picture.
TEST(CYVHandyThumbItemTest, ThumbnailsAndCreationDates) {
  BitmapFactory factory;
  SetItemThumbnailFactory(&factory);
  // This switch is static and shared by all file rows; the test turns it off near its end and on
  // again for those that follow.
  CYVFileItem::SetThumbnailsEnabled(TRUE);
  CFileInfo* record = new CFileInfo();
  record->SetPath("C:\\phone\\a.jpg");
  record->SetType(27);
  SYSTEMTIME created{};
  created.wYear = 2009;
  created.wMonth = 7;
  created.wDay = 14;
  created.wHour = 9;
  record->SetCreationTimeFromSystemTime(created);
  auto* row = new CYVHandyThumbItem(record);
  row->AddRef();
  Worker worker(3);
  // Rows of this kind never give work to a worker, so their thumbnails have to be set by the
  // direct calls further down.
  EXPECT_EQ(row->UpdateDisplayState(&worker), 0);
  EXPECT_TRUE(worker.assigned.empty());

  char text[64];
  lumira::test::ScopedEnv locale("LC_ALL", "C");
  ASSERT_TRUE(row->GetColumnText(5, text, sizeof text));
  EXPECT_NE(std::string(text).find("07/14/2009"), std::string::npos)
      << text << ": the creation time without a content date";
  SYSTEMTIME shot = created;
  // Only the year differs, so the text shows which of the two dates a column used: column 5
  // prefers the content date and falls back to the creation time, while column 22 keeps to the
  // creation time.
  shot.wYear = 2008;
  record->SetDate(shot);
  ASSERT_TRUE(row->GetColumnText(5, text, sizeof text));
  EXPECT_NE(std::string(text).find("07/14/2008"), std::string::npos) << text;
  ASSERT_TRUE(row->GetColumnText(22, text, sizeof text));
  EXPECT_NE(std::string(text).find("07/14/2009"), std::string::npos) << text;

  row->SetThumbnailFromFile(record);
  ASSERT_EQ(factory.modes.size(), 1u);
  EXPECT_EQ(factory.modes[0], (std::pair<int, int>{0, 100}));
  std::vector<BYTE> bitmap;
  // The item lives on the stack, so its Release, which deletes the object, must not be called.
  TestDeviceItem("x", "jpg", 5, nullptr).GetThumbnail(&bitmap);
  row->SetThumbnailFromBitmap(bitmap.data(), bitmap.size());
  EXPECT_EQ(factory.files.size(), 1u) << "a 24-bit bitmap is copied";
  // The pixels stay as they are; the changed depth alone makes the factory refuse the bitmap, and
  // the row then asks for the default picture by its path.
  reinterpret_cast<BITMAPINFOHEADER*>(bitmap.data())->biBitCount = 8;
  row->SetThumbnailFromBitmap(bitmap.data(), bitmap.size());
  ASSERT_EQ(factory.files.size(), 2u);
  EXPECT_NE(factory.files[1].find("\\Palette\\Unknown_Pic.jpg"), std::string::npos) << "the default picture";
  CYVFileItem::SetThumbnailsEnabled(FALSE);
  // With thumbnails switched off, no request reaches the factory, not even one for the default
  // picture.
  row->SetThumbnailFromFile(nullptr);
  EXPECT_EQ(factory.files.size(), 2u);
  CYVFileItem::SetThumbnailsEnabled(TRUE);
  row->Release();
  SetItemThumbnailFactory(nullptr);
}

}  // namespace

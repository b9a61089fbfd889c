// The device list over real devices: a camera of libgphoto2's directory
// driver through the acquisition module, a card folder listed flat, and a
// phone that keeps a picture of each file. Rows are camera rows with the
// device's own thumbnails; a sound goes with its photo; a fetch, a delete
// and a device that cannot be opened behave as the import needs.
#include "acquire/import/CCameraListBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "acquire/devices/CAcquisitionDevice.h"
#include "acquire/devices/IPortableSources.h"
#include "acquire/import/CardFiles.h"
#include "app/core/CKestruneApp.h"
#include "app/shell/ShellIconCache.h"
#include "app/route/IMessageBoxRoute.h"
#include "browser/items/CYVHandyThumbItem.h"
#include "browser/items/IItemThumbnail.h"
#include "files/model/CFileInfo.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "foundation/threads/CAsyncWorking.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/base/DibTypes.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/Mfc.h"
#include "plugins/RVWIA/CRVWIA.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "skin/core/menus/CRV_Menu.h"
#include "thumbs/thumbnail/CItemThumbnailMaker.h"

namespace {

std::vector<platform::GphotoPort> CameraListNoPorts() { return {}; }

// Answers every box with `answer` and counts them.
class CountedAnswers : public IMessageBoxRoute {
 public:
  CountedAnswers() { SetMessageBoxRoute(this); }
  ~CountedAnswers() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR, UINT) override {
    ++shown;
    return answer;
  }
  int answer = IDOK;
  int shown = 0;
};

class CameraListOwner : public CWnd {
 public:
  bool Make() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
  }
};

// The colour at the middle of a packed 24-bit bitmap, as blue, green, red.
std::vector<int> MiddleColour(const std::vector<BYTE>& packed) {
  BITMAPINFOHEADER header{};
  std::memcpy(&header, packed.data(), sizeof header);
  const int stride = (header.biWidth * 3 + 3) & ~3;
  const BYTE* pixel = packed.data() + header.biSize + (header.biHeight / 2) * stride + (header.biWidth / 2) * 3;
  return {pixel[0], pixel[1], pixel[2]};
}

// A phone: one photo held as a local file, one the phone keeps a preview
// of, one with neither, and a text file that is no media.
class PreviewPhone : public IPortableDevice {
 public:
  PreviewPhone(std::string local, std::vector<uint8_t> preview) : local_(std::move(local)), preview_(std::move(preview)) {}
  bool ListFiles(std::vector<CardFile>& files, int, size_t, bool& truncated,
                 const std::function<bool(const std::string&)>&) override {
    truncated = false;
    for (const char* name : {"local.jpg", "kept.jpg", "bare.jpg", "notes.txt"}) {
      CardFile file;
      file.path = std::string("Phone\\DCIM\\") + name;
      file.name = name;
      file.size = 4;
      files.push_back(file);
    }
    return true;
  }
  PortableCopy CopyToLocal(const std::string&, const std::string&) override { return PortableCopy::Failed; }
  bool Delete(const std::string& path) override {
    deleted.push_back(path);
    return true;
  }
  bool GetPicture(const std::string& path, std::string& localFile, std::vector<uint8_t>& preview) override {
    localFile.clear();
    preview.clear();
    if (path.find("local") != std::string::npos) localFile = local_;
    if (path.find("kept") != std::string::npos) preview = preview_;
    return !localFile.empty() || !preview.empty();
  }
  std::vector<std::string> deleted;

 private:
  std::string local_;
  std::vector<uint8_t> preview_;
};

class PreviewPhoneSources : public IPortableSources {
 public:
  void Refresh() override {}
  int GetCount() override { return 1; }
  bool GetDeviceName(int, std::string& name) override {
    name = "Preview phone";
    return true;
  }
  char DriveLetterOfName(const std::string&) override { return 0; }
  std::unique_ptr<IPortableDevice> Open(int) override {
    auto phone = std::make_unique<PreviewPhone>(local, preview);
    opened = phone.get();
    return phone;
  }
  std::string local;
  std::vector<uint8_t> preview;
  PreviewPhone* opened = nullptr;
};

class CameraListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("exiftool"), "exiftool");
    std::filesystem::create_directories(dir_.path() / "camera/DCIM/100TEST");
    std::filesystem::create_directories(dir_.path() / "camera/DCIM/101TEST");
    std::filesystem::create_directories(dir_.path() / "temp");
    // A red photo carrying a small blue thumbnail, a green one in another
    // folder, the sound recorded with the first and a file of no media.
    lumira::test::RunProgram({"convert", "-size", "64x48", "xc:blue", dir_.file("thumb.jpg")});
    lumira::test::RunProgram({"convert", "-size", "320x240", "xc:red", dir_.file("camera/DCIM/100TEST/IMG_0001.jpg")});
    lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-ThumbnailImage<=" + dir_.file("thumb.jpg"),
                              dir_.file("camera/DCIM/100TEST/IMG_0001.jpg")});
    lumira::test::RunProgram({"convert", "-size", "160x120", "xc:green", dir_.file("camera/DCIM/101TEST/IMG_0002.jpg")});
    dir_.write("camera/DCIM/100TEST/SND_0001.wav", std::string(1000, 'w'));
    dir_.write("camera/DCIM/100TEST/notes.txt", "no media");
    app_.SetTempFolder(platform::ToDrivePath(dir_.file("temp")) + "\\");
    RegisterItemThumbnailMaker();
    RegisterThumbnailImagingService();

    module_ = new rvwia::CRVWIA(&CameraListNoPorts);
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CCameraListBox(module_);
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2955, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  }
  void TearDown() override {
    if (box_) {
      if (box_->GetSafeHwnd()) box_->DestroyWindow();
      box_->Release();
    }
    owner_.DestroyWindow();
    // The rows painted took their icons from the program's shared cache.
    ClearShellIconCaches();
    lumira::display::StopDisplay();
    SetPortableSourcesMaker(nullptr);
    if (module_) module_->Release();
  }

  CCameraInfoPtr Camera() {
    return std::make_shared<CCameraInfoWia>("Test camera", ("gphoto2:Directory Browse@disk:" + dir_.file("camera")).c_str(),
                                            "Test camera");
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      texts.emplace_back(i->text);
    std::sort(texts.begin(), texts.end());
    return texts;
  }
  CYVCameraItem* Row(const std::string& text) {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      if (text == i->text) return dynamic_cast<CYVCameraItem*>(i);
    return nullptr;
  }
  void SelectOnly(const std::string& text) {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      box_->SetItemSelected(i, text == i->text, true);
  }

  lumira::test::TempDir dir_;
  CKestruneApp app_;
  CountedAnswers answers_;
  rvwia::CRVWIA* module_ = nullptr;
  CameraListOwner owner_;
  CCameraListBox* box_ = nullptr;
};

TEST_F(CameraListBoxTest, ACamerasFilesAreItsItemsWithTheSoundOnItsPhotoAndTheCamerasPreview) {
  ASSERT_EQ(box_->SetDevice(FALSE, Camera()), 1);
  EXPECT_EQ(box_->GetDeviceKind(), CameraKindAcquisition);
  // Both folders in one list; the sound went with its photo, the text is no row.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"IMG_0001", "IMG_0002"}));
  CYVCameraItem* first = Row("IMG_0001");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetMode(), CYVCameraItem::kDeviceItem);
  EXPECT_EQ(first->GetFileInfo(TRUE)->GetType(), 27u);
  EXPECT_STREQ(first->GetFileInfo(TRUE)->GetDisplayName(), "IMG_0001.jpg");
  EXPECT_EQ(first->GetFileInfo(TRUE)->m_width, 320u);
  const char* sound = first->GetCompanionPath(FALSE);
  ASSERT_NE(sound, nullptr);
  EXPECT_NE(std::string(sound).find("SND_0001"), std::string::npos) << sound;
  EXPECT_EQ(Row("IMG_0002")->GetCompanionPath(FALSE), nullptr);

  // The row's thumbnail is the camera's preview (blue), not the photo (red).
  std::vector<BYTE> preview;
  ASSERT_TRUE(first->GetDeviceItem()->GetThumbnail(&preview));
  const std::vector<int> colour = MiddleColour(preview);
  EXPECT_GT(colour[0], 200);
  EXPECT_LT(colour[2], 60);
  CYVCameraItem* scratch = new CYVCameraItem();
  scratch->AddRef();
  scratch->TakeFileInfoFrom(first);
  scratch->DoAsyncWork(CYVFileItem::kFullThumbnail, 0);
  EXPECT_NE(scratch->GetThumbnail(), nullptr) << "the background work takes the camera's preview";
  scratch->Release();
  EXPECT_EQ(box_->OnDragOver(nullptr), CCameraListBox::kNoDropCursor);
}

TEST_F(CameraListBoxTest, AFetchedPhotoIsTheCamerasFileAndGoesWithTheList) {
  ASSERT_EQ(box_->SetDevice(TRUE, Camera()), 1);
  SelectOnly("IMG_0002");
  const std::string fetched = box_->FetchSelectedPicture();
  ASSERT_FALSE(fetched.empty());
  std::string linux;
  ASSERT_TRUE(platform::ToLinuxPath(fetched, linux));
  EXPECT_EQ(std::filesystem::path(linux).parent_path(), dir_.path() / "temp");
  EXPECT_EQ(lumira::test::TempDir::read(linux), lumira::test::TempDir::read(dir_.file("camera/DCIM/101TEST/IMG_0002.jpg")));
  EXPECT_EQ(box_->FetchSelectedPicture(), fetched) << "fetched once";
  box_->DestroyWindow();
  box_->Release();
  box_ = nullptr;
  EXPECT_FALSE(std::filesystem::exists(linux)) << "the local copy goes with the list";
}

TEST_F(CameraListBoxTest, ADeleteAskedForAndAnsweredRemovesTheFileFromTheCamera) {
  const std::string second = dir_.file("camera/DCIM/101TEST/IMG_0002.jpg");
  const struct {
    int answer;
    bool gone;
  } cases[] = {{IDNO, false}, {IDYES, true}};
  ASSERT_EQ(box_->SetDevice(TRUE, Camera()), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    SelectOnly("IMG_0002");
    answers_.answer = c.answer;
    const int asked = answers_.shown;
    EXPECT_EQ(box_->DeleteSelectedFromDevice(), c.gone ? 1 : 0);
    EXPECT_EQ(answers_.shown, asked + 1);
    EXPECT_EQ(std::filesystem::exists(second), !c.gone);
    EXPECT_EQ(Row("IMG_0002") == nullptr, c.gone);
  }
  EXPECT_TRUE(std::filesystem::exists(dir_.file("camera/DCIM/100TEST/IMG_0001.jpg")));
}

TEST_F(CameraListBoxTest, ADeviceThatCannotBeOpenedGivesWayToTheOneBefore) {
  ASSERT_EQ(box_->SetDevice(TRUE, Camera()), 1);
  auto missing = std::make_shared<CCameraInfoStorage>("Card", platform::ToDrivePath(dir_.file("gone")).c_str(), 7,
                                                      "Card", false);
  EXPECT_EQ(box_->SetDevice(FALSE, missing), 0);
  EXPECT_EQ(answers_.shown, 1) << "one message, none for the way back";
  EXPECT_EQ(box_->GetDeviceKind(), CameraKindAcquisition);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"IMG_0001", "IMG_0002"}));
  // The same camera again changes nothing.
  CRV_RVTLCViewItem* before = box_->GetFirstChildItem(nullptr);
  EXPECT_EQ(box_->SetDevice(FALSE, Camera()), 1);
  EXPECT_EQ(box_->GetFirstChildItem(nullptr), before);
  EXPECT_EQ(box_->SetDevice(FALSE, nullptr), 1);
  EXPECT_EQ(box_->GetFirstChildItem(nullptr), nullptr);
  CString caption;
  box_->GetDeviceCaption(caption);
  EXPECT_STREQ(caption.GetString(), "-- No external device is selected --");
}

TEST_F(CameraListBoxTest, ACardIsListedFlatAsCameraFiles) {
  auto card = std::make_shared<CCameraInfoStorage>("Card", platform::ToDrivePath(dir_.file("camera")).c_str(), 7,
                                                   "Card", false);
  ASSERT_EQ(box_->SetDevice(TRUE, card), 1);
  EXPECT_EQ(box_->GetDeviceKind(), CameraKindStorage);
  std::vector<std::string> names;
  for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i)) {
    auto* row = dynamic_cast<CYVCameraItem*>(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetMode(), CYVCameraItem::kDriveFile);
    names.emplace_back(row->GetFileInfo(TRUE)->GetDisplayName());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"IMG_0001.jpg", "IMG_0002.jpg", "SND_0001.wav"}));
}

// The middle colour (blue, green, red) of a row's picture as it draws.
std::vector<int> CameraListPictureColour(CYVFileItem& row) {
  BITMAPINFO info{};
  info.bmiHeader = DibHeader(64, -64, 32);
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT box{0, 0, 64, 64};
  row.GetThumbnail()->DrawStretched(dc, box, 255, FALSE, FALSE, nullptr);
  const BYTE* middle = static_cast<const BYTE*>(bits) + (32 * 64 + 32) * 4;
  std::vector<int> colour{middle[0], middle[1], middle[2]};
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return colour;
}

// A card photo's row gets its picture through the list's background work,
// in the thumbnails view: the photo itself (green), or the thumbnail a
// photo carries (blue on the red photo).
TEST_F(CameraListBoxTest, ACardPhotosRowGetsItsPictureThroughTheListsBackgroundWork) {
  // The program's worker threads, as the application starts them.
  CreateAsyncEnvironment();
  // Without the program's activity level the workers start held.
  WaitForAsyncJobs(0);
  struct Workers {
    ~Workers() { DestroyAsyncEnvironment(); }
  } workers;
  auto card = std::make_shared<CCameraInfoStorage>("Card", platform::ToDrivePath(dir_.file("camera")).c_str(), 7,
                                                   "Card", false);
  ASSERT_EQ(box_->SetDevice(TRUE, card), 1);
  box_->SetViewType(CTessoBaseListbox::kThumbnail);
  const auto rowOf = [&](const std::string& name) -> CYVCameraItem* {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      if (name == dynamic_cast<CYVCameraItem*>(i)->GetFileInfo(TRUE)->GetDisplayName())
        return dynamic_cast<CYVCameraItem*>(i);
    return nullptr;
  };
  CYVCameraItem* green = rowOf("IMG_0002.jpg");
  CYVCameraItem* red = rowOf("IMG_0001.jpg");
  ASSERT_NE(green, nullptr);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(green->GetThumbnail(), nullptr) << "none before the work";
  ASSERT_TRUE(lumira::test::ModalAnswers::PumpUntil([&] {
    box_->KickAsyncWork();
    // The workers' results run on this thread, as the main window runs them.
    DrainSynchronizers(0, 0, false);
    // The quick picture first, then the one the tile is drawn with.
    return green->GetThumbnailStateValue() == CYVFileItem::kComplete &&
           red->GetThumbnailStateValue() == CYVFileItem::kComplete;
  }));
  const std::vector<int> photo = CameraListPictureColour(*green);
  EXPECT_GT(photo[1], 100);
  EXPECT_LT(photo[2], 60);
  // A photo that carries its own thumbnail shows that one (blue): the
  // quick stage takes it, and an up-to-date row asks for no other.
  const std::vector<int> own = CameraListPictureColour(*red);
  EXPECT_GT(own[0], 200);
  EXPECT_LT(own[2], 60);
}

// A camera is outside input: folders nested deeper than the listing's
// bound are not entered, the photos above them are listed.
TEST_F(CameraListBoxTest, ACamerasFoldersAreEnteredOnlyToTheListingsDepth) {
  std::string deep = "camera/DCIM/100TEST";
  for (int i = 0; i < kCardMaxDepth + 2; ++i) deep += "/D" + std::to_string(i);
  std::filesystem::create_directories(dir_.path() / deep);
  dir_.write(deep + "/IMG_9999.jpg", lumira::test::TempDir::read(dir_.file("camera/DCIM/101TEST/IMG_0002.jpg")));
  ASSERT_EQ(box_->SetDevice(TRUE, Camera()), 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"IMG_0001", "IMG_0002"}));
}

// The sort menu offers what a device's files can be sorted by, the header's
// menu the columns the device's kind tells.
TEST_F(CameraListBoxTest, TheMenusOfferWhatTheDevicesFilesTell) {
  CRV_Menu sort;
  box_->BuildSortMenu(sort);
  for (UINT gone : {CCameraListBox::kSortPathCommand, CCameraListBox::kSortRatingCommand,
                    CCameraListBox::kSortManualCommand})
    EXPECT_EQ(sort.GetMenuState(gone, MF_BYCOMMAND), static_cast<UINT>(-1)) << gone;
  for (UINT kept : {34277u, 34278u, 34279u, 34280u, 35249u})
    EXPECT_NE(sort.GetMenuState(kept, MF_BYCOMMAND), static_cast<UINT>(-1)) << kept;
  const auto columns = [&] {
    std::vector<int> ids;
    std::unique_ptr<CRV_Menu> menu(box_->GetHeaderMenu());
    for (int i = 0; menu && i < static_cast<int>(menu->GetMenuItemCount()); ++i)
      ids.push_back(static_cast<int>(menu->GetMenuItemID(i)));
    return ids;
  };
  EXPECT_TRUE(columns().empty()) << "no device, no menu";
  ASSERT_EQ(box_->SetDevice(TRUE, Camera()), 1);
  EXPECT_EQ(box_->GetLayoutSection(), CCameraListBox::kDeviceLayout);
  EXPECT_EQ(columns(), (std::vector<int>{10, 5, 12, 21}));
  auto card = std::make_shared<CCameraInfoStorage>("Card", platform::ToDrivePath(dir_.file("camera")).c_str(), 7,
                                                   "Card", false);
  ASSERT_EQ(box_->SetDevice(TRUE, card), 1);
  EXPECT_EQ(box_->GetLayoutSection(), CCameraListBox::kStorageLayout);
  EXPECT_GT(columns().size(), 4u) << "a card offers the explorer's columns";
}

// "Import new only" selects the files the destination does not hold yet: a
// copy there (same size and time) is left out, a file of the same name and
// another size is new. The selected files imported into a folder arrive
// there under their own names.
TEST_F(CameraListBoxTest, NewOnlyLeavesOutTheCopiesAndTheSelectionImportsIntoAFolder) {
  namespace fs = std::filesystem;
  auto card = std::make_shared<CCameraInfoStorage>("Card", platform::ToDrivePath(dir_.file("camera")).c_str(), 7,
                                                   "Card", false);
  ASSERT_EQ(box_->SetDevice(TRUE, card), 1);
  fs::create_directories(dir_.path() / "photos");
  const fs::path copy = dir_.path() / "photos/IMG_0001.jpg";
  fs::copy_file(dir_.path() / "camera/DCIM/100TEST/IMG_0001.jpg", copy);
  fs::last_write_time(copy, fs::last_write_time(dir_.path() / "camera/DCIM/100TEST/IMG_0001.jpg"));
  dir_.write("photos/IMG_0002.jpg", "another size");
  const std::string photos = platform::ToDrivePath(dir_.file("photos"));
  EXPECT_EQ(box_->SelectNewOnly(photos), 2);
  std::vector<std::string> chosen;
  for (const CardFile& file : box_->GetSelectedFiles()) chosen.push_back(file.name);
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, (std::vector<std::string>{"IMG_0002.jpg", "SND_0001.wav"}));

  box_->SelectAll(false);
  for (CRV_RVTLCViewItem* row : box_->GetFileRows()) {
    CardFile file;
    if (box_->FileOfRow(row, file) && file.name == "SND_0001.wav") box_->SetItemSelected(row, true, true);
  }
  const std::string folder = platform::ToDrivePath(dir_.file("imported"));
  fs::create_directories(dir_.path() / "imported");
  EXPECT_EQ(box_->ImportToFolder(folder, false), 1);
  EXPECT_EQ(lumira::test::TempDir::read(dir_.file("imported/SND_0001.wav")), std::string(1000, 'w'));
  EXPECT_TRUE(fs::exists(dir_.path() / "camera/DCIM/100TEST/SND_0001.wav")) << "a copy keeps the original";
}

// The removal of the card's drive lets the card go; another drive's does
// not.
TEST_F(CameraListBoxTest, RemovingTheCardsDriveClearsTheList) {
  auto card = std::make_shared<CCameraInfoStorage>("Card", platform::ToDrivePath(dir_.file("camera")).c_str(), 7,
                                                   "Card", false);
  ASSERT_EQ(box_->SetDevice(TRUE, card), 1);
  const int drive = std::toupper(static_cast<unsigned char>(card->folder.GetString()[0])) - 'A';
  box_->SendMessage(CCameraListBox::kDriveEventMessage, static_cast<WPARAM>(drive + 1), 0);
  EXPECT_EQ(box_->GetDeviceKind(), CameraKindStorage) << "another drive";
  EXPECT_EQ(box_->GetFileRows().size(), 3u);
  EXPECT_EQ(box_->SendMessage(CCameraListBox::kDriveEventMessage, static_cast<WPARAM>(drive), 0), 1);
  EXPECT_EQ(box_->GetDevice(), nullptr);
  EXPECT_TRUE(box_->GetFileRows().empty());
}

TEST_F(CameraListBoxTest, APhonesRowsCarryThePictureThePhoneKeeps) {
  PreviewPhoneSources phone;
  phone.local = platform::ToDrivePath(dir_.file("camera/DCIM/101TEST/IMG_0002.jpg"));
  const std::string blue = lumira::test::TempDir::read(dir_.file("thumb.jpg"));
  phone.preview.assign(blue.begin(), blue.end());
  auto device = std::make_shared<CCameraInfoPortable>("Preview phone", 0, &phone);
  ASSERT_EQ(box_->SetDevice(TRUE, device), 1);
  EXPECT_EQ(box_->GetDeviceKind(), CameraKindPortable);
  std::vector<std::string> rows;
  for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i)) {
    auto* row = dynamic_cast<CYVHandyThumbItem*>(i);
    ASSERT_NE(row, nullptr);
    const std::string name = row->GetFileInfo(TRUE)->GetDisplayName();
    rows.push_back(name);
    // The local copy's and the kept preview's pictures; the bare photo none yet.
    EXPECT_EQ(row->GetThumbnail() != nullptr, name != "bare.jpg") << name;
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"local.jpg", "kept.jpg", "bare.jpg"}));
  SelectOnly(box_->GetFirstChildItem(nullptr)->text);
  answers_.answer = IDYES;
  EXPECT_EQ(box_->DeleteSelectedFromDevice(), 1);
  ASSERT_NE(phone.opened, nullptr);
  EXPECT_EQ(phone.opened->deleted, (std::vector<std::string>{"Phone\\DCIM\\local.jpg"}));
}

}  // namespace

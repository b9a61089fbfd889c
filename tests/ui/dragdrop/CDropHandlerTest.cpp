/*
 * Checks which files a drag offers to other programs. A CDropHandler walks the items of a drop
 * container, asks the registered IDragOutFiles which of them are plain files, and puts a file list
 * and a single file name into a COleDataSource. The fixture registers its own file model before
 * each test and withdraws it afterwards. The tests read the cached blocks back as bytes and
 * compare them with the paths given to the items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/COleDataSource.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/DropFiles.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "ui/dragdrop/CDropHandler.h"
#include "ui/dragdrop/IDragOutFiles.h"

namespace {

// Items whose text is a path; a trailing backslash marks a folder.
class Dragged : public CRV_RVTLCDropContainer {
 public:
  // The base gets no real sources; items and drop point are set directly. The point 12,34 is
  // expected again in the offered file list.
  explicit Dragged(std::vector<CRV_RVTLCViewItem*> items) : CRV_RVTLCDropContainer(nullptr, nullptr) {
    m_items = std::move(items);
    SetDropPoint(POINT{12, 34});
  }
};

struct ItemFiles : IDragOutFiles {
  int version = 7;
  bool GetPlainFilePath(CRV_RVTLCViewItem* item, CString& path) override {
    // The empty check comes first because back() must not be called on an empty string.
    // "C:\\Fotos\\Urlaub\\" ends in a backslash and is refused as a folder.
    if (item->text.empty() || item->text.back() == '\\') return false;
    path = item->text.c_str();
    return true;
  }
  int GetWindowsVersionCode() override { return version; }
};

// Copies the block while it is locked, so the result stays valid after the unlock. Its length is
// that of the whole block, including any bytes behind the text.
std::vector<BYTE> BytesOf(HGLOBAL block) {
  const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
  std::vector<BYTE> bytes(p, p + GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

class CDropHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.text = "C:\\Fotos\\Urlaub\\";
    photo1_.text = "C:\\Fotos\\Strand.jpg";
    photo2_.text = "C:\\Fotos\\Düne.jpg";
    SetDragOutFiles(&files_);
  }
  void TearDown() override { SetDragOutFiles(nullptr); }
  CRV_RVTLCViewItem folder_, photo1_, photo2_;
  ItemFiles files_;
};

TEST_F(CDropHandlerTest, AFolderAndTwoPhotosOfferTheTwoPhotosOnly) {
  for (int version : {7, 3}) {
    files_.version = version;
    Dragged dragged({&folder_, &photo1_, &photo2_});
    COleDataSource source;
    CDropHandler handler;
    ASSERT_TRUE(handler.FillDataSource(&dragged, &source)) << version;

    const std::vector<BYTE> list = BytesOf(source.GetCachedData(static_cast<CLIPFORMAT>(CF_HDROP)));
    std::vector<std::string> names;
    POINT point{};
    ASSERT_TRUE(lumira::user::ReadDropFileNames(list.data(), list.size(), names, &point));
    EXPECT_EQ(names, (std::vector<std::string>{"C:\\Fotos\\Strand.jpg", "C:\\Fotos\\Düne.jpg"}));
    EXPECT_EQ(point.x, 12);
    EXPECT_EQ(point.y, 34);
    // In a DROPFILES header the wide flag follows a 4-byte offset, an 8-byte point and a 4-byte
    // flag, so its low byte is at 4 + 8 + 4 = 16.
    EXPECT_EQ(list[16], version == 7 ? 1 : 0) << "wide names only for the wide family";

    const std::vector<BYTE> name = BytesOf(source.GetCachedData(handler.GetFileNameFormat()));
    ASSERT_EQ(name.size(), CDropHandler::kFileNameBlockSize);
    // This format carries one name only: the first plain file, not the folder that stands before
    // it.
    EXPECT_STREQ(reinterpret_cast<const char*>(name.data()), "C:\\Fotos\\Strand.jpg");
  }
}

TEST_F(CDropHandlerTest, NothingIsOfferedWithoutAPlainFile) {
  Dragged folders({&folder_});
  COleDataSource source;
  CDropHandler handler;
  EXPECT_FALSE(handler.FillDataSource(&folders, &source));
  EXPECT_EQ(source.GetCachedCount(), 0);
  SetDragOutFiles(nullptr);
  Dragged photos({&photo1_});
  EXPECT_FALSE(handler.FillDataSource(&photos, &source)) << "no item model to ask";
  EXPECT_EQ(handler.GetFileNameFormat(), RegisterClipboardFormat("FileName"));
}

TEST_F(CDropHandlerTest, ALongFirstNameIsCutAtAWholeCharacter) {
  CRV_RVTLCViewItem longName;
  // 3 + 256 = 259 bytes come before the ü, which takes two bytes in UTF-8. A cut after 260 bytes
  // would keep half of it, so the name must end with the last a.
  longName.text = "C:\\" + std::string(256, 'a') + "ü.jpg";  // the ü straddles byte 260
  Dragged dragged({&longName});
  COleDataSource source;
  CDropHandler handler;
  ASSERT_TRUE(handler.FillDataSource(&dragged, &source));
  const std::vector<BYTE> name = BytesOf(source.GetCachedData(handler.GetFileNameFormat()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.data())), "C:\\" + std::string(256, 'a'));
}

}  // namespace

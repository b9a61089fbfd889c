// The file-information topic's pages: the photo-edit summary from a real
// side file, the Exif page filled from a photo tagged by exiftool (names in
// order, values as exiftool gives them, a video emptying it), the summary's
// thumbnail following the item and both pages keeping what they are given
// while hidden.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "app/shell/ShellIconCache.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "navigator/pages/CExifNameValue.h"
#include "navigator/pages/CFileInfoDlg.h"
#include "navigator/pages/CKDTFileInfoExifDlg.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "navigator/pages/FileInfoTexts.h"
#include "platform/base/CRT.h"
#include "platform/mfc/Mfc.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "thumbs/thumbnail/CThumbnailStatic.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/RunProgram.h"

namespace {

using fileinfotexts::PhotoEdits;
using lumira::test::RunProgram;
using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

// Each row lists width share, height share, turn in degrees and three tone settings. The crop is
// printed once when both shares agree, so 0.5 by 0.5 gives "50%" and 0.5 by 0.25 gives "50% x25%".
// Uncropped sides print nothing. Tone counts when it is not zero, negative included: -3 still
// gives "FX on". A turn of 0.4 degrees leaves no trace in the text.
TEST(FileInfoTexts, PhotoEditsSayCropRotationAndTone) {
  const struct {
    const char* what;
    PhotoEdits edits;
    const char* text;
  } cases[] = {
      {"nothing changed", {}, "----"},
      {"half by half, turned", {0.5, 0.5, 90.0, 0, 0, 0}, "50% @: 90\xC2\xB0 "},
      {"half by a quarter", {0.5, 0.25, 0.0, 0, 0, 0}, "50% x25% "},
      {"full width, half height", {1.0, 0.5, 0.0, 0, 0, 0}, "100% x50% "},
      {"gamma only", {1.0, 1.0, 0.0, 5, 0, 0}, "on"},
      {"crop and contrast", {0.5, 0.5, 0.0, 0, -3, 0}, "50% , FX on"},
      {"a fraction of a degree", {1.0, 1.0, 0.4, 0, 0, 0}, "----"},
  };
  // The comparison is exact, so the trailing space after a crop or a turn is part of the expected
  // text.
  for (const auto& c : cases) EXPECT_STREQ(fileinfotexts::PhotoEditsText(c.edits).GetString(), c.text) << c.what;
}

// Photo and ExifValue take the same bare file name and turn it into a path under mnt/disk, so a
// test can compare what a page shows with what exiftool reads from that very file.
class FileInfoPages : public ::testing::Test {
 protected:
  // The summary's thumbnails are decoded as the program decodes them.
  void SetUp() override { RegisterThumbnailImagingService(); }
  // The icons of files without a thumbnail.
  void TearDown() override { ClearShellIconCaches(); }
  // A photo on the fake disk tagged with exiftool, read as the browser
  // reads it.
  std::string Photo(const std::string& name) {
    // One file has two names here: the drive path goes back to the program's code, the Linux path
    // goes to the external tools. Both must come from the same name, or the tags would land in
    // another file than the one read.
    const std::string drivePath = env_.File("mnt/disk", "D:", name);
    const std::string linux = env_.drives.Folder("mnt/disk/" + name);
    // The picture has to exist before exiftool can tag it.
    RunProgram({"convert", "-size", "32x24", "plasma:fractal", linux});
    // Without -overwrite_original exiftool would leave a backup copy beside the photo.
    RunProgram({"exiftool", "-q", "-overwrite_original", "-Make=Acme", "-Model=Snap 1",
                "-DateTimeOriginal=2024:05:06 07:08:09", "-FNumber=2.8", "-ISO=200", linux});
    return drivePath;
  }
  std::string ExifValue(const std::string& name, const char* tag) {
    // The three -s options make exiftool print the bare value without its tag name. The line end
    // is then cut off so that the value can equal a row's text; a tag that prints nothing gives an
    // empty string.
    std::string value = RunProgram({"exiftool", "-s", "-s", "-s", std::string("-") + tag,
                                    env_.drives.Folder("mnt/disk/" + name)});
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
  }
  MediaDbTestEnv env_;
};

TEST_F(FileInfoPages, TheSummaryReadsThePhotosSideFile) {
  const std::string photo = Photo("p.jpg");
  Record record;
  // The record is read once, before the side file is written. The changed text further down
  // therefore shows that the summary looks at the side file when it is called.
  env_.ReadFromDisk(photo, record.get());
  EXPECT_STREQ(fileinfotexts::PhotoEffectsSummary(*record.get()).GetString(), "----") << "no side file";
  {
    CTessoJpxFile side(photo.c_str());
    // Each pair of edges runs from 0.25 to 0.75, which leaves 0.75 - 0.25 = 0.5 of both sides,
    // hence a single "50%".
    ASSERT_TRUE(side.SetCrop(0.25, 0.75, 0.25, 0.75));
    ASSERT_TRUE(side.SetRotation(90));
    // The edits must be on disk before the summary looks for them, so a failed flush ends the test
    // here.
    ASSERT_TRUE(side.Flush());
  }
  EXPECT_STREQ(fileinfotexts::PhotoEffectsSummary(*record.get()).GetString(), "50% @: 90\xC2\xB0 ");
  const std::string video = env_.File("mnt/disk", "D:", "v.mp4");
  Record clip;
  env_.ReadFromDisk(video, clip.get());
  EXPECT_STREQ(fileinfotexts::PhotoEffectsSummary(*clip.get()).GetString(), "----") << "not a picture";
}

// The Exif page with a window and its list placed, as the layout does it.
struct ShownExifPage {
  ShownExifPage() {
    // The window is made without WS_VISIBLE, so despite the struct's name the page stays hidden
    // until a test calls ShowWindow.
    page.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, RECT{0, 0, 300, 300}, nullptr, 0);
    CWnd* window = nullptr;
    int id = 0;
    // The window and id handed back are not used; Rows reaches the list through the page instead.
    page.OnCreateUnknownWindow(CRV_Sender(), "IDC_LIST_INFO", "", RECT{0, 0, 300, 300}, true, &window, &id, nullptr);
  }
  ~ShownExifPage() {
    if (page.GetSafeHwnd()) page.DestroyWindow();
  }
  // Walks the top-level rows in list order and takes column 1 as the name and column 2 as the
  // value.
  std::vector<std::pair<std::string, std::string>> Rows() {
    std::vector<std::pair<std::string, std::string>> rows;
    CTessoBaseListbox* list = page.GetHeldList();
    for (CRV_RVTLCViewItem* i = list->GetFirstChildItem(nullptr); i; i = list->GetNextSiblingItem(i)) {
      // The buffers start zeroed, so a column that writes nothing reads as an empty string.
      char name[256] = {}, value[256] = {};
      i->GetColumnText(1, name, sizeof name);
      i->GetColumnText(2, value, sizeof value);
      rows.emplace_back(name, value);
    }
    return rows;
  }
  CKDTFileInfoExifDlg page;
};

TEST_F(FileInfoPages, TheExifPageListsThePhotosFieldsByNameAndAVideoEmptiesIt) {
  const std::string photo = Photo("tagged.jpg");
  Record record;
  env_.ReadFromDisk(photo, record.get());
  ShownExifPage shown;
  // The page has to be visible before it is filled, as a hidden one lists nothing yet.
  shown.page.ShowWindow(SW_SHOW);
  // The second round fills a list that already has rows: new rows appended behind the old ones
  // would break the name order checked below.
  for (int fill = 0; fill < 2; ++fill) {
    CKDTFileInfoExifDlg::ShowInAll(record.get());
    const auto rows = shown.Rows();
    // Photo writes five tags, so at least five rows are due; the file may have further fields.
    ASSERT_GE(rows.size(), 5u) << "fill " << fill;
    // Neighbours are compared without regard to case, and equal names are allowed.
    for (size_t i = 1; i < rows.size(); ++i)
      EXPECT_LE(_stricmp(rows[i - 1].first.c_str(), rows[i].first.c_str()), 0)
          << rows[i - 1].first << " before " << rows[i].first << " at fill " << fill;
    // Values are searched in all rows, so the check does not depend on what the page calls a
    // field.
    std::vector<std::string> values;
    for (const auto& row : rows) values.push_back(row.second);
    for (const char* tag : {"Make", "Model", "ISO"}) {
      const std::string expected = ExifValue("tagged.jpg", tag);
      EXPECT_NE(std::find(values.begin(), values.end(), expected), values.end()) << tag << " = " << expected;
    }
  }
  Record clip;
  env_.ReadFromDisk(env_.File("mnt/disk", "D:", "v.mp4"), clip.get());
  // The list still holds the photo's rows here, so an empty result means they were removed.
  CKDTFileInfoExifDlg::ShowInAll(clip.get());
  EXPECT_TRUE(shown.Rows().empty()) << "a video has no Exif page";
}

// The page's list is made as a name list, which draws one column; the
// fields' values need the report look, where the header's "Field" and
// "Value" stand side by side over their columns.
TEST_F(FileInfoPages, TheExifPageDrawsTheValuesBesideTheNames) {
  // No file is given and the page is never shown: the columns must be there from the list's
  // creation.
  ShownExifPage shown;
  CRV_RVTLCView* view = shown.page.GetHeldList()->GetView();
  ASSERT_NE(view, nullptr);
  const int style = view->GetViewStyle();
  EXPECT_TRUE(style == 2 || style == 3) << "view style " << style << " draws no columns";
  RECT name{}, value{};
  // A zero result would leave the rectangles empty and the comparisons below meaningless, so it
  // ends the test.
  ASSERT_NE(view->GetColumnRect(1, &name), 0);
  ASSERT_NE(view->GetColumnRect(2, &value), 0);
  // A RECT's right edge is exclusive, so equal numbers mean that the columns touch without
  // overlapping.
  EXPECT_GE(value.left, name.right) << "the value column stands right of the names";
  EXPECT_LT(value.left, 300) << "and inside the page";
}

TEST_F(FileInfoPages, HiddenPagesShowTheLastFileTheyWereGivenOnceShown) {
  const std::string first = Photo("first.jpg");
  const std::string last = Photo("last.jpg");
  Record a, b;
  env_.ReadFromDisk(first, a.get());
  env_.ReadFromDisk(last, b.get());

  ShownExifPage exif;
  CFileInfoDlg summary;
  // The Exif page's window is the parent, which is why the summary is destroyed before the page
  // goes.
  ASSERT_TRUE(summary.Create(CFileInfoDlg::kDialogId, &exif.page));
  auto* itemA = new CYVTessoItem(a.get());
  auto* itemB = new CYVTessoItem(b.get());
  // The test keeps its own reference to both items until the summary's window is gone.
  itemA->AddRef();
  itemB->AddRef();
  for (CYVTessoItem* item : {itemA, itemB}) {
    CFileInfoDlg::ShowInAll(item);
    // The summary is given the list item, the Exif page the file record behind it.
    CKDTFileInfoExifDlg::ShowInAll(item->GetFileInfo(TRUE));
  }
  EXPECT_TRUE(exif.Rows().empty()) << "nothing is drawn while hidden";
  CString name;
  summary.GetDlgItemText(CFileInfoDlg::kNameId, name);
  EXPECT_TRUE(name.IsEmpty()) << name.GetString();

  exif.page.ShowWindow(SW_SHOW);
  summary.ShowWindow(SW_SHOW);
  EXPECT_FALSE(exif.Rows().empty());
  summary.GetDlgItemText(CFileInfoDlg::kNameId, name);
  // Both items were handed over while hidden; only the later one may appear.
  EXPECT_STREQ(name.GetString(), b->GetDisplayName());
  CString effects;
  summary.GetDlgItemText(CFileInfoDlg::kPhotoFxId, effects);
  EXPECT_STREQ(effects.GetString(), "----");
  // Once shown, the summary has used up the item it kept waiting.
  EXPECT_EQ(summary.GetPendingItem(), nullptr);
  summary.DestroyWindow();
  itemA->Release();
  itemB->Release();
}

TEST_F(FileInfoPages, TheSummaryShowsTheItemsThumbnailAndAVideoHasNone) {
  const std::string photo = Photo("shown.jpg");
  Record picture, clip;
  env_.ReadFromDisk(photo, picture.get());
  env_.ReadFromDisk(env_.File("mnt/disk", "D:", "clip.mp4"), clip.get());
  CWnd host;
  host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0);
  host.ShowWindow(SW_SHOW);
  CFileInfoDlg summary;
  ASSERT_TRUE(summary.Create(CFileInfoDlg::kDialogId, &host));
  summary.ShowWindow(SW_SHOW);
  CThumbnailStatic* thumbnail = summary.GetThumbnail();
  ASSERT_NE(thumbnail, nullptr) << "IDC_STC_IMAGE holds the thumbnail";
  EXPECT_EQ(thumbnail->GetDlgCtrlID(), CFileInfoDlg::kImageId);
  // The video follows a photo to show that the old thumbnail goes, and the photo returns to show
  // that a new one can still come.
  const struct {
    const char* what;
    CFileInfo* record;
    bool picture;
  } cases[] = {
      {"a photo", picture.get(), true},
      {"a video", clip.get(), false},
      {"the photo again", picture.get(), true},
  };
  for (const auto& c : cases) {
    auto* item = new CYVTessoItem(c.record);
    item->AddRef();
    summary.ShowItem(item, true);
    // The test drops its reference before checking, so the checks cannot lean on it.
    item->Release();
    EXPECT_EQ(thumbnail->GetThumbnail() != nullptr, c.picture) << c.what;
    // The control stays visible even when it has no picture.
    EXPECT_TRUE(thumbnail->IsWindowVisible()) << c.what;
  }
  summary.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace

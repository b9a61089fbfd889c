// The main window's album uploads: "Send current photo album..." and, with
// the album list active, "Send all..." hand the album's media to the
// service, an empty album shows the album hint; after an upload that
// arrived the service's news are asked for, at most once a calendar day,
// also when the stored day lies across a month's or a year's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "mainwnd/controller/CTessoMain.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "audio/convert/IConversionService.h"
#include "mainwnd/window/IOnlineCommands.h"
#include "platform/files/PathConversion.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/support/ModalAnswers.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;

// The online services' side: the files each send was given, and the news
// fetches asked for.
class AlbumUploadService : public IOnlineCommands {
 public:
  bool SendToAlbum(const std::vector<std::string>& files, CWnd*) override {
    sends.push_back(files);
    for (const std::string& file : files) present.push_back(std::filesystem::exists(file));
    kinds.push_back("album");
    return arrives;
  }
  bool SendOrder(const std::vector<std::string>& pictures, bool photoBook, CWnd*) override {
    sends.push_back(pictures);
    kinds.push_back(photoBook ? "book" : "prints");
    return arrives;
  }
  bool RefreshNews() override {
    ++newsFetches;
    return true;
  }
  void ShowOverview(CWnd*) override { ++overviews; }
  AlbumService GetAlbumService() override { return {}; }
  void ChooseOffer(int) override {}
  void OpenMyAlbum(CWnd*) override {}
  void OpenMediaManager(CWnd*) override {}

  std::vector<std::vector<std::string>> sends;
  // Whether each file sent was there while it was sent.
  std::vector<bool> present;
  std::vector<std::string> kinds;
  bool arrives = true;
  int newsFetches = 0;
  int overviews = 0;
};

// The conversion's side of a soundtrack: the songs it was given, and a
// file where the mix goes, under another name as beside an old soundtrack.
class SoundtrackConversion : public IConversionService {
 public:
  bool ConvertFiles(const CFileInfoArray&, int, CWnd*) override { return false; }
  bool ExportMix(const CFileInfoArray& records, const MixRender&, DWORD encoderType, DWORD bitRate,
                 const char* folder, const char* name, CUserInterfaceCallback*, std::string& made) override {
    for (int i = 0; i < records.GetCount(); ++i) {
      std::string linux;
      platform::ToLinuxPath(records.GetAt(i)->GetPath(), linux);
      songs.push_back(linux);
    }
    encoder = encoderType;
    rate = bitRate;
    made = std::string(folder) + name + " ( 1).mp3";
    std::string linux;
    if (!platform::ToLinuxPath(made, linux)) return false;
    std::ofstream(linux) << "mp3";
    return true;
  }
  std::vector<std::string> songs;
  DWORD encoder = 0, rate = 0;
};

class OnlineAlbumCommands : public ListsWindow {
 protected:
  void SetUp() override {
    ListsWindow::SetUp();
    host_.readsBack = true;
    SetOnlineCommands(&online_);
  }
  void TearDown() override {
    SetOnlineCommands(nullptr);
    ListsWindow::TearDown();
  }
  // An album list of the folder's files (the album's own list box lists
  // its files as this one does).
  void ShowAlbum(const std::string& folder) {
    fs::create_directories(dir_.file(folder));
    auto* album = Add<CExplorerListBox>(CTessoMain::kAlbumList, RECT{10, 10, 600, 400});
    ASSERT_TRUE(album->ChangeDirectory(CTessoPath((platform::ToDrivePath(dir_.file(folder)) + "\\").c_str()),
                                       CExplorerListBox::kFolderListing, nullptr, nullptr));
    controller_->SetActiveListId(CTessoMain::kAlbumList);
  }
  void Command(UINT id) { window_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  static UINT Counter(const char* name) { return static_cast<UINT>(NamedUsageCounter(19, name).GetCount()); }

  AlbumUploadService online_;
};

TEST_F(OnlineAlbumCommands, TheAlbumGoesWholeAndTheNewsAreAskedOnceADay) {
  dir_.write("Album/a.jpg", "x");
  dir_.write("Album/b.png", "x");
  fs::create_directories(dir_.file("Album/Inner"));
  ShowAlbum("Album");
  const UINT usesBefore = Counter("UseWLB"), exportsBefore = Counter("WLBExports");

  // "Send current photo album...", then "Send all..." with the album
  // active: the same album each time, its folder left out.
  for (UINT command : {35059u, 35061u}) Command(command);
  ASSERT_EQ(online_.sends.size(), 2u);
  for (std::vector<std::string> sent : online_.sends) {
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{dir_.file("Album/a.jpg"), dir_.file("Album/b.png")}));
  }
  EXPECT_EQ(online_.newsFetches, 1) << "two uploads on one day ask for the news once";
  EXPECT_EQ(Counter("UseWLB") - usesBefore, 2u);
  EXPECT_EQ(Counter("WLBExports") - exportsBefore, 4u);
  EXPECT_NE(host_.written["Services/LastCheckYear"], 0);
}

TEST_F(OnlineAlbumCommands, AnEmptyAlbumShowsTheAlbumHintAndSendsNothing) {
  fs::create_directories(dir_.file("Empty"));
  ShowAlbum("Empty");
  std::vector<std::string> texts;
  {
    ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
    Command(35059);
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0],
            "You first need a photo album to perform this task.\nDrag files into the empty current photo album or "
            "load a finished photo album.");
  EXPECT_TRUE(online_.sends.empty());
  EXPECT_EQ(online_.newsFetches, 0);
}

TEST_F(OnlineAlbumCommands, AnUploadThatDidNotArriveAsksForNoNews) {
  dir_.write("Album/a.jpg", "x");
  ShowAlbum("Album");
  online_.arrives = false;
  Command(35059);
  EXPECT_EQ(online_.sends.size(), 1u);
  EXPECT_EQ(online_.newsFetches, 0);
  EXPECT_EQ(host_.written.count("Services/LastCheckDay"), 0u);
}

// An album upload of several songs asks whether they go as one soundtrack:
// Yes with no player to mix them, No, a single song or a print order send
// the files as they are, and nothing stays in the temporary folder.
TEST_F(OnlineAlbumCommands, SeveralSongsMayGoAsOneSoundtrack) {
  dir_.write("Album/a.jpg", "x");
  dir_.write("Album/one.wav", "x");
  dir_.write("Album/two.mp3", "x");
  dir_.write("Single/a.jpg", "x");
  dir_.write("Single/one.wav", "x");
  fs::create_directories(dir_.file("temp"));
  host_.tempFolder = platform::ToDrivePath(dir_.file("temp")) + "\\";
  const struct Case {
    const char* what;
    const char* album;
    UINT command;
    int answer;  // 0: nothing is asked
    std::vector<std::string> sent;
    std::vector<std::string> mixed;
  } cases[] = {
      // The mix is the album played offline: without a player to play it
      // the songs go themselves, and the conversion is not asked.
      {"a soundtrack with no player", "Album", 35059, IDYES,
       {dir_.file("Album/a.jpg"), dir_.file("Album/one.wav"), dir_.file("Album/two.mp3")}, {}},
      {"the songs themselves", "Album", 35059, IDNO,
       {dir_.file("Album/a.jpg"), dir_.file("Album/one.wav"), dir_.file("Album/two.mp3")}, {}},
      {"a single song", "Single", 35059, 0, {dir_.file("Single/a.jpg"), dir_.file("Single/one.wav")}, {}},
      {"a print order", "Album", 35066, 0, {dir_.file("Album/a.jpg")}, {}},
  };
  ShowAlbum("Album");
  auto* album = dynamic_cast<CExplorerListBox*>(Window().lists[CTessoMain::kAlbumList]);
  ASSERT_NE(album, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(album->ChangeDirectory(CTessoPath((platform::ToDrivePath(dir_.file(c.album)) + "\\").c_str()),
                                       CExplorerListBox::kFolderListing, nullptr, nullptr));
    controller_->SetActiveListId(CTessoMain::kAlbumList);
    SoundtrackConversion conversion;
    SetConversionService(&conversion);
    online_.sends.clear();
    online_.present.clear();
    std::vector<std::string> texts;
    {
      std::vector<ModalAnswers::Step> steps;
      if (c.answer) steps.push_back(ModalAnswers::Box(c.answer, &texts));
      ModalAnswers answers(steps);
      Command(c.command);
    }
    SetConversionService(nullptr);
    EXPECT_EQ(texts.size(), c.answer ? 1u : 0u);
    ASSERT_EQ(online_.sends.size(), 1u);
    std::vector<std::string> sent = online_.sends[0];
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(std::count(online_.present.begin(), online_.present.end(), false), 0) << "every file was there";
    std::sort(conversion.songs.begin(), conversion.songs.end());
    EXPECT_EQ(conversion.songs, c.mixed);
    if (!c.mixed.empty()) {
      EXPECT_EQ(conversion.encoder, 7u) << "MP3";
      EXPECT_EQ(conversion.rate, 160000u);
    }
    EXPECT_TRUE(fs::is_empty(dir_.file("temp"))) << "the soundtrack goes after its upload";
  }
}

// Each send command against the album (the album list, active or not) or
// the explorer's selection: orders take the pictures only, the album all
// media; "all" of the active album list is the album.
TEST_F(OnlineAlbumCommands, EachCommandSendsItsFilesInItsKind) {
  dir_.write("Album/a.jpg", "x");
  dir_.write("Album/b.png", "x");
  dir_.write("Album/c.mp3", "x");
  dir_.write("Shown/s.jpg", "x");
  dir_.write("Shown/t.wav", "x");
  ShowAlbum("Album");
  auto* explorer = Add<CExplorerListBox>(2950, RECT{10, 10, 600, 400});
  ASSERT_TRUE(explorer->ChangeDirectory(CTessoPath((platform::ToDrivePath(dir_.file("Shown")) + "\\").c_str()),
                                        CExplorerListBox::kFolderListing, nullptr, nullptr));
  for (const char* name : {"Shown/s.jpg", "Shown/t.wav"})
    ASSERT_NE(explorer->SelectItemByPath(platform::ToDrivePath(dir_.file(name)).c_str(), true, true, nullptr, true),
              nullptr);
  const std::vector<std::string> albumPictures{dir_.file("Album/a.jpg"), dir_.file("Album/b.png")};
  const std::vector<std::string> shownPictures{dir_.file("Shown/s.jpg")};
  const struct Case {
    UINT command;
    int activeList;
    const char* kind;
    std::vector<std::string> files;
  } cases[] = {
      {35066, 2950, "prints", albumPictures},  // prints of the album
      {35067, 2950, "prints", shownPictures},  // prints of the selection
      {35068, 2951, "prints", albumPictures},  // prints of all of the album list
      {32703, 2950, "book", albumPictures},    // a photo book of the album
      {32702, 2950, "book", shownPictures},    // a photo book of the selection
      {32701, 2951, "book", albumPictures},    // a photo book of all of the album list
      {35060, 2950, "album", {dir_.file("Shown/s.jpg"), dir_.file("Shown/t.wav")}},
  };
  const UINT ordersBefore = Counter("UseQJX"), orderedBefore = Counter("QJXExports");
  for (const Case& c : cases) {
    online_.sends.clear();
    online_.kinds.clear();
    controller_->SetActiveListId(c.activeList);
    Command(c.command);
    ASSERT_EQ(online_.sends.size(), 1u) << c.command;
    std::vector<std::string> sent = online_.sends[0];
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, c.files) << c.command;
    EXPECT_EQ(online_.kinds[0], c.kind) << c.command;
  }
  EXPECT_EQ(Counter("UseQJX") - ordersBefore, 6u);
  EXPECT_EQ(Counter("QJXExports") - orderedBefore, 10u);

  // Only sounds selected: an order has nothing to print.
  explorer->SelectItemByPath(platform::ToDrivePath(dir_.file("Shown/s.jpg")).c_str(), false, true, nullptr, true);
  controller_->SetActiveListId(2950);
  online_.sends.clear();
  std::vector<std::string> texts;
  {
    ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
    Command(35067);
  }
  EXPECT_TRUE(online_.sends.empty());
  EXPECT_EQ(texts, std::vector<std::string>{"The selected files are in a format not supported by the Online Album."});
}

// The stored day of the last check against today: only the same calendar
// day keeps the service unasked.
TEST_F(OnlineAlbumCommands, TheNewsCheckComparesCalendarDates) {
  struct Date {
    int day, month, year;
  };
  const struct Case {
    const char* what;
    Date last;  // year 0: never stored
    Date today;
    bool asked;
  } cases[] = {
      {"never checked", {0, 0, 0}, {29, 12, 2026}, true},
      {"checked today", {29, 12, 2026}, {29, 12, 2026}, false},
      {"across a month's end", {31, 1, 2026}, {1, 2, 2026}, true},
      {"across February's end", {28, 2, 2026}, {1, 3, 2026}, true},
      // The weighted sum of the difference, 365 - 11 * 31 + 7, is 31: the
      // stored day, although a week has passed.
      {"a week across a year's end", {31, 12, 2025}, {7, 1, 2026}, true},
      {"the same day of another month", {5, 3, 2026}, {5, 4, 2026}, true},
      {"the same day a year later", {5, 3, 2025}, {5, 3, 2026}, true},
      {"a day stored without its year", {29, 12, 0}, {29, 12, 2026}, true},
  };
  for (const Case& c : cases) {
    host_.written.clear();
    if (c.last.year || c.last.day) {
      host_.written["Services/LastCheckDay"] = c.last.day;
      host_.written["Services/LastCheckMonth"] = c.last.month;
      host_.written["Services/LastCheckYear"] = c.last.year;
    }
    const int before = online_.newsFetches;
    controller_->CheckWLBNews(false, c.today.day, c.today.month, c.today.year);
    EXPECT_EQ(online_.newsFetches - before, c.asked ? 1 : 0) << c.what;
    if (!c.asked) continue;
    EXPECT_EQ(host_.written["Services/LastCheckDay"], c.today.day) << c.what;
    EXPECT_EQ(host_.written["Services/LastCheckMonth"], c.today.month) << c.what;
    EXPECT_EQ(host_.written["Services/LastCheckYear"], c.today.year) << c.what;
    controller_->CheckWLBNews(false, c.today.day, c.today.month, c.today.year);
    EXPECT_EQ(online_.newsFetches - before, 1) << c.what << ": a second check that day";
  }
}

}  // namespace
}  // namespace mainwnd_test

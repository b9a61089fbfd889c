// The album operations over a real playlist model and real files: the
// questions that adding files asks, the album saved, read back by an outside
// RIFF reader and restored at the next start, and the exported M3U list read
// by an outside reader.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fileinfo/info/CAlbumOperations.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "mainwnd/window/CMainMenus.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "platform/user/UserTypes.h"
#include "skin/core/menus/CRV_Menu.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "tests/fileinfo/info/SilentMp3.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// The album operations on a model of the test's own, with the user's
// answers and file choices given by the test.
class TestAlbumOperations : public CAlbumOperations {
 public:
  CSetupPlaylist album{CSetupPlaylist::kCurrentList};
  bool panelOn = true;
  std::map<UINT, int> answers;
  std::vector<UINT> asked;
  std::vector<std::string> texts;
  CString chosen;
  int shownFilter = -1;
  CString startupFolder;
  bool videoInput = false;

 protected:
  CSetupPlaylist* Album() override { return &album; }
  bool IsAlbumPanelOn() override { return panelOn; }
  CWnd* Owner() override { return nullptr; }
  int Ask(UINT messageId, const CString& text, UINT) override {
    // The two questions without a remembered answer are told by their text.
    UINT id = messageId;
    if (!id) id = text.Find("unedited") >= 0 ? kUnchangedAlbumQuestion : kChangedQuestion;
    asked.push_back(id);
    texts.push_back(text.GetString());
    const auto answer = answers.find(id);
    return answer == answers.end() ? IDNO : answer->second;
  }
  CString ChooseSavePath(CSetupPlaylist&) override { return chosen; }
  CString StartupListFolder() override { return startupFolder; }
  bool HasVideoInput() override { return videoInput; }
  CString ChooseFile(bool, const CString&, const char*, const char*, int& filterIndex) override {
    shownFilter = filterIndex;
    return chosen;
  }
  bool ShowInExplorer(const char* path) override {
    shownInExplorer.emplace_back(path);
    return true;
  }

 public:
  std::vector<std::string> shownInExplorer;
};

std::string Drive(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

CFileInfo* NewRecord(const std::string& linuxPath) {
  auto* record = new CFileInfo;
  record->AddRef();
  record->SetPath(Drive(linuxPath).c_str());
  record->SetDisplayName(fs::path(linuxPath).filename().string().c_str());
  record->SetType(GetFileTypeOfExtension(linuxPath.c_str()));
  return record;
}

void AddTo(CFileInfoArray& files, const std::string& linuxPath) {
  CFileInfo* record = NewRecord(linuxPath);
  files.Add(record);
  record->Release();
}

void Append(CSetupPlaylist& album, const std::string& linuxPath) {
  CFileInfo* record = NewRecord(linuxPath);
  album.InsertMediaFile(record, album.Count(), 0, nullptr);
  record->Release();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Script(const char* name) { return std::string(LUMIRA_SOURCE_DIR) + "/tests/app/" + name; }

class AlbumOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "albums");
    fs::create_directories(dir_.path() / "elsewhere");
    dir_.write("albums/inside.jpg", "first picture");
    dir_.write("albums/second.jpg", "second picture");
    dir_.write("elsewhere/outside.jpg", "third picture");
  }
  // An album saved as albums/trip.alb with one photo of its folder.
  void SavedAlbumWithOnePhoto() {
    Append(ops_.album, dir_.file("albums/inside.jpg"));
    ASSERT_EQ(ops_.SaveAlbumTo(Drive(dir_.file("albums/trip.alb")).c_str(), false), 1);
  }

  TempDir dir_;
  // The model's own questions (a picture listed twice) are not asked here.
  playlisttest::AnsweringBox box_{IDNO};
  TestAlbumOperations ops_;
};

TEST_F(AlbumOperationsTest, AddingFilesAsksWhatTheAlbumAndTheFilesCallFor) {
  const struct {
    const char* what;
    bool savedAlbum;        // an unchanged album with one entry is loaded
    int unchangedAnswer;    // to "create an empty album instead?"
    const char* file;       // the file added
    int copyAnswer;         // to "copy into the album folder?"
    std::vector<UINT> asked;
    int entries;            // the album's entries afterwards
    bool copyFlag;
  } cases[] = {
      {"no to the unedited-album question keeps the loaded album", true, IDNO, "albums/second.jpg", IDNO,
       {CAlbumOperations::kUnchangedAlbumQuestion}, 2, true},
      {"yes empties the album first, which then asks about the copy", true, IDYES, "elsewhere/outside.jpg", IDNO,
       {CAlbumOperations::kUnchangedAlbumQuestion, CAlbumOperations::kCopyQuestion}, 1, false},
      {"a file of the album's folder is copied without a question", false, IDNO, "albums/inside.jpg", IDNO, {}, 1,
       true},
      {"a file elsewhere asks, and yes copies it", false, IDNO, "elsewhere/outside.jpg", IDYES,
       {CAlbumOperations::kCopyQuestion}, 1, true},
      {"a file elsewhere asks, and no leaves it where it is", false, IDNO, "elsewhere/outside.jpg", IDNO,
       {CAlbumOperations::kCopyQuestion}, 1, false},
  };
  for (const auto& c : cases) {
    ops_.album.Clear();
    if (c.savedAlbum) {
      SavedAlbumWithOnePhoto();
    } else {
      // A changed album of its own folder.
      CFileInfo own;
      own.SetPath(Drive(dir_.file("albums/new.alb")).c_str());
      ops_.album.SetOwnFile(own, FALSE);
    }
    ops_.answers = {{CAlbumOperations::kUnchangedAlbumQuestion, c.unchangedAnswer},
                    {CAlbumOperations::kCopyQuestion, c.copyAnswer}};
    CFileInfoArray files;
    AddTo(files, dir_.file(c.file));
    ops_.asked.clear();
    const int flags = ops_.InsertFlags(files, false);
    const std::vector<UINT> flagQuestions = ops_.asked;
    ops_.asked.clear();
    ops_.AddFilesToAlbum(files, -1, false, true);
    EXPECT_EQ(ops_.album.Count(), c.entries) << c.what;
    std::vector<UINT> expected = c.asked;
    if (!c.savedAlbum) EXPECT_EQ(flagQuestions, expected) << c.what;
    EXPECT_EQ(ops_.asked, expected) << c.what;
    if (!c.savedAlbum) EXPECT_EQ((flags & CAlbumOperations::kCopyFlag) != 0, c.copyFlag) << c.what;
    EXPECT_EQ(flags & ~CAlbumOperations::kCopyFlag, CAlbumOperations::kAddFlags) << c.what;
  }
}

// Files dropped on the albums' list join the current album; none of them
// goes to the conversion service.
TEST_F(AlbumOperationsTest, DroppedFilesJoinTheAlbumUnconverted) {
  CFileInfo own;
  own.SetPath(Drive(dir_.file("albums/new.alb")).c_str());
  ops_.album.SetOwnFile(own, FALSE);
  ops_.answers = {{CAlbumOperations::kCopyQuestion, IDNO}};
  CFileInfoArray files;
  AddTo(files, dir_.file("elsewhere/outside.jpg"));
  playlisttest::AnsweringBox box(IDOK);
  EXPECT_TRUE(ops_.AppendToCurrentPlaylist(files));
  EXPECT_EQ(ops_.album.Count(), 1);
  EXPECT_TRUE(box.texts.empty()) << box.texts.front();
}

TEST_F(AlbumOperationsTest, TheSavedAlbumHoldsItsPhotosAndComesBackAtTheNextStart) {
  dir_.write("albums/p1.jpg", "first photo");
  dir_.write("elsewhere/p2.jpg", "second photo");
  Append(ops_.album, dir_.file("albums/p1.jpg"));
  Append(ops_.album, dir_.file("elsewhere/p2.jpg"));
  const std::string file = dir_.file("albums/trip.alb");
  ASSERT_EQ(ops_.SaveAlbumTo(Drive(file).c_str(), false), 1);
  EXPECT_FALSE(ops_.album.IsModified());

  if (lumira::test::HaveProgram("python3")) {
    int status = -1;
    const std::vector<std::string> entries = Lines(RunProgram({"python3", Script("read-album.py"), file}, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(entries, (std::vector<std::string>{"p1.jpg\t" + Drive(dir_.file("albums/p1.jpg")),
                                                 "p2.jpg\t" + Drive(dir_.file("elsewhere/p2.jpg"))}));
  }

  // The exit keeps the album's path; the next start reads it again, but
  // only with the album panel on.
  CAlbumOperations::SetRecentMixPath("");
  ops_.SaveRecentMix();
  EXPECT_STREQ(CAlbumOperations::GetRecentMixPath().GetString(), Drive(file).c_str());
  const struct {
    const char* what;
    bool panelOn;
    int result;
    int entries;
  } starts[] = {
      {"the panel off loads nothing", false, 1, 0},
      {"the panel on brings the album back", true, 1, 2},
  };
  for (const auto& start : starts) {
    ops_.album.Clear();
    ops_.panelOn = start.panelOn;
    EXPECT_EQ(ops_.LoadRecentMix(), start.result) << start.what;
    EXPECT_EQ(ops_.album.Count(), start.entries) << start.what;
  }
  EXPECT_STREQ(ops_.album.GetOwnFile().GetPath(), Drive(file).c_str());

  // A chosen album opens beside the browser with the panel on, in the
  // explorer in place of a folder with it off.
  const struct {
    const char* what;
    bool panelOn;
    int entries;
    size_t shownInExplorer;
  } loads[] = {
      {"the panel off shows the album in the explorer", false, 0, 1},
      {"the panel on loads it into the album", true, 2, 1},
  };
  for (const auto& load : loads) {
    ops_.album.Clear();
    ops_.panelOn = load.panelOn;
    EXPECT_EQ(ops_.LoadAlbumPath(Drive(file).c_str()), 1) << load.what;
    EXPECT_EQ(ops_.album.Count(), load.entries) << load.what;
    ASSERT_EQ(ops_.shownInExplorer.size(), load.shownInExplorer) << load.what;
    EXPECT_EQ(ops_.shownInExplorer[0], Drive(file)) << load.what;
  }
}

TEST_F(AlbumOperationsTest, SavingEverythingCopiesTheFilesBesideTheNewAlbum) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("python3"), "python3");
  Append(ops_.album, dir_.file("albums/inside.jpg"));
  Append(ops_.album, dir_.file("elsewhere/outside.jpg"));
  const std::string file = dir_.file("copy/trip.alb");
  ASSERT_EQ(ops_.SaveAlbumTo(Drive(file).c_str(), true), 1);
  EXPECT_EQ(TempDir::read(dir_.file("copy/inside.jpg")), "first picture");
  EXPECT_EQ(TempDir::read(dir_.file("copy/outside.jpg")), "third picture");
  EXPECT_EQ(TempDir::read(dir_.file("elsewhere/outside.jpg")), "third picture") << "copied, not moved";
  int status = -1;
  EXPECT_EQ(Lines(RunProgram({"python3", Script("read-album.py"), file}, &status)),
            (std::vector<std::string>{"inside.jpg\t" + Drive(dir_.file("copy/inside.jpg")),
                                      "outside.jpg\t" + Drive(dir_.file("copy/outside.jpg"))}))
      << "the new album lists the copies";
  EXPECT_EQ(status, 0);
  EXPECT_STRNE(ops_.album.GetOwnFile().GetPath(), Drive(file).c_str()) << "the album itself stays as it was";
}

TEST_F(AlbumOperationsTest, TheStartUpListBesideTheProgramComesBeforeTheLastAlbum) {
  SavedAlbumWithOnePhoto();
  ops_.SaveRecentMix();
  fs::create_directories(dir_.path() / "program");
  const auto writeList = [&](const char* name, std::initializer_list<const char*> photos) {
    CSetupPlaylist list(0);
    for (const char* photo : photos) Append(list, dir_.file(std::string("albums/") + photo));
    // A start-up list is written like an album, under its own extension.
    ASSERT_TRUE(list.SaveAlbum(Drive(dir_.file("program/list.alb")).c_str(), FALSE)) << name;
    fs::rename(dir_.path() / "program/list.alb", dir_.path() / "program" / name);
  };
  const struct {
    const char* what;
    bool startupList, videoList, videoInput;
    const char* loaded;  // the file the album is at the end
    int entries;
  } cases[] = {
      {"no start-up list: the last album", false, false, false, "albums/trip.alb", 1},
      {"the start-up list, not the last album", true, false, false, "program/StartUp.plr", 2},
      {"with a video input its own list", true, true, true, "program/StartUp_VideoInput.plr", 1},
      {"the video list needs a video input", true, true, false, "program/StartUp.plr", 2},
  };
  for (const auto& c : cases) {
    fs::remove(dir_.path() / "program/StartUp.plr");
    fs::remove(dir_.path() / "program/StartUp_VideoInput.plr");
    if (c.startupList) writeList("StartUp.plr", {"inside.jpg", "second.jpg"});
    if (c.videoList) writeList("StartUp_VideoInput.plr", {"second.jpg"});
    TestAlbumOperations start;
    start.startupFolder = Drive(dir_.file("program")).c_str();
    start.videoInput = c.videoInput;
    start.LoadStartupContent();
    EXPECT_STREQ(start.album.GetOwnFile().GetPath(), Drive(dir_.file(c.loaded)).c_str()) << c.what;
    EXPECT_EQ(start.album.Count(), c.entries) << c.what;
  }
}

TEST_F(AlbumOperationsTest, TheKeptSoundEffectsGoAtExitOnlyWhenTheUserDoesNotKeepThem) {
  RvOSAL::RvPath path;
  GetConfigurationManager()->GetDataFilePath(path, "Recent.afx", CConfigurationManager::kItemNothing);
  std::string effects;
  ASSERT_TRUE(platform::ToLinuxPath(path.GetFullPathString().GetString(), effects));
  for (const int keep : {1, 0}) {
    { std::ofstream(effects) << "effects"; }
    CRVIniFile user;
    GetConfigurationManager()->GetUserSettings(user).WriteInt("COMMON", "LoadRecentAudioFX", keep);
    ops_.SaveRecentAudioFx();
    EXPECT_EQ(fs::exists(effects), keep == 1) << "LoadRecentAudioFX=" << keep;
  }
}

// Hiding the album panel closes the album but keeps its path: showing
// the panel again brings it back, and so does the next start, also after
// an exit with the panel hidden.
TEST_F(AlbumOperationsTest, AHiddenPanelKeepsItsAlbumForTheNextShowingAndStart) {
  CAlbumOperations::SetRecentMixPath("");
  ops_.LoadStartupContent();
  SavedAlbumWithOnePhoto();
  const std::string file = Drive(dir_.file("albums/trip.alb"));

  ops_.panelOn = false;
  ops_.OnAlbumPanelShown(false);
  ASSERT_EQ(ops_.CloseAlbum(), 1);
  ASSERT_EQ(ops_.album.Count(), 0);
  ops_.SaveRecentMix();
  EXPECT_STREQ(CAlbumOperations::GetRecentMixPath().GetString(), file.c_str()) << "an exit with the panel hidden";

  ops_.panelOn = true;
  ops_.OnAlbumPanelShown(true);
  EXPECT_EQ(ops_.album.Count(), 1) << "the panel shown again";
  EXPECT_STREQ(ops_.album.GetOwnFile().GetPath(), file.c_str());

  TestAlbumOperations next;
  next.LoadStartupContent();
  EXPECT_EQ(next.album.Count(), 1) << "the next start";
  EXPECT_STREQ(next.album.GetOwnFile().GetPath(), file.c_str());

  // An album of its own stays as it is when the panel shows.
  next.OnAlbumPanelShown(true);
  EXPECT_EQ(next.album.Count(), 1);
}

TEST_F(AlbumOperationsTest, AGoneRecentAlbumIsForgotten) {
  CAlbumOperations::SetRecentMixPath(Drive(dir_.file("albums/gone.alb")).c_str());
  Append(ops_.album, dir_.file("albums/inside.jpg"));
  EXPECT_EQ(ops_.LoadRecentMix(), 0);
  EXPECT_EQ(ops_.album.Count(), 0);
  EXPECT_STREQ(CAlbumOperations::GetRecentMixPath().GetString(), "");
}

TEST_F(AlbumOperationsTest, ANewAlbumIsSavedEmptyAndLoaded) {
  const std::string file = dir_.file("albums/trip.alb");
  ops_.chosen = Drive(file).c_str();
  Append(ops_.album, dir_.file("albums/inside.jpg"));
  ops_.answers = {{CAlbumOperations::kChangedQuestion, IDNO}};
  ASSERT_EQ(ops_.CreateNewAlbum(), 1);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(ops_.asked, std::vector<UINT>{CAlbumOperations::kChangedQuestion});
  EXPECT_EQ(ops_.album.Count(), 0);
  EXPECT_TRUE(ops_.album.IsLoaded());
  EXPECT_STREQ(ops_.album.GetOwnFile().GetPath(), Drive(file).c_str());
  // Cancelling the question keeps the changed album.
  Append(ops_.album, dir_.file("albums/inside.jpg"));
  ops_.answers = {{CAlbumOperations::kChangedQuestion, IDCANCEL}};
  ops_.chosen = Drive(dir_.file("albums/other.alb")).c_str();
  EXPECT_EQ(ops_.CreateNewAlbum(), 0);
  EXPECT_EQ(ops_.album.Count(), 1);
}

// An album file whose second photo has a video linked to it (its own
// effect blocks, as older albums carry them) keeps the link when it is
// loaded; unlinking drops the link of that entry alone and only where
// there is one, and the saved album no longer carries it.
TEST_F(AlbumOperationsTest, UnlinkingAnEntrysVideoKeepsTheEntryAndDropsTheLink) {
  Append(ops_.album, dir_.file("albums/inside.jpg"));
  Append(ops_.album, dir_.file("albums/second.jpg"));
  CPlaylistEntry linked;
  linked.EffectBlock(0);
  ASSERT_TRUE(ops_.album.SetEntryEffectBlocks(1, linked));
  const std::string file = dir_.file("albums/trip.alb");
  ASSERT_EQ(ops_.SaveAlbumTo(Drive(file).c_str(), false), 1);
  ops_.album.Clear();
  ASSERT_EQ(ops_.LoadAlbumPath(Drive(file).c_str()), 1);
  ASSERT_EQ(ops_.album.Count(), 2);
  ASSERT_TRUE(ops_.album.HasLinkedVideo(1)) << "the loaded album keeps the link";
  EXPECT_FALSE(ops_.album.HasLinkedVideo(0));

  const struct {
    const char* what;
    int index;
    bool unlinked;
  } cases[] = {
      {"no row chosen", -1, false},
      {"an entry without a linked video", 0, false},
      {"beyond the entries", 2, false},
      {"the entry with the linked video", 1, true},
      {"the same entry again", 1, false},
  };
  for (const auto& c : cases) {
    const bool before = ops_.album.IsModified();
    EXPECT_EQ(ops_.UnlinkVideo(c.index), c.unlinked) << c.what;
    EXPECT_EQ(ops_.album.IsModified(), before || c.unlinked) << c.what;
  }
  EXPECT_EQ(ops_.album.Count(), 2) << "the entry stays";
  EXPECT_FALSE(ops_.album.HasLinkedVideo(1));

  ASSERT_EQ(ops_.SaveAlbum(false), 1);
  ops_.album.Clear();
  ASSERT_EQ(ops_.LoadAlbumPath(Drive(file).c_str()), 1);
  ASSERT_EQ(ops_.album.Count(), 2);
  EXPECT_FALSE(ops_.album.HasLinkedVideo(1)) << "the saved album carries no link";
}

// A menu item that names the current album (the album's print item): the
// album's name, or that the album is empty; greyed while there is no
// album.
TEST_F(AlbumOperationsTest, TheAlbumItemNamesTheCurrentAlbumOrSaysItIsEmpty) {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  const struct {
    const char* what;
    bool registered;
    int entries;
    const char* text;
    bool greyed;
  } cases[] = {
      {"no album", false, 1, "Album: Print \"%s\"...", true},
      {"an album with a photo", true, 1, "Album: Print \"Rome\"...", false},
      {"an empty album", true, 0, "The album \"Rome\" is empty.", false},
  };
  for (const auto& c : cases) {
    ops_.album.Clear();
    for (int i = 0; i < c.entries; ++i) Append(ops_.album, dir_.file("albums/inside.jpg"));
    ops_.album.SetAlbumTitle("Rome");
    SetAlbumOperations(c.registered ? &ops_ : nullptr);
    {
      CRV_Menu menu;
      menu.AppendMenu(MF_STRING, 35006, "Album: Print \"%s\"...");
      CMainMenus::FormatItemWithPlaylistName(35006, menu);
      CString text;
      menu.GetMenuString(35006, text, MF_BYCOMMAND);
      EXPECT_STREQ(text.GetString(), c.text) << c.what;
      EXPECT_EQ((menu.GetMenuState(35006, MF_BYCOMMAND) & MF_GRAYED) != 0, c.greyed) << c.what;
    }
    SetAlbumOperations(nullptr);
  }
  lumira::display::StopDisplay();
}

TEST_F(AlbumOperationsTest, TheImportOffersTheM3UListFirst) {
  ops_.chosen = "";
  ops_.ImportPlaylist();
  EXPECT_EQ(ops_.shownFilter, 1);
}

TEST_F(AlbumOperationsTest, TheExportedListNamesTheAlbumsFilesInOrder) {
  const std::vector<std::string> songs = {dir_.file("music/b side.mp3"), dir_.file("music/a.mp3"),
                                          dir_.file("elsewhere/c.mp3")};
  fs::create_directories(dir_.path() / "music");
  for (const std::string& song : songs) {
    dir_.write(fs::relative(song, dir_.path()).string(), SilentMp3());
    Append(ops_.album, song);
  }
  const std::string list = dir_.file("albums/trip.m3u");
  ASSERT_TRUE(ops_.ExportAlbumTo(Drive(list).c_str()));
  EXPECT_FALSE(ops_.ExportAlbumTo(Drive(dir_.file("albums/trip.txt")).c_str()));
  if (!lumira::test::HaveProgram("python3")) GTEST_SKIP() << "python3 is missing";
  int status = -1;
  EXPECT_EQ(Lines(RunProgram({"python3", Script("read-m3u.py"), list}, &status)), songs);
  EXPECT_EQ(status, 0);
}

// An export that cannot write its list says so and reports no success,
// even where an older list or a folder already stands at the path; what
// stood there is left as it was.
TEST_F(AlbumOperationsTest, AnExportThatCannotWriteTellsTheUserAndKeepsWhatWasThere) {
  fs::create_directories(dir_.path() / "music");
  dir_.write("music/a.mp3", SilentMp3());
  Append(ops_.album, dir_.file("music/a.mp3"));
  dir_.write("albums/old.m3u", "#EXTM3U\r\nold\r\n");
  fs::create_directories(dir_.path() / "albums/folder.m3u/inside");
  fs::create_directories(dir_.path() / "locked");
  dir_.write("locked/old.m3u", "#EXTM3U\r\nlocked\r\n");
  fs::permissions(dir_.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    const char* what;
    std::string list;    // where the list is to go
    std::string before;  // what stands there first ("" for nothing, "/" for a folder)
  };
  std::vector<Case> cases = {
      {"a folder stands at the list's name", dir_.file("albums/folder.m3u"), "/"},
      {"the folder is a file", dir_.file("albums/inside.jpg/trip.m3u"), ""},
      {"the folder does not exist", dir_.file("nowhere/trip.m3u"), ""},
  };
  // A read-only folder stops every user but the superuser.
  if (geteuid() != 0) cases.push_back({"an older list in a read-only folder", dir_.file("locked/old.m3u"), "locked"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ops_.texts.clear();
    EXPECT_FALSE(ops_.ExportAlbumTo(Drive(c.list).c_str()));
    ASSERT_EQ(ops_.texts.size(), 1u) << "one message";
    EXPECT_NE(ops_.texts[0].find("could not be written to \"" + Drive(c.list) + "\""), std::string::npos)
        << ops_.texts[0];
    if (c.before == "/") {
      EXPECT_TRUE(fs::is_directory(c.list));
    } else if (c.before.empty()) {
      EXPECT_FALSE(fs::exists(c.list));
    } else {
      EXPECT_EQ(TempDir::read(c.list), "#EXTM3U\r\n" + c.before + "\r\n");
    }
  }
  fs::permissions(dir_.path() / "locked", fs::perms::owner_all);
  // The same album over an older list that can be replaced: written, no message.
  ops_.texts.clear();
  EXPECT_TRUE(ops_.ExportAlbumTo(Drive(dir_.file("albums/old.m3u")).c_str()));
  EXPECT_TRUE(ops_.texts.empty());
  EXPECT_NE(TempDir::read(dir_.file("albums/old.m3u")).find("a.mp3"), std::string::npos);
}

}  // namespace

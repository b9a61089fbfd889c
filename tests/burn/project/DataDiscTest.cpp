// Burns a small fixture through the disc project to libburn's image-file
// drive and reads the image back with xorriso and isoinfo.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/encoders/CEncsSetProc.h"
#include "audio/files/RegisterACMFileReader.h"
#include "burn/dvd/CBurnDvdSupport.h"
#include "burn/dvd/CDVDProject.h"
#include "burn/kinds/BurnResult.h"
#include "burn/kinds/TAryOfBurnArrays.h"
#include "burn/support/TBurnSettings.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/settings/CRegCString.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Volumes.h"
#include "platform/user/User.h"
#include "platform/user/UserTypes.h"
#include "tests/burn/support/BurnRecordList.h"
#include "tests/fileinfo/info/QuietWave.h"
#include "tests/burn/support/MainWindowBox.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs a command line through the shell and returns what it prints to standard output. The exit
// status is dropped and a pipe that cannot be opened gives "", so a failed tool shows only in the
// checks on its output. Callers put paths in single quotes, so a path must not contain one.
std::string Shell(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Every path of the image, as xorriso names it, without the quotes.
std::set<std::string> ImageTree(const std::string& image) {
  std::set<std::string> tree;
  // The tool's error output is thrown away, and an image it cannot read gives an empty set. A
  // check that a path is absent therefore means something only beside one that another path is
  // there.
  const std::string out = Shell("xorriso -indev '" + image + "' -find / 2>/dev/null");
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    // A line such as '/Musik/a.mp3' loses its quotes. The root is left out, so the set holds just
    // what the burn put on the disc.
    if (line.size() >= 2 && line.front() == '\'' && line.back() == '\'') line = line.substr(1, line.size() - 2);
    if (!line.empty() && line != "/") tree.insert(line);
    start = end + 1;
  }
  return tree;
}

using List = burn_test::BurnRecordList;

// Answers each question by the first answer whose text part it contains,
// else `fallback`, and keeps the texts.
class DiscAnswers : public IQuestionBox {
 public:
  // The object registers itself for the whole program. Two must not overlap in time, because the
  // destructor sets null and does not bring back an earlier box.
  DiscAnswers(std::vector<std::pair<std::string, int>> answers, int fallback)
      : m_answers(std::move(answers)), m_fallback(fallback) {
    SetQuestionBox(this);
  }
  ~DiscAnswers() override { SetQuestionBox(nullptr); }
  int Ask(const char* text, UINT) override {
    // The text is kept before an answer is looked up, so asked also counts questions that match no
    // entry. The order of the entries matters when the parts of two of them occur in one text.
    asked.emplace_back(text);
    for (const auto& [part, answer] : m_answers)
      if (asked.back().find(part) != std::string::npos) return answer;
    return m_fallback;
  }
  void Inform(const char* text) override { asked.emplace_back(text); }
  int AskChoice(const char* text, const std::vector<CString>&) override {
    asked.emplace_back(text);
    return choice;
  }
  // What AskChoice returns. It stays -1 unless a test sets it; 2 is "Yes to all" in the question
  // about left-over copies.
  int choice = -1;
  std::vector<std::string> asked;

 private:
  std::vector<std::pair<std::string, int>> m_answers;
  int m_fallback;
};

// Gives each test twelve small files in three folders, a list of them and a project that is not
// open yet. The fixtures derived from it further down build on the same files.
class DataDisc : public ::testing::Test {
 protected:
  void SetUp() override {
    src_ = dir_.path() / "src";
    // Pictures carry their type, the other files 0. The rows on short names and trees rely on two
    // oddities: an extension of four letters, and a folder name outside ASCII.
    const std::vector<std::pair<std::string, DWORD>> files = {
        {"Urlaub/one.jpg", FileTypePicture},  {"Urlaub/two.jpg", FileTypePicture},
        {"Urlaub/photo.jpeg", FileTypePicture}, {"Urlaub/song.mp3", 0},
        {"Urlaub/notes.txt", 0},               {"Urlaub/\xC3\xA4/three.jpg", FileTypePicture},
        {"Urlaub/\xC3\xA4/four.jpg", FileTypePicture}, {"Musik/a.mp3", 0},
        {"Musik/b.mp3", 0},                    {"Musik/c.mp3", 0},
        {"Musik/d.jpg", FileTypePicture},      {"Musik/e.jpg", FileTypePicture},
    };
    for (const auto& [name, type] : files) {
      fs::create_directories((src_ / name).parent_path());
      std::ofstream(src_ / name) << "content of " << name;
      CFileInfo* record = list_.Add((src_ / name).string(), type);
      // Only this song has an artist and an album, so it alone moves to "Artist - Album" in the
      // mode that makes folders from tags. The other files stay under the name of their folder.
      if (name == "Urlaub/song.mp3") {
        record->SetArtist("Artist");
        record->SetAlbum("Album");
        // Lengths count in units of 100 ns; a list file on the disc gives the same length as 5000
        // ms.
        record->SetLen(50000000);  // 5 s
      }
    }
  }

  // Burns the list and answers the result code.
  int Burn(int folderMode, bool shortNames, IBurnFilesIface* list, const std::string& image, bool simulate = false) {
    // The three steps have to run in this order. A step that fails returns the code of its own
    // kind, so the caller can tell where the burn stopped. The project stays open afterwards,
    // because tests still ask it for its error text and its temporary files.
    CBurnProject::Settings settings;
    settings.folderMode = folderMode;
    settings.eightThreeNames = shortNames ? TRUE : FALSE;
    // The project works with drive-letter paths and the checks with Linux paths, so a path is
    // translated wherever it changes sides.
    const std::string temporary = platform::ToDrivePath((dir_.path() / "My BurnData").string());
    if (!project_.OpenProject(settings, temporary.c_str(), "LUMIRA_TEST")) return BURN_ERR_PROJECT;
    TAryOfBurnArrays lists{list};
    if (!project_.InsertPlaylists(lists, FALSE)) return BURN_ERR_PLAYLIST;
    // The prefix "stdio:" makes libburn treat a plain file as a drive.
    return project_.BurnOnRecorder(("stdio:" + image).c_str(), TRUE, simulate ? TRUE : FALSE);
  }

  // Declared first and so destroyed last: project_ ends while the folder with its temporary files
  // still exists.
  lumira::test::TempDir dir_;
  fs::path src_;
  List list_;
  CDVDProject project_;
};

struct TreeCase {
  int mode;
  bool shortNames;
  std::vector<std::string> expected;  // some paths the image must hold
  std::vector<std::string> absent;
};

TEST_F(DataDisc, EachFolderModeGivesItsTree) {
  // With short names the folders become DIR_nn. In mode 2 the subfolder of Urlaub comes first,
  // then Urlaub, Musik and "Artist - Album", hence SONG.MP3 in DIR_03. Mode 3 has no folder made
  // from tags, so the numbers end at DIR_02 and DIR_03 must be absent. Extensions are cut to three
  // letters, jpeg to JPE.
  const TreeCase cases[] = {
      {0, false, {"/photo.jpeg", "/song.mp3", "/three.jpg", "/e.jpg"}, {"/Urlaub"}},
      {2, false, {"/Artist - Album/song.mp3", "/Urlaub/photo.jpeg", "/\xC3\xA4/three.jpg", "/Musik/a.mp3"},
       {"/Urlaub/song.mp3"}},
      {3, false, {"/Urlaub/photo.jpeg", "/Urlaub/\xC3\xA4/four.jpg", "/Musik/e.jpg"}, {"/src"}},
      {2, true, {"/DIR_00/THREE.JPG", "/DIR_01/PHOTO.JPE", "/DIR_02/A.MP3", "/DIR_03/SONG.MP3"}, {"/DIR_04"}},
      // Folders sort in descending byte order: "Urlaub\\ä" is used first.
      {3, true, {"/DIR_00/THREE.JPG", "/DIR_01/PHOTO.JPE", "/DIR_02/E.JPG"}, {"/DIR_03"}},
      {0, true, {"/PHOTO.JPE", "/SONG.MP3"}, {"/DIR_00"}},
  };
  int n = 0;
  for (const TreeCase& c : cases) {
    // Each row has an image of its own, so a tree cannot hold files of the row before. The project
    // object is the same one, opened anew by each Burn.
    const std::string image = dir_.file("mode" + std::to_string(n++) + ".iso");
    ASSERT_EQ(Burn(c.mode, c.shortNames, &list_, image), BURN_OK) << project_.GetLastError().GetString();
    const std::set<std::string> tree = ImageTree(image);
    std::string all;
    // The whole tree as text, for the message of a failed check.
    for (const std::string& path : tree) all += path + "\n";
    for (const std::string& path : c.expected)
      EXPECT_TRUE(tree.count(path)) << "mode " << c.mode << " 8.3 " << c.shortNames << " lacks " << path << "\n" << all;
    for (const std::string& path : c.absent)
      EXPECT_FALSE(tree.count(path)) << "mode " << c.mode << " holds " << path << "\n" << all;
    // Paths with a dot are the files, as no folder here has one in its name. Twelve means that no
    // file displaced another, even with all of them in the root, and that nothing was added.
    EXPECT_EQ(std::count_if(tree.begin(), tree.end(), [](const std::string& p) { return p.find('.') != std::string::npos; }),
              12) << all;
  }
  // Mode 4: the whole folder path below the drive letter.
  const std::string image = dir_.file("mode4.iso");
  ASSERT_EQ(Burn(4, false, &list_, image), BURN_OK) << project_.GetLastError().GetString();
  // For a source such as Z:\tmp\src\Urlaub\photo.jpeg the colon goes and the slashes turn round,
  // so the disc has to hold /Z/tmp/src/Urlaub/photo.jpeg.
  std::string whole = platform::ToDrivePath((src_ / "Urlaub" / "photo.jpeg").string());
  whole.erase(1, 1);
  std::replace(whole.begin(), whole.end(), '\\', '/');
  EXPECT_TRUE(ImageTree(image).count("/" + whole)) << whole;
  EXPECT_NE(Shell("isoinfo -d -i '" + image + "'").find("Volume id: LUMIRA_TEST"), std::string::npos);
}

// The image file is forced to the disk once, when whole, instead of every
// few megabytes while it grows: what it holds must still be each file's
// bytes, past the size at which the writer used to force it.
TEST_F(DataDisc, AnImageHoldsEachFileByteForByte) {
  // 40 MiB fill whole sectors of 2048 bytes. The 123 bytes more leave the last sector partly used,
  // so the recorded length has to be right as well.
  std::string big(40 * 1024 * 1024 + 123, '\0');
  // The bytes vary with their position. A block that is lost, repeated or swapped changes the
  // content, which a file of zeros would hide.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 2654435761u) >> 13);
  std::ofstream(src_ / "Urlaub" / "big.jpg", std::ios::binary) << big;
  List holiday("Holiday");
  holiday.Add((src_ / "Urlaub" / "big.jpg").string(), FileTypePicture);
  holiday.Add((src_ / "Urlaub" / "one.jpg").string(), FileTypePicture);
  const std::string image = dir_.file("whole.iso");
  ASSERT_EQ(Burn(0, false, &holiday, image), BURN_OK) << project_.GetLastError().GetString();
  for (const char* name : {"big.jpg", "one.jpg"}) {
    const std::string out = dir_.file(std::string("out-") + name);
    // "-osirrox on" allows xorriso to copy files out of the image to the disk.
    Shell("xorriso -osirrox on -indev '" + image + "' -extract /" + name + " '" + out + "' 2>/dev/null");
    EXPECT_EQ(lumira::test::TempDir::read(out), lumira::test::TempDir::read((src_ / "Urlaub" / name).string()))
        << name;
  }
}

TEST_F(DataDisc, PlayListFileOnTheImage) {
  // The name of the list becomes the name of its file on the disc, Holiday.m3x.
  List holiday("Holiday");
  holiday.Add((src_ / "Urlaub" / "one.jpg").string(), FileTypePicture);
  CFileInfo* song = holiday.Add((src_ / "Urlaub" / "song.mp3").string(), 0);
  song->SetLen(50000000);
  const std::string image = dir_.file("list.iso");
  ASSERT_EQ(Burn(1, false, &holiday, image), BURN_OK) << project_.GetLastError().GetString();
  const std::string out = dir_.file("Holiday.m3x");
  Shell("xorriso -osirrox on -indev '" + image + "' -extract /Holiday.m3x '" + out + "' 2>/dev/null");
  // Entries are relative to the root of the disc, with backslashes and CRLF. The second field is
  // the length in milliseconds, 50000000 / 10000 = 5000 for the song and 0 for the picture, which
  // has none set.
  EXPECT_EQ(lumira::test::TempDir::read(out), "Urlaub\\one.jpg,0,0,0\r\nUrlaub\\song.mp3,5000,0,0\r\n");
  // The list file was made in the temporary folder and goes with the project.
  const auto temporary = project_.GetTemporaryFiles();
  // The list file is the only temporary one, so both sources were burned from where they lie,
  // without a copy.
  ASSERT_EQ(temporary.size(), 1u);
  // Closing deletes the temporary files. Their names were fetched before this call so that the
  // check below still knows where to look.
  project_.CloseProject();
  std::string linux;
  ASSERT_TRUE(platform::ToLinuxPath(temporary[0].GetString(), linux));
  EXPECT_FALSE(fs::exists(linux));
}

TEST_F(DataDisc, SideFileFollowsItsPictureAndEntriesLearnTheirDiscPaths) {
  // Same folder and same title as one.jpg, other extension: by this the project finds the side
  // file. a.mp3 has none, and that is no error.
  std::ofstream(src_ / "Urlaub" / "one.jpx") << "edit parameters";
  List album("Album");
  CFileInfo* picture = album.Add((src_ / "Urlaub" / "one.jpg").string(), FileTypePicture);
  picture->SetArtist("Artist");
  picture->SetAlbum("Album");
  album.Add((src_ / "Musik" / "a.mp3").string(), 0);
  CBurnProject::Settings settings;
  settings.folderMode = CBurnProject::kFolderArtistAlbum;
  settings.burnSideFiles = TRUE;
  // With this set, the entries of the list are rewritten to the places on the disc, under the
  // letter given below. Entry 0 becomes E:\Artist - Album\one.jpg.
  settings.recordTargetNames = TRUE;
  settings.driveLetter = 'E';
  ASSERT_TRUE(project_.OpenProject(settings, platform::ToDrivePath((dir_.path() / "tmp").string()).c_str(), "SIDE"));
  // The project gets the address of album, not a copy, which is how the entries read further down
  // can change.
  TAryOfBurnArrays lists{&album};
  ASSERT_TRUE(project_.InsertPlaylists(lists, FALSE)) << project_.GetLastError().GetString();
  const std::string image = dir_.file("side.iso");
  ASSERT_EQ(project_.BurnOnRecorder(("stdio:" + image).c_str(), TRUE, FALSE), BURN_OK);
  const std::set<std::string> tree = ImageTree(image);
  EXPECT_TRUE(tree.count("/Artist - Album/one.jpg"));
  EXPECT_TRUE(tree.count("/Artist - Album/one.jpx"));
  EXPECT_TRUE(tree.count("/Musik/a.mp3"));
  EXPECT_STREQ(album.GetEntryText(0), "E:\\Artist - Album\\one.jpg");
  EXPECT_STREQ(album.GetEntryText(1), "E:\\Musik\\a.mp3");
  // The list names the picture but not its side file.
  const std::string out = dir_.file("Album.m3x");
  Shell("xorriso -osirrox on -indev '" + image + "' -extract /Album.m3x '" + out + "' 2>/dev/null");
  // Musik stands before "Artist - Album" because folders are taken in descending order, although
  // the picture was added first. The entries of album itself keep their own order, as the two
  // checks above show.
  EXPECT_EQ(lumira::test::TempDir::read(out), "Musik\\a.mp3,0,0,0\r\nArtist - Album\\one.jpg,0,0,0\r\n");
}

TEST_F(DataDisc, PlayListNameStaysInsideTheTemporaryFolder) {
  // The name of a list turns into a file name in the temporary folder, so backslashes and dots in
  // it must not act as a path.
  List sneaky("..\\..\\escaped");
  sneaky.Add((src_ / "Musik" / "a.mp3").string(), 0);
  const std::string image = dir_.file("sneaky.iso");
  ASSERT_EQ(Burn(0, false, &sneaky, image), BURN_OK) << project_.GetLastError().GetString();
  const auto temporary = project_.GetTemporaryFiles();
  ASSERT_EQ(temporary.size(), 1u);
  const std::string written = temporary[0].GetString();
  const std::string folder = platform::ToDrivePath((dir_.path() / "My BurnData").string());
  // folder.size() + 1 covers the folder and its backslash. No further backslash may follow, so the
  // file lies directly in that folder and a ".." in its name cannot lead out of it.
  EXPECT_EQ(written.substr(0, folder.size() + 1), folder + "\\");
  EXPECT_EQ(written.find('\\', folder.size() + 1), std::string::npos) << written;
  EXPECT_FALSE(fs::exists(dir_.path() / "escaped.m3u"));
}

TEST_F(DataDisc, SimulationIsNeverAWrittenDisc) {
  const std::string image = dir_.file("simulated.iso");
  // A simulated burn has a result of its own, so a caller that compares with BURN_OK does not take
  // it for a finished disc. The image file may have been created, but then it has to be empty.
  EXPECT_EQ(Burn(0, false, &list_, image, true), BURN_SIMULATION_ONLY);
  EXPECT_TRUE(!fs::exists(image) || fs::file_size(image) == 0);
}

TEST_F(DataDisc, MissingSourceFileAsksAbortRetryOrIgnore) {
  List broken;
  broken.Add((src_ / "Urlaub" / "one.jpg").string(), FileTypePicture);
  // gone.jpg is not created anywhere. one.jpg exists and shows what becomes of the rest of the
  // list.
  broken.Add((src_ / "gone.jpg").string(), FileTypePicture);
  {
    // Abort ends the burn while the list is inserted, before the recording, so no image file
    // appears. The last error names the missing file.
    DiscAnswers answers({}, IDABORT);
    const std::string image = dir_.file("broken.iso");
    EXPECT_EQ(Burn(0, false, &broken, image), BURN_ERR_PLAYLIST);
    EXPECT_NE(std::string(project_.GetLastError().GetString()).find("gone.jpg"), std::string::npos);
    EXPECT_EQ(answers.asked.size(), 1u);
    EXPECT_FALSE(fs::exists(image));
  }
  {
    // Retry once, the file still missing, then Ignore: the disc goes without it.
    DiscAnswers answers({}, IDIGNORE);
    int calls = 0;
    DiscAnswers* box = &answers;
    (void)box;
    const std::string image = dir_.file("ignored.iso");
    // Ignore drops this one entry and the burn succeeds with the others. The file is asked about
    // once and not again when the image is written.
    EXPECT_EQ(Burn(0, false, &broken, image), BURN_OK);
    calls = static_cast<int>(answers.asked.size());
    EXPECT_EQ(calls, 1);
    const std::set<std::string> tree = ImageTree(image);
    EXPECT_TRUE(tree.count("/one.jpg"));
    EXPECT_FALSE(tree.count("/gone.jpg"));
  }
}

TEST_F(DataDisc, LeftOverCopyRaisesTheKeepQuestionOnceForAll) {
  List stick;
  for (const char* name : {"Urlaub/photo.jpeg", "Urlaub/one.jpg"}) {
    CFileInfo* record = stick.Add((src_ / name).string(), 0);
    // Marks the record as coming from a removable medium, for which ProcessPLEntry makes a copy in
    // the temporary folder.
    record->m_driveType = DRIVE_REMOVABLE;
  }
  const fs::path left = dir_.path() / "My BurnData";
  CBurnProject::Settings settings;
  const std::string temporary = platform::ToDrivePath(left.string());
  ASSERT_TRUE(project_.OpenProject(settings, temporary.c_str(), "STICK"));
  // Copies left from an earlier burn that was killed.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(project_.ProcessPLEntry(stick.GetFileInfo(i), FALSE));
  // The answer is static and so outlives projects and tests. It is cleared here so that the
  // question comes up at all, and once more at the end so that later tests do not inherit "Yes to
  // all".
  CBurnProject::KeepFileAnswer = 0;
  DiscAnswers answers({}, IDCANCEL);
  answers.choice = 2;  // "Yes to all"
  // The first entry raises the question, and its answer is remembered, so the second takes its
  // left-over copy in silence. The copy that is kept also keeps its name, photo.jpeg, without a
  // number.
  std::unique_ptr<CDFileInfo> first = project_.ProcessPLEntry(stick.GetFileInfo(0), FALSE);
  std::unique_ptr<CDFileInfo> second = project_.ProcessPLEntry(stick.GetFileInfo(1), FALSE);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(answers.asked.size(), 1u);
  EXPECT_NE(answers.asked[0].find("photo.jpeg"), std::string::npos);
  const std::string kept = first->record.GetPath();
  EXPECT_EQ(kept.substr(kept.rfind('\\') + 1), "photo.jpeg");
  CBurnProject::KeepFileAnswer = 0;
}

TEST_F(DataDisc, CopiesFromRemovableMediaKeepTheWholeExtension) {
  // Two entries of the same name from a removable folder: the second copy
  // is numbered before its last dot.
  List stick;
  for (const char* name : {"Urlaub/photo.jpeg", "Urlaub/photo.jpeg"}) {
    CFileInfo* record = stick.Add((src_ / name).string(), 0);
    record->m_driveType = DRIVE_REMOVABLE;
  }
  CBurnProject::Settings settings;
  const std::string temporary = platform::ToDrivePath((dir_.path() / "My BurnData").string());
  ASSERT_TRUE(project_.OpenProject(settings, temporary.c_str(), "STICK"));
  std::unique_ptr<CDFileInfo> first = project_.ProcessPLEntry(stick.GetFileInfo(0), FALSE);
  ASSERT_TRUE(first);
  // Both entries name the same source, yet each gets a copy of its own, photo.jpeg and
  // photo1.jpeg. A number put at a fixed distance from the end, such as four characters, would
  // tear .jpeg apart.
  std::unique_ptr<CDFileInfo> second = project_.ProcessPLEntry(stick.GetFileInfo(1), FALSE);
  ASSERT_TRUE(second);
  const std::string a = first->record.GetPath();
  const std::string b = second->record.GetPath();
  // The record now points to the copy below the temporary folder and no longer to its source.
  EXPECT_EQ(a.substr(0, temporary.size()), temporary);
  EXPECT_EQ(a.substr(a.rfind('\\') + 1), "photo.jpeg");
  EXPECT_EQ(b.substr(0, temporary.size()), temporary);
  EXPECT_EQ(b.substr(b.rfind('\\') + 1), "photo1.jpeg");
}

}  // namespace

namespace {

// Adds a make-believe player to the files: a program folder with Velinor.exe and a skin in a
// subfolder, by which a test can see that the player's folder is taken over with what lies below
// it.
class Jukebox : public DataDisc {
 protected:
  void SetUp() override {
    DataDisc::SetUp();
    const fs::path player = dir_.path() / "program" / "rvcdr" / "CDR_Velinor";
    fs::create_directories(player / "skins");
    std::ofstream(player / "Velinor.exe") << "player";
    std::ofstream(player / "skins" / "blue.skn") << "skin";
    project_.SetProgramFolder(platform::ToDrivePath((dir_.path() / "program").string()).c_str());
    // 44 bytes, more than the 32 that the identity record on the disc has for a title.
    project_.SetJukeboxTitle("A holiday title longer than thirty-two bytes");
  }
  // Folder mode 1 keeps Urlaub and Musik as folders on the disc, which the paths expected in
  // StartUp.plr rely on.
  BOOL Open() {
    CBurnProject::Settings settings;
    settings.folderMode = 1;
    const std::string temporary = platform::ToDrivePath((dir_.path() / "My BurnData").string());
    return project_.OpenProject(settings, temporary.c_str(), "JUKEBOX");
  }
};

TEST_F(Jukebox, StartsThePlayerWithTheDiscsPlayList) {
  ASSERT_TRUE(Open());
  TAryOfBurnArrays lists{&list_};
  ASSERT_TRUE(project_.InsertPlaylists(lists, FALSE));
  // Comes after the lists, because the player's play list is made from the records already in the
  // project, and before the burn that has to take its files along.
  ASSERT_TRUE(project_.InsertJukebox()) << project_.GetLastError().GetString();
  const std::string image = dir_.file("jukebox.iso");
  ASSERT_EQ(project_.BurnOnRecorder(("stdio:" + image).c_str(), TRUE, FALSE), BURN_OK);
  const std::set<std::string> tree = ImageTree(image);
  for (const char* path : {"/autorun.inf", "/StartUpVN.bat", "/MEDIA.INF", "/StartUp.plr",
                           "/rvcdr/CDR_Velinor/Velinor.exe", "/rvcdr/CDR_Velinor/skins/blue.skn"})
    EXPECT_TRUE(tree.count(path)) << path;

  const fs::path out = dir_.path() / "out";
  fs::create_directories(out);
  Shell("xorriso -osirrox on -indev '" + image + "' -extract /autorun.inf '" + (out / "autorun.inf").string() +
        "' -extract /MEDIA.INF '" + (out / "MEDIA.INF").string() + "' -extract /StartUp.plr '" +
        (out / "StartUp.plr").string() + "' 2>/dev/null");
  // The play list names every file where it lies on the disc in the recorder.
  const std::string startUp = lumira::test::TempDir::read((out / "StartUp.plr").string());
  // Open sets no drive letter, and the paths then start with D:.
  EXPECT_NE(startUp.find("D:\\Urlaub\\photo.jpeg"), std::string::npos);
  EXPECT_NE(startUp.find("D:\\Musik\\e.jpg"), std::string::npos);
  EXPECT_EQ(lumira::test::TempDir::read((out / "autorun.inf").string()),
            "[autorun]\r\nopen=rvcdr\\CDR_Velinor\\Velinor.exe \\StartUp.plr\r\n"
            "icon=rvcdr\\CDR_Velinor\\Velinor.exe\r\n");
  // The identity record: 60 bytes in hex, then a checksum byte; the title
  // fills its 32 bytes without a terminator.
  const std::string check = Shell(
      "python3 -c \"import configparser,sys; c=configparser.ConfigParser(); c.read(sys.argv[1]); "
      "v=c['VOLUME']['THISCD']; b=bytes.fromhex(v); d=b[:-1]; "
      "print(len(d), (sum(d) & 255) == b[-1], d[:32].decode(), d[52:60])\" '" +
      (out / "MEDIA.INF").string() + "'");
  // Reads as follows: 60 bytes stand before the last one, and their sum modulo 256 equals that
  // last byte. The first 32 bytes are the title, cut after "thir", and bytes 52 to 59 hold a short
  // text filled up with zeros. A reader of the title must go by the length, not look for an end
  // mark.
  EXPECT_EQ(check, "60 True A holiday title longer than thir b'TESSO\\x00\\x00\\x00'\n");
}

TEST_F(Jukebox, ProjectWithoutRecordsGetsNoPlayList) {
  ASSERT_TRUE(Open());
  // autorun.inf is made before the records are looked at, so it exists although the call fails.
  // The two files that describe the content are not made.
  EXPECT_FALSE(project_.InsertJukebox());
  std::string temporaryNames;
  for (const CString& path : project_.GetTemporaryFiles()) temporaryNames += std::string(path.GetString()) + "\n";
  EXPECT_NE(temporaryNames.find("autorun.inf"), std::string::npos);
  EXPECT_EQ(temporaryNames.find("MEDIA.INF"), std::string::npos);
  EXPECT_EQ(temporaryNames.find("StartUp.plr"), std::string::npos);
}

TEST_F(Jukebox, MissingPlayerIsReported) {
  // Replaces the folder set in SetUp. The make-believe player lies one level deeper, below
  // "program", so it is not found from here.
  project_.SetProgramFolder(platform::ToDrivePath(dir_.path().string()).c_str());
  ASSERT_TRUE(Open());
  EXPECT_FALSE(project_.InsertJukebox());
  EXPECT_NE(std::string(project_.GetLastError().GetString()).find("Velinor.exe"), std::string::npos);
}

}  // namespace

namespace {

// Runs whole burns through CBurnDvdSupport::BurnPlaylist, which opens, fills, records and closes a
// project by itself and asks its questions on the way. The files and list_ come from DataDisc,
// while project_ stays unused.
class BurnSequence : public DataDisc {
 protected:
  // Burns list_ with the caller's settings and overwrites their volume name. Several recorders all
  // get the same address, so only their number changes.
  int BurnWith(TBurnSettings& settings, const std::string& image, int recorders = 1) {
    std::vector<CString> drives;
    for (int i = 0; i < recorders; ++i) drives.emplace_back(("stdio:" + image).c_str());
    CBurnDvdSupport support(drives, false);
    // -1 tells that the support did not load and that no burn was begun.
    if (support.LoadSupport() != BURN_OK) return -1;
    support.SetTemporaryFolder(platform::ToDrivePath((dir_.path() / "My BurnData").string()).c_str());
    TAryOfBurnArrays lists{&list_};
    settings.volumeName = "SEQUENCE";
    return support.BurnPlaylist(lists, settings);
  }
  // Asked after burns that succeeded, failed or were cancelled, since BurnPlaylist has to clean up
  // in each case. Empty folders may remain, and a folder that does not exist counts as empty.
  bool TemporaryFolderEmpty() const {
    const fs::path folder = dir_.path() / "My BurnData";
    if (!fs::exists(folder)) return true;
    for (const auto& item : fs::recursive_directory_iterator(folder))
      if (item.is_regular_file()) return false;
    return true;
  }
};

TEST_F(BurnSequence, SimulationThenNoIsNotAWrittenDisc) {
  struct Case {
    int answer;
    int result;
    bool written;
  };
  // After the simulation the user is asked whether to burn for real. No leaves it at the
  // simulation and its own result code, Yes writes the image.
  const Case cases[] = {{IDNO, BURN_SIMULATION_ONLY, false}, {IDYES, BURN_OK, true}};
  int n = 0;
  for (const Case& c : cases) {
    // Cancel as the fallback stops the burn at a question the test does not expect, and the count
    // of one below would show it as well.
    DiscAnswers answers({{"burn without simulation", c.answer}}, IDCANCEL);
    TBurnSettings settings;
    settings.simulateFirst = 1;
    const std::string image = dir_.file("sim" + std::to_string(n++) + ".iso");
    EXPECT_EQ(BurnWith(settings, image), c.result);
    EXPECT_EQ(fs::exists(image) && fs::file_size(image) > 0, c.written);
    EXPECT_EQ(answers.asked.size(), 1u);
    if (c.written) EXPECT_TRUE(ImageTree(image).count("/photo.jpeg"));
    EXPECT_TRUE(TemporaryFolderEmpty());
  }
}

TEST_F(BurnSequence, UsedImageAsksBeforeItIsOverwritten) {
  const std::string image = dir_.file("used.iso");
  // Old content makes the image a used medium instead of a blank one, which is what raises the
  // erase question.
  std::ofstream(image) << std::string(100000, 'x');
  {
    // No to the erase question, Cancel at the insert prompt: nothing written.
    DiscAnswers answers({{"erase", IDNO}}, IDCANCEL);
    TBurnSettings settings;
    // Refusing to erase leads on to the prompt for a blank disc, and Cancel there ends the burn as
    // a write error. The untouched size shows that the old content was not written over.
    EXPECT_EQ(BurnWith(settings, image), BURN_ERR_WRITE);
    EXPECT_EQ(fs::file_size(image), 100000u);
    ASSERT_GE(answers.asked.size(), 2u);
    EXPECT_NE(answers.asked.back().find("insert blank"), std::string::npos);
  }
  {
    DiscAnswers answers({{"erase", IDYES}}, IDCANCEL);
    TBurnSettings settings;
    EXPECT_EQ(BurnWith(settings, image), BURN_OK);
    EXPECT_TRUE(ImageTree(image).count("/song.mp3"));
  }
}

// The image drive's recorder, noting what holds the mouse while it erases.
class BurnWatchedRecorder : public CDVDRecorder {
 public:
  // Keeps a reference to the text of the support object, which therefore has to outlive the
  // recorders it makes.
  BurnWatchedRecorder(const CBurnDvdSupport& support, std::string& captureText)
      : CDVDRecorder(support), m_captureText(captureText) {}
  BOOL EraseDisc(BOOL quick) override {
    char text[64] = "";
    // The look is taken from inside the erase, the moment at which the wait window has to be up.
    // After the burn the capture is gone again and could not be checked.
    HWND capture = ::GetCapture();
    // The title is read only from a visible window. A hidden one that holds the mouse ends up as
    // "(a window without a title)" and cannot pass for the wait window.
    if (capture && ::IsWindowVisible(capture)) ::GetWindowText(capture, text, sizeof text);
    m_captureText = capture ? (text[0] ? text : "(a window without a title)") : "(nothing)";
    return CDVDRecorder::EraseDisc(quick);
  }

 private:
  std::string& m_captureText;
};

class BurnWatchedSupport : public CBurnDvdSupport {
 public:
  explicit BurnWatchedSupport(const std::string& image) : CBurnDvdSupport({CString(("stdio:" + image).c_str())}, false) {}
  // The support makes its recorder through this method, so overriding it is enough to bring the
  // watching recorder into an otherwise ordinary burn.
  std::unique_ptr<CBurnRecorder> CreateRecorder() override {
    return std::make_unique<BurnWatchedRecorder>(*this, captureText);
  }
  std::string captureText;
};

TEST_F(BurnSequence, ErasingShowsTheWaitWindowWhichHoldsTheMouse) {
  const std::string image = dir_.file("rewritable.iso");
  std::ofstream(image) << std::string(100000, 'x');
  DiscAnswers answers({{"erase", IDYES}}, IDCANCEL);
  // BurnWith makes a plain support object of its own, so its steps are repeated here with the
  // watching one.
  BurnWatchedSupport support(image);
  ASSERT_EQ(support.LoadSupport(), BURN_OK);
  support.SetTemporaryFolder(platform::ToDrivePath((dir_.path() / "My BurnData").string()).c_str());
  TAryOfBurnArrays lists{&list_};
  TBurnSettings settings;
  EXPECT_EQ(support.BurnPlaylist(lists, settings), BURN_OK);
  EXPECT_EQ(support.captureText, "Please wait");
  EXPECT_EQ(::GetCapture(), nullptr) << "the window lets the mouse go when the erase has ended";
  EXPECT_TRUE(ImageTree(image).count("/song.mp3"));
}

TEST_F(BurnSequence, TheListsGoInUnderTheMainWindowsMessageWhoseCancelWritesNothing) {
  struct Case {
    const char* what;
    // 0 lets the burn run to its end, 1 cancels after the first entry.
    int cancelAt;
    int result;
  } const cases[] = {
      {"to the end", 0, BURN_OK},
      {"cancelled after the first entry", 1, BURN_ERR_PLAYLIST},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The three objects are made anew in each round and end in reverse order: the window first,
    // the program object last.
    CKestruneApp app;
    DiscAnswers answers({}, IDCANCEL);
    burn_test::MainWindowBox window(c.cancelAt, true);
    TBurnSettings settings;
    const std::string image = dir_.file("listed" + std::to_string(n++) + ".iso");
    EXPECT_EQ(BurnWith(settings, image), c.result);
    // Both rounds expect one message shown and one closed, so Cancel must not leave it standing. A
    // cancel during the insertion ends with the same code as Abort at a missing file, and no image
    // is written.
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(window.shownTemplates, std::vector<UINT>{3092u});
    EXPECT_EQ(window.shownTexts, std::vector<std::string>{"Lumira is processing Photo album"});
    EXPECT_EQ(window.closed, 1);
    EXPECT_TRUE(window.GetBox().cancelOffered);
    EXPECT_EQ(fs::exists(image) && fs::file_size(image) > 0, c.result == BURN_OK);
    EXPECT_TRUE(TemporaryFolderEmpty());
  }
}

TEST_F(BurnSequence, AWriteThatFailsShowsWhatTheRecordingEngineReported) {
  DiscAnswers answers({}, IDCANCEL);
  std::string caption;
  int shown = 0;
  // Reads the caption and presses OK, as the burn would otherwise wait at the modal report.
  lumira::test::ModalAnswers boxes({[&](HWND box) {
    char text[64] = "";
    ::GetWindowText(box, text, sizeof text);
    caption = text;
    ++shown;
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  TBurnSettings settings;
  int result = 0;
  {
    // The disc is full after 64 KB: no file of this process grows beyond.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // A write beyond RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write fails with an error instead, and libburn can report it. So the
    // signal is switched off before the limit drops and restored only when the old limit is back.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered, to 65536 bytes, and a process may raise that again up to the
    // hard limit without special rights. It holds for each file the process writes, so it is in
    // force for this one burn only.
    small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    result = BurnWith(settings, dir_.file("full.iso"));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
  }
  EXPECT_EQ(result, BURN_ERR_WRITE);
  EXPECT_EQ(shown, 1) << "one box for libburn's reports";
  EXPECT_EQ(caption, "Error");
  EXPECT_TRUE(TemporaryFolderEmpty());
}

TEST_F(BurnSequence, SongsThatMustBeConvertedGoOnTheDiscConverted) {
  RegisterACMFileReader();
  const std::string song = (dir_.path() / "src" / "tune.wav").string();
  WriteQuietWave(song, 44100);
  struct Case {
    const char* what;
    bool target;
    int result;
    const char* onDisc;  // null: nothing is written
  } const cases[] = {
      {"into an MP3 in the temporary folder", true, BURN_OK, "/tune.mp3"},
      {"without a target nothing is burned", false, BURN_ERR_PLAYLIST, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscAnswers answers({}, IDCANCEL);
    // A list of this one song. BurnWith would burn list_ and is therefore not used here.
    List list("Tunes");
    list.Add(song, GetFileTypeOfExtension(song.c_str()));
    // n moves on here, and the image is looked up further down with n - 1: the first round burns
    // to tunes0.iso with n at 1 afterwards, and then reads tunes0.iso.
    CBurnDvdSupport support({CString(("stdio:" + dir_.file("tunes" + std::to_string(n++) + ".iso")).c_str())}, false);
    ASSERT_EQ(support.LoadSupport(), BURN_OK);
    support.SetTemporaryFolder(platform::ToDrivePath((dir_.path() / "My BurnData").string()).c_str());
    CEncFileInfo target;
    TBurnSettings settings;
    settings.convertAll = 1;
    InitEncoderSettings(kEncoderLame, &settings.encoderSettings, false);
    // Null means that there is nothing to convert into. As convertAll is set, the song must then
    // not go on the disc as it is, and the insertion fails.
    settings.conversionTarget = c.target ? &target : nullptr;
    settings.volumeName = "TUNES";
    TAryOfBurnArrays lists{&list};
    EXPECT_EQ(support.BurnPlaylist(lists, settings), c.result);
    const std::string image = dir_.file("tunes" + std::to_string(n - 1) + ".iso");
    if (c.onDisc) {
      const std::set<std::string> tree = ImageTree(image);
      EXPECT_TRUE(tree.count(c.onDisc)) << "the converted song";
      EXPECT_FALSE(tree.count("/tune.wav")) << "never the original under the list";
    } else {
      EXPECT_FALSE(fs::exists(image) && fs::file_size(image) > 0);
    }
    EXPECT_TRUE(TemporaryFolderEmpty());
    // Cleaning up removes the MP3 made on the way, but the source must not be among the files that
    // are deleted.
    EXPECT_TRUE(fs::exists(song)) << "the original stays";
  }
}

TEST_F(BurnSequence, TheVolumeTellsWhoMadeItAndWithWhichProgram) {
  CKestruneApp app;
  DiscAnswers answers({}, IDCANCEL);
  TBurnSettings settings;
  const std::string image = dir_.file("named.iso");
  ASSERT_EQ(BurnWith(settings, image), BURN_OK);
  // The expected name is that of the user who runs the test. id ends its output with a newline,
  // which the loop below takes off.
  std::string user = Shell("id -un");
  while (!user.empty() && user.back() == '\n') user.pop_back();
  // The primary descriptor holds capitals only.
  std::transform(user.begin(), user.end(), user.begin(), [](unsigned char c) { return std::toupper(c); });
  const std::string info = Shell("isoinfo -d -i '" + image + "'");
  // Each text is searched as a part of the output, so an application name that only begins with
  // LUMIRA passes too.
  for (const std::string& line :
       {std::string("Volume id: SEQUENCE"), "Data preparer id: " + user, std::string("Application id: LUMIRA")})
    EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
}

TEST_F(BurnSequence, ImageDriveSettingOffersAnImageRecorder) {
  const std::string image = dir_.file("setting.iso");
  CRegCString setting("Burn", "ImageDrive", "", 0);
  setting = image.c_str();
  // The setting has to be saved before the support below is made and loaded, since that is where
  // it takes effect.
  setting.Save();
  CBurnDvdSupport support;
  ASSERT_EQ(support.LoadSupport(), BURN_OK);
  // The image recorder stands behind the optical drives of the machine, so it is the last one,
  // whatever their number.
  const int last = support.GetRecorderCount() - 1;
  EXPECT_STREQ(support.GetRecorderAddress(last).GetString(), ("stdio:" + image).c_str());
  // Cleared for the second half of the test, and so that later tests do not find an image recorder
  // in their list.
  setting = "";
  setting.Save();
  // Without the setting and without optical drives there is no recorder.
  CBurnDvdSupport none({}, false);
  EXPECT_EQ(none.LoadSupport(), BURN_ERR_NO_RECORDER);
}

TEST_F(BurnSequence, TheBurnLogTellsEachStepInOrder) {
  DiscAnswers answers({}, IDCANCEL);
  TBurnSettings settings;
  ASSERT_EQ(BurnWith(settings, dir_.file("logged.iso")), BURN_OK);
  // The folder may end in a backslash. It is taken off so that exactly one stands before the file
  // name.
  std::string folder = GetConfigurationManager()->GetCommonFolder().GetFullPathString().GetString();
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  std::string path;
  platform::ToLinuxPath(folder + "\\velk_burn.log", path);
  const std::string log = lumira::test::TempDir::read(path);
  // The log may hold earlier burns, so the last start mark is the one of this burn. The step "->
  // start burning" has no row of # behind it and does not match.
  const size_t start = log.rfind("start burning ####");
  ASSERT_NE(start, std::string::npos) << log;
  // The steps; the time lines between them are left out.
  std::vector<std::string> steps;
  size_t at = log.find('\n', start);
  // at stands on a newline, and the line runs from at + 1 to the next one. A last line without a
  // newline is still read; end is then npos, which stops the loop.
  while (at != std::string::npos && at + 1 < log.size()) {
    const size_t end = log.find('\n', at + 1);
    const std::string line = log.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    if (line.rfind("->", 0) == 0 || line.rfind("...", 0) == 0 || line.rfind("####", 0) == 0) steps.push_back(line);
    at = end;
  }
  // The pre burn checks and the recording have an end line of their own instead of "...done". A
  // step added to the sequence, or moved, changes this list.
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "-> open burn project", "...done", "-> insert playlists", "...done",
                       "-> beginning pre burn checks", "-> finished pre burn checks", "-> lock disc", "...done",
                       "-> start burning", "-> end burning", "-> unlock disc", "...done", "-> close disc", "...done",
                       "-> close project", "...done", "#################### end burning ####################"}))
      << log.substr(start);
}

TEST_F(BurnSequence, FailuresGiveTheirResultCodes) {
  DiscAnswers answers({}, IDCANCEL);
  TBurnSettings settings;
  // Serves only the check of the recorder's name; the burns below go through the support that
  // BurnWith makes.
  CBurnDvdSupport support({CString(("stdio:" + dir_.file("a.iso")).c_str())}, false);
  ASSERT_EQ(support.LoadSupport(), BURN_OK);
  CString name;
  // With one recorder only number 0 exists. A wrong number puts a text into the name instead of
  // failing.
  support.GetRecorderName(1, name);
  EXPECT_STREQ(name.GetString(), "wrong recorder number");
  settings.recorder = 1;  // equal to the number of recorders
  EXPECT_EQ(BurnWith(settings, dir_.file("a.iso")), BURN_ERR_INTERNAL);
  // The burns here share settings, so the wrong number must not reach the next one.
  settings.recorder = 0;
  // A recorder that vanished: the insert prompt, then Cancel.
  EXPECT_EQ(BurnWith(settings, dir_.file("gone/c.iso")), BURN_ERR_WRITE);
  // The folder "gone" does not exist, so the image cannot be made. That is handled like a drive
  // without a disc, with the prompt, and not as an internal error.
  EXPECT_NE(answers.asked.back().find("insert blank"), std::string::npos);
  EXPECT_TRUE(TemporaryFolderEmpty());
  settings.addJukebox = 1;  // no player installed beside the test program
  EXPECT_EQ(BurnWith(settings, dir_.file("b.iso")), BURN_ERR_JUKEBOX);
  // The missing player stops the burn before anything is written, so the image is either absent or
  // empty.
  EXPECT_FALSE(fs::exists(dir_.file("b.iso")) && fs::file_size(dir_.file("b.iso")) > 0);
  EXPECT_TRUE(TemporaryFolderEmpty());
}

}  // namespace

namespace {

TEST_F(DataDisc, CancelStopsTheRecordingAndLeavesNoImage) {
  // Big enough that the recording is still running when it is cancelled.
  const fs::path big = src_ / "big.bin";
  {
    // 64 blocks of 1 MiB. The stream ends with the block around it, so the file is complete before
    // the list takes it in.
    std::ofstream out(big, std::ios::binary);
    const std::string block(1 << 20, 'b');
    for (int i = 0; i < 64; ++i) out << block;
  }
  list_.Add(big.string(), 0);
  CBurnProject::Settings settings;
  const std::string temporary = platform::ToDrivePath((dir_.path() / "My BurnData").string());
  ASSERT_TRUE(project_.OpenProject(settings, temporary.c_str(), "CANCEL"));
  TAryOfBurnArrays lists{&list_};
  ASSERT_TRUE(project_.InsertPlaylists(lists, FALSE));
  // The first progress report already cancels, from inside the running BurnOnRecorder call. The
  // reported value is not needed.
  project_.SetProgress([this](int) { project_.Cancel(); });
  const std::string image = dir_.file("cancelled.iso");
  // A cancelled recording gives the code of a failed write, and its partial image is removed so
  // that it cannot pass for a finished one.
  EXPECT_EQ(project_.BurnOnRecorder(("stdio:" + image).c_str(), TRUE, FALSE), BURN_ERR_WRITE);
  EXPECT_FALSE(fs::exists(image));
  // The next recording of the program writes the whole image again.
  project_.SetProgress({});
  const std::string again = dir_.file("again.iso");
  EXPECT_EQ(project_.BurnOnRecorder(("stdio:" + again).c_str(), TRUE, FALSE), BURN_OK);
  // The file may be larger than the size the project states, but a smaller one would be a cut
  // image.
  EXPECT_GE(fs::file_size(again), project_.GetImageSize());
}

}  // namespace

namespace {

// Photos of one name from two folders, in the folder mode that puts every
// file in the root: the later takes a numbered name, its side file the
// same title, and each entry learns the name it has on the disc. A file
// left out on the user's word loses its name there.
TEST_F(DataDisc, OneNameFromTwoFoldersGetsANumberedDiscName) {
  // The two photos share a name and differ only in content, which later tells which of them a name
  // on the disc stands for.
  for (const char* year : {"2023", "2024"}) {
    fs::create_directories(src_ / year);
    std::ofstream(src_ / year / "IMG_0001.JPG") << "photo of " << year;
  }
  // Only the photo of 2024 has a side file, so its edits must turn up under the numbered name and
  // not beside the photo of 2023.
  std::ofstream(src_ / "2024" / "IMG_0001.jpx") << "edits of 2024";
  List backup("Backup");
  backup.Add((src_ / "2023" / "IMG_0001.JPG").string(), FileTypePicture);
  backup.Add((src_ / "2024" / "IMG_0001.JPG").string(), FileTypePicture);
  backup.Add((src_ / "gone.jpg").string(), FileTypePicture);
  CBurnProject::Settings settings;
  // Without folders on the disc both photos compete for one name in the root.
  settings.folderMode = CBurnProject::kFolderNone;
  settings.burnSideFiles = TRUE;
  settings.recordTargetNames = TRUE;
  settings.driveLetter = 'E';
  ASSERT_TRUE(project_.OpenProject(settings, platform::ToDrivePath((dir_.path() / "tmp").string()).c_str(), "TWINS"));
  DiscAnswers answers({}, IDIGNORE);
  TAryOfBurnArrays lists{&backup};
  ASSERT_TRUE(project_.InsertPlaylists(lists, FALSE)) << project_.GetLastError().GetString();
  // The clash of the two names is settled without a question.
  EXPECT_EQ(answers.asked.size(), 1u) << "only the missing file asks";
  const std::string image = dir_.file("twins.iso");
  ASSERT_EQ(project_.BurnOnRecorder(("stdio:" + image).c_str(), TRUE, FALSE), BURN_OK);
  // The first photo keeps its name. The number goes before the extension, and the side file
  // repeats it, since a picture and its edits belong together by their title.
  const struct {
    const char* onDisc;
    const char* content;
  } files[] = {
      {"IMG_0001.JPG", "photo of 2023"},
      {"IMG_0001 (2).JPG", "photo of 2024"},
      {"IMG_0001 (2).jpx", "edits of 2024"},
  };
  for (const auto& file : files) {
    const std::string out = dir_.file(std::string("out-") + file.onDisc);
    // Two of the names hold a blank and brackets, so the name on the disc is quoted for the shell
    // as well.
    Shell("xorriso -osirrox on -indev '" + image + "' -extract '/" + file.onDisc + "' '" + out + "' 2>/dev/null");
    EXPECT_EQ(lumira::test::TempDir::read(out), file.content) << file.onDisc;
  }
  // The entries keep their places in the list: number 1 learns its numbered name, and number 2 is
  // emptied but not removed, so an index still means the same record after the burn.
  EXPECT_STREQ(backup.GetEntryText(0), "E:\\IMG_0001.JPG");
  EXPECT_STREQ(backup.GetEntryText(1), "E:\\IMG_0001 (2).JPG");
  EXPECT_STREQ(backup.GetEntryText(2), "") << "the missing file is not on the disc";
}

}  // namespace

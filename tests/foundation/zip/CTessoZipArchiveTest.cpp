/*
 * Packs a small folder tree, inspects the archive with unzip and unpacks it again, covering
 * passwords, skipped files, cancelling and entry names that point outside the target folder.
 * RecordingProgress stands in for the window and decides, by counting message pumps, when Cancel
 * takes effect. Each test works in temporary folders, so leftovers can be found by counting
 * directory entries. Paths go to the archive class in drive form and to the tools in Linux form.
 */
#include "foundation/zip/CTessoZipArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/progress/IProgressDlg.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

std::string Drive(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// A progress window without a window: records what it was told and has
// Cancel pressed after a given number of steps.
class RecordingProgress : public IProgressDlg {
 public:
  // The default of -1 means that Cancel is never pressed.
  explicit RecordingProgress(int cancelAfterSteps = -1) : cancelAfter_(cancelAfterSteps) {}
  BOOL Create(UINT, CWnd*) override { return TRUE; }
  void SetText(LPCTSTR) override {}
  void SetTextById(UINT id) override { texts.push_back(id); }
  void SetSubText(LPCTSTR) override {}
  void SetSubTextById(UINT) override {}
  void SetPos(int) override {}
  void SetSubPos(int percent) override { positions.push_back(percent); }
  void EnableCancel(BOOL enable) override { cancelEnabled = enable; }
  void ShowCancel(int) override {}
  // The comparison is strict: with 0 the first pump cancels, with 1 the second.
  BOOL IsCancelled() override { return cancelAfter_ >= 0 && pumps > cancelAfter_; }
  void Close() override {}
  void CloseIfCancelled() override {}
  void PumpMessages() override { ++pumps; }

  std::vector<UINT> texts;
  std::vector<int> positions;
  BOOL cancelEnabled = TRUE;
  int pumps = 0;

 private:
  int cancelAfter_;
};

// files holds only paths; the files themselves last as long as dir, so a Tree must stay alive
// while they are packed or read. Each file contains its own name, which shows later that contents
// were not mixed up.
struct Tree {
  TempDir dir;
  std::vector<CString> files;
  Tree() {
    for (const char* name : {"root/a.txt", "root/sub/b.txt", "root/sub/deeper/c.txt"})
      files.emplace_back(Drive(dir.write(name, std::string("content of ") + name)).c_str());
  }
  std::string Root() const { return Drive(dir.file("root")); }
};

TEST(CTessoZipArchive, PackedTreeWithPasswordPassesUnzipAndUnpacksBack) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("unzip"), "unzip");
  Tree tree;
  const std::string archive = tree.dir.file("backup.zip");
  RecordingProgress progress;
  CTessoZipArchive zip;
  ASSERT_TRUE(zip.Pack(Drive(archive).c_str(), tree.files, tree.Root().c_str(), "pw", &progress));
  EXPECT_EQ(progress.texts, (std::vector<UINT>{17042, 17044}));
  // Percentages are set before each of the three files, with whole-number division: 0, 100 / 3 =
  // 33 and 200 / 3 = 66. No 100 is reported.
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 33, 66}));
  EXPECT_FALSE(progress.cancelEnabled) << "no cancel while finishing";

  int code = -1;
  RunProgram({"unzip", "-P", "pw", "-tq", archive}, &code);
  EXPECT_EQ(code, 0);
  // Entry names are relative to the root folder and use forward slashes, whatever form the packed
  // paths had.
  EXPECT_EQ(RunProgram({"unzip", "-Z1", archive}), "a.txt\nsub/b.txt\nsub/deeper/c.txt\n");
  // The wrong password has to fail here, otherwise the success above would not show that the
  // entries are encrypted.
  RunProgram({"unzip", "-P", "nope", "-tq", archive}, &code);
  EXPECT_NE(code, 0);

  TempDir out;
  RecordingProgress unpacking;
  CTessoZipArchive reader;
  ASSERT_TRUE(reader.Unpack(Drive(archive).c_str(), Drive(out.path().string()).c_str(), "pw", &unpacking));
  EXPECT_EQ(unpacking.texts, (std::vector<UINT>{17062}));
  // The text still says root/ because it was fixed when the tree was made; only the entry name
  // lost that part.
  EXPECT_EQ(TempDir::read(out.file("sub/deeper/c.txt")), "content of root/sub/deeper/c.txt");
  CTessoZipArchive wrong;
  TempDir out2;
  EXPECT_FALSE(wrong.Unpack(Drive(archive).c_str(), Drive(out2.path().string()).c_str(), "nope", nullptr));
}

TEST(CTessoZipArchive, EmptyListAndEmptyPasswordMakePlainArchives) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("unzip"), "unzip");
  Tree tree;
  // Both rows write to the same plain.zip, so the second also has to replace the archive left by
  // the first.
  const struct {
    const char* what;
    std::vector<CString> files;
    const char* listing;
  } cases[] = {
      {"empty list", {}, "Empty zipfile.\n"},
      {"empty password", tree.files, "a.txt\nsub/b.txt\nsub/deeper/c.txt\n"},
  };
  for (const auto& c : cases) {
    const std::string archive = tree.dir.file("plain.zip");
    CTessoZipArchive zip;
    ASSERT_TRUE(zip.Pack(Drive(archive).c_str(), c.files, tree.Root().c_str(), "", nullptr)) << c.what;
    EXPECT_EQ(RunProgram({"unzip", "-Z1", archive}), c.listing) << c.what;
    if (!c.files.empty()) {
      // Readable without any password.
      EXPECT_EQ(RunProgram({"unzip", "-p", archive, "a.txt"}), "content of root/a.txt") << c.what;
    }
  }
}

TEST(CTessoZipArchive, UnreadableFileIsLeftOutAndReportedWhileTheOthersArePacked) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("unzip"), "unzip");
  Tree tree;
  // A link to nothing cannot be opened, whoever runs the test.
  std::filesystem::create_symlink(tree.dir.file("nowhere"), tree.dir.path() / "root" / "gone.txt");
  std::vector<CString> files = tree.files;
  const CString gone = Drive(tree.dir.file("root/gone.txt")).c_str();
  // Put between good files, so the listing shows that packing goes on after the failure.
  files.insert(files.begin() + 1, gone);
  const std::string archive = tree.dir.file("some.zip");
  std::vector<CString> skipped;
  CTessoZipArchive zip;
  // False does not mean that there is no archive here: the readable files are in it, and skipped
  // names the one left out.
  EXPECT_FALSE(zip.Pack(Drive(archive).c_str(), files, tree.Root().c_str(), nullptr, nullptr, &skipped));
  EXPECT_EQ(skipped, std::vector<CString>{gone});
  EXPECT_EQ(RunProgram({"unzip", "-Z1", archive}), "a.txt\nsub/b.txt\nsub/deeper/c.txt\n");
}

TEST(CTessoZipArchive, CancelledPackLeavesNoArchiveAndKeepsAnOlderOne) {
  Tree tree;
  const struct {
    const char* what;
    bool older;
  } cases[] = {{"no archive before", false}, {"an older archive", true}};
  for (const auto& c : cases) {
    TempDir place;
    const std::string archive = place.file("backup.zip");
    if (c.older) place.write("backup.zip", "older");
    // Cancels at the second pump, in the middle of the three files, when part of the archive has
    // already been produced. That is why the pump count below is 2.
    RecordingProgress progress(1);
    CTessoZipArchive zip;
    EXPECT_FALSE(zip.Pack(Drive(archive).c_str(), tree.files, tree.Root().c_str(), nullptr, &progress)) << c.what;
    EXPECT_EQ(progress.pumps, 2) << c.what;
    // Nothing else appears beside it, not even a temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(place.path()), {}), c.older ? 1 : 0) << c.what;
    if (c.older) {
      EXPECT_EQ(TempDir::read(archive), "older") << c.what;
    }
  }
}

TEST(CTessoZipArchive, CancelledUnpackKeepsWhatWasExtracted) {
  Tree tree;
  const std::string archive = tree.dir.file("backup.zip");
  CTessoZipArchive zip;
  ASSERT_TRUE(zip.Pack(Drive(archive).c_str(), tree.files, tree.Root().c_str(), nullptr, nullptr));
  TempDir out;
  // Cancels at the first pump. That a.txt exists afterwards shows that the file in hand is
  // finished before the cancel is obeyed.
  RecordingProgress progress(0);
  CTessoZipArchive reader;
  EXPECT_FALSE(reader.Unpack(Drive(archive).c_str(), Drive(out.path().string()).c_str(), nullptr, &progress));
  EXPECT_TRUE(std::filesystem::exists(out.file("a.txt")));
  EXPECT_FALSE(std::filesystem::exists(out.file("sub/b.txt")));
}

TEST(CTessoZipArchive, HostileNamesWriteNothingOutsideTheTarget) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("python3"), "python3");
  TempDir dir;
  // The target lies two levels down, so names that climb out of it land inside the temporary
  // folder, where the checks can find them. Both ../evil and a/../../evil would end up at
  // deep/evil.
  const std::string target = dir.file("deep/target");
  std::filesystem::create_directories(target);
  const std::string archive = dir.file("evil.zip");
  const std::string absolute = dir.file("absolute-evil");
  int code = -1;
  // A script builds the archive because Pack takes real files below a root and would not produce
  // such names.
  RunProgram({"python3", "-c",
              "import sys, zipfile\n"
              "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
              "    for name in sys.argv[2:]:\n"
              "        info = zipfile.ZipInfo(name)\n"
              "        info.filename = name\n"  // zipfile would otherwise clean the name
              "        z.writestr(info, 'evil')\n",
              archive, "../evil", absolute, "a/../../evil", "C:\\evil"},
             &code);
  ASSERT_EQ(code, 0);
  // The numbers are positions in the archive, in the order in which the names are given to the
  // script.
  const struct {
    int entry;
  } rows[] = {{0}, {1}, {2}, {3}};
  for (const auto& row : rows) {
    // One archive per hostile entry, so that each is met first.
    CZipArchive probe;
    probe.Open(Drive(archive).c_str(), CZipArchive::zipOpenReadOnly);
    EXPECT_FALSE(probe.ExtractFile(row.entry, Drive(target).c_str())) << probe.GetEntryName(row.entry);
  }
  CTessoZipArchive zip;
  // Unpack has to fail as a whole too. The return values alone do not prove that nothing was
  // written, so the places the names point to are checked, and the target must be empty.
  EXPECT_FALSE(zip.Unpack(Drive(archive).c_str(), Drive(target).c_str(), nullptr, nullptr));
  EXPECT_FALSE(std::filesystem::exists(dir.file("deep/evil")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("evil")));
  EXPECT_FALSE(std::filesystem::exists(absolute));
  EXPECT_TRUE(std::filesystem::is_empty(target));
}

}  // namespace

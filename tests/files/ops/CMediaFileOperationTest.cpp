/*
 * Runs copies, moves, renames, deletions and trips to the trash on real files in a temporary
 * folder, and checks both the queue and the result. A test fills an operation with Add calls,
 * which work out the targets and the side files that go along, and then calls Execute, which puts
 * its questions to the scripted user, changes the files and reports old and new paths to the fake
 * machine. The answers have to be set before Execute. Posted reports arrive when the machine is
 * pumped; with SendReports they are there when Execute returns.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browser/items/CMediaBrowserServices.h"
#include "browser/items/CYVFileItem.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/CQuestionBox.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/ops/DeletePath.h"
#include "files/ops/MediaFileOperation.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/user/UserTypes.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/files/support/Record.h"
#include "tests/files/support/ScriptedUser.h"

namespace fs = std::filesystem;
using lumira::test::FakeMachine;
using lumira::test::ScriptedUser;

namespace {

// A folder of the machine's temporary folder with some files, in drive form.
class Album {
 public:
  // The files hold their own names as text. Registering the browser services here and clearing
  // them in the destructor ties them to the album's life, and the stored reference needs a machine
  // that outlives the album.
  Album(FakeMachine& machine, const std::vector<std::string>& files) : m_machine(machine) {
    fs::create_directories(machine.dir.path() / "album");
    for (const std::string& name : files) machine.dir.write("album/" + name, name);
    folder = platform::ToDrivePath((machine.dir.path() / "album").string());
    CMediaBrowserServices::Register();
  }
  ~Album() { SetMediaBrowserServices(nullptr); }
  std::string Path(const std::string& name) const { return folder + "\\" + name; }
  bool Has(const std::string& name) const { return fs::exists(m_machine.dir.path() / "album" / name); }
  std::string folder;

 private:
  FakeMachine& m_machine;
};

TEST(CMediaFileOperation, CopiesIntoTheOwnFolderAreNumberedAndTakeTheirSideFiles) {
  FakeMachine machine;
  ScriptedUser user;
  user.answers = {IDOK};
  Album album(machine, {"a.jpg", "a.jpx", "a.wav"});
  // The second round finds the first round's files still there, so the free name moves on from "a
  // (Copy)" to "a (Copy 2)".
  for (const char* copy : {"a (Copy)", "a (Copy 2)"}) {
    user.asked.clear();
    machine.changedPaths.clear();
    machine.changedFlags.clear();
    CMediaFileOperation operation;
    ASSERT_TRUE(operation.AddCopy(album.Path("a.jpg").c_str(), (album.folder + "\\").c_str(), FALSE));
    ASSERT_TRUE(operation.Execute(0));
    EXPECT_TRUE(album.Has(std::string(copy) + ".jpg")) << copy;
    EXPECT_TRUE(album.Has(std::string(copy) + ".jpx")) << copy;
    EXPECT_TRUE(album.Has(std::string(copy) + ".wav")) << copy;
    ASSERT_EQ(user.asked.size(), 1u) << copy;
    // Of the two side files, the .wav is asked about as a comment file, while the .jpx goes along
    // without a question: one question is recorded in all.
    EXPECT_NE(user.asked[0].find("comment file " + album.Path("a.wav")), std::string::npos) << user.asked[0];
    machine.Pump();
    using Change = std::pair<std::string, std::string>;
    // The reports come with the side file first and the picture last, and the .jpx gets no report
    // of its own.
    EXPECT_EQ(machine.changedPaths, (std::vector<Change>{{album.Path("a.wav"), album.Path(std::string(copy) + ".wav")},
                                                          {album.Path("a.jpg"), album.Path(std::string(copy) + ".jpg")}}));
    EXPECT_EQ(machine.changedFlags, (std::vector<int>{2, 2}));
  }
  EXPECT_TRUE(album.Has("a.jpg"));
}

TEST(CMediaFileOperation, AFolderCopiedIntoItsParentIsNumbered) {
  FakeMachine machine;
  Album album(machine, {});
  fs::create_directories(machine.dir.path() / "album/X");
  machine.dir.write("album/X/in.jpg", "x");
  for (const char* copy : {"X (Copy)", "X (Copy 2)"}) {
    CMediaFileOperation operation;
    ASSERT_TRUE(operation.AddCopy(album.Path("X\\").c_str(), (album.folder + "\\").c_str(), TRUE));
    EXPECT_TRUE(operation.Execute(CMediaFileOperation::Quiet));
    EXPECT_TRUE(album.Has(std::string(copy) + "/in.jpg")) << copy;
  }
}

TEST(CMediaFileOperation, QueueingRules) {
  FakeMachine machine;
  Album album(machine, {"a.jpg", "a.wav", "b.mp3"});
  // The first accepted entry fixes the kind of operation. After the copy of b.mp3, a move, a
  // missing source and an empty target are refused one by one, and none leaves a trace in the
  // queue: it still holds 1 source.
  CMediaFileOperation mixed;
  EXPECT_TRUE(mixed.AddCopy(album.Path("b.mp3").c_str(), (album.folder + "\\sub\\").c_str(), TRUE));
  EXPECT_FALSE(mixed.AddMove(album.Path("a.jpg").c_str(), (album.folder + "\\sub\\").c_str(), TRUE));
  EXPECT_FALSE(mixed.AddCopy(album.Path("missing.jpg").c_str(), (album.folder + "\\sub\\").c_str(), TRUE));
  EXPECT_FALSE(mixed.AddCopy(album.Path("a.jpg").c_str(), "", TRUE));
  EXPECT_EQ(mixed.GetSources().size(), 1u);

  CMediaFileOperation sameName;
  // A target that differs from the source only in case succeeds without queueing anything, so a
  // TRUE result does not prove that there is work to do.
  EXPECT_TRUE(sameName.AddRename(album.Path("a.jpg").c_str(), album.Path("A.JPG").c_str()));
  EXPECT_TRUE(sameName.GetSources().empty());
  EXPECT_FALSE(sameName.AddRename(album.Path("a.jpg").c_str(), (album.folder + "\\").c_str()));

  CMediaFileOperation rename;
  ASSERT_TRUE(rename.AddRename(album.Path("a.jpg").c_str(), album.Path("b.jpg").c_str()));
  // The side file gets the stem of the new name and keeps its own extension: a.jpg to b.jpg takes
  // a.wav to b.wav.
  ASSERT_EQ(rename.GetSideSources().size(), 1u);
  EXPECT_STREQ(rename.GetSideTargets()[0].GetFullPath(), album.Path("b.wav").c_str());
  // The companion of a recording is a picture, which does not travel along.
  CMediaFileOperation recording;
  ASSERT_TRUE(recording.AddRename(album.Path("a.wav").c_str(), album.Path("c.wav").c_str()));
  EXPECT_TRUE(recording.GetSideSources().empty());
}

// A list row of a file, as the lists hand it over.
class Row {
 public:
  // The file's record is looked up at this moment, so the files belong on disk before the row is
  // made. The row holds one reference to the item and gives it back in the destructor; copying is
  // forbidden because two rows would release the same reference.
  explicit Row(const std::string& path) {
    GetTavikQZ()->GetFileInfo(path.c_str(), m_record.get(), 1, nullptr, 0, 0);
    m_item = new CYVFileItem(m_record.get());
    m_item->AddRef();
  }
  ~Row() { m_item->Release(); }
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;
  CYVFileItem* get() const { return m_item; }

 private:
  lumira::test::Record m_record;
  CYVFileItem* m_item;
};

TEST(CMediaFileOperation, ListRowsAreQueuedWithTheCompanionTheyKnow) {
  FakeMachine machine;
  Album album(machine, {"a.jpg", "a.wav", "b.mp3"});
  const std::string sub = album.folder + "\\sub\\";
  enum Kind { Copy, Move, Rename };
  const struct {
    const char* what;
    Kind kind;
    const char* source;
    std::string target;
    BOOL queued;
    const char* firstTarget;  // null: nothing queued
    const char* sideTarget;   // null: no side file
  } rows[] = {
      {"copy into a folder", Copy, "a.jpg", sub, TRUE, "sub\\a.jpg", "sub\\a.wav"},
      {"move into a folder", Move, "a.jpg", sub, TRUE, "sub\\a.jpg", "sub\\a.wav"},
      {"rename", Rename, "a.jpg", album.Path("b.jpg"), TRUE, "b.jpg", "b.wav"},
      {"a picture companion stays", Rename, "a.wav", album.Path("c.wav"), TRUE, "c.wav", nullptr},
      {"no companion", Copy, "b.mp3", sub, TRUE, "sub\\b.mp3", nullptr},
      {"same name but for case", Rename, "a.jpg", album.Path("A.JPG"), TRUE, nullptr, nullptr},
      {"copy without target", Copy, "a.jpg", "", FALSE, nullptr, nullptr},
      {"a file renamed to a folder path", Rename, "a.jpg", sub, FALSE, nullptr, nullptr},
  };
  for (const auto& row : rows) {
    Row item(album.Path(row.source));
    CMediaFileOperation batch;
    const BOOL queued = row.kind == Copy   ? batch.AddCopyItem(item.get(), row.target.c_str(), TRUE)
                        : row.kind == Move ? batch.AddMoveItem(item.get(), row.target.c_str(), TRUE)
                                           : batch.AddRenameItem(item.get(), row.target.c_str());
    EXPECT_EQ(queued, row.queued) << row.what;
    // A null first target covers two outcomes, a refusal and a rename that changes nothing but
    // case; the queued value checked above tells them apart.
    if (!row.firstTarget) {
      EXPECT_TRUE(batch.GetTargets().empty()) << row.what;
      continue;
    }
    ASSERT_EQ(batch.GetTargets().size(), 1u) << row.what;
    EXPECT_STREQ(batch.GetSources()[0].GetFullPath(), album.Path(row.source).c_str()) << row.what;
    EXPECT_STREQ(batch.GetTargets()[0].GetFullPath(), album.Path(row.firstTarget).c_str()) << row.what;
    if (!row.sideTarget) {
      EXPECT_TRUE(batch.GetSideSources().empty()) << row.what;
      continue;
    }
    ASSERT_EQ(batch.GetSideTargets().size(), 1u) << row.what;
    EXPECT_STREQ(batch.GetSideSources()[0].GetFullPath(), album.Path("a.wav").c_str()) << row.what;
    EXPECT_STREQ(batch.GetSideTargets()[0].GetFullPath(), album.Path(row.sideTarget).c_str()) << row.what;
  }

  // One object takes one kind of operation.
  Row a(album.Path("a.jpg")), b(album.Path("b.mp3"));
  // The rule about one kind holds for list rows as well as for paths: after a copy, the move and
  // the rename are refused, and so is a null item.
  CMediaFileOperation mixed;
  EXPECT_TRUE(mixed.AddCopyItem(a.get(), sub.c_str(), TRUE));
  EXPECT_FALSE(mixed.AddMoveItem(b.get(), sub.c_str(), TRUE));
  EXPECT_FALSE(mixed.AddRenameItem(b.get(), album.Path("c.mp3").c_str()));
  EXPECT_FALSE(mixed.AddCopyItem(nullptr, sub.c_str(), TRUE));
  EXPECT_EQ(mixed.GetSources().size(), 1u);
}

TEST(CMediaFileOperation, RenamingTakesTheCommentAlongAfterTheQuestion) {
  FakeMachine machine;
  ScriptedUser user;
  user.answers = {IDOK};
  Album album(machine, {"a.jpg", "a.wav"});
  CMediaFileOperation rename;
  ASSERT_TRUE(rename.AddRename(album.Path("a.jpg").c_str(), album.Path("b.jpg").c_str()));
  ASSERT_TRUE(rename.Execute(CMediaFileOperation::SendReports));
  EXPECT_TRUE(album.Has("b.jpg"));
  EXPECT_TRUE(album.Has("b.wav"));
  EXPECT_FALSE(album.Has("a.jpg"));
  // Sent, so handled before Execute returned.
  EXPECT_EQ(machine.changedPaths.size(), 2u);
  EXPECT_EQ(machine.changedFlags, (std::vector<int>{0, 0}));
}

TEST(CMediaFileOperation, ARenamedRowTakesItsCommentAlong) {
  FakeMachine machine;
  ScriptedUser user;
  user.answers = {IDOK};
  Album album(machine, {"a.jpg", "a.wav"});
  {
    Row row(album.Path("a.jpg"));
    CMediaFileOperation rename;
    ASSERT_TRUE(rename.AddRenameItem(row.get(), album.Path("b.jpg").c_str()));
    ASSERT_TRUE(rename.Execute(CMediaFileOperation::SendReports));
  }
  EXPECT_TRUE(album.Has("b.jpg"));
  EXPECT_TRUE(album.Has("b.wav"));
  EXPECT_FALSE(album.Has("a.jpg") || album.Has("a.wav"));
  EXPECT_EQ(user.asked.size(), 1u);
}

TEST(CMediaFileOperation, DeletingForGoodAsksFirstAndReportsEmptyNewPaths) {
  FakeMachine machine;
  ScriptedUser user;
  Album album(machine, {"a.jpg", "a.jpx", "a.wav"});
  {
    // The answer No ends the operation at the first question: Execute gives FALSE, the picture
    // stays, and the comment file is not asked about.
    user.answers = {IDNO};
    CMediaFileOperation declined;
    ASSERT_TRUE(declined.AddDelete(album.Path("a.jpg").c_str()));
    EXPECT_FALSE(declined.Execute(0));
    EXPECT_TRUE(album.Has("a.jpg"));
    ASSERT_EQ(user.asked.size(), 1u);
    EXPECT_EQ(user.asked[0], "Would you like to delete \"a.jpg\"?");
  }
  user.asked.clear();
  // IDYES agrees to the deletion and IDOK answers the second question, so the order of the answers
  // has to match the order of the questions.
  user.answers = {IDYES, IDOK};
  CMediaFileOperation operation;
  ASSERT_TRUE(operation.AddDelete(album.Path("a.jpg").c_str()));
  ASSERT_TRUE(operation.Execute(0));
  EXPECT_EQ(user.asked.size(), 2u);
  EXPECT_FALSE(album.Has("a.jpg"));
  EXPECT_FALSE(album.Has("a.jpx"));
  EXPECT_FALSE(album.Has("a.wav"));
  machine.Pump();
  using Change = std::pair<std::string, std::string>;
  // A deletion is reported as a change to an empty path. The .jpx is gone too but is not reported,
  // as with the copies.
  EXPECT_EQ(machine.changedPaths, (std::vector<Change>{{album.Path("a.wav"), ""}, {album.Path("a.jpg"), ""}}));
}

TEST(CMediaFileOperation, TheTrashTakesFilesOnlyOnceTheUserAgrees) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    DWORD flags;
    int answer;
    const char* question;  // none: nothing may be asked
    bool sent;
  } cases[] = {
      {"No keeps the file", {"a.jpg"}, 0, IDNO, "Do you really want to move \"a.jpg\" to the trash?", false},
      {"Yes sends it", {"b.jpg"}, 0, IDYES, "Do you really want to move \"b.jpg\" to the trash?", true},
      {"several are asked for at once", {"c.jpg", "d.mp3"}, 0, IDYES,
       "Do you really want to move these 2 items to the trash?", true},
      {"quiet asks nothing", {"e.jpg"}, CMediaFileOperation::Quiet, IDNO, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeMachine machine;
    ScriptedUser user;
    // In the quiet case the answer is No although the file goes: if a question were asked after
    // all, the file would stay and the case would fail.
    user.answers = {c.answer};
    Album album(machine, c.files);
    CMediaFileOperation operation;
    // The files are queued in one operation, so two of them lead to one question that gives their
    // number, not to two questions.
    for (const std::string& name : c.files) ASSERT_TRUE(operation.AddRecycle(album.Path(name).c_str()));
    EXPECT_EQ(operation.Execute(c.flags) != FALSE, c.sent);
    ASSERT_EQ(user.asked.size(), c.question ? 1u : 0u);
    if (c.question) EXPECT_EQ(user.asked[0], c.question);
    for (const std::string& name : c.files) EXPECT_EQ(album.Has(name), !c.sent) << name;
    machine.Pump();
    EXPECT_EQ(machine.changedPaths.size(), c.sent ? c.files.size() : 0u) << "only what went is reported";
  }
}

TEST(RecycleFolder, AsksBeforeTheFolderGoesToTheTrash) {
  FakeMachine machine;
  ScriptedUser user;
  Album album(machine, {});
  fs::create_directories(machine.dir.path() / "album/old");
  machine.dir.write("album/old/x.jpg", "x");
  user.answers = {IDNO};
  EXPECT_FALSE(RecycleFolder(album.Path("old").c_str()));
  EXPECT_TRUE(album.Has("old/x.jpg"));
  ASSERT_EQ(user.asked.size(), 1u);
  EXPECT_EQ(user.asked[0], "Do you really want to move \"old\" to the trash?");
}

// Linux lets a name hold '\': the file "..\victim.mp3" in Esc must never
// stand for victim.mp3 one folder up.
TEST(CMediaFileOperation, AFileNamedLikeAPathIsDeletedAsItself) {
  FakeMachine machine;
  ScriptedUser user;
  Album album(machine, {"victim.mp3", "Esc/victim.mp3"});
  // On Linux this is one file in Esc whose name contains a backslash. Joined to the folder's drive
  // path as it stands, it would read as Esc\..\victim.mp3, which leads to the album's own
  // victim.mp3.
  machine.dir.write("album/Esc/..\\victim.mp3", "odd");
  WIN32_FIND_DATA found{};
  std::string listed;
  HANDLE find = FindFirstFile(album.Path("Esc\\*.mp3").c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  do {
    // The search shows the odd file under some name other than victim.mp3. The test takes that
    // name from the listing instead of assuming its form, and queues it as a caller would who got
    // it from the search.
    if (std::string(found.cFileName) != "victim.mp3") listed = found.cFileName;
  } while (FindNextFile(find, &found));
  FindClose(find);
  ASSERT_FALSE(listed.empty());

  user.answers = {IDYES, IDOK};
  CMediaFileOperation operation;
  ASSERT_TRUE(operation.AddDelete(album.Path("Esc\\" + listed).c_str()));
  ASSERT_TRUE(operation.Execute(4));
  // Three files tell the outcomes apart: the odd one has to go, while its namesakes in the album
  // and in Esc have to stay.
  EXPECT_FALSE(album.Has("Esc/..\\victim.mp3"));
  EXPECT_TRUE(album.Has("victim.mp3"));
  EXPECT_TRUE(album.Has("Esc/victim.mp3"));
}

TEST(CMediaFileOperation, WithoutReportsTheFilesStillMove) {
  FakeMachine machine;
  Album album(machine, {"b.mp3"});
  fs::create_directories(machine.dir.path() / "album/sub");
  CMediaFileOperation move;
  ASSERT_TRUE(move.AddMove(album.Path("b.mp3").c_str(), (album.folder + "\\sub\\").c_str(), TRUE));
  ASSERT_TRUE(move.Execute(CMediaFileOperation::NoReports | CMediaFileOperation::Quiet));
  EXPECT_TRUE(album.Has("sub/b.mp3"));
  // Without this pump an empty list would prove nothing, since reports still waiting would not be
  // in it yet.
  machine.Pump();
  EXPECT_TRUE(machine.changedPaths.empty());
}

TEST(DeletePath, WildcardsAndRootsAreRefused) {
  FakeMachine machine;
  ScriptedUser user;
  Album album(machine, {"a.jpg", "b.jpg"});
  // A path with * or ? deletes nothing, even where files match it, and the refusal reaches the
  // user as a message that is recorded like a question.
  EXPECT_FALSE(DeletePath(album.Path("*.jpg").c_str(), nullptr));
  EXPECT_FALSE(DeletePath(album.Path("a.jp?").c_str(), nullptr));
  ASSERT_EQ(user.asked.size(), 2u);
  EXPECT_EQ(user.asked[0], "Refused to delete with wildcards: " + album.Path("*.jpg"));
  EXPECT_FALSE(DeletePath("C:\\", nullptr));
  EXPECT_TRUE(album.Has("a.jpg"));
  EXPECT_TRUE(album.Has("b.jpg"));
  EXPECT_TRUE(DeletePath((album.folder + "\\").c_str(), nullptr));
  EXPECT_FALSE(fs::exists(machine.dir.path() / "album"));
}

}  // namespace

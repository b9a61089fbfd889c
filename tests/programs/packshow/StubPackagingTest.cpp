// Writing a slideshow: a plain presentation, or a copy of a player program
// carrying it behind its own bytes, found again by the player's reader.
#include <gtest/gtest.h>

#include <filesystem>

#include "programs/packshow/AuthoringRuntime.h"
#include "programs/packshow/CreateSlideshowDialog.h"
#include "programs/packshow/PackJob.h"
#include "programs/packshow/StubPackaging.h"
#include "platform/files/PathConversion.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PlayerFiles.h"
#include "programs/player/Presentation.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/programs/player/PlayerTestFiles.h"

namespace {

using lumira::test::TempDir;

// The extension decides first, without regard to case: an .exe asked for in screensaver mode is
// still a program. The mode counts only for names without an extension, and there the desktop mode
// gets no stub.
TEST(StubPackagingTest, TheStubFollowsTheExtensionElseTheMode) {
  const struct {
    const char* target;
    int mode;
    StubKind stub;
  } rows[] = {
      {"C:\\t\\Show.exe", kPackScreensaver, StubKind::kProgram},
      {"C:\\t\\Show.EXE", kPackProgram, StubKind::kProgram},
      {"C:\\t\\Show.tmp", kPackProgram, StubKind::kProgram},
      {"C:\\t\\Show.Scr", kPackProgram, StubKind::kScreensaver},
      {"C:\\t\\Show.gvp", kPackProgram, StubKind::kNone},
      {"C:\\t\\Show", kPackProgram, StubKind::kProgram},
      {"C:\\t\\Show", kPackScreensaver, StubKind::kScreensaver},
      {"C:\\t\\Show", kPackDesktop, StubKind::kNone},
  };
  for (const auto& row : rows) EXPECT_EQ(StubForTarget(row.target, row.mode), row.stub) << row.target;
}

// The smallest presentation the writer is tested with: a root record with nothing but a name.
BlockPtr SmallPresentation() {
  BYTE* record = nullptr;
  EXPECT_EQ(CreateGvpObject(kTagAPPL, &record), 0u);
  BlockPtr name(TextBlob("Show"));
  // Takes the address of the pointer because the block may move as it grows. The record therefore
  // goes to its owner only after this last change.
  InsertTagParam(&record, 6, AttrValue::Counted(name.get()));
  return BlockPtr(record);
}

TEST(StubPackagingTest, TheCopyCarriesThePresentationBehindTheStub) {
  TempDir dir;
  // The stub is mere filler, as it is copied and never run here. Its 5000 bytes make the expected
  // offset easy to tell.
  const std::string stub(5000, '\x7f');
  dir.write("glimview", stub);
  const std::string folder = platform::ToDrivePath(dir.path().string());
  // An older, longer file of that name is replaced whole.
  dir.write("Show", std::string(20000, 'x'));
  BlockPtr presentation = SmallPresentation();
  // The last argument is the folder in which the player program "glimview" is looked for. A result
  // of 1 means written.
  ASSERT_EQ(WritePresentationFile(folder + "\\Show", presentation.get(), StubKind::kProgram, folder), 1);
  const std::vector<unsigned char> made = player_test::ReadBytes(dir.file("Show"));
  const DWORD length = RecordLength(presentation.get());
  // Stub, presentation and trailer, and no more: left-over bytes of the older 20000-byte file
  // would show in the size.
  ASSERT_EQ(made.size(), stub.size() + length + kPresentationTrailerBytes);
  EXPECT_EQ(std::string(made.begin(), made.begin() + static_cast<long>(stub.size())), stub);
  const auto perms = std::filesystem::status(dir.file("Show")).permissions();
  // The result is a program, so its owner must be able to run it.
  EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);

  HANDLE file = player_test::OpenForReading(dir.file("Show"));
  ASSERT_NE(file, nullptr);
  ULONGLONG offset = 0;
  DWORD size = 0;
  // Looks the presentation up as the player does on starting; it must be reported right behind the
  // stub, with the trailer not counted in its size.
  EXPECT_TRUE(FindResourceInFile(file, kResourceRcData, "PRESENTATION", 0, &offset, &size));
  FileClose(&file);
  EXPECT_EQ(offset, stub.size());
  ASSERT_EQ(size, length);
  EXPECT_EQ(std::memcmp(made.data() + offset, presentation.get(), length), 0);
}

TEST(StubPackagingTest, PlainTargetsFoldersAndMissingArguments) {
  TempDir dir;
  const std::string folder = platform::ToDrivePath(dir.path().string());
  BlockPtr presentation = SmallPresentation();
  ASSERT_EQ(WritePresentationFile(folder + "\\show.gvp", presentation.get(), StubKind::kNone), 1);
  const std::vector<unsigned char> plain = player_test::ReadBytes(dir.file("show.gvp"));
  // Without a stub the file is the bare record, and no trailer is added.
  ASSERT_EQ(plain.size(), RecordLength(presentation.get()));
  EXPECT_EQ(std::memcmp(plain.data(), presentation.get(), plain.size()), 0);

  std::filesystem::create_directory(dir.file("folder"));
  // A target that is a folder gives 0 and the folder stays. A missing presentation and an empty
  // name fail in the same way.
  EXPECT_EQ(WritePresentationFile(folder + "\\folder", presentation.get(), StubKind::kNone), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
  EXPECT_EQ(WritePresentationFile(folder + "\\x.gvp", nullptr, StubKind::kNone), 0);
  EXPECT_EQ(WritePresentationFile("", presentation.get(), StubKind::kNone), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.gvp")));
}

}  // namespace

namespace {

TEST(ScreensaverEntryTest, TheDesktopEntryStartsTheSaverAndValidates) {
  // The path holds a blank, a dollar and a percent sign, each of which needs its own treatment in
  // an Exec line.
  const std::string entry = ScreensaverDesktopEntry("Beach \"2026\"", "/home/a/My Savers/Beach$1%");
  // The quotes hold the blank together. The dollar gets two backslashes, one for the quoting and
  // one because backslashes are escaped again in the entry's strings, and the percent sign is
  // doubled as it would start a field code. In the Name line the quotes stay as they are.
  EXPECT_NE(entry.find("\nExec=\"/home/a/My Savers/Beach\\\\$1%%\" -root\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nName=Beach \"2026\"\n"), std::string::npos);
  // Skips only what follows; the checks above have run by then.
  if (!lumira::test::HaveProgram("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
  TempDir dir;
  const std::string path = dir.write("beach.desktop", entry);
  int code = -1;
  const std::string said = lumira::test::RunProgram({"desktop-file-validate", path}, &code, true);
  EXPECT_EQ(code, 0) << said;
  // Any output fails the test, so hints and warnings count as well as errors.
  EXPECT_EQ(said, "") << said;
}

}  // namespace

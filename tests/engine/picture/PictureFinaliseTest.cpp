// Copies, exports and finalising of a photo with its edits, with the engine
// running (its effects bake the tone edits): the copy rules, the Exif block
// of the copy as exiftool reads it, and a finalise that either replaces the
// photo whole (no side file, no undo history, the edit in the pixels) or,
// when writing or renaming fails, leaves the photo and its side file as
// they were.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/EngineServices.h"
#include "foundation/config/CConfigurationManager.h"
#include "files/ops/MediaFileOperation.h"
#include "foundation/ini/CRVIniFile.h"
#include "engine/thread/CVideoEngineThread.h"
#include "engine/undo/IRvDocument.h"
#include "engine/undo/CTessoUndoManager.h"
#include "engine/undo/CWorkingImageServices.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/bitmap/CZTThreadedBitmap.h"
#include "imaging/export/CImageExport.h"
#include "imaging/record/CBitmapInfo.h"
#include "imaging/save/CKeptOriginal.h"
#include "imaging/save/CPictureFileWriter.h"
#include "imaging/save/CPictureSaveParams.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/files/FileDigest.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Kernel.h"
#include "tests/engine/StartedEngineThread.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"
#include "tests/ui/info/InfoBoxTestSupport.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

std::string Drive(const std::string& path) { return platform::ToDrivePath(path); }

std::string Md5(const std::string& path) {
  platform::FileDigest digest;
  return platform::ReadFileDigest(Drive(path).c_str(), digest) ? digest.md5 : std::string("unreadable");
}

std::string LinuxOf(const std::string& drivePath) {
  std::string linux;
  platform::ToLinuxPath(drivePath, linux);
  return linux;
}

bool Make(const std::vector<std::string>& command) {
  int code = -1;
  RunProgram(command, &code);
  return code == 0;
}

double Mean(const std::string& path) { return std::atof(RunProgram({"identify", "-format", "%[fx:mean]", path}).c_str()); }

class PictureFinalise : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::SetServices(EngineServices());
    thread_ = new CVideoEngineThread;
    ASSERT_NO_FATAL_FAILURE(StartEngineThread(*thread_));
  }
  static void TearDownTestSuite() {
    thread_->Stop();
    delete thread_;
    thread_ = nullptr;
  }
  void SetUp() override {
    if (!lumira::test::HaveProgram("convert") || !lumira::test::HaveProgram("exiftool"))
      GTEST_SKIP() << "ImageMagick and exiftool are missing";
    SetTessoUndoManager(&undo_);
    RegisterEngineWorkingImageServices(true);
    CZTThreadedBitmap::SetPreviewSource([](const char*) -> IPackedBitmapAbstraction* { return nullptr; });
  }
  void TearDown() override {
    RegisterEngineWorkingImageServices(false);
    SetTessoUndoManager(nullptr);
    CZTThreadedBitmap::SetPreviewSource(nullptr);
  }
  // A photo with an Exif block of its own (size, date, orientation).
  std::string Photo(const std::string& name, const std::string& size, int orientation = 1) {
    const std::string path = dir_.file(name);
    EXPECT_TRUE(Make({"convert", "-size", size, "gradient:#204060-#a0c0e0", "-quality", "92", path}));
    EXPECT_TRUE(Make({"exiftool", "-q", "-overwrite_original", "-n", "-ExifImageWidth=1", "-ExifImageHeight=1",
                      "-ModifyDate=2001:02:03 04:05:06", "-Orientation=" + std::to_string(orientation), path}));
    return path;
  }
  std::string Exif(const std::string& path, const std::string& tag) {
    std::string value = RunProgram({"exiftool", "-s", "-s", "-s", "-n", "-" + tag, path});
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
  }
  int Copy(CPictureSaveParams& request) {
    CImageExport exporter;
    request.exporter = &exporter;
    CZTBitmap* image = new CZTBitmap;
    image->AddRef();
    const int done = image->CopyPictureFile(&request);
    image->Release();
    request.exporter = nullptr;
    return done;
  }
  static CPictureSaveParams Request(const std::string& source, const std::string& target) {
    CPictureSaveParams request;
    request.SetSourcePath(Drive(source).c_str());
    request.SetTargetPath(Drive(target).c_str());
    return request;
  }

  static CVideoEngineThread* thread_;
  TempDir dir_;
  CTessoUndoManager undo_;
};

CVideoEngineThread* PictureFinalise::thread_ = nullptr;

TEST_F(PictureFinalise, APlainCopyKeepsAnExistingTargetWhenItMayNotOverwrite) {
  const std::string source = Photo("S.jpg", "40x30");
  std::ofstream(dir_.file("S.jpx")) << "[BrightnessTrafos]\nGamma=9000\n";
  std::ofstream(dir_.file("T.jpg")) << "old";
  struct Case {
    int overwrite;
    int result;
    bool sideFileCopied;
  };
  for (const Case& c : {Case{0, 0, false}, Case{1, 1, true}}) {
    SCOPED_TRACE(c.overwrite);
    CPictureSaveParams request = Request(source, dir_.file("T.jpg"));
    request.reencode = 0;
    request.overwrite = c.overwrite;
    EXPECT_EQ(Copy(request), c.result);
    EXPECT_EQ(Bytes(dir_.file("T.jpg")), c.result ? Bytes(source) : "old");
    EXPECT_EQ(Exists(dir_.file("T.jpx")), c.sideFileCopied);
  }
}

TEST_F(PictureFinalise, AReencodedCopyFitsItsTargetAndCarriesANewExifBlock) {
  struct Case {
    const char* what;
    const char* size;
    int orientation;
    int copySideFile;  // 1: the edits stay in the side file, nothing is turned
    int width, height;
    const char* resultSize;
    const char* expectedOrientation;
    const char* thumbnail;
  };
  // A fitted side is rounded, as ImageMagick's -resize rounds it.
  const Case cases[] = {
      {"landscape", "3000x2000", 1, 0, 1000, 1000, "1000 667", "1", "160x106"},
      {"turned by its orientation", "400x300", 6, 0, 0, 0, "300 400", "1", "90x120"},
      {"edits left in the side file", "400x300", 6, 1, 0, 0, "400 300", "6", "160x120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string source = Photo("big.jpg", c.size, c.orientation);
    const std::string target = dir_.file("small.jpg");
    std::filesystem::remove(target);
    CPictureSaveParams request = Request(source, target);
    request.reencode = 1;
    request.copySideFile = c.copySideFile;
    request.targetWidth = c.width, request.targetHeight = c.height;
    request.resize = c.width > 0;
    ASSERT_EQ(Copy(request), 1);
    EXPECT_EQ(RunProgram({"identify", "-format", "%w %h", target}), c.resultSize);
    EXPECT_EQ(Exif(target, "ExifImageWidth") + " " + Exif(target, "ExifImageHeight"), c.resultSize);
    EXPECT_EQ(Exif(target, "Orientation"), c.expectedOrientation);
    const std::string date = Exif(target, "ModifyDate");
    EXPECT_NE(date, "2001:02:03 04:05:06");
    EXPECT_EQ(date.size(), 19u) << date;
    const std::string thumbnail = RunProgram({"exiftool", "-b", "-ThumbnailImage", target});
    ASSERT_GT(thumbnail.size(), 3u);
    EXPECT_EQ(thumbnail.substr(0, 3), "\xFF\xD8\xFF");
    std::ofstream(dir_.file("thumb.jpg"), std::ios::binary) << thumbnail;
    EXPECT_EQ(RunProgram({"identify", "-format", "%wx%h %Q", dir_.file("thumb.jpg")}), std::string(c.thumbnail) + " 75");
  }
}

TEST_F(PictureFinalise, ExifThumbnailsAre160WideOr120High) {
  struct Case {
    int width, height, tw, th;
  };
  for (const Case& c : {Case{4000, 3000, 160, 120}, Case{3000, 4000, 90, 120}, Case{1600, 900, 160, 90},
                        Case{10000, 10, 160, 1}}) {
    const SIZE size = CPictureFileWriter::ExifThumbnailSize(c.width, c.height);
    EXPECT_EQ(size.cx, c.tw) << c.width << "x" << c.height;
    EXPECT_EQ(size.cy, c.th) << c.width << "x" << c.height;
  }
}

// A copy asked to look as on screen carries the display gamma the user set
// for the picture windows, and nothing else does; one asked to note its
// size leaves it, with the photo's comment, in the copy's side file.
TEST_F(PictureFinalise, ACopyLooksAsOnScreenAndNotesItsSizeWhenAsked) {
  CConfigurationManager* configuration = GetConfigurationManager();
  ASSERT_NE(configuration, nullptr);
  const auto setDisplayGamma = [&](int gamma) {
    CRVIniFile program;
    configuration->GetProgramSettings(program);
    program.WriteInt("Video", "MasterGamma", gamma);
    program.Flush();
  };
  const std::string source = Photo("S.jpg", "64x48");
  std::ofstream(dir_.file("S.jpx")) << "[Description]\nComment=Harbour\n";
  const auto copy = [&](const char* name, int applyDisplayGamma, int writeSize) {
    CPictureSaveParams request = Request(source, dir_.file(name));
    request.reencode = 1, request.applyEdits = 1, request.drawComment = 0;
    request.applyDisplayGamma = applyDisplayGamma;
    request.writeSizeIntoSideFile = writeSize;
    request.resize = 1, request.targetWidth = 32, request.targetHeight = 32;
    return Copy(request);
  };
  setDisplayGamma(0);
  ASSERT_EQ(copy("plain.jpg", 0, 0), 1);
  const double plain = Mean(dir_.file("plain.jpg"));
  struct Case {
    const char* what;
    int displayGamma, apply;
    bool brighter;
  } cases[] = {
      {"no display gamma set", 0, 1, false},
      {"a display gamma the copy was not asked for", 16000, 0, false},
      {"the display gamma asked for", 16000, 1, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setDisplayGamma(c.displayGamma);
    const std::string name = "gamma" + std::to_string(n++) + ".jpg";
    ASSERT_EQ(copy(name.c_str(), c.apply, 0), 1);
    if (c.brighter) EXPECT_GT(Mean(dir_.file(name)), plain + 0.02);
    else EXPECT_NEAR(Mean(dir_.file(name)), plain, 0.005);
  }
  setDisplayGamma(0);

  ASSERT_EQ(copy("noted.jpg", 0, 1), 1);
  const std::string side = Bytes(dir_.file("noted.jpx"));
  EXPECT_NE(side.find("[Size]"), std::string::npos) << side;
  EXPECT_NE(side.find("Width=32"), std::string::npos) << side;
  EXPECT_NE(side.find("Height=24"), std::string::npos) << side;
  char comment[64] = {};
  CJpxFile noted(Drive(dir_.file("noted.jpg")).c_str());
  noted.GetComment(comment, sizeof comment);
  EXPECT_STREQ(comment, "Harbour");
}

// Loads the photo as the engine shows it and gives it a gamma edit, as the
// engine's record hands it to the picture; the record in `record`.
void LoadBrightened(CZTBitmap& image, const std::string& path, CBitmapInfo& record) {
  record.view.fitToView = 1, record.view.targetWidth = 32, record.view.targetHeight = 24;
  ASSERT_EQ(image.LoadWithInfo(path.c_str(), &record), 1);
  CBitmapInfo edit = record;
  const int tone[8] = {16000, 0, 0, 0, 0, 0, 0, 0};
  edit.RequestBrightnessTrafos(tone);
  edit.RequestSave();
  image.Render(&edit);
}

TEST_F(PictureFinalise, AFinalisedPhotoHoldsItsEditAndNothingElseRemains) {
  const std::string photo = Photo("P.jpg", "64x48");
  const double before = Mean(photo);
  const std::string path = Drive(photo);
  CZTBitmap image;
  CBitmapInfo record;
  ASSERT_NO_FATAL_FAILURE(LoadBrightened(image, path, record));
  ASSERT_TRUE(Exists(dir_.file("P.jpx")));
  CSimpleTessoDocument document(path.c_str());
  int undo = 0, redo = 0;
  undo_.GetCounts(&document, &undo, &redo);
  ASSERT_EQ(undo, 1);
  ASSERT_TRUE(image.HasEdits());

  // The engine's finalise mark reaches the picture as a request.
  CBitmapInfo finalise = record;
  finalise.RequestWriteIntoFile();
  image.Render(&finalise);
  EXPECT_FALSE(Exists(dir_.file("P.jpx")));
  EXPECT_FALSE(image.HasEdits());
  undo_.GetCounts(&document, &undo, &redo);
  EXPECT_EQ(undo, 0);
  EXPECT_GT(Mean(photo), before + 0.02) << "the gamma edit is not in the pixels";
  EXPECT_EQ(RunProgram({"identify", "-format", "%w %h", photo}), "64 48");
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << "a temporary file was left behind";
}

// Names in the photo's folder that are not the photo, its side file or the
// files the test made there.
std::vector<std::string> TemporariesBeside(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find('~') != std::string::npos) found.push_back(entry.path().filename());
  return found;
}

// A save over a photo killed at any moment: the photo is always a whole
// picture (the old one or the new one), and what a killed save left in the
// user's folder goes with the next save there.
TEST_F(PictureFinalise, ASaveKilledAtAnyMomentLeavesAWholePhotoAndTheNextSaveClearsItsTemporary) {
  const std::string source = Photo("Source.jpg", "1200x900");
  const std::string photo = Photo("Killed.jpg", "1200x900");
  const auto save = [&] {
    // As "Save" writes the edited picture over the photo.
    CPictureSaveParams request;
    request.InitEditedCopy(Drive(source).c_str(), Drive(photo).c_str(), nullptr);
    return Copy(request);
  };
  // A save in a child process of its own ends by itself, in `took`.
  std::chrono::microseconds took{};
  ASSERT_FALSE(lumira::test::KilledAfter(std::chrono::seconds(30), [&] { save(); }, &took));
  int cutMidWrite = 0;
  // A save killed after `at`: the photo must be whole; a temporary left
  // beside it shows that the kill fell inside the write (counted). True
  // when the save was killed (it had not ended by itself).
  const auto killAt = [&](std::chrono::microseconds at) {
    const bool killed = lumira::test::KilledAfter(at, [&] { save(); });
    EXPECT_EQ(RunProgram({"identify", "-regard-warnings", "-format", "%w %h", photo}), "1200 900")
        << "the photo is not whole";
    if (!TemporariesBeside(dir_.path()).empty()) ++cutMidWrite;
    return killed;
  };
  constexpr int kTries = 30;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    SCOPED_TRACE(attempt);
    // Spread over the save's second half, where the photo is written, to a
    // little past its end.
    killAt(took / 2 + took * attempt / (kTries * 2 - 8));
  }
  // The spread is reckoned from one save's time, and a load that changes
  // meanwhile can move every kill off the write. The moment is then sought:
  // later while a kill finds the photo not yet replaced, earlier while the
  // save replaced it (or ended) first.
  const auto fileOf = [&] {
    struct stat st {};
    return ::stat(photo.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  std::chrono::microseconds early{0}, late = took * 2;
  for (int attempt = 0; cutMidWrite == 0 && attempt < kTries; ++attempt) {
    SCOPED_TRACE("sought " + std::to_string(attempt));
    const auto at = (early + late) / 2;
    const auto before = fileOf();
    const bool killed = killAt(at);
    if (cutMidWrite > 0) break;
    if (!killed || fileOf() != before) late = at;
    else early = at;
  }
  ASSERT_EQ(save(), 1);
  for (const std::string& name : TemporariesBeside(dir_.path()))
    ADD_FAILURE() << "a killed save's temporary stayed in the photo's folder: " << name;
  EXPECT_GT(cutMidWrite, 0) << "no kill fell inside a save";
}

// Write failures made by the system: the file size limit makes every write
// of the new picture fail, an immutable photo refuses the rename over it.
class WriteFailure {
 public:
  virtual ~WriteFailure() = default;
  virtual bool Start(const std::string& photo) = 0;
  virtual void Stop(const std::string& photo) = 0;
};

class FileSizeLimit : public WriteFailure {
 public:
  bool Start(const std::string&) override {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = 512;
    return setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  void Stop(const std::string&) override {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

class ImmutablePhoto : public WriteFailure {
 public:
  bool Start(const std::string& photo) override { return Make({"chattr", "+i", photo}); }
  void Stop(const std::string& photo) override { Make({"chattr", "-i", photo}); }
};

TEST_F(PictureFinalise, AFailedFinaliseLeavesThePhotoAndItsSideFileAsTheyWere) {
  FileSizeLimit full;
  ImmutablePhoto immutable;
  struct Case {
    const char* what;
    WriteFailure* failure;
  };
  for (const Case& c : {Case{"the new picture cannot be written", &full}, Case{"the rename fails", &immutable}}) {
    SCOPED_TRACE(c.what);
    const std::string photo = Photo("F.jpg", "64x48");
    const std::string path = Drive(photo);
    CZTBitmap image;
    CBitmapInfo record;
    ASSERT_NO_FATAL_FAILURE(LoadBrightened(image, path, record));
    const std::string photoBytes = Bytes(photo), sideBytes = Bytes(dir_.file("F.jpx"));
    ASSERT_FALSE(sideBytes.empty());
    // The original is kept already: the failure meets the new picture.
    ASSERT_TRUE(CKeptOriginal(path).Keep());
    if (!c.failure->Start(photo)) {
      std::printf("skipped: %s cannot be arranged here\n", c.what);
      continue;
    }
    CWinApp app;
    ui_test::TestApplication application;
    ui_test::TestMainWindow main;
    SetDialogApplication(&application);
    app.m_pMainWnd = &main;
    const int result = image.Finalise();
    c.failure->Stop(photo);
    std::vector<std::string> texts;
    for (std::string text; !(text = ui_test::TakeInformation()).empty();) texts.push_back(text);
    app.m_pMainWnd = nullptr;
    SetDialogApplication(nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Bytes(photo), photoBytes);
    EXPECT_EQ(Bytes(dir_.file("F.jpx")), sideBytes);
    EXPECT_TRUE(image.HasEdits());
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path();
    // The user asked for the save and hears that it did not happen.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(photo + " was not saved: its new picture could not be written."), std::string::npos)
        << texts[0];
    std::filesystem::remove(LinuxOf(CKeptOriginal(path).GetPath()));
  }
}

// The first save of edits into a photo keeps its bytes first; later saves
// keep that first copy, and the revert brings the bytes back.
TEST_F(PictureFinalise, TheFirstSaveKeepsTheOriginalAndTheRevertBringsItBack) {
  const std::string photo = Photo("K.jpg", "64x48");
  const std::string path = Drive(photo);
  const std::string first = Md5(photo);
  const std::string kept = LinuxOf(CKeptOriginal(path).GetPath());
  ASSERT_FALSE(kept.empty());
  std::filesystem::remove(kept);
  for (int save = 1; save <= 2; ++save) {
    SCOPED_TRACE(save);
    CZTBitmap image;
    CBitmapInfo record;
    ASSERT_NO_FATAL_FAILURE(LoadBrightened(image, path, record));
    ASSERT_EQ(image.Finalise(), 1);
    EXPECT_NE(Md5(photo), first) << "the edit is not in the photo";
    EXPECT_EQ(Md5(kept), first) << "the kept copy is not the first original";
  }
  ASSERT_TRUE(CKeptOriginal(path).Restore());
  EXPECT_EQ(Md5(photo), first);
  EXPECT_EQ(Md5(kept), first) << "the revert must not use up the kept copy";
  std::filesystem::remove(kept);
}

// A saved photo renamed afterwards still reverts to its first bytes: the
// kept original went along with it.
TEST_F(PictureFinalise, ARenamedPhotoStillRevertsToItsOriginal) {
  const std::string photo = Photo("R.jpg", "64x48");
  const std::string path = Drive(photo);
  const std::string first = Md5(photo);
  std::filesystem::remove(LinuxOf(CKeptOriginal(path).GetPath()));
  {
    CZTBitmap image;
    CBitmapInfo record;
    ASSERT_NO_FATAL_FAILURE(LoadBrightened(image, path, record));
    ASSERT_EQ(image.Finalise(), 1);
  }
  const std::string renamed = Drive(dir_.file("Renamed.jpg"));
  ASSERT_TRUE(RenameMediaFile(path.c_str(), renamed.c_str()));
  ASSERT_NE(Md5(dir_.file("Renamed.jpg")), first);
  ASSERT_TRUE(CKeptOriginal(renamed).Restore()) << "no kept original under the new name";
  EXPECT_EQ(Md5(dir_.file("Renamed.jpg")), first);
  EXPECT_FALSE(CKeptOriginal(path).Exists()) << "a copy was left under the old name";
  std::filesystem::remove(LinuxOf(CKeptOriginal(renamed).GetPath()));
}

// Keeping the original killed at any moment never leaves a copy that is
// not the photo's bytes, since the next save would take it for the original
// and write over the photo; the next keep leaves nothing of the killed one.
TEST_F(PictureFinalise, AKeepKilledAtAnyMomentLeavesTheTrueOriginalOrNone) {
  const std::string photo = dir_.write("Big.jpg", std::string(24 << 20, '\x5a') + "end");
  const std::string path = Drive(photo);
  const std::string first = Md5(photo);
  const std::string kept = LinuxOf(CKeptOriginal(path).GetPath());
  const std::filesystem::path folder = std::filesystem::path(kept).parent_path();
  std::filesystem::remove_all(folder);
  // Once here first: what the keep starts on its first use (the file
  // manager's threads) is then running, and a child starts no thread.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(CKeptOriginal(path).Keep());
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  constexpr int kTries = 20;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    SCOPED_TRACE(attempt);
    std::filesystem::remove(kept);
    lumira::test::KilledAfter(took * attempt / (kTries - 4), [&] { CKeptOriginal(path).Keep(); });
    if (Exists(kept)) {
      EXPECT_EQ(Md5(kept), first) << "a cut copy stands as the original";
    }
  }
  std::filesystem::remove(kept);
  ASSERT_TRUE(CKeptOriginal(path).Keep());
  EXPECT_EQ(Md5(kept), first);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path(), std::filesystem::path(kept)) << "a killed keep's temporary stayed";
  std::filesystem::remove_all(folder);
}

// The child of the test below: saves the photo its parent named, whose side
// file holds its edits.
TEST_F(PictureFinalise, ChildSavesTheNamedPhoto) {
  const char* photo = std::getenv("LUMIRA_FINALISE_CHILD_PHOTO");
  if (!photo) GTEST_SKIP() << "started by ASaveKilledAtEveryStepShowsItsEditsOnceAndKeepsTheOriginal";
  CZTBitmap image;
  CBitmapInfo record;
  record.view.fitToView = 1, record.view.targetWidth = 32, record.view.targetHeight = 24;
  ASSERT_EQ(image.LoadWithInfo(photo, &record), 1);
  ASSERT_TRUE(image.HasEdits());
  ASSERT_EQ(image.Finalise(), 1);
  // What the test program does after this (its home's removal) is no
  // step of the save.
  if (const char* temporary = std::getenv("TMPDIR")) std::ofstream(std::string(temporary) + "/saved") << "saved";
}

// Run by scripts/kill-loops after a killed save: reads the named photo's
// side file as the program's next look at the photo does.
TEST_F(PictureFinalise, ChildOpensTheNamedPhoto) {
  const char* photo = std::getenv("LUMIRA_FINALISE_CHILD_OPEN");
  if (!photo) GTEST_SKIP() << "run by scripts/kill-loops";
  std::printf("gamma %d\n", CJpxFile(photo).GetGamma());
}

// The calls by which a save changes names on the disk: a kill just before
// any one of them is a moment a power cut or an OOM kill may choose.
constexpr const char* kNameChanges[] = {"rename", "renameat", "renameat2", "unlink", "unlinkat", "link", "linkat"};

// Runs the child save with strace, killing it as it makes the `nth` call
// `call` (none when `call` is empty); true when the save ran to its end.
// The child's home (where it keeps the original) lies below `temporary`;
// with `countsTo` the name changes it made are written there.
bool SaveInChild(const std::string& photo, const std::string& temporary, const std::string& call, int nth,
                 const std::string& countsTo = {}) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::filesystem::create_directories(temporary);
  std::vector<std::string> command = {"env", "TMPDIR=" + temporary,
                                      // The leak check stops every thread by tracing them, which strace does already.
                                      "ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0",
                                      "LUMIRA_FINALISE_CHILD_PHOTO=" + photo, "strace", "-f", "-qq"};
  std::string all;
  for (const char* c : kNameChanges) all += std::string(all.empty() ? "" : ",") + c;
  command.insert(command.end(), {"-o", countsTo.empty() ? "/dev/null" : countsTo, "-e",
                                 "trace=" + (call.empty() ? all : call)});
  if (!call.empty())
    command.insert(command.end(), {"-e", "inject=" + call + ":signal=KILL:when=" + std::to_string(nth)});
  command.insert(command.end(), {self, "--gtest_filter=PictureFinalise.ChildSavesTheNamedPhoto"});
  int code = -1;
  RunProgram(command, &code);
  return code == 0;
}

// The original a child kept of `name`, below its temporary folder; empty
// when it kept none.
std::string KeptBy(const std::string& temporary, const std::string& name) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(temporary))
    if (entry.path().filename() == name && entry.path().string().find("/Originals/") != std::string::npos)
      return entry.path().string();
  return {};
}

// A save killed just before each step that changes a name on the disk, in
// turn: the photo then shows its edits exactly once, either as the old
// photo with its side file or as the saved photo without one (also when the
// kill fell between the photo's replacement and the side file's removal),
// and the kept original stays the first bytes of the photo.
TEST_F(PictureFinalise, ASaveKilledAtEveryStepShowsItsEditsOnceAndKeepsTheOriginal) {
  int traced = -1;
  if (!lumira::test::HaveProgram("strace") || (RunProgram({"strace", "-o", "/dev/null", "true"}, &traced), traced != 0))
    GTEST_SKIP() << "strace cannot trace here";
  const std::string photo = Photo("Steps.jpg", "320x240");
  const std::string path = Drive(photo), side = dir_.file("Steps.jpx");
  {
    CZTBitmap image;
    CBitmapInfo record;
    ASSERT_NO_FATAL_FAILURE(LoadBrightened(image, path, record));
  }
  const std::string photoBytes = Bytes(photo), sideBytes = Bytes(side), first = Md5(photo);
  ASSERT_NE(sideBytes.find("Gamma=16000"), std::string::npos) << sideBytes;
  const auto pixels = [&] { return RunProgram({"identify", "-format", "%#", photo}); };
  const std::string before = pixels();
  const auto reset = [&] {
    // Reads as at a next start, not from this process's cache of what the
    // child changed.
    CRVIniFile::FlushAll(true);
    std::ofstream(photo, std::ios::binary) << photoBytes;
    std::ofstream(side, std::ios::binary) << sideBytes;
  };
  // A whole save, which tells the saved pixels and how often it makes each
  // call.
  reset();
  const std::string trace = dir_.file("calls.txt");
  ASSERT_TRUE(SaveInChild(path, dir_.file("whole"), "", 0, trace));
  const std::string after = pixels();
  ASSERT_NE(after, before);
  ASSERT_FALSE(Exists(side));
  std::vector<std::pair<std::string, int>> steps;
  const std::string calls = Bytes(trace);
  for (const char* call : kNameChanges) {
    int made = 0;
    for (size_t at = calls.find(std::string(call) + "("); at != std::string::npos;
         at = calls.find(std::string(call) + "(", at + 1))
      made += at == 0 || calls[at - 1] == ' ' || calls[at - 1] == '\n';
    if (made) steps.emplace_back(call, made);
  }
  ASSERT_FALSE(steps.empty()) << calls;

  int cutBetween = 0, tries = 0;
  for (const auto& [call, made] : steps)
    for (int nth = 1; nth <= made; ++nth) {
      SCOPED_TRACE(call + " #" + std::to_string(nth));
      reset();
      const std::string temporary = dir_.file("try" + std::to_string(++tries));
      // A call the save made in a thread of its own may come later, or not.
      if (SaveInChild(path, temporary, call, nth) || Exists(temporary + "/saved")) continue;
      const bool noteLeft = Bytes(side).find("[FoldedIntoPhoto]") != std::string::npos;
      // As the program reads the photo next.
      const int gamma = CJpxFile(path.c_str()).GetGamma();
      const std::string shown = pixels();
      if (shown == before) {
        EXPECT_EQ(gamma, 16000) << "the edits are lost";
        EXPECT_EQ(Bytes(side).find("[FoldedIntoPhoto]"), std::string::npos) << "a gone save's note stays";
      } else {
        EXPECT_EQ(shown, after) << "the photo is neither the old nor the saved one";
        EXPECT_EQ(gamma, 0) << "the saved photo shows its edits again";
        EXPECT_FALSE(Exists(side));
        const std::string kept = KeptBy(temporary, "Steps.jpg");
        EXPECT_EQ(kept.empty() ? "none" : Md5(kept), first) << "the kept original is not the photo's first bytes";
        cutBetween += noteLeft;
      }
    }
  EXPECT_GT(cutBetween, 0) << "no kill fell between the photo's replacement and the side file's removal";
}

// Run by APanoramaWhoseViewCannotBeKeptAfterASaveIsNamed: saves the named
// photo with the program's window up and writes the messages it showed
// to TMPDIR/texts.
TEST_F(PictureFinalise, ChildSavesTheNamedPanorama) {
  const char* photo = std::getenv("LUMIRA_FINALISE_CHILD_PANORAMA");
  const char* temporary = std::getenv("TMPDIR");
  if (!photo || !temporary) GTEST_SKIP() << "started by APanoramaWhoseViewCannotBeKeptAfterASaveIsNamed";
  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  SetDialogApplication(&application);
  app.m_pMainWnd = &main;
  {
    CZTBitmap image;
    CBitmapInfo record;
    record.view.fitToView = 1, record.view.targetWidth = 32, record.view.targetHeight = 24;
    ASSERT_EQ(image.LoadWithInfo(photo, &record), 1);
    ASSERT_EQ(image.Finalise(), 1);
  }
  std::ofstream texts(std::string(temporary) + "/texts");
  for (std::string text; !(text = ui_test::TakeInformation()).empty();) texts << text << "\n--\n";
  app.m_pMainWnd = nullptr;
  SetDialogApplication(nullptr);
}

// A panorama's photo saved with its edits: its new edit file then holds
// only the scrolling view. When the disk refuses that file (the kernel's
// own full-disk answer to the last name change of the save, which is that
// file's), the photo stays saved and the user hears that its view is gone.
TEST_F(PictureFinalise, APanoramaWhoseViewCannotBeKeptAfterASaveIsNamed) {
  int traced = -1;
  if (!lumira::test::HaveProgram("strace") || (RunProgram({"strace", "-o", "/dev/null", "true"}, &traced), traced != 0))
    GTEST_SKIP() << "strace cannot trace here";
  const std::string photo = Photo("Wide.jpg", "320x80");
  const std::string path = Drive(photo), side = dir_.file("Wide.jpx");
  std::ofstream(side) << "[BrightnessTrafos]\nGamma=16000\n[ViewSettings]\nPanoramaScrolling=2\n";
  const std::string photoBytes = Bytes(photo), sideBytes = Bytes(side);
  std::string childOutput;
  const auto save = [&](const std::string& temporary, const std::string& inject, const std::string& trace,
                        int* exitCode) {
    CRVIniFile::FlushAll(true);
    std::filesystem::remove_all(temporary);
    std::ofstream(photo, std::ios::binary) << photoBytes;
    std::ofstream(side, std::ios::binary) << sideBytes;
    std::filesystem::create_directories(temporary);
    std::vector<std::string> command = {"env", "TMPDIR=" + temporary, "ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0",
                                        "LUMIRA_FINALISE_CHILD_PANORAMA=" + path, "strace", "-f", "-qq",
                                        "-o", trace, "-e", "trace=rename,renameat,renameat2"};
    if (!inject.empty()) command.insert(command.end(), {"-e", "inject=" + inject});
    command.insert(command.end(), {std::filesystem::read_symlink("/proc/self/exe").string(),
                                   "--gtest_filter=PictureFinalise.ChildSavesTheNamedPanorama"});
    childOutput = RunProgram(command, exitCode, true);
    return Bytes(temporary + "/texts");
  };
  const auto tail = [&] { return childOutput.substr(childOutput.size() > 3000 ? childOutput.size() - 3000 : 0); };
  // A whole save: its last name change onto the edit file puts the new one
  // in place. The failing save refuses the same call of the same thread;
  // where the threads' other work moved it (a loaded machine), the trace
  // shows the refusal elsewhere and the pair is made again.
  const std::string trace = dir_.file("calls.txt");
  std::string texts, refusals;
  int code = -1;
  for (int attempt = 0; attempt < 5; ++attempt) {
    ASSERT_EQ(save(dir_.file("whole"), "", trace, &code), "");
    ASSERT_EQ(code, 0) << tail();
    ASSERT_NE(Bytes(side).find("PanoramaScrolling=2"), std::string::npos) << Bytes(side);
    std::string last, pid;
    {
      std::istringstream lines(Bytes(trace));
      for (std::string line; std::getline(lines, line);)
        if (line.find("\"" + side + "\"") != std::string::npos) last = line;
    }
    ASSERT_FALSE(last.empty()) << Bytes(trace);
    // strace pads the process number to a width, so a line is split at
    // its blanks rather than at fixed places.
    const auto callOf = [](const std::string& line, std::string& process) {
      std::istringstream fields(line);
      std::string rest;
      fields >> process >> rest;
      return rest.substr(0, rest.find('('));
    };
    const std::string call = callOf(last, pid);
    int nth = 0;
    std::istringstream lines(Bytes(trace));
    for (std::string line, process; std::getline(lines, line);) nth += callOf(line, process) == call && process == pid;
    ASSERT_GT(nth, 0) << Bytes(trace);
    texts = save(dir_.file("full"), call + ":error=ENOSPC:when=" + std::to_string(nth), trace, &code);
    std::string refused;
    std::istringstream injected(Bytes(trace));
    for (std::string line; std::getline(injected, line);)
      if (line.find("(INJECTED)") != std::string::npos) refused = line;
    if (refused.find("\"" + side + "\"") != std::string::npos) break;
    texts.clear();
    refusals += refused + "\n";
  }
  EXPECT_EQ(code, 0) << tail() << "\nrefused elsewhere: " << refusals;
  EXPECT_NE(Bytes(photo), photoBytes) << "the photo was not saved";
  EXPECT_FALSE(Exists(side)) << Bytes(side);
  EXPECT_NE(texts.find("The edits of " + photo + " could not be written"), std::string::npos) << texts;
  EXPECT_EQ(texts.find("--", texts.find("--") + 2), std::string::npos) << "more than one message: " << texts;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path();
}

TEST_F(PictureFinalise, NothingIsWrittenWhenNoCopyOfTheOriginalCanBeKept) {
  const std::string photo = Photo("N.jpg", "64x48");
  const std::string path = Drive(photo);
  const std::string kept = LinuxOf(CKeptOriginal(path).GetPath());
  const std::filesystem::path folder = std::filesystem::path(kept).parent_path();
  std::filesystem::remove_all(folder);
  // A file where the copy's folder would be: no copy can be made there.
  std::ofstream(folder.string()) << "in the way";
  CZTBitmap image;
  CBitmapInfo record;
  ASSERT_NO_FATAL_FAILURE(LoadBrightened(image, path, record));
  const std::string before = Bytes(photo), side = Bytes(dir_.file("N.jpx"));
  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  SetDialogApplication(&application);
  app.m_pMainWnd = &main;
  EXPECT_EQ(image.Finalise(), 0);
  std::vector<std::string> texts;
  for (std::string text; !(text = ui_test::TakeInformation()).empty();) texts.push_back(text);
  app.m_pMainWnd = nullptr;
  SetDialogApplication(nullptr);
  EXPECT_EQ(Bytes(photo), before);
  EXPECT_EQ(Bytes(dir_.file("N.jpx")), side);
  EXPECT_TRUE(image.HasEdits());
  // The user asked for the save and hears that it did not happen.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find(photo + " was not saved: no copy of its original could be kept."), std::string::npos)
      << texts[0];
  std::filesystem::remove(folder);
}

}  // namespace

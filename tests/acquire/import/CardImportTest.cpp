#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acquire/backup/CTemporaryImportBackup.h"
#include "acquire/import/CImportConversion.h"
#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/CardFiles.h"
#include "acquire/import/ImportNames.h"
#include "acquire/import/ImportedFiles.h"
#include "files/model/MediaTypes.h"
#include "platform/base/NoCase.h"
#include "plugins/RVWIA/CRVWIA.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CTessoDRBase.h"
#include "platform/files/PathConversion.h"
#include "tests/acquire/import/PngExportSettings.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A card as cameras write it: photos in DCIM, a sound beside one, a text
// file the import leaves alone.
class Card : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "card/DCIM/100TEST");
    fs::create_directories(dir_.path() / "card/DCIM/101TEST");
    fs::create_directories(dir_.path() / "photos");
    Photo("card/DCIM/100TEST/IMG_0001.jpg", "2007:05:01 10:20:30", "xc:red");
    Photo("card/DCIM/100TEST/IMG_0002.jpg", "2007:05:02 11:00:00", "xc:blue");
    Photo("card/DCIM/101TEST/IMG_0003.jpg", "", "xc:green");
    dir_.write("card/DCIM/101TEST/IMG_0003.wav", std::string(1000, 'w'));
    dir_.write("card/MISC.TXT", "text");
  }

  void Photo(const std::string& name, const std::string& date, const std::string& colour) {
    lumira::test::RunProgram({"convert", "-size", "40x30", colour, dir_.file(name)});
    if (!date.empty())
      lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-DateTimeOriginal=" + date, dir_.file(name)});
  }

  std::string Drive(const std::string& name) const { return platform::ToDrivePath(dir_.file(name)); }
  std::vector<CardFile> Files() const { return ListCardFiles(Drive("card")).files; }

  std::vector<ImportFileResult> Import(ImportJobOptions options, std::vector<CardFile> files = {}) {
    if (files.empty()) files = Files();
    if (options.destination.empty()) options.destination = Drive("photos");
    CImportCopyJob job(std::move(files), options, nullptr);
    job.Run();
    return job.Results();
  }

  lumira::test::TempDir dir_;
};

TEST_F(Card, TheListingHoldsTheMediaFilesOfEveryFolder) {
  fs::create_directory_symlink(dir_.path() / "card/DCIM", dir_.path() / "card/DCIM/100TEST/loop");
  const CardListing listing = ListCardFiles(Drive("card"));
  std::vector<std::string> names;
  for (const CardFile& file : listing.files) names.push_back(file.name);
  EXPECT_EQ(names, (std::vector<std::string>{"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg", "IMG_0003.wav"}));
  EXPECT_FALSE(listing.truncated);
  EXPECT_EQ(listing.files[3].size, 1000u);

  const CardListing bounded = ListCardFiles(Drive("card"), 2);
  EXPECT_EQ(bounded.files.size(), 2u);
  EXPECT_TRUE(bounded.truncated);
  EXPECT_TRUE(ListCardFiles(Drive("missing")).files.empty());
}

TEST_F(Card, CopiesAreIdenticalAndCarryThePhotosTime) {
  const std::vector<ImportFileResult> results = Import({});
  ASSERT_EQ(results.size(), 4u);
  for (const ImportFileResult& result : results) {
    EXPECT_EQ(result.state, ImportFileResult::Copied) << result.source;
    EXPECT_FALSE(result.sourceDeleted);
  }
  for (const char* name : {"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg", "IMG_0003.wav"}) {
    const std::string copy = dir_.file(std::string("photos/") + name);
    ASSERT_TRUE(fs::exists(copy)) << name;
  }
  EXPECT_EQ(Read(dir_.file("photos/IMG_0001.jpg")), Read(dir_.file("card/DCIM/100TEST/IMG_0001.jpg")));
  // No temporary copy stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path() / "photos"), fs::directory_iterator()), 4);

  std::tm shot{};
  shot.tm_year = 107, shot.tm_mon = 4, shot.tm_mday = 1, shot.tm_hour = 10, shot.tm_min = 20, shot.tm_sec = 30;
  shot.tm_isdst = -1;
  struct stat copied {};
  ASSERT_EQ(stat(dir_.file("photos/IMG_0001.jpg").c_str(), &copied), 0);
  EXPECT_EQ(copied.st_mtime, std::mktime(&shot));
  // Without a shooting date the copy keeps the source's time.
  struct stat source {}, plain {};
  ASSERT_EQ(stat(dir_.file("card/DCIM/101TEST/IMG_0003.jpg").c_str(), &source), 0);
  ASSERT_EQ(stat(dir_.file("photos/IMG_0003.jpg").c_str(), &plain), 0);
  EXPECT_EQ(plain.st_mtime, source.st_mtime);
}

// An existing target and each answer to the name conflict.
TEST_F(Card, TheConflictAnswerIsApplied) {
  const struct {
    ImportConflict answer;
    ImportFileResult::State state;
    bool oldKept;
    const char* newName;
  } rows[] = {
      {ImportConflict::Skip, ImportFileResult::Skipped, true, nullptr},
      {ImportConflict::Overwrite, ImportFileResult::Copied, false, "IMG_0001.jpg"},
      {ImportConflict::Rename, ImportFileResult::Copied, true, "IMG_0001 (2).jpg"},
  };
  const std::string photo = Read(dir_.file("card/DCIM/100TEST/IMG_0001.jpg"));
  for (const auto& row : rows) {
    fs::remove_all(dir_.path() / "photos");
    fs::create_directories(dir_.path() / "photos");
    dir_.write("photos/IMG_0001.jpg", "older photo");
    ImportJobOptions options;
    options.conflict = row.answer;
    const std::vector<ImportFileResult> results = Import(options, {Files()[0]});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].state, row.state) << static_cast<int>(row.answer);
    EXPECT_EQ(Read(dir_.file("photos/IMG_0001.jpg")) == "older photo", row.oldKept) << static_cast<int>(row.answer);
    if (row.newName) EXPECT_EQ(Read(dir_.file(std::string("photos/") + row.newName)), photo);
  }
}

void Spoil(const std::string& temporary, void*) {
  std::string linuxPath;
  ASSERT_TRUE(platform::ToLinuxPath(temporary, linuxPath));
  std::ofstream(linuxPath, std::ios::app) << "x";
}

void CancelAtOnce(const std::string&, void* job) { static_cast<CImportCopyJob*>(job)->Cancel(); }

// A cancel stops the job after the files in flight: a first run of them
// (at least `least`) is copied whole, with their sources kept, and none
// after it is reached.
void ExpectCopiedThenNotReached(const std::vector<ImportFileResult>& results, size_t least) {
  size_t copied = 0;
  while (copied < results.size() && results[copied].state == ImportFileResult::Copied) ++copied;
  EXPECT_GE(copied, least);
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_FALSE(results[i].sourceDeleted) << i;
    if (i >= copied) {
      EXPECT_EQ(results[i].state, ImportFileResult::NotReached) << i;
      continue;
    }
    std::string source, target;
    ASSERT_TRUE(platform::ToLinuxPath(results[i].source, source));
    ASSERT_TRUE(platform::ToLinuxPath(results[i].target, target));
    EXPECT_EQ(Read(target), Read(source)) << i;
  }
}

// A move deletes a source only after its copy was read back equal, and
// only once the copying ended without a cancel.
TEST_F(Card, AMoveDeletesOnlyVerifiedSources) {
  ImportJobOptions options;
  options.destination = Drive("photos");
  options.move = true;
  {
    CImportCopyJob job(Files(), options, nullptr);
    job.SetPlacedHook(Spoil, nullptr);
    job.Run();
    for (const ImportFileResult& result : job.Results()) {
      EXPECT_EQ(result.state, ImportFileResult::Failed);
      EXPECT_FALSE(result.sourceDeleted);
    }
    EXPECT_EQ(ListCardFiles(Drive("card")).files.size(), 4u);
    EXPECT_TRUE(fs::is_empty(dir_.path() / "photos")) << "a spoilt copy is removed";
  }
  {
    // Cancel during the first files: those in flight are finished and
    // their copies stay, the rest are not reached, and the card loses
    // nothing.
    CImportCopyJob job(Files(), options, nullptr);
    job.SetPlacedHook(CancelAtOnce, &job);
    job.Run();
    EXPECT_TRUE(job.Cancelled());
    ExpectCopiedThenNotReached(job.Results(), 1);
    EXPECT_EQ(ListCardFiles(Drive("card")).files.size(), 4u);
  }
  for (const auto& entry : fs::directory_iterator(dir_.path() / "photos")) fs::remove(entry.path());
  {
    CImportCopyJob job(Files(), options, nullptr);
    ASSERT_TRUE(job.Start());
    job.Wait();
    EXPECT_FALSE(job.Cancelled());
    EXPECT_EQ(job.CopiedCount(), 4);
    for (const ImportFileResult& result : job.Results()) EXPECT_TRUE(result.sourceDeleted) << result.source;
    EXPECT_TRUE(ListCardFiles(Drive("card")).files.empty());
    EXPECT_TRUE(fs::exists(dir_.path() / "card/MISC.TXT"));
  }
}

// A plain copy is not read back (its source stays), but a copy that has
// not the source's size never takes its name.
TEST_F(Card, ACopyOfTheWrongSizeIsRefused) {
  ImportJobOptions options;
  options.destination = Drive("photos");
  CImportCopyJob job(Files(), options, nullptr);
  job.SetPlacedHook(Spoil, nullptr);
  job.Run();
  for (const ImportFileResult& result : job.Results()) EXPECT_EQ(result.state, ImportFileResult::Failed);
  EXPECT_TRUE(fs::is_empty(dir_.path() / "photos"));
  EXPECT_EQ(ListCardFiles(Drive("card")).files.size(), 4u);
}

class Recorder : public IImportFinisher {
 public:
  void Finish(const std::string& target, const SYSTEMTIME*) override { targets.push_back(target); }
  std::vector<std::string> targets;
};

// The files of a card folder are copied several at once: each copy is
// whole, the records follow the card's order whichever copy ended first,
// and a cancel leaves the files not yet started unreached.
TEST_F(Card, ManyFilesAreCopiedAtOnceAndRecordedInTheCardsOrder) {
  // The first files are the largest, so that later ones tend to end first.
  fs::create_directories(dir_.path() / "card/DCIM/099TEST");
  for (int i = 0; i < 20; ++i)
    dir_.write("card/DCIM/099TEST/MVI_" + std::to_string(10 + i) + ".jpg",
               std::string(static_cast<size_t>(20 - i) * 5000, static_cast<char>('a' + i)));
  const std::vector<CardFile> files = Files();
  ASSERT_EQ(files.size(), 24u);
  ImportJobOptions options;
  options.destination = Drive("photos");
  {
    Recorder recorder;
    CImportCopyJob job(files, options, &recorder);
    job.Run();
    EXPECT_EQ(job.FilesHandled(), 24);
    std::vector<std::string> targets;
    for (const ImportFileResult& result : job.Results()) {
      EXPECT_EQ(result.state, ImportFileResult::Copied) << result.source;
      std::string source, target;
      ASSERT_TRUE(platform::ToLinuxPath(result.source, source));
      ASSERT_TRUE(platform::ToLinuxPath(result.target, target));
      EXPECT_EQ(Read(target), Read(source)) << result.source;
      targets.push_back(result.target);
    }
    EXPECT_EQ(recorder.targets, targets);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path() / "photos"), fs::directory_iterator()), 24);
  }
  fs::remove_all(dir_.path() / "photos");
  {
    CImportCopyJob job(files, options, nullptr);
    job.SetPlacedHook(CancelAtOnce, &job);
    job.Run();
    EXPECT_TRUE(job.Cancelled());
    ExpectCopiedThenNotReached(job.Results(), 1);
    EXPECT_EQ(job.Results().back().state, ImportFileResult::NotReached);
    // No temporary copy stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path() / "photos"), fs::directory_iterator()),
              job.CopiedCount());
  }
}

// A name found free for a renamed copy is taken before the copy gets it.
struct Intruder {
  std::string path;  // written at the second copy's placing
  int calls = 0;
};

void TakeANameAtTheSecondCopy(const std::string&, void* context) {
  auto& intruder = *static_cast<Intruder*>(context);
  if (++intruder.calls == 2) std::ofstream(intruder.path) << "came meanwhile";
}

// Photos of one name (in any case) in several card folders are all
// imported: a later one takes a free name, whatever the answer to the name
// conflict, which is only about the files the destination held before. The
// card's other files are copied beside them.
TEST_F(Card, OneNameInSeveralFoldersKeepsEveryPhoto) {
  fs::create_directories(dir_.path() / "card/DCIM/102TEST");
  dir_.write("card/DCIM/100TEST/DSC_0001.jpg", "first");
  dir_.write("card/DCIM/101TEST/dsc_0001.JPG", "second");
  dir_.write("card/DCIM/102TEST/DSC_0001.jpg", "third");
  constexpr auto C = ImportFileResult::Copied, S = ImportFileResult::Skipped;
  const struct {
    ImportConflict answer;
    bool held;  // the destination held DSC_0001.jpg ("older") before
    ImportFileResult::State states[3];
    const char* names[3];  // where each went; null: not copied
    const char* kept;      // what DSC_0001.jpg holds then
  } rows[] = {
      {ImportConflict::Skip, false, {C, C, C}, {"DSC_0001.jpg", "dsc_0001 (2).JPG", "DSC_0001 (3).jpg"}, "first"},
      {ImportConflict::Overwrite, false, {C, C, C}, {"DSC_0001.jpg", "dsc_0001 (2).JPG", "DSC_0001 (3).jpg"}, "first"},
      {ImportConflict::Rename, false, {C, C, C}, {"DSC_0001.jpg", "dsc_0001 (2).JPG", "DSC_0001 (3).jpg"}, "first"},
      {ImportConflict::Skip, true, {S, S, S}, {nullptr, nullptr, nullptr}, "older"},
      {ImportConflict::Overwrite, true, {C, C, C}, {"DSC_0001.jpg", "dsc_0001 (2).JPG", "DSC_0001 (3).jpg"}, "first"},
      {ImportConflict::Rename, true, {C, C, C}, {"DSC_0001 (2).jpg", "dsc_0001 (3).JPG", "DSC_0001 (4).jpg"}, "older"},
  };
  const char* contents[] = {"first", "second", "third"};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.answer)) + (row.held ? ", held before" : ""));
    fs::remove_all(dir_.path() / "photos");
    fs::create_directories(dir_.path() / "photos");
    if (row.held) dir_.write("photos/DSC_0001.jpg", "older");
    ImportJobOptions options;
    options.destination = Drive("photos");
    options.conflict = row.answer;
    CImportCopyJob job(Files(), options, nullptr);
    job.Run();
    const std::vector<ImportFileResult>& results = job.Results();
    ASSERT_EQ(results.size(), 7u);
    int same = 0, copies = 0;
    for (const ImportFileResult& result : results) {
      const size_t slash = result.source.find_last_of('\\');
      const std::string name = result.source.substr(slash + 1);
      if (!utf8::EqualNoCase(name, "DSC_0001.jpg")) {
        EXPECT_EQ(result.state, ImportFileResult::Copied) << result.source;
        continue;
      }
      ASSERT_LT(same, 3);
      EXPECT_EQ(result.state, row.states[same]) << result.source;
      if (row.names[same]) {
        ++copies;
        EXPECT_EQ(result.target, Drive("photos") + "\\" + row.names[same]);
        EXPECT_EQ(Read(dir_.file(std::string("photos/") + row.names[same])), contents[same]);
      }
      ++same;
    }
    EXPECT_EQ(same, 3);
    EXPECT_EQ(job.SkippedCount(), 3 - copies);
    EXPECT_EQ(Read(dir_.file("photos/DSC_0001.jpg")), row.kept);
    int named = 0;
    for (const auto& entry : fs::directory_iterator(dir_.path() / "photos"))
      named += entry.path().filename().string().starts_with("DSC_0001") ||
               entry.path().filename().string().starts_with("dsc_0001");
    EXPECT_EQ(named, copies + (row.held && row.answer != ImportConflict::Overwrite));
  }

  // The renamed copy's name is taken meanwhile: it takes the next one.
  fs::remove_all(dir_.path() / "photos");
  std::vector<CardFile> twins;
  for (const CardFile& file : Files())
    if (file.name == "DSC_0001.jpg" || file.name == "dsc_0001.JPG") twins.push_back(file);
  ASSERT_EQ(twins.size(), 3u);
  twins.pop_back();
  ImportJobOptions options;
  options.destination = Drive("photos");
  options.conflict = ImportConflict::Rename;
  Intruder intruder{dir_.file("photos/DSC_0001 (2).jpg")};
  CImportCopyJob job(twins, options, nullptr);
  job.SetPlacedHook(TakeANameAtTheSecondCopy, &intruder);
  job.Run();
  ASSERT_EQ(intruder.calls, 2);
  EXPECT_EQ(job.Results()[1].state, ImportFileResult::Copied);
  EXPECT_EQ(job.Results()[1].target, Drive("photos") + "\\dsc_0001 (3).JPG");
  EXPECT_EQ(Read(dir_.file("photos/dsc_0001 (3).JPG")), "second");
  EXPECT_EQ(Read(dir_.file("photos/DSC_0001 (2).jpg")), "came meanwhile");
  EXPECT_EQ(Read(dir_.file("photos/DSC_0001.jpg")), "first");
}

// New names: the mask and four digits, past the names the folder holds;
// each file uses up a number.
TEST_F(Card, NewNamesAreNumberedPastExistingOnes) {
  dir_.write("photos/Holiday0000.jpg", "older photo");
  ImportJobOptions options;
  options.nameMask = "Holiday";
  const std::vector<ImportFileResult> results = Import(options);
  ASSERT_EQ(results.size(), 4u);
  const char* expected[] = {"Holiday0001.jpg", "Holiday0002.jpg", "Holiday0003.jpg", "Holiday0004.wav"};
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i].state, ImportFileResult::Copied) << i;
    EXPECT_EQ(results[i].target, Drive("photos") + "\\" + expected[i]) << i;
    std::string source;
    ASSERT_TRUE(platform::ToLinuxPath(results[i].source, source));
    EXPECT_EQ(Read(dir_.file(std::string("photos/") + expected[i])), Read(source)) << i;
  }
  EXPECT_EQ(Read(dir_.file("photos/Holiday0000.jpg")), "older photo");
}

TEST_F(Card, NewOnlyLeavesOutWhatTheDestinationHolds) {
  Import({});
  const std::set<ImportKey> known = KnownImportKeys(Drive("photos"), false);
  EXPECT_TRUE(NewFilesOnly(Files(), known).empty());
  Photo("card/DCIM/101TEST/IMG_0004.jpg", "2008:01:01 00:00:01", "xc:white");
  const std::vector<CardFile> files = Files();
  const std::vector<size_t> fresh = NewFilesOnly(files, known);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(files[fresh[0]].name, "IMG_0004.jpg");
}

void SetBackup(const char* key, const std::string& value) {
  CRegCString setting("Backup", key, "", CTessoDRBase::FLAG_USER_SETTINGS);
  setting = value.c_str();
  setting.Save();
}

// A photo converted on import is another file than the one on the card;
// with the temporary backup on, its original is kept there as it came, and
// that is what tells "new only" it was imported.
TEST_F(Card, NewOnlyCountsAConvertedPhotoAsImportedByItsBackupCopy) {
  enum class How { Copy, Convert };
  const struct {
    const char* what;
    How how;
    bool backup;
    bool changedAfterwards;  // the card's photo was written anew, with another size
    bool isNew;
  } rows[] = {
      {"copied", How::Copy, false, false, false},
      {"converted, backup on", How::Convert, true, false, false},
      {"converted, backup off", How::Convert, false, false, true},
      {"copied, then changed on the card", How::Copy, true, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(dir_.path() / "photos");
    fs::remove_all(dir_.path() / "backup");
    fs::create_directories(dir_.path() / "photos");
    Photo("card/DCIM/100TEST/IMG_0001.jpg", "2007:05:01 10:20:30", "xc:red");
    SetBackup("TempBackupPath", Drive("backup"));
    SetBackup("UseTempBackup", row.backup ? "1" : "0");
    const std::string backupFolder = row.backup ? CTemporaryImportBackup::GetFolder() : std::string();
    const std::vector<CardFile> photo{Files()[0]};
    ASSERT_EQ(photo[0].name, "IMG_0001.jpg");
    if (row.how == How::Copy) {
      ImportJobOptions options;
      options.backupFolder = backupFolder;
      ASSERT_EQ(Import(options, photo)[0].state, ImportFileResult::Copied);
    } else {
      CImportConversion conversion(nullptr);
      ASSERT_TRUE(conversion.Choose(photo, Drive("photos"), lumira::test::PngExportSettings()));
      conversion.SetBackupFolder(backupFolder);
      ASSERT_EQ(conversion.Convert(photo, nullptr, nullptr), std::vector<bool>{true});
      EXPECT_FALSE(fs::exists(dir_.path() / "photos/IMG_0001.jpg"));
    }
    if (row.changedAfterwards) Photo("card/DCIM/100TEST/IMG_0001.jpg", "2007:05:01 10:20:30", "plasma:fractal");
    const std::vector<CardFile> files = Files();
    std::set<std::string> fresh;
    for (size_t index : NewFilesOnly(files, NewOnlyKnownKeys(Drive("photos"), false)))
      fresh.insert(files[index].name);
    EXPECT_EQ(fresh.count("IMG_0001.jpg") == 1, row.isNew);
    EXPECT_EQ(fresh.count("IMG_0002.jpg"), 1u) << "a photo never imported is new";
  }
  SetBackup("TempBackupPath", "");
  SetBackup("UseTempBackup", "1");
}

std::vector<platform::GphotoPort> NoCameras() { return {}; }

// The same card seen as a camera ("Directory Browse" of libgphoto2): its
// files are listed through the acquisition module, transferred by it into
// the destination with the photo's time, and a move deletes them on the
// camera only once their copies are in place.
TEST_F(Card, ACamerasFilesAreListedAndTransferred) {
  auto* module = new rvwia::CRVWIA(&NoCameras);
  const std::string id = "gphoto2:Directory Browse@disk:" + dir_.file("card");
  const CardListing listing = ListCameraFiles(module, id);
  std::vector<std::string> names;
  for (const CardFile& file : listing.files) {
    names.push_back(file.name + (file.sound ? "+" + file.sound->name : ""));
    EXPECT_TRUE(file.onCamera);
  }
  std::sort(names.begin(), names.end());
  // The sound recorded with a photo goes with it.
  ASSERT_EQ(names, (std::vector<std::string>{"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg+IMG_0003.wav"}));
  EXPECT_TRUE(listing.reached);
  const CardListing nothing = ListCameraFiles(module, "gphoto2:Nothing@usb:9,9");
  EXPECT_TRUE(nothing.files.empty());
  EXPECT_FALSE(nothing.reached);

  ImportJobOptions options;
  options.destination = Drive("photos");
  options.camera = module;
  options.move = true;
  std::vector<CardFile> photos;
  for (const CardFile& file : ListCameraFiles(module, id).files)
    if (file.name == "IMG_0001.jpg" || file.name == "IMG_0002.jpg") photos.push_back(file);
  ASSERT_EQ(photos.size(), 2u);
  const std::string first = Read(dir_.file("card/DCIM/100TEST/IMG_0001.jpg"));
  {
    // A copy spoilt on its way keeps its photo on the camera.
    CImportCopyJob job({photos[0]}, options, nullptr);
    job.SetPlacedHook(Spoil, nullptr);
    job.Run();
  }
  EXPECT_TRUE(fs::exists(dir_.path() / "card/DCIM/100TEST/IMG_0001.jpg"));
  {
    // A cancelled move keeps both photos on the camera, the copy made too.
    CImportCopyJob job(photos, options, nullptr);
    job.SetPlacedHook(CancelAtOnce, &job);
    job.Run();
    EXPECT_EQ(job.CopiedCount(), 1);
    EXPECT_EQ(Read(dir_.file("photos/IMG_0001.jpg")), first);
  }
  EXPECT_TRUE(fs::exists(dir_.path() / "card/DCIM/100TEST/IMG_0001.jpg"));
  EXPECT_TRUE(fs::exists(dir_.path() / "card/DCIM/100TEST/IMG_0002.jpg"));
  fs::remove(dir_.path() / "photos/IMG_0001.jpg");
  CImportCopyJob job(photos, options, nullptr);
  ASSERT_TRUE(job.Start());
  job.Wait();
  EXPECT_EQ(job.CopiedCount(), 2);
  EXPECT_EQ(Read(dir_.file("photos/IMG_0001.jpg")), first);
  EXPECT_FALSE(fs::exists(dir_.path() / "card/DCIM/100TEST/IMG_0001.jpg"));
  EXPECT_FALSE(fs::exists(dir_.path() / "card/DCIM/100TEST/IMG_0002.jpg"));
  std::tm shot{};
  shot.tm_year = 107, shot.tm_mon = 4, shot.tm_mday = 1, shot.tm_hour = 10, shot.tm_min = 20, shot.tm_sec = 30;
  shot.tm_isdst = -1;
  struct stat copied {};
  ASSERT_EQ(stat(dir_.file("photos/IMG_0001.jpg").c_str(), &copied), 0);
  EXPECT_EQ(copied.st_mtime, std::mktime(&shot));
  module->Release();
}

// A camera tells the time of each file, a moment the camera's clock took;
// the photo's own date is that clock's local time. In a zone east of UTC,
// "new only" knows the photos the camera imported before by that time, and
// a copy without a photo date takes the file's own moment.
TEST_F(Card, NewOnlyOnACameraKnowsItsPhotosOutsideUtc) {
  {
    lumira::test::ScopedEnv zone("TZ", "XYZ-2");
    tzset();
    // The camera wrote each photo when it took it.
    lumira::test::RunProgram({"touch", "-d", "2007-05-01 10:20:30", dir_.file("card/DCIM/100TEST/IMG_0001.jpg")});
    lumira::test::RunProgram({"touch", "-d", "2007-05-02 11:00:00", dir_.file("card/DCIM/100TEST/IMG_0002.jpg")});
    auto* module = new rvwia::CRVWIA(&NoCameras);
    const std::string id = "gphoto2:Directory Browse@disk:" + dir_.file("card");
    ImportJobOptions options;
    options.destination = Drive("photos");
    options.camera = module;
    CImportCopyJob job(ListCameraFiles(module, id).files, options, nullptr);
    job.Run();
    EXPECT_EQ(job.CopiedCount(), 4);
    struct stat source {}, copy {};
    ASSERT_EQ(stat(dir_.file("card/DCIM/101TEST/IMG_0003.jpg").c_str(), &source), 0);
    ASSERT_EQ(stat(dir_.file("photos/IMG_0003.jpg").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mtime, source.st_mtime);

    Photo("card/DCIM/101TEST/IMG_0005.jpg", "2008:01:01 00:00:01", "xc:white");
    const std::vector<CardFile> files = ListCameraFiles(module, id).files;
    const std::vector<size_t> fresh = NewFilesOnly(files, KnownImportKeys(Drive("photos"), false));
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(files[fresh[0]].name, "IMG_0005.jpg");
    module->Release();
  }
  tzset();
}

// A sound goes to the first photo whose title agrees with its own from the
// fourth character on, and leaves the list; others stay rows of their own.
TEST(CameraSounds, ASoundGoesWithThePhotoItWasRecordedFor) {
  const auto file = [](const char* name, UINT mediaClass) {
    CardFile one;
    one.name = name;
    one.path = std::string("/DCIM/") + name;
    one.mediaClass = mediaClass;
    return one;
  };
  const struct {
    const char* what;
    std::vector<CardFile> files;
    std::vector<std::string> rows;
  } cases[] = {
      {"the prefix differs",
       {file("IMG_0003.JPG", MediaClassPicture), file("SND_0003.WAV", MediaClassAudio)},
       {"IMG_0003.JPG+SND_0003.WAV"}},
      {"no photo agrees",
       {file("IMG_0004.JPG", MediaClassPicture), file("SND_0005.WAV", MediaClassAudio)},
       {"IMG_0004.JPG", "SND_0005.WAV"}},
      {"case counts",
       {file("IMG_A001.JPG", MediaClassPicture), file("SND_a001.WAV", MediaClassAudio)},
       {"IMG_A001.JPG", "SND_a001.WAV"}},
      {"a video takes none",
       {file("MVI_0006.AVI", MediaClassVideo), file("SND_0006.WAV", MediaClassAudio)},
       {"MVI_0006.AVI", "SND_0006.WAV"}},
      {"short titles match nothing",
       {file("AB.JPG", MediaClassPicture), file("CD.WAV", MediaClassAudio)},
       {"AB.JPG", "CD.WAV"}},
      {"one sound for each photo",
       {file("IMG_0007.JPG", MediaClassPicture), file("SND_0007.WAV", MediaClassAudio),
        file("VOC_0007.WAV", MediaClassAudio)},
       {"IMG_0007.JPG+SND_0007.WAV", "VOC_0007.WAV"}},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.what);
    std::vector<CardFile> files = one.files;
    AttachCameraSounds(files);
    std::vector<std::string> rows;
    for (const CardFile& f : files) rows.push_back(f.name + (f.sound ? "+" + f.sound->name : ""));
    EXPECT_EQ(rows, one.rows);
  }
}

// The photo's sound is copied under the photo's name, new or kept, counts
// as a file, and a move deletes it on the camera only once its copy is in
// place; with the answer Skip an existing sound stays as it was.
TEST_F(Card, ACamerasSoundIsImportedWithItsPhoto) {
  fs::rename(dir_.path() / "card/DCIM/101TEST/IMG_0003.wav", dir_.path() / "card/DCIM/101TEST/SND_0003.wav");
  auto* module = new rvwia::CRVWIA(&NoCameras);
  const std::string id = "gphoto2:Directory Browse@disk:" + dir_.file("card");
  std::vector<CardFile> photo;
  for (const CardFile& file : ListCameraFiles(module, id).files)
    if (file.name == "IMG_0003.jpg") photo.push_back(file);
  ASSERT_EQ(photo.size(), 1u);
  ASSERT_TRUE(photo[0].sound);
  const struct {
    const char* what;
    const char* mask;
    const char* soundTarget;
  } cases[] = {{"own names", "", "photos/IMG_0003.wav"}, {"new names", "Trip", "photos/Trip0000.wav"}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.what);
    fs::remove_all(dir_.path() / "photos");
    ImportJobOptions options;
    options.destination = Drive("photos");
    options.camera = module;
    options.nameMask = one.mask;
    CImportCopyJob job(photo, options, nullptr);
    job.Run();
    EXPECT_EQ(job.CopiedCount(), 2);
    ASSERT_EQ(job.Results().size(), 1u);
    EXPECT_EQ(job.Results()[0].soundState, ImportFileResult::Copied);
    EXPECT_EQ(Read(dir_.file(one.soundTarget)), std::string(1000, 'w'));
  }
  // An existing sound of that name is kept with Skip; the photo is new.
  fs::remove(dir_.path() / "photos/Trip0000.jpg");
  fs::remove(dir_.path() / "photos/Trip0000.wav");
  dir_.write("photos/IMG_0003.wav", "older");
  fs::remove(dir_.path() / "photos/IMG_0003.jpg");
  ImportJobOptions options;
  options.destination = Drive("photos");
  options.camera = module;
  options.move = true;
  {
    CImportCopyJob job(photo, options, nullptr);
    job.Run();
    EXPECT_EQ(job.Results()[0].state, ImportFileResult::Copied);
    EXPECT_EQ(job.Results()[0].soundState, ImportFileResult::Skipped);
    EXPECT_EQ(Read(dir_.file("photos/IMG_0003.wav")), "older");
    // A sound not copied stays on the camera.
    EXPECT_TRUE(fs::exists(dir_.path() / "card/DCIM/101TEST/SND_0003.wav"));
    EXPECT_FALSE(fs::exists(dir_.path() / "card/DCIM/101TEST/IMG_0003.jpg"));
  }
  fs::remove(dir_.path() / "photos/IMG_0003.wav");
  fs::remove(dir_.path() / "photos/IMG_0003.jpg");
  Photo("card/DCIM/101TEST/IMG_0003.jpg", "", "xc:green");
  photo.clear();
  for (const CardFile& file : ListCameraFiles(module, id).files)
    if (file.name == "IMG_0003.jpg") photo.push_back(file);
  ASSERT_EQ(photo.size(), 1u);
  {
    CImportCopyJob job(photo, options, nullptr);
    job.Run();
    EXPECT_EQ(job.CopiedCount(), 2);
    EXPECT_TRUE(job.Results()[0].soundDeleted);
    EXPECT_FALSE(fs::exists(dir_.path() / "card/DCIM/101TEST/SND_0003.wav"));
    EXPECT_EQ(Read(dir_.file("photos/IMG_0003.wav")), std::string(1000, 'w'));
  }
  module->Release();
}

TEST(ImportNames, TheDatedFolderIsNamedInTheUsersLanguage) {
  lumira::test::ScopedEnv all("LC_ALL", "C");
  SYSTEMTIME day{};
  day.wYear = 2007, day.wMonth = 5, day.wDay = 1;
  EXPECT_EQ(DateFolderName(day), "2007-05-01, Tuesday");
}

// Names are never taken over: after (99) there is none.
TEST(ImportNames, UniqueNamesStopWhenAllAreTaken) {
  lumira::test::TempDir dir;
  const std::string folder = WithTrailingBackslash(platform::ToDrivePath(dir.path().string()));
  EXPECT_EQ(UniqueEntryName(folder, "Import"), "Import");
  fs::create_directory(dir.path() / "Import");
  EXPECT_EQ(UniqueEntryName(folder, "Import"), "Import (2)");
  dir.write("a.jpg", "");
  EXPECT_EQ(UniqueFileName(folder, "a.jpg"), "a (2).jpg");
  for (int i = 2; i <= 99; ++i) fs::create_directory(dir.path() / ("Import (" + std::to_string(i) + ")"));
  EXPECT_EQ(UniqueEntryName(folder, "Import"), "");
}

}  // namespace

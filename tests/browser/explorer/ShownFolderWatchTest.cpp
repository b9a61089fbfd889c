// The shown folder's watch: what another program does in the folder comes
// out as the change notifications of the program's own operations, each
// once, and only for folders and media files.
#include "browser/explorer/CShownFolderWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using Reports = std::vector<std::string>;

class Collected {
 public:
  CShownFolderWatch::Report Sink() {
    return [this](const char* oldPath, const char* newPath) {
      std::lock_guard guard(m_lock);
      m_reports.push_back(std::string(oldPath ? oldPath : "-") + " > " + (newPath ? newPath : "-"));
    };
  }
  // Waits until at least `count` reports came, then takes them all.
  Reports Take(size_t count) {
    lumira::test::WaitUntil([&] {
      std::lock_guard guard(m_lock);
      return m_reports.size() >= count;
    });
    std::lock_guard guard(m_lock);
    return std::exchange(m_reports, {});
  }

 private:
  std::mutex m_lock;
  Reports m_reports;
};

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(ShownFolderWatch, ChangesByOtherProgramsAreReportedOnceEach) {
  lumira::test::TempDir dir;
  const fs::path root = dir.path() / "shown";
  fs::create_directory(root);
  Write(root / "a.jpg", "a");
  Write(root / "b.jpg", "b");
  const std::string shown = platform::ToDrivePath(root.string()) + "\\";
  Collected collected;
  CShownFolderWatch watch(collected.Sink());
  watch.Watch(shown);

  struct Step {
    const char* what;
    std::function<void()> act;
    Reports expected;
  };
  const Step steps[] = {
      {"a photo copied in", [&] { Write(root / "new.jpg", "new"); }, {"- > " + shown + "new.jpg"}},
      {"a photo rewritten", [&] { Write(root / "a.jpg", "longer"); }, {shown + "a.jpg > " + shown + "a.jpg"}},
      {"a photo deleted", [&] { fs::remove(root / "b.jpg"); }, {shown + "b.jpg > -"}},
      {"a photo renamed", [&] { fs::rename(root / "new.jpg", root / "renamed.jpg"); },
       {shown + "new.jpg > -", "- > " + shown + "renamed.jpg"}},
      {"a folder made", [&] { fs::create_directory(root / "sub"); }, {"- > " + shown + "sub"}},
      {"a folder removed", [&] { fs::remove(root / "sub"); }, {shown + "sub\\ > -"}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(collected.Take(step.expected.size()), step.expected) << step.what;
  }

  // Another program's text file is not the explorer's business; a photo
  // written after it shows that the text file was seen and passed over.
  Write(root / "notes.txt", "text");
  Write(root / "last.jpg", "x");
  EXPECT_EQ(collected.Take(1), Reports{"- > " + shown + "last.jpg"});

  // The shown folder itself going away is reported, so that the list moves up.
  fs::remove_all(root);
  EXPECT_EQ(collected.Take(1), Reports{shown + " > -"});
}

TEST(ShownFolderWatch, OnlyTheLastFolderIsWatched) {
  lumira::test::TempDir dir;
  fs::create_directory(dir.path() / "one");
  fs::create_directory(dir.path() / "two");
  Collected collected;
  CShownFolderWatch watch(collected.Sink());
  watch.Watch(platform::ToDrivePath((dir.path() / "one").string()));
  watch.Watch(platform::ToDrivePath((dir.path() / "two").string()));
  Write(dir.path() / "one" / "old.jpg", "x");
  Write(dir.path() / "two" / "now.jpg", "x");
  EXPECT_EQ(collected.Take(1), Reports{"- > " + platform::ToDrivePath((dir.path() / "two").string()) + "\\now.jpg"});
  // After the watch ended, the other folder's changes stay unreported.
  watch.Watch("");
  Write(dir.path() / "two" / "after.jpg", "x");
  watch.Watch(platform::ToDrivePath((dir.path() / "one").string()));
  Write(dir.path() / "one" / "back.jpg", "x");
  EXPECT_EQ(collected.Take(1), Reports{"- > " + platform::ToDrivePath((dir.path() / "one").string()) + "\\back.jpg"});
}

// The list tells the watch its folder again after each photo it adds; a
// photo that arrived meanwhile, not yet seen by the watch, is still
// reported (and so recorded), not taken as known.
TEST(ShownFolderWatch, TheSameFolderToldAgainKeepsItsUnseenArrivals) {
  lumira::test::TempDir dir;
  const fs::path root = dir.path() / "shown";
  fs::create_directory(root);
  const std::string shown = platform::ToDrivePath(root.string()) + "\\";
  Collected collected;
  CShownFolderWatch watch(collected.Sink());
  watch.Watch(shown);
  constexpr int kPhotos = 20;
  Reports expected;
  for (int n = 0; n < kPhotos; ++n) {
    const std::string name = "p" + std::to_string(n) + ".jpg";
    Write(root / name, "x");
    // At once, before the watch's pause after a change has passed.
    watch.Watch(shown);
    expected.push_back("- > " + shown + name);
  }
  Reports got = collected.Take(kPhotos);
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
}

// Photos another program copies into the shown folder get their catalogue
// rows from the watch itself, as the folder's listing gives them: the
// calendar and the search find them without the folder being entered again.
TEST(ShownFolderWatch, PhotosCopiedInGetTheirCatalogueRows) {
  mediadb::test::MediaDbTestEnv env;
  env.File("mnt/disk", "D:", "Album/first.jpg");
  const std::string shown = "D:\\Album\\";
  Collected collected;
  CShownFolderWatch watch(collected.Sink());
  watch.Watch(shown);
  const int64_t before = mediadb::test::MediaDbTestEnv::Count("T_Files");
  constexpr int kCopied = 12;
  for (int i = 0; i < kCopied; ++i) env.File("mnt/disk", "D:", "Album/copied" + std::to_string(i) + ".jpg", "photo");
  env.File("mnt/disk", "D:", "Album/notes.txt", "not a photo");
  Reports reports;
  env.DrainUntil([&] {
    for (const std::string& report : collected.Take(0)) reports.push_back(report);
    return reports.size() >= static_cast<size_t>(kCopied);
  });
  EXPECT_EQ(reports.size(), static_cast<size_t>(kCopied));
  EXPECT_EQ(mediadb::test::MediaDbTestEnv::Count("T_Files"), before + kCopied);
}

}  // namespace

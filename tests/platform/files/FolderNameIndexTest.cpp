// Probes for names in another case find the folder's entry as it is now,
// also after entries came, went or were renamed since an earlier probe kept
// the folder's listing.
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/FolderNameIndex.h"
#include "tests/support/FolderListings.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Waits until the folder's last change is over three seconds old, so that
// its listing counts as settled and the next probe keeps it: the change
// after it must then be seen through the kept listing's stamp. A folder's
// change time cannot be set back, so this waits (some three seconds for
// each case that changed the folder: why the test takes about 16 s).
void SettleFolder(const fs::path& folder) {
  for (int i = 0; i < 100; ++i) {
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto ageMs = [&](const timespec& t) {
      return (now.tv_sec - t.tv_sec) * 1000 + (now.tv_nsec - t.tv_nsec) / 1000000;
    };
    if (ageMs(st.st_mtim) > 3200 && ageMs(st.st_ctim) > 3200) return;
    ::usleep(100000);
  }
  FAIL() << "the folder never settled";
}

std::string FoundNoCase(const fs::path& folder, const std::string& name) {
  std::string found;
  return platform::FindEntryNoCase(folder.string(), name, found) ? found : "(none)";
}

// A change to the folder, then a probe and the entry it must find.
struct ChangeCase {
  const char* what;
  std::function<void()> change;
  std::string name;
  std::string expected;
};

TEST(FolderNameIndex, ProbesSeeTheFolderAsItIsAfterEachChange) {
  lumira::test::TempDir dir;
  const fs::path folder = dir.path();
  dir.write("IMG_1.JPG", "");
  dir.write("img_2.jpg", "");
  dir.write("Img_2.jpg", "");
  const auto add = [&] { dir.write("IMG_3.jpx", ""); };
  const auto remove = [&] { fs::remove(folder / "IMG_1.JPG"); };
  const auto rename = [&] { fs::rename(folder / "img_2.jpg", folder / "IMG_2.JPG"); };
  const auto replaceFolder = [&] {
    fs::rename(folder / "IMG_3.jpx", folder / "sub.tmp");
    fs::create_directory(folder / "sub.new");
    fs::rename(folder / "sub.tmp", folder / "sub.new" / "Kept.txt");
  };
  const ChangeCase cases[] = {
      {"another case", nullptr, "img_1.jpg", "IMG_1.JPG"},
      {"two spellings: the first in byte order", nullptr, "IMG_2.JPG", "Img_2.jpg"},
      {"no such name", nullptr, "img_1.jpx", "(none)"},
      {"an entry added since", add, "img_3.JPX", "IMG_3.jpx"},
      {"an entry removed since", remove, "img_1.jpg", "(none)"},
      {"an entry renamed since", rename, "iMG_2.jpg", "IMG_2.JPG"},
      {"an entry moved away since", replaceFolder, "img_3.jpx", "(none)"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each probe before the change may keep the listing.
    SettleFolder(folder);
    FoundNoCase(folder, "warm-up");
    if (c.change) c.change();
    EXPECT_EQ(FoundNoCase(folder, c.name), c.expected);
  }
  EXPECT_EQ(FoundNoCase(folder / "sub.new", "kept.TXT"), "Kept.txt");
  EXPECT_EQ(FoundNoCase(folder / "missing", "kept.txt"), "(none)");
}

// Beside two photos whose names differ only in case, each one's side file
// and companions are its own: a name whose stem an entry spells exactly is
// found only in another case of its extension.
TEST(FolderNameIndex, ANameBelongsWithTheEntryThatSpellsItsStem) {
  lumira::test::TempDir dir;
  for (const char* name : {"Cat.jpg", "cat.jpg", "Cat.jpx", "Dog.JPX", "dog.jpg", "Eel.jpg", "Eel.JPX"})
    dir.write(name, "");
  const struct {
    const char* what;
    const char* name;
    const char* expected;
  } cases[] = {
      {"the twin's side file is not this photo's", "cat.jpx", "(none)"},
      {"a side file spelled otherwise than its photo", "dog.jpx", "(none)"},
      {"the side file of the photo that spells the stem", "Cat.JPX", "Cat.jpx"},
      {"its own side file, the extension in another case", "Eel.jpx", "Eel.JPX"},
      {"a name no entry spells the stem of", "CAT.JPX", "Cat.jpx"},
      {"a photo named in another case", "eel.JPG", "Eel.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(FoundNoCase(dir.path(), c.name), c.expected) << c.what;
}

// Changes that come faster than a folder's stamps settle, as while an
// import fills a folder, are seen at once, also when another folder takes
// the name of one whose listing is kept.
TEST(FolderNameIndex, ProbesBetweenQuickChangesSeeEachChange) {
  lumira::test::TempDir dir;
  const fs::path folder = dir.path() / "Photos";
  fs::create_directory(folder);
  const ChangeCase cases[] = {
      {"an entry added", [&] { dir.write("Photos/IMG_1.JPG", ""); }, "img_1.jpg", "IMG_1.JPG"},
      {"a second spelling, first in byte order", [&] { dir.write("Photos/Img_1.jpg", ""); }, "img_1.JPG",
       "IMG_1.JPG"},
      {"the first spelling removed", [&] { fs::remove(folder / "IMG_1.JPG"); }, "img_1.jpg", "Img_1.jpg"},
      {"renamed", [&] { fs::rename(folder / "Img_1.jpg", folder / "IMG_2.jpg"); }, "img_1.jpg", "(none)"},
      {"renamed, the new name", nullptr, "img_2.JPG", "IMG_2.jpg"},
      {"a sub-folder made", [&] { fs::create_directory(folder / "Raw"); }, "RAW", "Raw"},
      {"the folder replaced by another",
       [&] {
         fs::rename(folder, dir.path() / "Old");
         fs::create_directory(folder);
         dir.write("Photos/New.txt", "");
       },
       "new.TXT", "New.txt"},
      {"the replaced folder's entries are gone", nullptr, "img_2.jpg", "(none)"},
      {"the folder removed", [&] { fs::remove_all(folder); }, "new.txt", "(none)"},
  };
  FoundNoCase(folder, "warm-up");
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.change) c.change();
    EXPECT_EQ(FoundNoCase(folder, c.name), c.expected);
  }
  fs::create_directory(folder);
  for (int i = 0; i < 300; ++i) {
    const std::string name = "IMG_" + std::to_string(i) + ".JPG";
    ASSERT_EQ(FoundNoCase(folder, "img_" + std::to_string(i) + ".jpg"), "(none)");
    dir.write("Photos/" + name, "");
    ASSERT_EQ(FoundNoCase(folder, "img_" + std::to_string(i) + ".jpg"), name);
  }
}

// A folder of more names than a listing has room for (40,000 names of some
// 240 bytes, kept as the hashes of its names): every photo's missing side
// file is still answered without reading the folder again (it was read
// whole for each, which froze a start on such a folder for minutes), and
// what is there, or comes and goes, is still found.
TEST(FolderNameIndex, ALargeFolderAnswersMissingNamesWithoutReadingItAgain) {
  lumira::test::TempDir dir;
  const fs::path folder = dir.path();
  const std::string padding(230, 'x');
  const auto photo = [&](int i, const char* pattern) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, i);
    std::string padded(name);
    return padded.insert(padded.find('.'), padding);
  };
  constexpr int kPhotos = 40000;
  for (int i = 0; i < kPhotos; ++i) dir.write(photo(i, "IMG_%05d.JPG"), "");
  lumira::test::FolderListings listings(folder);
  EXPECT_EQ(FoundNoCase(folder, "img_00000.jpx"), "(none)");
  EXPECT_LE(listings.Take(), 1);
  for (int i = 1; i < kPhotos; i += 193) ASSERT_EQ(FoundNoCase(folder, photo(i, "img_%05d.jpx")), "(none)");
  EXPECT_EQ(listings.Take(), 0) << "a missing name read the folder again";

  const auto led = [&](const std::string& lead) {
    std::vector<std::string> entries;
    platform::FindEntriesLedBy(folder.string(), lead, entries);
    std::string joined;
    for (const std::string& entry : entries) joined += (joined.empty() ? "" : " ") + entry;
    return joined.empty() ? "(none)" : joined;
  };
  const ChangeCase cases[] = {
      {"a photo named in another case", nullptr, photo(7, "img_%05d.jpg"), photo(7, "IMG_%05d.JPG")},
      {"a side file added since", [&] { dir.write("IMG_00008.Jpx", ""); }, "img_00008.JPX", "IMG_00008.Jpx"},
      {"the side file removed again", [&] { fs::remove(folder / "IMG_00008.Jpx"); }, "img_00008.jpx", "(none)"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.change) c.change();
    EXPECT_EQ(FoundNoCase(folder, c.name), c.expected);
  }
  const std::string ninth = photo(9, "img_%05d.jpg");
  EXPECT_EQ(led(ninth.substr(0, ninth.find('.'))), photo(9, "IMG_%05d.JPG"));
  EXPECT_EQ(led("img_0000"), "(none)");
  listings.Take();
  for (int i = 2; i < kPhotos; i += 179) {
    ASSERT_EQ(FoundNoCase(folder, photo(i, "img_%05d.jpx")), "(none)");
    ASSERT_EQ(led(photo(i, "img_%05d.wav")), "(none)");
  }
  EXPECT_EQ(listings.Take(), 0) << "a missing name read the folder again";
}

// A folder of a hundred thousand photos is listed once for all of its
// photos' companion searches and side files, whoever asks first.
TEST(FolderNameIndex, AHundredThousandPhotosAreListedOnceForTheirCompanions) {
  lumira::test::TempDir dir;
  const fs::path folder = dir.path();
  const auto name = [](const char* pattern, int i) {
    char text[40];
    std::snprintf(text, sizeof text, pattern, i);
    return std::string(text);
  };
  constexpr int kPhotos = 100000;
  for (int i = 0; i < kPhotos; ++i) dir.write(name("IMG_%06d.JPG", i), "");
  dir.write("img_000007.WAV", "");
  lumira::test::FolderListings listings(folder);
  const auto companions = [&](int i) {
    std::vector<std::string> entries;
    platform::FindEntriesLedBy(folder.string(), name("img_%06d", i), entries);
    std::string joined;
    for (const std::string& entry : entries) joined += (joined.empty() ? "" : " ") + entry;
    return joined;
  };
  EXPECT_EQ(companions(7), "IMG_000007.JPG img_000007.WAV");
  EXPECT_LE(listings.Take(), 1);
  for (int i = 0; i < kPhotos; i += 97) {
    ASSERT_EQ(companions(i), i == 7 ? "IMG_000007.JPG img_000007.WAV" : name("IMG_%06d.JPG", i)) << i;
    ASSERT_EQ(FoundNoCase(folder, name("img_%06d.jpx", i)), "(none)");
    ASSERT_EQ(FoundNoCase(folder, name("img_%06d.jpg", i)), name("IMG_%06d.JPG", i));
  }
  EXPECT_EQ(listings.Take(), 0) << "a companion search read the folder again";
}

// A photo's companions (its sound, its side file) are the entries that a
// search for its stem followed by ".*" may match, in any case.
TEST(FolderNameIndex, EntriesLedByAStemAreItsCompanions) {
  lumira::test::TempDir dir;
  for (const char* name : {"Cat.jpg", "cat.WAV", "cat.b.jpg", "Cat", "Cats.jpg", "dog.jpg"}) dir.write(name, "");
  const struct {
    const char* lead;
    std::vector<std::string> expected;
  } cases[] = {
      {"CAT", {"Cat", "Cat.jpg", "cat.WAV", "cat.b.jpg"}},
      {"cat.b", {"cat.b.jpg"}},
      {"ca", {}},
      {"bird", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> entries;
    EXPECT_EQ(platform::FindEntriesLedBy(dir.path().string(), c.lead, entries), !c.expected.empty()) << c.lead;
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, c.expected) << c.lead;
  }
}

// The child of the test below: a thread looks a name up without end while
// the process ends, its statics (the index among them) going.
TEST(FolderNameIndexChild, LooksUpWhileTheProcessEnds) {
  const char* folder = std::getenv("LUMIRA_INDEX_CHILD_FOLDER");
  if (!folder) GTEST_SKIP() << "started by the test below";
  static std::atomic<int> lookups{0};
  std::thread([where = std::string(folder)] {
    std::string found;
    for (;;) {
      platform::FindEntryNoCase(where, "A.JPG", found);
      ++lookups;
    }
  }).detach();
  while (lookups < 100) std::this_thread::yield();
  std::exit(0);
}

// A player's or an engine's thread may still resolve a path while the
// process ends: it meets no freed index (the sanitizer's report would end
// the child with an error) and still finds the name.
TEST(FolderNameIndex, AThreadLookingUpWhileTheProcessEndsMeetsNoFreedIndex) {
  lumira::test::TempDir dir;
  dir.write("a.jpg", "");
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  // The race is lost in about every other end: ten ends lose it almost surely.
  for (int round = 0; round < 10; ++round) {
    int code = -1;
    const std::string out = lumira::test::RunProgram(
        {"env", "LUMIRA_INDEX_CHILD_FOLDER=" + dir.path().string(), "ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0",
         self, "--gtest_filter=FolderNameIndexChild.LooksUpWhileTheProcessEnds"},
        &code, true);
    // The report comes from the looking thread while the process ends with
    // the main thread's status, so the report, not the status, tells.
    ASSERT_EQ(out.find("ERROR: AddressSanitizer"), std::string::npos) << "round " << round << ": " << out.substr(0, 3000);
    ASSERT_EQ(code, 0) << "round " << round << ": " << out.substr(0, 2000);
  }
}

}  // namespace

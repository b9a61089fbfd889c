// Probes for names in another case find the folder's entry as it is now,
// also after entries came, went or were renamed since an earlier probe kept
// the folder's listing.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/FolderNameIndex.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Moves the folder's modification time a minute back, so that its listing
// counts as settled and is kept.
void SettleFolder(const fs::path& folder) {
  timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= 60;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

std::string FoundNoCase(const fs::path& folder, const std::string& name) {
  std::string found;
  return platform::FindEntryNoCase(folder.string(), name, found) ? found : "(none)";
}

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
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string name;
    std::string expected;
  } cases[] = {
      {"another case", nullptr, "img_1.jpg", "IMG_1.JPG"},
      {"two spellings: the first in byte order", nullptr, "IMG_2.JPG", "Img_2.jpg"},
      {"no such name", nullptr, "img_1.jpx", "(none)"},
      {"an entry added since", add, "img_3.JPX", "IMG_3.jpx"},
      {"an entry removed since", remove, "img_1.jpg", "(none)"},
      {"an entry renamed since", rename, "iMG_2.jpg", "IMG_2.JPG"},
      {"an entry moved away since", replaceFolder, "img_3.jpx", "(none)"},
  };
  for (const Case& c : cases) {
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

}  // namespace

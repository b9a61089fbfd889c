#include "platform/files/FolderNameIndex.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>

#include "platform/files/FoldCase.h"

namespace platform {

namespace {

// Room for the listings of a few folders of some ten thousand photos.
constexpr size_t kMaxBytes = size_t{4} << 20;
constexpr size_t kMaxFolders = 8;
// A folder changed this recently may change again within its stamp's
// granularity (two seconds on FAT) without a new stamp: its listing is
// used once and not kept.
constexpr int64_t kSettledNanoseconds = int64_t{3} * 1000000000;

int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; }

// What changes whenever an entry is added, removed or renamed.
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t modified = 0;
  int64_t changed = 0;
  bool operator==(const FolderStamp&) const = default;
};

bool StampOf(const std::string& folder, FolderStamp& stamp) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  stamp = FolderStamp{st.st_dev, st.st_ino, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
  return true;
}

// Folded name → the entry chosen for it.
using Names = std::unordered_map<std::string, std::string>;

bool ReadNames(const std::string& folder, Names& names, size_t& bytes) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  bytes = 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    std::string folded = FoldCase(entry);
    auto [at, added] = names.try_emplace(std::move(folded), entry);
    if (added)
      bytes += at->first.size() + entry.size() + 64;
    else if (entry < at->second)
      at->second = std::string(entry);
  }
  ::closedir(dir);
  return true;
}

struct Listing {
  std::string folder;
  FolderStamp stamp;
  Names names;
  size_t bytes = 0;
};

class FolderListings {
 public:
  static FolderListings& Instance() {
    static FolderListings listings;
    return listings;
  }

  bool Find(const std::string& folder, std::string_view name, std::string& found) {
    FolderStamp stamp;
    if (!StampOf(folder, stamp)) return false;
    const std::string wanted = FoldCase(name);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
        if (it->folder != folder) continue;
        if (it->stamp == stamp) {
          m_kept.splice(m_kept.begin(), m_kept, it);
          return Answer(it->names, wanted, found);
        }
        Drop(it);
        break;
      }
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    Listing listing{folder, stamp, {}, 0};
    if (!ReadNames(folder, listing.names, listing.bytes)) return false;
    const bool answered = Answer(listing.names, wanted, found);
    FolderStamp after;
    const bool settled = Nanoseconds(now) - std::max(stamp.modified, stamp.changed) >= kSettledNanoseconds;
    if (settled && StampOf(folder, after) && after == stamp && listing.bytes <= kMaxBytes) Keep(std::move(listing));
    return answered;
  }

 private:
  static bool Answer(const Names& names, const std::string& wanted, std::string& found) {
    const auto at = names.find(wanted);
    if (at == names.end()) return false;
    found = at->second;
    return true;
  }

  void Drop(std::list<Listing>::iterator it) {
    m_bytes -= it->bytes;
    m_kept.erase(it);
  }

  void Keep(Listing listing) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
      if (it->folder == listing.folder) {
        Drop(it);
        break;
      }
    m_bytes += listing.bytes;
    m_kept.push_front(std::move(listing));
    while (!m_kept.empty() && (m_bytes > kMaxBytes || m_kept.size() > kMaxFolders)) Drop(std::prev(m_kept.end()));
  }

  std::mutex m_mutex;
  std::list<Listing> m_kept;  // the most recently used first
  size_t m_bytes = 0;
};

}  // namespace

bool FindEntryNoCase(const std::string& folder, std::string_view name, std::string& found) {
  return FolderListings::Instance().Find(folder.empty() ? "/" : folder, name, found);
}

void MakeFolderNameIndex() { FolderListings::Instance(); }

}  // namespace platform

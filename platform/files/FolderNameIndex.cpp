#include "platform/files/FolderNameIndex.h"

#include <dirent.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/files/FoldCase.h"

namespace platform {

namespace {

// Room for the listings of a few folders of some ten thousand photos.
constexpr size_t kMaxBytes = size_t{4} << 20;
constexpr size_t kMaxFolders = 8;
// A folder changed this recently may change again within its stamp's
// granularity (two seconds on FAT) without a new stamp: its listing is
// used once and not kept, unless the kernel reports the folder's changes.
constexpr int64_t kSettledNanoseconds = int64_t{3} * 1000000000;
constexpr uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; }

// What changes whenever an entry is added, removed or renamed.
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t modified = 0;
  int64_t changed = 0;
  bool operator==(const FolderStamp&) const = default;
  bool SameFolder(const FolderStamp& other) const { return device == other.device && inode == other.inode; }
};

bool StampOf(const std::string& folder, FolderStamp& stamp) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  stamp = FolderStamp{st.st_dev, st.st_ino, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
  return true;
}

// The kernel reports every change of a folder on these file systems,
// whoever makes it; a network share's changes made elsewhere are not.
bool ReportsAllChanges(const std::string& folder) {
  struct statfs fs {};
  if (::statfs(folder.c_str(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case ISOFS_SUPER_MAGIC:
    case UDF_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

// Folded name → the entries of that name, in byte order.
using Names = std::unordered_map<std::string, std::set<std::string>>;

size_t EntryBytes(const std::string& folded, std::string_view entry) { return folded.size() + 2 * entry.size() + 128; }

// The name without its extension: the part that a picture's side file and
// companions share with it.
std::string_view StemOf(std::string_view name) {
  const size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

struct Listing {
  std::string folder;
  FolderStamp stamp;
  Names names;
  // Each stem as spelled, with the number of entries that spell it so.
  std::unordered_map<std::string, int> stems;
  size_t bytes = 0;
  // The inotify watch that keeps the listing current; -1: the stamp does.
  int watch = -1;

  void Add(std::string_view entry) {
    std::string folded = FoldCase(entry);
    const size_t cost = EntryBytes(folded, entry);
    if (!names[std::move(folded)].emplace(entry).second) return;
    bytes += cost;
    ++stems[std::string(StemOf(entry))];
  }
  void Remove(std::string_view entry) {
    const std::string folded = FoldCase(entry);
    const auto at = names.find(folded);
    if (at == names.end() || at->second.erase(std::string(entry)) == 0) return;
    bytes -= EntryBytes(folded, entry);
    if (at->second.empty()) names.erase(at);
    const auto stem = stems.find(std::string(StemOf(entry)));
    if (stem != stems.end() && --stem->second <= 0) stems.erase(stem);
  }
};

bool ReadNames(Listing& listing) {
  DIR* dir = ::opendir(listing.folder.c_str());
  if (!dir) return false;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view entry = e->d_name;
    if (entry != "." && entry != "..") listing.Add(entry);
  }
  ::closedir(dir);
  return true;
}

// One change the kernel reported, kept for a listing still being read.
struct Change {
  uint32_t mask;
  std::string name;
};

class FolderListings {
 public:
  static FolderListings& Instance() {
    static FolderListings listings;
    return listings;
  }

  ~FolderListings() {
    if (m_events >= 0) ::close(m_events);
  }

  bool Find(const std::string& folder, std::string_view name, std::string& found) {
    FolderStamp stamp;
    if (!StampOf(folder, stamp)) return false;
    const std::string wanted = FoldCase(name);
    int watch = -1;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      TakeEvents();
      for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
        if (it->folder != folder) continue;
        // A watched listing follows its folder; another folder may have
        // taken the name since, though.
        if (it->watch >= 0 ? it->stamp.SameFolder(stamp) : it->stamp == stamp) {
          m_kept.splice(m_kept.begin(), m_kept, it);
          return Answer(*it, name, wanted, found);
        }
        Drop(it);
        break;
      }
      // Watched before it is read: what changes meanwhile is reported.
      if (m_events >= 0 && ReportsAllChanges(folder)) {
        watch = ::inotify_add_watch(m_events, folder.c_str(), kFolderEvents);
        // The same folder under another name already has this watch.
        if (watch >= 0 && (m_watched.count(watch) || m_reading.count(watch))) watch = -1;
        if (watch >= 0) m_reading[watch];
      }
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    Listing listing{folder, stamp, {}, {}, 0, -1};
    const bool read = ReadNames(listing);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (watch >= 0) {
      TakeEvents();
      std::vector<Change> changes = std::move(m_reading[watch]);
      const bool lost = m_lostWhileReading.erase(watch) > 0;
      m_reading.erase(watch);
      FolderStamp after;
      // The folder went (or the queue overflowed) while it was read.
      if (!read || lost || !StampOf(folder, after) || !after.SameFolder(stamp)) {
        ::inotify_rm_watch(m_events, watch);
        return read && Answer(listing, name, wanted, found);
      }
      for (const Change& change : changes) Apply(listing, change);
      listing.watch = watch;
    }
    if (!read) return false;
    const bool answered = Answer(listing, name, wanted, found);
    FolderStamp after;
    const bool settled = Nanoseconds(now) - std::max(stamp.modified, stamp.changed) >= kSettledNanoseconds;
    const bool current = listing.watch >= 0 || (settled && StampOf(folder, after) && after == stamp);
    if (current && listing.bytes <= kMaxBytes) Keep(std::move(listing));
    else if (listing.watch >= 0) ::inotify_rm_watch(m_events, listing.watch);
    return answered;
  }

 private:
  FolderListings() : m_events(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

  // A name whose stem another entry spells exactly belongs with that entry:
  // beside cat.jpg, "cat.jpx" is cat.jpg's side file, never the Cat.jpx of
  // its twin Cat.jpg, so only another case of the extension is taken then.
  static bool Answer(const Listing& listing, std::string_view name, const std::string& wanted, std::string& found) {
    const auto at = listing.names.find(wanted);
    if (at == listing.names.end() || at->second.empty()) return false;
    const std::string_view stem = StemOf(name);
    if (!listing.stems.count(std::string(stem))) {
      found = *at->second.begin();
      return true;
    }
    for (const std::string& entry : at->second)
      if (StemOf(entry) == stem) {
        found = entry;
        return true;
      }
    return false;
  }

  static void Apply(Listing& listing, const Change& change) {
    if (change.mask & (IN_CREATE | IN_MOVED_TO)) listing.Add(change.name);
    if (change.mask & (IN_DELETE | IN_MOVED_FROM)) listing.Remove(change.name);
  }

  // Brings every watched listing up to date with what the kernel reported.
  void TakeEvents() {
    if (m_events < 0) return;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t length = ::read(m_events, buffer, sizeof buffer);
      if (length <= 0) return;  // EAGAIN: nothing more
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        Take(*event);
      }
    }
  }

  void Take(const inotify_event& event) {
    if (event.mask & IN_Q_OVERFLOW) {
      // Changes were lost: no watched listing can be trusted.
      for (auto it = m_kept.begin(); it != m_kept.end();) {
        auto next = std::next(it);
        if (it->watch >= 0) Drop(it);
        it = next;
      }
      for (auto& reading : m_reading) m_lostWhileReading.insert(reading.first);
      return;
    }
    const bool gone = event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT);
    const Change change{event.mask, event.len ? std::string(event.name) : std::string()};
    if (const auto reading = m_reading.find(event.wd); reading != m_reading.end()) {
      if (gone) m_lostWhileReading.insert(event.wd);
      else reading->second.push_back(change);
      return;
    }
    const auto watched = m_watched.find(event.wd);
    if (watched == m_watched.end()) return;
    if (gone) {
      Drop(watched->second);
      return;
    }
    Listing& listing = *watched->second;
    m_bytes -= listing.bytes;
    Apply(listing, change);
    m_bytes += listing.bytes;
    Trim();
  }

  void Drop(std::list<Listing>::iterator it) {
    if (it->watch >= 0) {
      m_watched.erase(it->watch);
      ::inotify_rm_watch(m_events, it->watch);
    }
    m_bytes -= it->bytes;
    m_kept.erase(it);
  }

  void Keep(Listing listing) {
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
      if (it->folder == listing.folder) {
        Drop(it);
        break;
      }
    m_bytes += listing.bytes;
    m_kept.push_front(std::move(listing));
    if (m_kept.front().watch >= 0) m_watched[m_kept.front().watch] = m_kept.begin();
    Trim();
  }

  void Trim() {
    while (!m_kept.empty() && (m_bytes > kMaxBytes || m_kept.size() > kMaxFolders)) Drop(std::prev(m_kept.end()));
  }

  std::mutex m_mutex;
  std::list<Listing> m_kept;  // the most recently used first
  size_t m_bytes = 0;
  const int m_events;  // the inotify descriptor; -1 without one
  std::unordered_map<int, std::list<Listing>::iterator> m_watched;
  // Watches of listings being read, with the changes reported meanwhile.
  std::unordered_map<int, std::vector<Change>> m_reading;
  std::unordered_set<int> m_lostWhileReading;
};

}  // namespace

bool FindEntryNoCase(const std::string& folder, std::string_view name, std::string& found) {
  return FolderListings::Instance().Find(folder.empty() ? "/" : folder, name, found);
}

void MakeFolderNameIndex() { FolderListings::Instance(); }

}  // namespace platform

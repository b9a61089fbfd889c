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
#include <string_view>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/files/FoldCase.h"

namespace platform {

namespace {

// Room for the listings of a few folders of some ten thousand photos, or
// one of a few hundred thousand: a companion search ("IMG_0001.*") in a
// folder kept only as a summary matches the photo itself and reads the
// folder whole.
constexpr size_t kMaxBytes = size_t{16} << 20;
// A folder too large to be listed within that room is kept as the hashes of
// its folded names instead, so that a name it lacks (every photo's missing
// side file) is answered without reading it again; only a name it may hold
// reads it. Room for such folders of some hundred thousand entries each.
constexpr size_t kMaxSummaryBytes = size_t{64} << 20;
constexpr size_t kSummaryEntryBytes = 96;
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

// The name without its extension: the part that a picture's side file and
// companions share with it.
std::string_view StemOf(std::string_view name) {
  const size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// Each part of a name before one of its dots: "a.b.jpg" leads "a" and
// "a.b", the names that a search for "a.*" or "a.b.*" must see.
template <typename Visit>
void ForEachLead(std::string_view name, Visit visit) {
  for (size_t dot = name.find('.', 1); dot != std::string_view::npos; dot = name.find('.', dot + 1))
    visit(name.substr(0, dot));
}

using Hashes = std::unordered_map<uint64_t, uint32_t>;

uint64_t HashOf(std::string_view folded) { return std::hash<std::string_view>{}(folded); }

void CountIn(Hashes& hashes, std::string_view folded, int step) {
  const auto at = hashes.try_emplace(HashOf(folded), 0).first;
  if (step < 0 && at->second == 0) {
    hashes.erase(at);
    return;
  }
  at->second += step;
  if (at->second == 0) hashes.erase(at);
}

// One entry of a listing: its folded name and its name as spelled, side by
// side in the listing's text.
struct Row {
  uint32_t at;
  uint16_t foldedSize;
  uint16_t entrySize;
};

// A name of a few dozen bytes costs its row and its two spellings, so that
// a folder of a few hundred thousand photos is still listed whole.
size_t EntryBytes(std::string_view folded, std::string_view entry) {
  return sizeof(Row) + folded.size() + entry.size();
}

struct Listing {
  std::string folder;
  FolderStamp stamp;
  // The inotify watch that keeps the listing current; -1: the stamp does.
  int watch = -1;
  // Whether a listing past kMaxBytes keeps only hashes (see kMaxSummaryBytes).
  bool summarise = true;
  bool summary = false;
  size_t bytes = 0;
  Hashes nameHashes;
  Hashes leadHashes;

  std::string_view Folded(const Row& row) const { return {text_.data() + row.at, row.foldedSize}; }
  std::string_view Entry(const Row& row) const { return {text_.data() + row.at + row.foldedSize, row.entrySize}; }

  // An entry as the folder is read: sorted in once the reading is done.
  void Append(std::string_view entry) {
    std::string folded = FoldCase(entry);
    if (summary) {
      Count(folded, 1);
      return;
    }
    if (!Store(folded, entry)) return;
    if (summarise && bytes > kMaxBytes) Summarise();
  }
  void Sorted() {
    if (summary) return;
    std::sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) { return Less(a, b); });
    rows_.erase(std::unique(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) { return !Less(a, b); }),
                rows_.end());
  }

  void Add(std::string_view entry) {
    std::string folded = FoldCase(entry);
    if (summary) {
      Count(folded, 1);
      return;
    }
    const auto at = Place(folded, entry);
    if (at != rows_.end() && Folded(*at) == folded && Entry(*at) == entry) return;
    const size_t index = static_cast<size_t>(at - rows_.begin());
    if (!Store(folded, entry)) return;
    const Row row = rows_.back();
    rows_.pop_back();
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), row);
    if (summarise && bytes > kMaxBytes) Summarise();
  }
  void Remove(std::string_view entry) {
    const std::string folded = FoldCase(entry);
    if (summary) {
      Count(folded, -1);
      return;
    }
    const auto at = Place(folded, entry);
    if (at == rows_.end() || Folded(*at) != folded || Entry(*at) != entry) return;
    bytes -= EntryBytes(folded, entry);
    unused_ += at->foldedSize + at->entrySize;
    rows_.erase(at);
    if (unused_ > 4096 && unused_ > text_.size() / 2) Compact();
  }

  // The entries named `folded`, in byte order.
  template <typename Visit>
  void ForEachNamed(std::string_view folded, Visit visit) const {
    for (auto it = FirstFrom(folded); it != rows_.end() && Folded(*it) == folded; ++it) visit(Entry(*it));
  }
  // The entries that `folded` leads (see ForEachLead): the names that
  // begin with it and a dot.
  template <typename Visit>
  void ForEachLed(std::string_view folded, Visit visit) const {
    if (folded.empty()) return;
    std::string from(folded);
    from += '.';
    std::string to(folded);
    to += static_cast<char>('.' + 1);
    for (auto it = FirstFrom(from), end = FirstFrom(to); it != end; ++it) visit(Entry(*it));
  }

 private:
  // The table's order: by folded name, then by name as spelled.
  bool Before(const Row& row, std::string_view folded, std::string_view entry) const {
    const int order = Folded(row).compare(folded);
    return order != 0 ? order < 0 : Entry(row) < entry;
  }
  bool Less(const Row& a, const Row& b) const { return Before(a, Folded(b), Entry(b)); }
  std::vector<Row>::const_iterator FirstFrom(std::string_view folded) const {
    return std::lower_bound(rows_.begin(), rows_.end(), folded,
                            [&](const Row& row, std::string_view key) { return Folded(row) < key; });
  }
  std::vector<Row>::iterator Place(std::string_view folded, std::string_view entry) {
    return std::partition_point(rows_.begin(), rows_.end(),
                                [&](const Row& row) { return Before(row, folded, entry); });
  }
  // Appends a row; false for a name too long to be a file name.
  bool Store(std::string_view folded, std::string_view entry) {
    if (folded.size() > UINT16_MAX || entry.size() > UINT16_MAX || text_.size() > UINT32_MAX - 2 * UINT16_MAX)
      return false;
    rows_.push_back(Row{static_cast<uint32_t>(text_.size()), static_cast<uint16_t>(folded.size()),
                        static_cast<uint16_t>(entry.size())});
    text_.append(folded).append(entry);
    bytes += EntryBytes(folded, entry);
    return true;
  }
  // The text of removed entries goes once it is half of all.
  void Compact() {
    std::string text;
    text.reserve(text_.size() - unused_);
    for (Row& row : rows_) {
      const size_t size = row.foldedSize + row.entrySize;
      const uint32_t at = static_cast<uint32_t>(text.size());
      text.append(text_, row.at, size);
      row.at = at;
    }
    text_ = std::move(text);
    unused_ = 0;
  }
  void Count(std::string_view folded, int step) {
    CountIn(nameHashes, folded, step);
    ForEachLead(folded, [&](std::string_view lead) { CountIn(leadHashes, lead, step); });
    bytes = (nameHashes.size() + leadHashes.size()) * kSummaryEntryBytes;
  }
  void Summarise() {
    summary = true;
    for (const Row& row : rows_) Count(Folded(row), 1);
    rows_ = {};
    text_ = {};
    unused_ = 0;
  }

  // Sorted by folded name, then by name, once the reading is done.
  std::vector<Row> rows_;
  std::string text_;
  size_t unused_ = 0;
};

bool ReadNames(Listing& listing) {
  DIR* dir = ::opendir(listing.folder.c_str());
  if (!dir) return false;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view entry = e->d_name;
    if (entry != "." && entry != "..") listing.Append(entry);
  }
  ::closedir(dir);
  listing.Sorted();
  return true;
}

// What a question asks of a listing: yes, no, or (of a summary that may
// hold the name) the whole listing.
enum class Reply { No, Yes, ReadWhole };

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

  // The index goes with the process's statics, while threads that still
  // run (a player's, an engine's) may resolve a path: once it is closed,
  // under the lock they take, they read their folders directly.
  ~FolderListings() {
    std::lock_guard<std::mutex> lock(s_mutex);
    s_closed = true;
    if (m_events >= 0) ::close(m_events);
  }

  bool Find(const std::string& folder, std::string_view name, std::string& found) {
    const std::string wanted = FoldCase(name);
    return Consult(folder, [&](const Listing& listing) {
      if (listing.summary) return listing.nameHashes.count(HashOf(wanted)) ? Reply::ReadWhole : Reply::No;
      return Answer(listing, name, wanted, found) ? Reply::Yes : Reply::No;
    });
  }

  bool FindLed(const std::string& folder, std::string_view lead, std::vector<std::string>& entries) {
    const std::string wanted = FoldCase(lead);
    return Consult(folder, [&](const Listing& listing) {
      if (listing.summary)
        return listing.nameHashes.count(HashOf(wanted)) || listing.leadHashes.count(HashOf(wanted)) ? Reply::ReadWhole
                                                                                                    : Reply::No;
      entries.clear();
      listing.ForEachNamed(wanted, [&](std::string_view entry) { entries.emplace_back(entry); });
      const size_t named = entries.size();
      listing.ForEachLed(wanted, [&](std::string_view entry) { entries.emplace_back(entry); });
      std::sort(entries.begin() + static_cast<std::ptrdiff_t>(named), entries.end());
      return entries.empty() ? Reply::No : Reply::Yes;
    });
  }

 private:
  FolderListings() : m_events(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

  // Asks `question` of the folder's listing, read now when none is kept.
  template <typename Question>
  bool Consult(const std::string& folder, Question question) {
    FolderStamp stamp;
    if (!StampOf(folder, stamp)) return false;
    int watch = -1;
    bool whole = false;
    {
      std::lock_guard<std::mutex> lock(s_mutex);
      if (s_closed) {
        whole = true;
      } else {
        TakeEvents();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
          if (it->folder != folder) continue;
          // A watched listing follows its folder; another folder may have
          // taken the name since, though.
          if (it->watch >= 0 ? it->stamp.SameFolder(stamp) : it->stamp == stamp) {
            m_kept.splice(m_kept.begin(), m_kept, it);
            const Reply reply = question(*it);
            if (reply != Reply::ReadWhole) return reply == Reply::Yes;
            whole = true;
          } else {
            Drop(it);
          }
          break;
        }
        // Watched before it is read: what changes meanwhile is reported.
        if (!whole && m_events >= 0 && ReportsAllChanges(folder)) {
          watch = ::inotify_add_watch(m_events, folder.c_str(), kFolderEvents);
          // The same folder under another name already has this watch.
          if (watch >= 0 && (m_watched.count(watch) || m_reading.count(watch))) watch = -1;
          if (watch >= 0) m_reading[watch];
        }
      }
    }
    if (whole) return AskWhole(folder, stamp, question);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    Listing listing;
    listing.folder = folder;
    listing.stamp = stamp;
    const bool read = ReadNames(listing);
    std::unique_lock<std::mutex> lock(s_mutex);
    if (s_closed) {
      lock.unlock();
      return read && Ask(listing, folder, stamp, question);
    }
    if (watch >= 0) {
      TakeEvents();
      std::vector<Change> changes = std::move(m_reading[watch]);
      const bool lost = m_lostWhileReading.erase(watch) > 0;
      m_reading.erase(watch);
      FolderStamp after;
      // The folder went (or the queue overflowed) while it was read.
      if (!read || lost || !StampOf(folder, after) || !after.SameFolder(stamp)) {
        ::inotify_rm_watch(m_events, watch);
        lock.unlock();
        return read && Ask(listing, folder, stamp, question);
      }
      for (const Change& change : changes) Apply(listing, change);
      listing.watch = watch;
    }
    if (!read) return false;
    FolderStamp after;
    const bool settled = Nanoseconds(now) - std::max(stamp.modified, stamp.changed) >= kSettledNanoseconds;
    const bool current = listing.watch >= 0 || (settled && StampOf(folder, after) && after == stamp);
    const Reply reply = question(listing);
    const bool summary = listing.summary;
    if (current && listing.bytes <= (summary ? kMaxSummaryBytes : kMaxBytes)) Keep(std::move(listing));
    else if (listing.watch >= 0) ::inotify_rm_watch(m_events, listing.watch);
    if (reply != Reply::ReadWhole) return reply == Reply::Yes;
    lock.unlock();
    return AskWhole(folder, stamp, question);
  }

  template <typename Question>
  static bool Ask(const Listing& listing, const std::string& folder, const FolderStamp& stamp, Question question) {
    const Reply reply = question(listing);
    return reply == Reply::ReadWhole ? AskWhole(folder, stamp, question) : reply == Reply::Yes;
  }

  // A summary may hold the name: the folder is read whole, once, and kept
  // no longer than the answer.
  template <typename Question>
  static bool AskWhole(const std::string& folder, const FolderStamp& stamp, Question question) {
    Listing whole;
    whole.folder = folder;
    whole.stamp = stamp;
    whole.summarise = false;
    return ReadNames(whole) && question(whole) == Reply::Yes;
  }

  // A name whose stem another entry spells exactly belongs with that entry:
  // beside cat.jpg, "cat.jpx" is cat.jpg's side file, never the Cat.jpx of
  // its twin Cat.jpg, so only another case of the extension is taken then.
  static bool Answer(const Listing& listing, std::string_view name, const std::string& wanted, std::string& found) {
    std::string_view first, ofStem;
    const std::string_view stem = StemOf(name);
    listing.ForEachNamed(wanted, [&](std::string_view entry) {
      if (first.empty()) first = entry;
      if (ofStem.empty() && StemOf(entry) == stem) ofStem = entry;
    });
    if (first.empty()) return false;
    if (!ofStem.empty()) {
      found = ofStem;
      return true;
    }
    if (SpellsStem(listing, stem)) return false;
    found = first;
    return true;
  }

  // Whether an entry spells `stem` exactly as its own stem.
  static bool SpellsStem(const Listing& listing, std::string_view stem) {
    const std::string folded = FoldCase(stem);
    bool spelled = false;
    const auto check = [&](std::string_view entry) { spelled = spelled || StemOf(entry) == stem; };
    listing.ForEachNamed(folded, check);
    if (!spelled) listing.ForEachLed(folded, check);
    return spelled;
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
    // A listing that grows past its room turns into a summary on the way.
    BytesOf(listing) -= listing.bytes;
    Apply(listing, change);
    BytesOf(listing) += listing.bytes;
    Trim();
  }

  void Drop(std::list<Listing>::iterator it) {
    if (it->watch >= 0) {
      m_watched.erase(it->watch);
      ::inotify_rm_watch(m_events, it->watch);
    }
    BytesOf(*it) -= it->bytes;
    m_kept.erase(it);
  }

  void Keep(Listing listing) {
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
      if (it->folder == listing.folder) {
        Drop(it);
        break;
      }
    BytesOf(listing) += listing.bytes;
    m_kept.push_front(std::move(listing));
    if (m_kept.front().watch >= 0) m_watched[m_kept.front().watch] = m_kept.begin();
    Trim();
  }

  size_t& BytesOf(const Listing& listing) { return listing.summary ? m_summaryBytes : m_bytes; }

  // The least recently used listings go first, each kind within its room.
  void Trim() {
    while (m_kept.size() > kMaxFolders) Drop(std::prev(m_kept.end()));
    for (const bool summaries : {false, true}) {
      for (auto it = m_kept.end(); it != m_kept.begin() && (summaries ? m_summaryBytes > kMaxSummaryBytes
                                                                       : m_bytes > kMaxBytes);) {
        --it;
        if (it->summary != summaries) continue;
        auto dropped = it++;
        Drop(dropped);
      }
    }
  }

  // Static, and so never destroyed before the threads that end with the
  // process: they find the index closed under this lock.
  static inline std::mutex s_mutex;
  static inline bool s_closed = false;
  std::list<Listing> m_kept;  // the most recently used first
  size_t m_bytes = 0;
  size_t m_summaryBytes = 0;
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

bool FindEntriesLedBy(const std::string& folder, std::string_view lead, std::vector<std::string>& entries) {
  entries.clear();
  return FolderListings::Instance().FindLed(folder.empty() ? "/" : folder, lead, entries);
}

void MakeFolderNameIndex() { FolderListings::Instance(); }

}  // namespace platform

/*
 * Writes and reads zip archives through minizip, while deflating, inflating and the classic
 * encryption run here on raw entry data. One State carries everything between calls: Open either
 * starts a temporary file beside the archive or walks the directory into an entry list. AddNewFile
 * then appends entries, and Close finishes the file, syncs it and renames it over the final name.
 * ExtractFile works the other way, unpacking through ExtractEntry into a temporary file that is
 * renamed once size and checksum match. Discard is the common way out: it closes the handles and
 * removes an archive not yet put in place.
 */
#include "platform/zip/CZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/base/CRT.h"
#include "platform/files/AbandonedTemporaries.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/FileSupport.h"
#include "platform/files/PathConversion.h"
#include "platform/zip/ZipCrypto.h"
#include "platform/zip/ZipEntryName.h"

namespace {

constexpr uLong kUtf8Flag = 0x800;
constexpr uLong kEncryptedFlag = 0x1;
// The bounds State::Buffer clamps a caller's size to: a request of 0 gives 4096 bytes, a huge one
// 16 MiB, which also keeps lengths within zlib's 32-bit counts.
constexpr DWORD kMinBuffer = 4096;
constexpr DWORD kMaxBuffer = 1u << 24;

// Closes a descriptor at the end of its scope.
class Fd {
 public:
  // A negative number means that nothing is held; the loops that retry a name use this to see
  // whether an open succeeded.
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  // Lets a retry loop assign a fresh open result to the same variable; the descriptor held before
  // is closed first.
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.fd_;
      // Without this the temporary on the right-hand side would close the descriptor just taken
      // over.
      other.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Decides whether a stored name needs the UTF-8 flag; an empty name counts as ASCII.
bool IsAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

constexpr const char* kTemporaryEnd = ".part";

// What the temporary names of a final name start with: hidden, and within
// the usual 255-byte limit of a name.
std::string TemporaryMarker(const std::string& finalName) {
  std::string base = "." + finalName;
  // 180 bytes, the dot below and at most 63 characters of suffix come to 244, so the complete
  // temporary name still fits the limit.
  if (base.size() > 180) base.resize(180);
  return base + ".";
}

// A name no other writer picks, for a file made beside its final name; the
// writer's id follows the marker, so that a later writer can tell whether
// a leftover's writer is gone.
std::string TemporaryName(const std::string& finalName) {
  // Shared by all archives of the process, so two names made in the same second by the same
  // process still differ.
  static std::atomic<unsigned> counter{0};
  char suffix[64];
  // For "a.zip" this gives a name such as ".a.zip.1234.0.5f3c.part": process id, counter, then
  // time mixed with a random number.
  std::snprintf(suffix, sizeof suffix, "%d.%u.%lx%s", static_cast<int>(::getpid()), counter.fetch_add(1),
                static_cast<unsigned long>(::time(nullptr)) ^ static_cast<unsigned long>(random()), kTemporaryEnd);
  return TemporaryMarker(finalName) + suffix;
}

void DosDateOf(time_t when, tm_zip& date) {
  struct tm local{};
  ::localtime_r(&when, &local);
  date.tm_sec = static_cast<uInt>(local.tm_sec);
  date.tm_min = static_cast<uInt>(local.tm_min);
  date.tm_hour = static_cast<uInt>(local.tm_hour);
  date.tm_mday = static_cast<uInt>(local.tm_mday);
  date.tm_mon = static_cast<uInt>(local.tm_mon);
  // struct tm counts years from 1900 while minizip takes the full year, so 124 becomes 2024.
  // Months count from 0 on both sides and pass unchanged.
  date.tm_year = static_cast<uInt>(local.tm_year + 1900);
}

time_t TimeOfDosDate(const tm_unz& date) {
  struct tm local{};
  local.tm_sec = static_cast<int>(date.tm_sec);
  local.tm_min = static_cast<int>(date.tm_min);
  local.tm_hour = static_cast<int>(date.tm_hour);
  local.tm_mday = static_cast<int>(date.tm_mday);
  local.tm_mon = static_cast<int>(date.tm_mon);
  local.tm_year = static_cast<int>(date.tm_year) - 1900;
  // A zip date does not say whether summer time applied; -1 makes mktime work that out from the
  // local time zone.
  local.tm_isdst = -1;
  return ::mktime(&local);
}

// The Windows form of `path` made full, or empty when it does not parse.
std::string FullPath(LPCTSTR path) {
  std::string full;
  if (!path || !*path || !platform::FullWindowsPath(path, full)) return {};
  return full;
}

// A single write may take just part of the data, so the rest is offered again until nothing is
// left. A size of 0 succeeds without a call.
bool WriteAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// An entry read as it stands in the archive, decrypted when `password` is
// given, inflated with the reused `stream` and checked into `out`; the cause
// of the failure, or noError.
int ExtractEntry(unzFile reader, const unz_file_info64& info, const std::string* password, int out,
                 std::vector<char>& buffer, std::vector<Bytef>& inflated, z_stream& stream) {
  int method = 0;
  int level = 0;
  // The last argument asks for raw data: minizip hands over the stored bytes without inflating
  // them, including the encryption header at the front. The reader must already stand on the entry
  // that `info` describes.
  if (unzOpenCurrentFile2(reader, &method, &level, 1) != UNZ_OK) return CZipException::badZipFile;
  if (method != 0 && method != Z_DEFLATED) {
    unzCloseCurrentFile(reader);
    return CZipException::badZipFile;
  }
  // What a damaged entry looks like: a wrong password shows the same way.
  const int damaged = password ? CZipException::badPassword : CZipException::badZipFile;
  std::unique_ptr<platform::ZipCrypto> crypto;
  if (password) {
    crypto = std::make_unique<platform::ZipCrypto>(*password);
    uint8_t header[platform::ZipCrypto::kHeaderSize];
    size_t have = 0;
    // A read may return less than asked for, so the header is gathered piece by piece. An entry
    // that ends inside it is a bad archive, whatever the password.
    while (have < sizeof header) {
      const int got = unzReadCurrentFile(reader, header + have, static_cast<unsigned>(sizeof header - have));
      if (got <= 0) {
        unzCloseCurrentFile(reader);
        return CZipException::badZipFile;
      }
      have += static_cast<size_t>(got);
    }
    // The header has to go through the cipher even apart from the check below: decrypting it
    // advances the keys to the state in which the data was encrypted.
    crypto->Decrypt(header, sizeof header);
    // The last header byte repeats the checksum's top byte, or, for entries
    // whose sizes follow their data, the top byte of the modification time.
    const uint8_t check = (info.flag & 0x8) ? static_cast<uint8_t>((info.dosDate >> 8) & 0xFF)
                                            : static_cast<uint8_t>(info.crc >> 24);
    // One byte lets about one wrong password in 256 through, so the size and checksum tests at the
    // end still have to catch those.
    if (header[sizeof header - 1] != check) {
      unzCloseCurrentFile(reader);
      return CZipException::badPassword;
    }
  }
  const bool deflated = method == Z_DEFLATED;
  if (deflated) {
    inflateReset(&stream);
    inflated.resize(buffer.size());
  }
  uLong crc = crc32(0L, Z_NULL, 0);
  ZPOS64_T total = 0;
  int failure = CZipException::noError;
  // A stored entry has no stream end to wait for, so it counts as ended from the start and skips
  // the final inflate loop.
  bool ended = !deflated;
  const auto emit = [&](const void* data, size_t size) -> int {
    // The total is raised before the test, so a block that would exceed the stated size is refused
    // before any of it is written. This bounds the output even when a small entry inflates
    // enormously.
    total += size;
    // Never more than the entry says it holds.
    if (total > info.uncompressed_size) return damaged;
    crc = crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(size));
    return WriteAll(out, data, size) ? CZipException::noError : CZipException::fileError;
  };
  while (!failure) {
    // minizip stops at the entry's stated compressed size.
    const int got = unzReadCurrentFile(reader, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got < 0) failure = CZipException::badZipFile;
    if (got <= 0) break;
    auto* data = reinterpret_cast<uint8_t*>(buffer.data());
    // Decryption works in place and must follow the order of the bytes, since each byte changes
    // the keys for the next. It comes before inflating because the packed data is what was
    // encrypted.
    if (crypto) crypto->Decrypt(data, static_cast<size_t>(got));
    if (!deflated) {
      failure = emit(data, static_cast<size_t>(got));
      continue;
    }
    stream.next_in = data;
    stream.avail_in = static_cast<uInt>(got);
    // One input block may inflate to many output blocks, so the output buffer is refilled until
    // the input is used up. Once the stream has ended, further input is read but no longer
    // inflated.
    while (!failure && stream.avail_in > 0 && !ended) {
      stream.next_out = inflated.data();
      stream.avail_out = static_cast<uInt>(inflated.size());
      const int result = inflate(&stream, Z_NO_FLUSH);
      if (result != Z_OK && result != Z_STREAM_END) {
        failure = damaged;
        break;
      }
      failure = emit(inflated.data(), inflated.size() - stream.avail_out);
      ended = result == Z_STREAM_END;
    }
  }
  // What is left of the stream once the input has all been given.
  while (!failure && !ended) {
    stream.next_out = inflated.data();
    stream.avail_out = static_cast<uInt>(inflated.size());
    const int result = inflate(&stream, Z_FINISH);
    // Z_BUF_ERROR with a full output buffer means more data is waiting, so the loop goes on. With
    // room left it means the input stopped before the stream's end, which is damage.
    if (result != Z_STREAM_END && !(result == Z_BUF_ERROR && stream.avail_out == 0)) {
      failure = damaged;
      break;
    }
    failure = emit(inflated.data(), inflated.size() - stream.avail_out);
    ended = result == Z_STREAM_END;
  }
  unzCloseCurrentFile(reader);
  // Too much data was refused in `emit`; this catches an entry that came out too short.
  if (!failure && total != info.uncompressed_size) failure = damaged;
  if (!failure && crc != info.crc) failure = password ? CZipException::badPassword : CZipException::badCrc;
  return failure;
}

}  // namespace

// The data behind one CZipArchive. Writing uses `writer` and `temporaryPath`, reading uses
// `reader` and the folder chain, and `entries` serves both.
struct CZipArchive::State {
  struct Entry {
    // Where minizip finds the entry again in the directory. Filled when an archive is read;
    // entries added while writing leave it at its default.
    unz64_file_pos position{};
    std::string name;
    ULONGLONG size = 0;
  };

  int mode = zipOpen;
  bool open = false;
  std::string archivePath;  // drive form, for messages
  std::string linuxPath;
  // Not empty as long as a file exists that has not been renamed to the final name; Discard
  // deletes whatever it names.
  std::string temporaryPath;
  zipFile writer = nullptr;
  unzFile reader = nullptr;
  std::string password;
  std::string rootPath;  // full Windows form with a trailing backslash
  std::vector<Entry> entries;
  // Reused from entry to entry.
  std::vector<char> buffer;
  // The output side of zlib in both directions: deflated data while adding, inflated data while
  // extracting. It must stay separate from `buffer`, which holds the input at the same time.
  std::vector<Bytef> packed;
  z_stream deflater{};
  int deflaterLevel = 0;
  bool deflaterReady = false;
  z_stream inflater{};
  bool inflaterReady = false;

  std::vector<char>& Buffer(DWORD requested) {
    const DWORD size = requested < kMinBuffer ? kMinBuffer : requested > kMaxBuffer ? kMaxBuffer : requested;
    // Resized just when the size changes, so a run of calls with one size allocates once. The old
    // content is not kept.
    if (buffer.size() != size) buffer.assign(size, 0);
    return buffer;
  }

  // The deflate stream at `level`, ready for an entry; null when zlib fails.
  z_stream* Deflater(int level) {
    // The level is fixed when the stream is set up, so a different one needs a new stream. Entries
    // that share a level share the stream.
    if (deflaterReady && deflaterLevel != level) {
      deflateEnd(&deflater);
      deflaterReady = false;
    }
    if (!deflaterReady) {
      deflater = z_stream{};
      // Negative window bits select raw deflate without the zlib header and checksum, which is the
      // form a zip entry holds.
      if (deflateInit2(&deflater, level, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return nullptr;
      deflaterReady = true;
      deflaterLevel = level;
    }
    return &deflater;
  }

  // The inflate stream, reset by each entry; null when zlib fails.
  z_stream* Inflater() {
    if (!inflaterReady) {
      inflater = z_stream{};
      if (inflateInit2(&inflater, -MAX_WBITS) != Z_OK) return nullptr;
      inflaterReady = true;
    }
    return &inflater;
  }

  // Discard leaves both zlib streams alone so that they can serve the next archive; they are
  // released here.
  ~State() {
    if (deflaterReady) deflateEnd(&deflater);
    if (inflaterReady) inflateEnd(&inflater);
  }

  // The open folders of the last extraction: the target folder given as
  // `chainRoot`, then one per name of `chainNames`.
  std::string chainRoot;
  std::vector<std::string> chainNames;
  // Holds one descriptor more than `chainNames` has names, the first being the target folder
  // itself. With names {"a", "b"} the descriptors are target, target/a and target/a/b.
  std::vector<int> chainFds;

  void TrimChain(size_t names) {
    // Closes from the deepest folder upwards and keeps the first `names` of them. The target
    // folder's own descriptor has no name and so survives even TrimChain(0).
    while (chainNames.size() > names) {
      ::close(chainFds.back());
      chainFds.pop_back();
      chainNames.pop_back();
    }
  }
  void CloseChain() {
    TrimChain(0);
    for (int fd : chainFds) ::close(fd);
    chainFds.clear();
    chainRoot.clear();
  }

  // Each handle is tested and then cleared, so this works on a half-opened state and may be called
  // repeatedly. It does not throw, which lets the destructor use it.
  void Discard() {
    CloseChain();
    // Closing frees minizip's handle and its file; the file itself is removed just below, so the
    // result of the close does not matter here.
    if (writer) zipClose(writer, nullptr);
    writer = nullptr;
    if (reader) unzClose(reader);
    reader = nullptr;
    if (!temporaryPath.empty()) ::unlink(temporaryPath.c_str());
    temporaryPath.clear();
    entries.clear();
    open = false;
  }
};

CZipArchive::CZipArchive() : m_state(std::make_unique<State>()) {}

// An archive being written that was never closed is dropped here: its temporary goes and the final
// name keeps what it had.
CZipArchive::~CZipArchive() { m_state->Discard(); }

bool CZipArchive::IsClosed() const { return !m_state->open; }

int CZipArchive::GetCount() const { return static_cast<int>(m_state->entries.size()); }

CString CZipArchive::GetEntryName(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_state->entries.size()) return CString();
  return CString(m_state->entries[static_cast<size_t>(index)].name.c_str());
}

// zipCreate starts a new archive, and every other mode reads an existing one. Failures are thrown,
// with `open` still false, so Open can be tried again.
void CZipArchive::Open(LPCTSTR archivePath, int mode, int volumeSize) {
  State& s = *m_state;
  if (s.open || !archivePath || volumeSize != 0) AfxThrowZipException(CZipException::genericError, archivePath);
  s.archivePath = archivePath;
  s.mode = mode;
  if (!platform::ResolveLinuxPath(archivePath, s.linuxPath)) AfxThrowZipException(CZipException::fileError, archivePath);

  if (mode == zipCreate) {
    const size_t slash = s.linuxPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : s.linuxPath.substr(0, slash);
    const std::string name = slash == std::string::npos ? s.linuxPath : s.linuxPath.substr(slash + 1);
    // A replaced archive keeps its permissions; a new one gets the usual.
    struct stat old{};
    const mode_t fileMode =
        ::stat(s.linuxPath.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~platform::CurrentUmask());
    // Archives of writers killed on the way left their temporaries here.
    platform::RemoveAbandonedTemporaries(folder, TemporaryMarker(name), kTemporaryEnd);
    Fd fd;
    // A taken name is worth another try with a new counter value; any other error, such as a
    // missing folder, would just repeat and ends the loop.
    for (int attempt = 0; attempt < 16 && fd.get() < 0; ++attempt) {
      s.temporaryPath = folder + "/" + TemporaryName(name);
      // O_EXCL makes the open fail if the name exists, even as a link. The mode stays at 0600
      // until fchmod sets the final permissions.
      fd = Fd(::open(s.temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
      if (fd.get() < 0 && errno != EEXIST) break;
    }
    if (fd.get() < 0) {
      s.temporaryPath.clear();
      AfxThrowZipException(CZipException::fileError, archivePath);
    }
    ::fchmod(fd.get(), fileMode);
    // minizip opens the path by itself. The descriptor above serves to create the file exclusively
    // and set its permissions, and closes at the end of this block.
    s.writer = zipOpen64(s.temporaryPath.c_str(), APPEND_STATUS_CREATE);
    if (!s.writer) {
      s.Discard();
      AfxThrowZipException(CZipException::fileError, archivePath);
    }
    s.open = true;
    return;
  }

  struct stat st{};
  if (::stat(s.linuxPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    AfxThrowZipException(CZipException::fileError, archivePath);
  s.reader = unzOpen64(s.linuxPath.c_str());
  if (!s.reader) AfxThrowZipException(CZipException::badZipFile, archivePath);
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(s.reader, &global) != UNZ_OK) {
    s.Discard();
    AfxThrowZipException(CZipException::badZipFile, archivePath);
  }
  // The stated count is tested before walking the directory; the loop below also counts for
  // itself, so the limit does not rest on that number alone.
  if (global.number_entry > kMaxEntries) {
    s.Discard();
    AfxThrowZipException(CZipException::tooLarge, archivePath);
  }
  // The directory is walked once, so that entries can be reached by index
  // and a damaged directory is found before anything is extracted.
  int result = global.number_entry == 0 ? UNZ_END_OF_LIST_OF_FILE : unzGoToFirstFile(s.reader);
  // A zip name length is a 16-bit number, so 65535 bytes plus the terminator fit.
  std::vector<char> name(65536 + 1);
  while (result == UNZ_OK) {
    if (s.entries.size() >= kMaxEntries) {
      s.Discard();
      AfxThrowZipException(CZipException::tooLarge, archivePath);
    }
    unz_file_info64 info{};
    State::Entry entry;
    if (unzGetCurrentFileInfo64(s.reader, &info, name.data(), static_cast<uLong>(name.size() - 1), nullptr, 0,
                                nullptr, 0) != UNZ_OK ||
        unzGetFilePos64(s.reader, &entry.position) != UNZ_OK) {
      result = UNZ_BADZIPFILE;
      break;
    }
    entry.name.assign(name.data(), std::min<size_t>(info.size_filename, name.size() - 1));
    // Cuts the name at an embedded null byte, so that the listed name and the one used through C
    // strings are the same.
    entry.name.resize(std::strlen(entry.name.c_str()));
    entry.size = info.uncompressed_size;
    s.entries.push_back(std::move(entry));
    result = unzGoToNextFile(s.reader);
  }
  // Only reaching the end of the list counts as success; any other result, including the one set
  // above, rejects the whole archive.
  if (result != UNZ_END_OF_LIST_OF_FILE) {
    s.Discard();
    AfxThrowZipException(CZipException::badZipFile, archivePath);
  }
  s.open = true;
}

ULONGLONG CZipArchive::GetEntrySize(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_state->entries.size()) return 0;
  return m_state->entries[static_cast<size_t>(index)].size;
}

bool CZipArchive::SetPassword(LPCTSTR password) {
  if (!m_state->open) return false;
  // Applies to entries added or extracted from now on; null or an empty string turns encryption
  // off for new ones.
  m_state->password = password ? password : "";
  return true;
}

void CZipArchive::SetRootPath(LPCTSTR rootPath) {
  std::string full = FullPath(rootPath);
  // The trailing backslash makes the prefix test in AddNewFile stop at a folder border: "C:\data\"
  // matches "C:\data\x" but not "C:\database\x".
  if (!full.empty() && full.back() != '\\') full += '\\';
  m_state->rootPath = full;
}

// Returns false while nothing has been written yet, so the archive stays usable and the caller may
// skip the file. Once the entry has been started, failures go through Abandon, which gives up the
// whole archive.
bool CZipArchive::AddNewFile(LPCTSTR path, int level, bool fullPath, DWORD bufferSize) {
  State& s = *m_state;
  if (!s.open || s.mode != zipCreate) AfxThrowZipException(CZipException::notOpen, s.archivePath.c_str());
  const std::string full = FullPath(path);
  std::string linux;
  if (full.empty() || !platform::ResolveLinuxPath(full, linux)) return false;
  Fd fd(::open(linux.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st{};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) return false;
  const bool folder = S_ISDIR(st.st_mode);

  std::string stored;
  const std::string& root = s.rootPath;
  // With root "C:\data\", "C:\data\sub\a.txt" is stored as "sub/a.txt". Outside the root,
  // `fullPath` gives "data/sub/a.txt" and otherwise the bare "a.txt" is left. Case is ignored, as
  // in Windows paths.
  if (!root.empty() && full.size() > root.size() && _strnicmp(full.c_str(), root.c_str(), root.size()) == 0)
    stored = full.substr(root.size());
  else if (fullPath)
    stored = full.size() > 3 && full[1] == ':' ? full.substr(3) : full;
  else
    stored = full.substr(full.find_last_of('\\') + 1);
  while (!stored.empty() && stored.front() == '\\') stored.erase(0, 1);
  for (char& c : stored)
    if (c == '\\') c = '/';
  // The trailing slash is what marks an entry as a folder; ExtractFile looks for it.
  if (folder && (stored.empty() || stored.back() != '/')) stored += '/';
  if (stored.empty() || stored == "/") return false;

  std::vector<char>& buffer = s.Buffer(bufferSize);
  // The classic encryption needs the data's checksum before the data.
  uLong crc = crc32(0L, Z_NULL, 0);
  const bool encrypt = !s.password.empty() && !folder;
  if (encrypt) {
    for (;;) {
      const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
      if (got < 0) return false;
      if (got == 0) break;
      crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(got));
    }
    // The checksum pass has read to the end, so the file must be rewound before the data is read
    // for packing.
    if (::lseek(fd.get(), 0, SEEK_SET) != 0) return false;
  }

  zip_fileinfo info{};
  DosDateOf(st.st_mtim.tv_sec, info.tmz_date);
  // The upper half holds the Unix mode, the lower the DOS attributes with 0x10 for a folder. A
  // file of mode 0100644 gives 0x81A40000, a folder of mode 040755 gives 0x41ED0010.
  info.external_fa = (static_cast<uLong>(st.st_mode & 0xFFFF) << 16) | (folder ? 0x10 : 0);
  if (level < -1 || level > 9) level = Z_DEFAULT_COMPRESSION;
  const int method = folder || level == 0 ? 0 : Z_DEFLATED;
  // The larger size fields must be chosen before the entry is written, so the size reported by
  // fstat decides.
  const int zip64 = static_cast<unsigned long long>(st.st_size) >= 0xFFFFFFFFull ? 1 : 0;
  // "Made by" Unix, so that tools restore the permission bits.
  const uLong madeBy = (3u << 8) | 20u;
  // Entries are compressed (and encrypted) here with one deflate stream for
  // the whole archive, and handed to minizip as they stand in the archive:
  // a fresh stream per entry costs more than packing a small file, and the
  // system's minizip has no encryption.
  const uLong flags = (IsAscii(stored) ? 0 : kUtf8Flag) | (encrypt ? kEncryptedFlag : 0);
  if (zipOpenNewFileInZip4_64(s.writer, stored.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 1,
                              -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, flags,
                              zip64) != ZIP_OK)
    Abandon(CZipException::fileError, s.archivePath);
  const auto put = [&](const void* data, size_t size) {
    if (size && zipWriteInFileInZip(s.writer, data, static_cast<unsigned>(size)) != ZIP_OK)
      Abandon(CZipException::fileError, s.archivePath);
  };
  std::unique_ptr<platform::ZipCrypto> crypto;
  if (encrypt) {
    crypto = std::make_unique<platform::ZipCrypto>(s.password);
    uint8_t header[platform::ZipCrypto::kHeaderSize];
    std::random_device random;
    for (uint8_t& b : header) b = static_cast<uint8_t>(random());
    // Lets a reader test the password early: for a checksum of 0xA1B2C3D4 the byte is 0xA1, the
    // same value ExtractEntry compares.
    header[sizeof header - 1] = static_cast<uint8_t>(crc >> 24);
    crypto->Encrypt(header, sizeof header);
    put(header, sizeof header);
  }
  const auto emit = [&](void* data, size_t size) {
    // Encrypts in place, so the checksum of a stored block has to be taken before the block comes
    // here.
    if (crypto) crypto->Encrypt(static_cast<uint8_t*>(data), size);
    put(data, size);
  };
  z_stream* stream = method == Z_DEFLATED ? s.Deflater(level) : nullptr;
  if (method == Z_DEFLATED && !stream) Abandon(CZipException::genericError, s.archivePath);
  std::vector<Bytef>& packed = s.packed;
  if (stream) packed.resize(buffer.size());
  unsigned long long total = 0;
  // A folder starts out finished, so nothing is read and its entry closes with size 0 and the
  // initial checksum.
  for (bool finished = folder; !finished;) {
    const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
    // A file that fails halfway leaves a damaged entry: the archive cannot
    // be finished any more.
    if (got < 0) Abandon(CZipException::fileError, full);
    // The empty read at the end still runs through the loop once more, because deflate needs a
    // Z_FINISH call to write out what it holds back.
    finished = got == 0;
    total += static_cast<unsigned long long>(got);
    if (!encrypt) crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(got));
    if (!stream) {
      emit(buffer.data(), static_cast<size_t>(got));
      continue;
    }
    stream->next_in = reinterpret_cast<Bytef*>(buffer.data());
    stream->avail_in = static_cast<uInt>(got);
    int result = Z_OK;
    // A full output buffer means deflate may have more to give, so it is called again. On the last
    // round the loop also continues until the stream reports its end.
    do {
      stream->next_out = packed.data();
      stream->avail_out = static_cast<uInt>(packed.size());
      result = deflate(stream, finished ? Z_FINISH : Z_NO_FLUSH);
      if (result == Z_STREAM_ERROR) Abandon(CZipException::genericError, s.archivePath);
      emit(packed.data(), packed.size() - stream->avail_out);
    } while (stream->avail_out == 0 || (finished && result != Z_STREAM_END));
  }
  // After Z_FINISH the stream takes no more data until reset; this readies it for the next entry
  // at the same level.
  if (stream) deflateReset(stream);
  // minizip saw just the packed bytes, so the original size and checksum have to be supplied here.
  if (zipCloseFileInZipRaw64(s.writer, total, crc) != ZIP_OK) Abandon(CZipException::fileError, s.archivePath);
  State::Entry entry;
  entry.name = stored;
  entry.size = total;
  s.entries.push_back(std::move(entry));
  return true;
}

void CZipArchive::Flush() {}

// Returns false for a bad index, a refused name or a folder on the way that cannot be made or
// opened. Trouble with the archive, the target folder or the output file is thrown instead.
bool CZipArchive::ExtractFile(int index, LPCTSTR folder, bool fullPath, LPCTSTR newName, DWORD bufferSize) {
  State& s = *m_state;
  if (!s.open || s.mode == zipCreate) AfxThrowZipException(CZipException::notOpen, s.archivePath.c_str());
  if (index < 0 || static_cast<size_t>(index) >= s.entries.size() || !folder) return false;
  const State::Entry& entry = s.entries[static_cast<size_t>(index)];
  const std::string name = newName ? std::string(newName) : entry.name;
  const bool isFolder = !name.empty() && (name.back() == '/' || name.back() == '\\');
  std::vector<std::string> parts;
  if (!platform::SafeEntryComponents(name, parts)) return false;
  // Without full paths just the last component remains, so "a/b/c.txt" lands directly in the
  // target folder. A given `newName` keeps its own folders.
  if (!fullPath && !newName) parts.erase(parts.begin(), parts.end() - 1);

  const size_t folders = isFolder ? parts.size() : parts.size() - 1;
  if (s.chainFds.empty() || s.chainRoot != folder) {
    s.CloseChain();
    std::string target;
    if (!platform::CreateFolderTree(folder) || !platform::ResolveLinuxPath(folder, target))
      AfxThrowZipException(CZipException::fileError, folder);
    const int root = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) AfxThrowZipException(CZipException::fileError, folder);
    s.chainFds.push_back(root);
    s.chainRoot = folder;
  }
  // The folders of the entry before are open still: entries of one folder
  // follow each other.
  size_t common = 0;
  while (common < s.chainNames.size() && common < folders && s.chainNames[common] == parts[common]) ++common;
  // After "a/b/x", the entry "a/c/y" shares one folder: "b" is closed, "a" stays open, and "c" is
  // opened below it.
  s.TrimChain(common);
  // Each folder on the way is opened without following links, so that
  // neither a link already in the target nor one of the archive's own
  // names can lead the data elsewhere.
  for (size_t i = common; i < folders; ++i) {
    const int parent = s.chainFds.back();
    // An existing name is accepted here whatever it is; the openat that follows refuses it unless
    // it is a real folder.
    if (::mkdirat(parent, parts[i].c_str(), 0777) != 0 && errno != EEXIST) return false;
    const int next = ::openat(parent, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return false;
    // Descriptor and name are added together, so the chain stays consistent if a later folder
    // fails and the call returns.
    s.chainFds.push_back(next);
    s.chainNames.push_back(parts[i]);
  }
  const int dir = s.chainFds.back();
  if (isFolder) return true;

  if (unzGoToFilePos64(s.reader, &entry.position) != UNZ_OK)
    AfxThrowZipException(CZipException::badZipFile, s.archivePath.c_str());
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(s.reader, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    AfxThrowZipException(CZipException::badZipFile, s.archivePath.c_str());
  const bool encrypted = (info.flag & kEncryptedFlag) != 0;
  if (encrypted && s.password.empty()) AfxThrowZipException(CZipException::badPassword, s.archivePath.c_str());
  const std::string& last = parts.back();
  std::string temporary;
  Fd out;
  for (int attempt = 0; attempt < 16 && out.get() < 0; ++attempt) {
    // Made in the destination folder itself, so the rename below stays on one file system and
    // replaces the old file in a single step.
    temporary = TemporaryName(last);
    out = Fd(::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (out.get() < 0 && errno != EEXIST) break;
  }
  if (out.get() < 0) AfxThrowZipException(CZipException::fileError, folder);
  z_stream* inflater = s.Inflater();
  if (!inflater) {
    ::unlinkat(dir, temporary.c_str(), 0);
    AfxThrowZipException(CZipException::genericError, s.archivePath.c_str());
  }
  int failure = ExtractEntry(s.reader, info, encrypted ? &s.password : nullptr, out.get(), s.Buffer(bufferSize),
                             s.packed, *inflater);
  // The time is set before the rename, so the final name appears with its content and date
  // complete. Until then an existing file of that name is untouched.
  if (!failure) {
    const time_t when = TimeOfDosDate(info.tmu_date);
    const timespec times[2] = {{when, 0}, {when, 0}};
    ::futimens(out.get(), times);
    if (::renameat(dir, temporary.c_str(), dir, last.c_str()) != 0) failure = CZipException::fileError;
  }
  if (failure) {
    ::unlinkat(dir, temporary.c_str(), 0);
    AfxThrowZipException(failure, failure == CZipException::fileError ? folder : s.archivePath.c_str());
  }
  return true;
}

void CZipArchive::Close() {
  State& s = *m_state;
  if (!s.open) return;
  if (s.mode != zipCreate) {
    s.Discard();
    return;
  }
  // Writes the central directory, without which the file is no readable archive. The handle is
  // gone whatever the result, so it is cleared at once to keep Discard from closing it again.
  const int closed = zipClose(s.writer, nullptr);
  s.writer = nullptr;
  bool placed = false;
  if (closed == ZIP_OK) {
    // On the disk before the rename, so that the name never shows a part.
    Fd fd(::open(s.temporaryPath.c_str(), O_RDONLY | O_CLOEXEC));
    placed = fd.get() >= 0 && ::fsync(fd.get()) == 0 && ::rename(s.temporaryPath.c_str(), s.linuxPath.c_str()) == 0;
  }
  // An empty path tells Discard that there is no temporary left to delete. If the archive was not
  // placed, Discard removes it and the exception follows.
  if (placed) s.temporaryPath.clear();
  const std::string archive = s.archivePath;
  s.Discard();
  if (!placed) AfxThrowZipException(CZipException::fileError, archive.c_str());
}

// Unlike Close, this throws nothing and does not put a new archive in place.
void CZipArchive::CloseAfterException() { m_state->Discard(); }

// Does not return. `fileName` may refer to the state's own `archivePath`, which Discard leaves
// unchanged, so it can still be used for the message.
void CZipArchive::Abandon(int cause, const std::string& fileName) {
  m_state->Discard();
  AfxThrowZipException(cause, fileName.c_str());
}

// The backup's reading of the media database: the bytes are the rows the
// read over the files that may need a backup fetches and the files of the
// disk they name, one a line. A row ("row" and tab-separated column=value
// fields; a column left out is null) is judged as the backup tree's reading
// judges it, with the listings of earlier rows' folders kept; a file line
// ("file<TAB>Folder/name.jpg<TAB>size<TAB>mtime") is made in a fresh folder
// for each input, which the rows' paths lie under. A "commits" line plays
// the recording of a burned disc: one character a row, 'x' for a row that
// cannot be written, '?' for a commit there that fails once and '!' for one
// that always fails. A damaged database
// or a folder changed behind it must never crash either, count a file's
// bytes twice, let the kept listings change a row's judgment, or commit a
// row twice.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "burn/backup/BackupCandidateReader.h"
#include "burn/backup/BackupRecords.h"
#include "burn/backup/CompanionSizeCache.h"
#include "fuzz/FuzzScratch.h"
#include "platform/base/CString.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShellPath.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"

namespace {

namespace fs = std::filesystem;
using rvdba::RVDB_E_FAIL;
using rvdba::RVDB_OK;

// A backup reads thousands of rows, but a dozen over a few folders reach
// every branch; more would only slow each input down.
constexpr size_t kMostBytes = 4096;
constexpr size_t kMostRows = 12;
constexpr size_t kMostFiles = 24;
constexpr size_t kMostFileBytes = 2048;
constexpr size_t kMostRecords = 200;

// One fetched row: each column holds the text of its value, as the read
// hands it over, or is null.
class FuzzRow final : public rvdba::IRVDBDataSet {
 public:
  FuzzRow(std::map<std::string, std::string> columns, std::string drive)
      : m_columns(std::move(columns)), m_drive(std::move(drive)) {}
  int32_t AddRef() override { return ++m_references; }
  int32_t Release() override { return --m_references; }

  uint32_t GetFileID(int* id) override { return Int("id", id); }
  uint32_t GetFilename(CString* name) override { return Text("name", name); }
  uint32_t GetDirectory(CString* directory) override { return Text("directory", directory); }
  uint32_t GetDriveRoot(RvOSAL::RvPath*) override { return RVDB_E_FAIL; }
  uint32_t GetDrive(CString* drive) override { return Text("drive", drive); }
  uint32_t GetExtension(CString* extension) override { return Text("extension", extension); }
  uint32_t GetPath(RvOSAL::RvPath*) override { return RVDB_E_FAIL; }
  // The path under the input's folder, as the read composes it from the
  // volume's mount; "*" first: a medium in no drive.
  uint32_t GetPath(CString* path) override {
    const auto found = m_columns.find("path");
    if (found == m_columns.end()) return RVDB_E_FAIL;
    if (!found->second.empty() && found->second[0] == '*') return rvdba::RVDB_E_NO_DRIVE;
    std::string windows = m_drive + "\\" + found->second;
    for (char& c : windows)
      if (c == '/') c = '\\';
    *path = windows.c_str();
    return RVDB_OK;
  }
  uint32_t GetVolumeName(CString* name) override { return Text("volume", name); }
  uint32_t GetFilesystemName(CString* name) override { return Text("filesystem", name); }
  uint32_t GetVolumeSerial(int* serial) override { return Int("serial", serial); }
  uint32_t GetLocation(int* location) override { return Int("location", location); }
  uint32_t GetDirectoryID(int* id) override { return Int("directoryid", id); }
  uint32_t GetShare(RvOSAL::RvPath*) override { return rvdba::RVDB_E_NOT_NETWORK; }
  uint32_t GetShare(CString* share) override { return Text("share", share); }
  uint32_t GetVolumeID(int* id) override { return Int("volumeid", id); }
  uint32_t GetFilesize(int64_t* size) override { return Int("size", size); }
  uint32_t GetLastWriteTime(FILETIME* time) override { return Time("written", time); }
  uint32_t GetJpxLastWrite(FILETIME* time) override { return Time("side", time); }
  uint32_t GetCreationTime(FILETIME* time) override { return Time("created", time); }
  uint32_t GetLastDBWriteTime(SYSTEMTIME*) override { return RVDB_E_FAIL; }
  uint32_t GetDirectoryType(int* type) override { return Int("directorytype", type); }
  uint32_t GetDirectoryFlags(int* flags) override { return Int("directoryflags", flags); }
  uint32_t GetUserSort(int* sort) override { return Int("sort", sort); }
  uint32_t GetFolderCreationTime(FILETIME* time) override { return Time("foldercreated", time); }
  uint32_t GetFileFlags(int* flags) override { return Int("flags", flags); }
  uint32_t GetFACFlags(int* flags) override { return Int("fac", flags); }
  uint32_t GetMediatypeFlags(int* flags) override { return Int("mediatype", flags); }
  uint32_t GetArtist(CString* artist) override { return Text("artist", artist); }
  uint32_t GetAlbum(CString* album) override { return Text("album", album); }
  uint32_t GetGenre(CString* genre) override { return Text("genre", genre); }
  uint32_t GetComment(CString* comment) override { return Text("comment", comment); }
  uint32_t GetTitle(CString* title) override { return Text("title", title); }
  uint32_t GetTrackNr(int16_t* track) override { return Int("track", track); }
  // Packed as the database keeps it.
  uint32_t GetMediaCreationTime(SYSTEMTIME* time) override {
    int64_t packed = 0;
    const uint32_t result = Int("taken", &packed);
    if (result == RVDB_OK) *time = rvdba::UnpackMediaTime(packed);
    return result;
  }
  uint32_t GetYear(int* year) override { return Int("year", year); }
  uint32_t GetArtistID(int* id) override { return Int("artistid", id); }
  uint32_t GetAlbumID(int* id) override { return Int("albumid", id); }
  uint32_t GetGenreID(int* id) override { return Int("genreid", id); }
  uint32_t GetSPInstr(CString* name) override { return Text("instrument", name); }
  uint32_t GetSPInstrGroup(CString* name) override { return Text("instrumentgroup", name); }
  uint32_t GetSPStyle(CString* name) override { return Text("style", name); }
  uint32_t GetSPStyleGroup(CString* name) override { return Text("stylegroup", name); }
  uint32_t GetSPInstrID(int* id) override { return Int("instrumentid", id); }
  uint32_t GetSPInstrGroupID(int* id) override { return Int("instrumentgroupid", id); }
  uint32_t GetSPStyleID(int* id) override { return Int("styleid", id); }
  uint32_t GetSPStyleGroupID(int* id) override { return Int("stylegroupid", id); }
  uint32_t GetUsageCounter(int* count) override { return Int("usage", count); }
  uint32_t GetUserRating(BYTE* rating) override { return Int("rating", rating); }
  uint32_t GetMetaDataSource(int* source) override {
    if (Int("source", source) != RVDB_OK) *source = 0;
    return RVDB_OK;
  }
  uint32_t GetStreamlen(int64_t* length) override { return Int("length", length); }
  uint32_t GetTempo(float* tempo) override { return Real("tempo", tempo); }
  uint32_t GetAutoLoudness(float* loudness) override { return Real("loudness", loudness); }
  uint32_t GetInMarker(int64_t* position) override { return Int("in", position); }
  uint32_t GetOutMarker(int64_t* position) override { return Int("out", position); }
  uint32_t GetStreamStart(int64_t* position) override { return Int("start", position); }
  uint32_t GetStreamEnd(int64_t* position) override { return Int("end", position); }
  uint32_t GetBitrate(float* bitrate) override { return Real("bitrate", bitrate); }
  uint32_t GetBitrateType(int* type) override { return Int("bitratetype", type); }
  uint32_t GetResolution(int* horizontal, int* vertical) override {
    const uint32_t result = Int("width", horizontal);
    return result == RVDB_OK ? Int("height", vertical) : result;
  }
  uint32_t GetAspectRatio(float* ratio) override { return Real("aspect", ratio); }
  uint32_t GetBackupTime(FILETIME* time) override { return Time("backup", time); }
  uint32_t IsOwnFile(int* own) override { return Int("own", own); }
  uint32_t GetUser(CString* user) override { return Text("user", user); }
  uint32_t GetCatAssignCount(int16_t* count) override { return Int("categories", count); }
  uint32_t GetCategories(rvdba::IRVDBCategoryList**) override { return RVDB_E_FAIL; }
  uint32_t GetCount(int* count) override { return Int("count", count); }
  uint32_t GetLocSonvex(int64_t* id) override { return Int("sonvex", id); }

  int64_t Size() const {
    int64_t size = 0;
    return Int("size", &size) == RVDB_OK ? size : 0;
  }

 private:
  const std::string* Value(const char* column) const {
    const auto found = m_columns.find(column);
    return found == m_columns.end() ? nullptr : &found->second;
  }
  uint32_t Text(const char* column, CString* text) const {
    const std::string* value = Value(column);
    if (!value) return RVDB_E_FAIL;
    *text = value->c_str();
    return RVDB_OK;
  }
  template <typename T>
  uint32_t Int(const char* column, T* number) const {
    const std::string* value = Value(column);
    if (!value) return RVDB_E_FAIL;
    *number = static_cast<T>(std::strtoll(value->c_str(), nullptr, 10));
    return RVDB_OK;
  }
  uint32_t Real(const char* column, float* number) const {
    const std::string* value = Value(column);
    if (!value) return RVDB_E_FAIL;
    *number = std::strtof(value->c_str(), nullptr);
    return RVDB_OK;
  }
  uint32_t Time(const char* column, FILETIME* time) const {
    uint64_t ticks = 0;
    const uint32_t result = Int(column, &ticks);
    if (result == RVDB_OK) *time = FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    return result;
  }

  std::map<std::string, std::string> m_columns;
  std::string m_drive;
  int32_t m_references = 1;
};

struct Input {
  std::vector<std::map<std::string, std::string>> rows;
  std::string commits;
  uint64_t diskBytes = 0;
};

Input Make(const fs::path& disk, const std::string& text) {
  std::error_code ignored;
  fs::remove_all(disk, ignored);
  fs::create_directories(disk, ignored);
  Input input;
  size_t files = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string kind;
    std::getline(fields, kind, '\t');
    if (kind == "row" && input.rows.size() < kMostRows) {
      std::map<std::string, std::string> columns;
      for (std::string field; std::getline(fields, field, '\t');) {
        const size_t equals = field.find('=');
        if (equals != std::string::npos) columns[field.substr(0, equals)] = field.substr(equals + 1);
      }
      input.rows.push_back(std::move(columns));
    } else if (kind == "file" && files < kMostFiles) {
      ++files;
      std::string name;
      std::getline(fields, name, '\t');
      unsigned long size = 0;
      long long time = 0;
      fields >> size >> time;
      fs::path place;
      if (!fuzz::PlaceOf(name, place) || fs::is_directory(disk / place, ignored)) continue;
      const size_t bytes = size % (kMostFileBytes + 1);
      input.diskBytes += bytes;
      fuzz::MakeFile(disk / place, bytes, time);
    } else if (kind == "commits") {
      std::getline(fields, input.commits);
      if (input.commits.size() > kMostRecords) input.commits.resize(kMostRecords);
    }
  }
  return input;
}

// A row's judgment: whether it is a candidate, with what it found.
struct Judgment {
  bool candidate = false;
  int32_t state = 0;
  int32_t existence = 0;
  uint64_t size = 0;
  std::string recordPath;
  bool operator==(const Judgment& other) const {
    return candidate == other.candidate && state == other.state && existence == other.existence &&
           size == other.size && recordPath == other.recordPath;
  }
};

Judgment Judge(FuzzRow& row, CompanionSizeCache& beside) {
  BackupCandidateReader::Candidate candidate;
  Judgment judgment;
  judgment.candidate = BackupCandidateReader::Judge(&row, beside, candidate);
  judgment.state = candidate.status.GetState();
  judgment.existence = candidate.status.GetExistence();
  judgment.size = candidate.status.GetTotalSize();
  if (candidate.record && candidate.record->GetPath()) judgment.recordPath = candidate.record->GetPath();
  return judgment;
}

void CheckJudgment(const Judgment& judgment, const FuzzRow& row, uint64_t diskBytes) {
  if (judgment.candidate && (judgment.state != 1 || judgment.existence == 2 ||
                             GetPathDriveNumber(judgment.recordPath.c_str()) < 0))
    std::abort();
  // The row's own size and each file of the disk once at most.
  const int64_t rowSize = row.Size();
  if (judgment.size > (rowSize > 0 ? static_cast<uint64_t>(rowSize) : 0) + diskBytes) std::abort();
}

// The recording of a burned disc over the input's answers: no row is
// committed twice, none is left out of a complete recording, and the count
// of writes stays within the retries.
void PlayCommits(const std::string& answers) {
  const int count = static_cast<int>(answers.size());
  std::vector<int> pending;
  std::set<int> committed, failedOnce;
  int writes = 0;
  const BackupRecordOutcome outcome = RunBackupRecordBatches(
      count,
      [&](int row) {
        if (row < 0 || row >= count || committed.count(row) || ++writes > 5 * count + 5) std::abort();
        if (answers[static_cast<size_t>(row)] == 'x') return false;
        pending.push_back(row);
        return true;
      },
      [&] {
        // The database drops the rows of a failed commit.
        const int at = pending.empty() ? -1 : pending.back();
        const char answer = at >= 0 ? answers[static_cast<size_t>(at)] : ' ';
        if (answer == '!' || (answer == '?' && failedOnce.insert(at).second)) {
          pending.clear();
          return false;
        }
        for (int row : pending)
          if (!committed.insert(row).second) std::abort();
        pending.clear();
        return true;
      },
      [&](int percent) {
        if (percent < 0 || percent > 100) std::abort();
      });
  if (outcome.committed != static_cast<int>(committed.size()) || outcome.committed + outcome.missing > count)
    std::abort();
  if (outcome.complete && (outcome.committed != count || !outcome.error.IsEmpty())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMostBytes) return 0;
  static const fs::path disk = fuzz::ScratchFolder("lumira-fuzz-backup-records") / "disk";
  static const std::string drive = platform::ToDrivePath(disk.string());
  const Input input = Make(disk, std::string(reinterpret_cast<const char*>(data), size));
  CompanionSizeCache kept;
  for (const auto& columns : input.rows) {
    FuzzRow row(columns, drive);
    const Judgment judgment = Judge(row, kept);
    CheckJudgment(judgment, row, input.diskBytes);
    // The same row judged alone: the listings kept from earlier rows
    // answer as the disk does.
    CompanionSizeCache alone;
    FuzzRow again(columns, drive);
    if (!(Judge(again, alone) == judgment)) std::abort();
  }
  PlayCommits(input.commits);
  return 0;
}

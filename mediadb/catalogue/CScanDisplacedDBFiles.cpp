/*
 * Finds catalogue rows whose files have vanished, looks for those files on fixed and network
 * drives, and records new paths or removes rows. Two folder trees are built: one from the
 * database, holding the rows, and one from the disks, where folders without a match are dropped
 * again. Rows and disk files are linked in both directions with a score; ambiguous links are then
 * thinned out, and folders that moved as a whole are recognised by the votes of their files. Run
 * searches and leaves the database unchanged; ApplyAll writes the outcome afterwards and uses up
 * the database tree.
 */
#include "mediadb/catalogue/CScanDisplacedDBFiles.h"

#include <algorithm>
#include <vector>

#include "files/manager/CQuestionBox.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/ManagerServices.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/CRT.h"
#include "platform/base/CString.h"
#include "platform/base/NoCase.h"
#include "platform/files/DriveMap.h"
#include "platform/files/FileApi.h"
#include "platform/files/FolderWalk.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Volumes.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/mapping/CDrive.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mirror/RVDBMirrorFileOperation.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/write/IRVDBWrite.h"
#include "ui/info/CMultiReq.h"

using namespace rvdba;

namespace {

constexpr UINT kCheckingPaths = 64577;
constexpr UINT kSeekingMoved = 64578;
// Rows whose file the catalogue already marks as missing on disk.
constexpr DWORD kFileMissingFlag = 0x8;
// Access flags that do not tell files apart.
constexpr DWORD kNeutralFacFlags = 0x8000 | 0x10000;

int64_t Ticks(const FILETIME& time) {
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

bool SameTime(const FILETIME& a, const FILETIME& b) { return Ticks(a) == Ticks(b); }

std::string ExtensionOf(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The components of a folder path, last first.
std::vector<std::string> ComponentsFromEnd(const std::string& path) {
  // Starting at the end lets Score compare the nearest folders first: "\Music\Rock\" gives "Rock",
  // then "Music". Repeated backslashes give no empty parts.
  std::vector<std::string> parts;
  size_t end = path.size();
  while (end > 0) {
    while (end > 0 && path[end - 1] == '\\') --end;
    size_t start = end;
    while (start > 0 && path[start - 1] != '\\') --start;
    if (start < end) parts.push_back(path.substr(start, end - start));
    end = start;
  }
  return parts;
}

bool PathExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string WithoutSlash(std::string text) {
  while (!text.empty() && text.back() == '\\') text.pop_back();
  return text;
}

// The system's own trees on the root drive hold no media and never end.
bool IsSystemTree(const std::string& drivePath) {
  static const char* const kTrees[] = {"C:\\proc", "C:\\sys", "C:\\dev", "C:\\run"};
  for (const char* tree : kTrees)
    if (utf8::EqualNoCase(WithoutSlash(drivePath), tree)) return true;
  return false;
}

// Another drive mounted inside this one is walked under its own letter.
bool IsOtherDrive(const std::string& drivePath, char letter) {
  std::string linux;
  // A path that cannot be converted counts as another drive and is left out of the walk.
  if (!platform::ToLinuxPath(drivePath, linux)) return true;
  return platform::DriveMap::Instance().DriveOfLinuxPath(linux).letter != letter;
}

void ProgressText(CString& text, UINT id, const char* fallback, int percent, const std::string& extra, bool newline) {
  CString caption = ResourceText(id, fallback);
  if (newline)
    text.Format("%s   (%i%%)\n%s", caption.GetString(), percent, extra.c_str());
  else
    text.Format("%s   (%i%%)", caption.GetString(), percent);
}

}  // namespace

// Within a kind, a share is identified by its root, any other volume by its serial. Drive letter,
// volume id and availability take no part, so a disk met by ScanDrives and the same disk described
// by a database row are equal keys even under different letters.
bool CScanDisplacedDBFiles::CDBVolume::operator<(const CDBVolume& other) const {
  if (kind != other.kind) return kind < other.kind;
  if (kind == 4) return _stricmp(root.c_str(), other.root.c_str()) < 0;
  return serial < other.serial;
}

bool CScanDisplacedDBFiles::ByCreation::operator()(const CDBFile* a, const CDBFile* b) const {
  return Ticks(a->creation) < Ticks(b->creation);
}

bool CScanDisplacedDBFiles::ByWrite::operator()(const CDBFile* a, const CDBFile* b) const {
  return Ticks(a->lastWrite) < Ticks(b->lastWrite);
}

bool CScanDisplacedDBFiles::ByName::operator()(const CDBFile* a, const CDBFile* b) const {
  return _stricmp(a->name.c_str(), b->name.c_str()) < 0;
}

// Volumes are compared by value, not by pointer, because rows and disk files hang in separate
// trees with CDBVolume objects of their own.
bool CScanDisplacedDBFiles::ByPlace::operator()(const CDBFile* a, const CDBFile* b) const {
  if (*a->dir->volume < *b->dir->volume) return true;
  if (*b->dir->volume < *a->dir->volume) return false;
  const int folders = _stricmp(a->dir->path.c_str(), b->dir->path.c_str());
  if (folders != 0) return folders < 0;
  return _stricmp(a->name.c_str(), b->name.c_str()) < 0;
}

// Files.

int CScanDisplacedDBFiles::CDBFile::GetState(CDBFile** candidate) const {
  if (candidate) *candidate = (m_state == Moved || m_state == MovedWithFolder) ? Best() : nullptr;
  return m_state;
}

// A file that goes missing together with its folder becomes MissingWithFolder, which Commit passes
// over because the operation on the folder covers it.
void CScanDisplacedDBFiles::CDBFile::SetState(int state) {
  if (state == Missing && dir && dir->GetState() == CDBDir::Missing) state = MissingWithFolder;
  m_state = state;
}

std::string CScanDisplacedDBFiles::CDBFile::GetFullPath() const { return dir ? dir->GetFullPath() + name : name; }

bool CScanDisplacedDBFiles::CDBFile::CheckExists() {
  // The disk is asked once; later calls answer from the state. On a volume that is not available
  // the file counts as missing without a disk access.
  if (m_state == Unchecked) {
    const std::string path = GetFullPath();
    if (!path.empty()) SetState(dir->volume->available && PathExists(path) ? Exists : Missing);
  }
  return m_state == Exists;
}

// The first candidate makes a missing row Moved, a second one makes it Ambiguous, while a disk
// file stays Exists however many rows claim it. The same pair can arrive several times, since a
// disk file is looked up by name, size and both times, so a known candidate is ignored.
void CScanDisplacedDBFiles::CDBFile::AddCandidate(CDBFile* other) {
  for (const auto& [score, candidate] : candidates)
    if (candidate == other) return;
  candidates.emplace(Score(*other, *this), other);
  if (m_state != Exists) SetState(candidates.size() < 2 ? Moved : Ambiguous);
}

void CScanDisplacedDBFiles::CDBFile::RemoveCandidate(CDBFile* other) {
  for (auto it = candidates.begin(); it != candidates.end(); ++it) {
    if (it->second != other) continue;
    candidates.erase(it);
    break;
  }
  // The reverse of AddCandidate: with one candidate left Ambiguous becomes Moved, with none left
  // Moved becomes missing again.
  if (m_state == Moved && candidates.empty())
    SetState(dir && (dir->GetState() == CDBDir::Missing || dir->GetState() == CDBDir::MissingBelowMissing)
                 ? MissingWithFolder
                 : Missing);
  else if (m_state == Ambiguous && candidates.size() == 1)
    SetState(Moved);
}

// Cuts the links on both sides, so the rejected candidates lose this file too and may become
// unambiguous themselves. They are collected first because erasing from `candidates` while looping
// over it would invalidate the loop's iterator.
void CScanDisplacedDBFiles::CDBFile::KeepOnlyCandidate(CDBFile* kept) {
  std::vector<CDBFile*> others;
  for (const auto& [score, candidate] : candidates)
    if (candidate != kept) others.push_back(candidate);
  for (CDBFile* other : others) {
    other->RemoveCandidate(this);
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
      if (it->second != other) continue;
      candidates.erase(it);
      break;
    }
  }
  if (m_state == Ambiguous) SetState(Moved);
}

// Writes the outcome for a file that needs an operation of its own, which is Missing or Moved.
// Files that go with their folder are left to CDBDir::Commit, and ambiguous ones stay as they are.
// The pattern names the path without a drive, such as "*:\Music\a.mp3"; the volume id says which
// volume is meant.
void CScanDisplacedDBFiles::CDBFile::Commit(CMultiReq* request) {
  if (!dir) return;
  const int volumeId = dir->volume->volumeId;
  CString pattern;
  pattern.Format("*:%s%s", dir->path.c_str(), name.c_str());
  uint32_t result = RVDB_OK;
  bool done = false;
  if (m_state == Missing) {
    result = RVDBMirrorFileOperationOnVolume(volumeId, pattern, nullptr, 1);
    done = true;
  } else if (m_state == Moved && Best()) {
    result = RVDBMirrorFileOperationOnVolume(volumeId, pattern, Best()->GetFullPath().c_str(), 1);
    done = true;
  }
  // The missing mark of a moved row is cleared only after the new path was recorded without an
  // error.
  if (done && !DbFailed(result) && (fileFlags & kFileMissingFlag) && (m_state == Moved || m_state == MovedWithFolder)) {
    DbRef<IRVDBWrite> write;
    result = RVDBCreateWrite(write.Put());
    if (!DbFailed(result)) result = write->SetFileID(fileId);
    if (!DbFailed(result)) result = write->ClearFileFlags(kFileMissingFlag);
    if (!DbFailed(result)) result = write->Execute();
    if (!DbFailed(result)) result = write->Commit();
  }
  if (DbFailed(result)) ShowDatabaseError(result, request, "");
}

// Folders.

CScanDisplacedDBFiles::CDBDir::CDBDir(std::shared_ptr<CDBVolume> ofVolume, CDBDir* parentDir, std::string folderPath)
    : volume(std::move(ofVolume)), parent(parentDir), path(std::move(folderPath)) {}

// Keeps Missing for the topmost folder of a missing tree and marks what lies below as going with
// it, so that Commit issues one operation for the tree. The state is set before the loops because
// the children look at their parent's state.
void CScanDisplacedDBFiles::CDBDir::SetState(int state) {
  if (state == Missing && parent && (parent->m_state == Missing || parent->m_state == MissingBelowMissing))
    state = MissingBelowMissing;
  m_state = state;
  if (state != Missing && state != MissingBelowMissing) return;
  for (auto& [name, file] : files)
    if (file->GetState() == CDBFile::Missing) file->SetState(CDBFile::MissingWithFolder);
  for (auto& [name, child] : children)
    if (child->m_state == Missing) child->SetState(MissingBelowMissing);
}

bool CScanDisplacedDBFiles::CDBDir::CheckExists() {
  if (m_state == Unchecked) SetState(volume->available && PathExists(GetFullPath()) ? Exists : Missing);
  return m_state == Exists;
}

CScanDisplacedDBFiles::CDBDir* CScanDisplacedDBFiles::CDBDir::GetOrAddChild(const std::string& name) {
  // Paths are kept from the volume's root with a backslash at both ends: "\" plus "Music" gives
  // "\Music\". Children share the volume object of their parent.
  auto& child = children[name];
  if (!child) child = std::make_unique<CDBDir>(volume, this, path + name + "\\");
  return child.get();
}

CScanDisplacedDBFiles::CDBFile* CScanDisplacedDBFiles::CDBDir::FindOrAddFile(const CDBFile& file) {
  auto& stored = files[file.name];
  // A name already stored is returned unchanged and the data passed in is ignored. A new copy gets
  // its folder here, since the row built in LoadDatabaseFiles has none yet.
  if (!stored) {
    stored = std::make_unique<CDBFile>(file);
    stored->dir = this;
  }
  return stored.get();
}

int CScanDisplacedDBFiles::CDBDir::CountFiles() const {
  int count = static_cast<int>(files.size());
  for (const auto& [name, child] : children) count += child->CountFiles();
  return count;
}

// Works from the deepest level up, so files and subfolders with a destination of their own are
// dealt with before the pattern of the folder above them. A recursive commit destroys the files
// and children it has handled; pointers to them, such as those in m_missingByName, must not be
// followed afterwards. Move targets stay valid because they belong to the disk tree.
void CScanDisplacedDBFiles::CDBDir::Commit(CMultiReq* request, bool recursive) {
  if (recursive) {
    for (auto& [name, file] : files) file->Commit(request);
    files.clear();
    for (auto& [name, child] : children) child->Commit(request, true);
    children.clear();
  }
  CString pattern;
  pattern.Format("*:%s", path.c_str());
  uint32_t result = RVDB_OK;
  if (m_state == Missing)
    result = RVDBMirrorFileOperationOnVolume(volume->volumeId, pattern, nullptr, 1);
  else if (m_state == Moved && target)
    result = RVDBMirrorFileOperationOnVolume(volume->volumeId, pattern, target->GetFullPath().c_str(), 1);
  if (DbFailed(result)) ShowDatabaseError(result, request, "");
}

// The search.

int CScanDisplacedDBFiles::Score(const CDBFile& a, const CDBFile& b) {
  // Different extensions rule a pair out at once, whatever else agrees. Example: \Old\Music\a.mp3
  // found as \New\Music\a.mp3 on the same volume with equal size and times scores 12 for the name,
  // 7 for the size, 2 for Music, 1 for the volume, 6 for the creation time and 5 for the write
  // time, 33 in all, before the points for the access flags.
  if (!utf8::EqualNoCase(ExtensionOf(a.name), ExtensionOf(b.name))) return 0;
  int score = a.name == b.name ? 12 : utf8::EqualNoCase(a.name, b.name) ? 11 : 0;
  if (a.size == b.size) score += 7;
  if (a.dir && b.dir) {
    if (utf8::EqualNoCase(a.dir->GetFullPath(), b.dir->GetFullPath())) {
      score += 2;
    } else {
      const auto left = ComponentsFromEnd(a.dir->path);
      const auto right = ComponentsFromEnd(b.dir->path);
      // Counts equal folder names from the end and stops at the first difference, so a match
      // higher up does not count once a nearer folder differs.
      for (size_t i = 0; i < left.size() && i < right.size() && utf8::EqualNoCase(left[i], right[i]); ++i) score += 2;
    }
  }
  const bool sameVolume = a.dir && b.dir && utf8::EqualNoCase(a.dir->volume->root, b.dir->volume->root);
  if (sameVolume) score += 1;
  if (SameTime(a.creation, b.creation)) score += sameVolume ? 6 : 1;
  if (SameTime(a.lastWrite, b.lastWrite)) score += 5;
  for (const CDBFile* file : {&a, &b})
    if (file->GetState() == CDBFile::Exists && !(file->facFlags & ~kNeutralFacFlags)) score += 1;
  return score;
}

// Tells how clearly disk file `y` points back at row `x`; a value above 1 means that `x` is its
// sole or strictly best candidate. If y has rows scoring 30, 20 and 15, the first gets 1 + 1/20 =
// 1.05, the second 10/11 = 0.91 and the third 15 - 20 = -5. A sole candidate gets 3. Ties for the
// best place stay below 1.
double CScanDisplacedDBFiles::Confidence(const CDBFile& y, const CDBFile& x) {
  if (y.candidates.empty()) return -999999;
  if (y.candidates.size() == 1) return y.Best() == &x ? 3 : -999999;
  const int b = Score(x, y);
  const int c = std::next(y.candidates.begin())->first;
  if (y.Best() == &x && b > c) return c > 0 ? 1 + 1.0 / c : 2;
  if (b < c) return b - c;
  for (const auto& [score, candidate] : y.candidates) {
    if (score == c) continue;
    const double d = std::abs(score - c);
    return d / (d + 1);
  }
  return static_cast<double>(c) / (c + 1);
}

// The order matters: the walk needs the drives and the sets of missing rows, the folder votes need
// the links already thinned out, and the counts need the final states. Returns 0 without walking
// when the database cannot be read or no row is missing.
int CScanDisplacedDBFiles::Run() {
  ScanDrives();
  if (!LoadDatabaseFiles()) return 0;
  WalkVolumes();
  ResolveAmbiguities();
  ResolveAllDirectoryMoves();
  CountResults();
  return 1;
}

void CScanDisplacedDBFiles::ScanDrives() {
  for (int letter = 0; letter < 26 && m_running; ++letter) {
    const std::string root = std::string(1, static_cast<char>('A' + letter)) + ":\\";
    const UINT type = GetDriveType(root.c_str());
    // Only fixed and network drives are searched, so a file moved to a removable or optical medium
    // is not found here.
    if (!GetTavikQZ()->IsRemovableOrCDDrive(letter) && (type == DRIVE_FIXED || type == DRIVE_REMOTE))
      AddScannedVolume(root.substr(0, 2));
    CString text;
    text.Format("%s   (%i%%)", root.c_str(), letter * 100 / 26);
    OnProgress(letter * 100 / 26, text);
  }
}

void CScanDisplacedDBFiles::AddScannedVolume(const std::string& root) {
  auto volume = std::make_shared<CDBVolume>();
  volume->root = WithoutSlash(root);
  volume->available = 1;
  const std::string withSlash = volume->root + "\\";
  volume->kind = LocationOfDriveType(GetDriveType(withSlash.c_str()));
  // A mapped share takes its network root instead of its letter, so that it equals the share named
  // in the database rows.
  if (volume->kind == 4) {
    std::string linux;
    if (platform::ToLinuxPath(withSlash, linux)) {
      const auto drive = platform::DriveMap::Instance().DriveOfLinuxPath(linux);
      if (!drive.source.empty()) volume->root = platform::UncRootOf(drive);
    }
  } else {
    DWORD serial = 0;
    if (!GetVolumeInformation(withSlash.c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
      volume->complete = 0;
    volume->serial = serial;
  }
  // The same volume under a second letter is dropped before its bytes are added, so it is neither
  // walked nor counted twice.
  if (m_walkVolumes.count(*volume)) return;
  ULARGE_INTEGER freeBytes{}, totalBytes{};
  if (GetDiskFreeSpaceEx(withSlash.c_str(), nullptr, &totalBytes, &freeBytes))
    m_bytesTotal += totalBytes.QuadPart - freeBytes.QuadPart;
  // The key is a copy of its own because `volume` is moved away in the same call that needs the
  // key.
  const CDBVolume key = *volume;
  m_walkVolumes.emplace(key, std::make_unique<CDBDir>(std::move(volume), nullptr, "\\"));
}

CScanDisplacedDBFiles::CDBDir* CScanDisplacedDBFiles::FindOrCreatePath(const CDBVolume& volume,
                                                                       const std::string& folder) {
  auto& root = m_databaseRoots[volume];
  if (!root) root = std::make_unique<CDBDir>(std::make_shared<CDBVolume>(volume), nullptr, "\\");
  CDBDir* dir = root.get();
  // The parts come last first and are turned round, since the tree is built from the root
  // downwards. Missing folders are added on the way; an empty folder text gives the root.
  auto parts = ComponentsFromEnd(folder);
  std::reverse(parts.begin(), parts.end());
  for (const std::string& part : parts) dir = dir->GetOrAddChild(part);
  return dir;
}

int CScanDisplacedDBFiles::LoadDatabaseFiles() {
  DbRef<IRVDBCondition> condition;
  DbRef<IRVDBRead> read;
  int rows = 0;
  const CRVDBCol columns = RVDBF_Path | RVDBF_C_FileID | RVDBF_C_Filesize | RVDBF_C_LastWriteTime |
                           RVDBF_C_CreationTime | RVDBF_C_FACFlags | RVDBF_C_FileFlags |
                           CDatabaseHandler::GetVolumeColumns();
  uint32_t code = RVDBCreateLocationCondition(condition.Put(), 0, 3);
  if (!DbFailed(code)) code = RVDBCreateRead(condition.get(), read.Put());
  if (!DbFailed(code)) code = read->GetCount(&rows);
  if (!DbFailed(code)) code = read->AddColumnOfInterest(columns, 0);
  if (!DbFailed(code)) code = read->Execute(-1);
  if (DbFailed(code) || !read) {
    ShowDatabaseError(DbFailed(code) ? code : RVDB_E_FAIL, nullptr, "");
    return 0;
  }
  DbRef<IRVDBDataSet> row;
  for (int index = 0; m_running && read->Fetch(row.Put()) == RVDB_OK && row; ++index) {
    CDBVolume volume;
    int location = 0, serial = 0, id = -1;
    volume.complete = !DbFailed(row->GetLocation(&location)) && !DbFailed(row->GetVolumeID(&id));
    volume.kind = location;
    volume.volumeId = id;
    CString text;
    if (location == 4) {
      if (DbFailed(row->GetShare(&text))) volume.complete = 0;
      volume.root = WithoutSlash(text.GetString());
      volume.available = PathExists(volume.root + "\\");
    } else {
      if (DbFailed(row->GetVolumeSerial(&serial))) volume.complete = 0;
      volume.serial = static_cast<DWORD>(serial);
      const uint32_t drive = row->GetDrive(&text);
      // RVDB_E_NO_DRIVE is a regular answer for a volume without a drive at the moment, so the row
      // stays complete; other errors make it unusable.
      if (drive == RVDB_OK) {
        volume.root = WithoutSlash(text.GetString());
        volume.available = 1;
      } else if (drive != RVDB_E_NO_DRIVE) {
        volume.complete = 0;
      }
    }
    CString folder, name;
    CDBFile file;
    int fileId = -1, facFlags = 0, fileFlags = 0;
    int64_t size = 0;
    // A row with an unreadable field is left out altogether, because matching on half its data
    // could link it to the wrong file. The two flag values are read separately and may fail
    // without that effect.
    file.complete = volume.complete && !DbFailed(row->GetDirectory(&folder)) && !DbFailed(row->GetFilename(&name)) &&
                    !DbFailed(row->GetFileID(&fileId)) && !DbFailed(row->GetFilesize(&size)) &&
                    !DbFailed(row->GetLastWriteTime(&file.lastWrite)) &&
                    !DbFailed(row->GetCreationTime(&file.creation));
    row->GetFACFlags(&facFlags);
    row->GetFileFlags(&fileFlags);
    if (file.complete) {
      file.name = name.GetString();
      file.size = size;
      file.fileId = fileId;
      file.facFlags = static_cast<DWORD>(facFlags);
      file.fileFlags = static_cast<DWORD>(fileFlags);
      CDBFile* stored = FindOrCreatePath(volume, folder.GetString())->FindOrAddFile(file);
      // Present files are remembered too: MatchDiskFile must know whether a file met on disk
      // already has a row of its own.
      if (stored->CheckExists())
        m_presentFiles.insert(stored);
      else if (stored->GetState() == CDBFile::Missing || stored->GetState() == CDBFile::MissingWithFolder) {
        // Rows of removable and optical media that are not inserted, and
        // of shares that do not answer, are left alone.
        if (volume.available || volume.kind == 1) m_missingByName.insert(stored);
      }
    }
    if (index % 50 == 0 && rows > 0) {
      CString status;
      ProgressText(status, kCheckingPaths, "File paths will now be checked (deleted and moved files) ...",
                   index * 100 / rows, {}, false);
      OnProgress(index * 100 / rows + 100, status);
    }
  }
  if (m_missingByName.empty()) return 0;
  // The same row pointers go into four orders, one for each lookup in MatchDiskFile. Name, size
  // and times of a row must not change from here on, or the sets would no longer be sorted.
  for (CDBFile* file : m_missingByName) {
    m_missingBySize.insert(file);
    m_missingByCreation.insert(file);
    m_missingByWrite.insert(file);
  }
  return 1;
}

void CScanDisplacedDBFiles::WalkVolumes() {
  m_bytesWalked = 0;
  for (auto& [volume, root] : m_walkVolumes) {
    if (!m_running) break;
    WalkDir(*root);
  }
}

void CScanDisplacedDBFiles::WalkProgress(const std::string& folder) {
  // No drive may have answered its size.
  const uint64_t total = m_bytesTotal ? m_bytesTotal : 1;
  // The walk can count more bytes than the drives reported as used, so the sum is capped to keep
  // the percentage at 100 or below.
  const uint64_t walked = std::min(m_bytesWalked, total);
  CString status;
  ProgressText(status, kSeekingMoved, "The moved files will be sought...", static_cast<int>(walked * 100 / total),
               folder, true);
  OnProgress(static_cast<int>(walked * 900 / total) + 100, status);
}

// Returns whether the folder or something below it matched a missing row. A folder that cannot be
// opened returns false; a recycler folder is passed over with true and stays in the tree without
// content.
bool CScanDisplacedDBFiles::WalkDir(CDBDir& dir) {
  const std::string folder = dir.GetFullPath();
  if (IsRecyclerPath(folder.c_str())) return true;
  WalkProgress(folder);
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile((folder + "*.*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool matched = false;
  // A share has a network root and no letter; 0 then switches off the check for other drives.
  const char letter = dir.volume->root.size() >= 2 && dir.volume->root[1] == ':' ? dir.volume->root[0] : 0;
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    // Links are not followed: a folder would be met twice, or forever, and
    // a link to a file is a second name of a file met at its own path.
    if (IsLinkEntry(data)) continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      const std::string child = folder + name;
      if (IsSystemTree(child) || (letter && IsOtherDrive(child, letter))) continue;
      // Only subtrees without a match are dropped. Rows hold plain pointers to the disk files they
      // are linked to, so a folder with a linked file has to stay.
      if (WalkDir(*dir.GetOrAddChild(name)))
        matched = true;
      else
        dir.RemoveChild(name);
      continue;
    }
    // Lives on the stack for this one entry. LinkCandidate copies it into the tree when a row
    // matches; otherwise it leaves no trace.
    CDBFile diskFile;
    diskFile.dir = &dir;
    diskFile.name = name;
    diskFile.size = static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    diskFile.creation = data.ftCreationTime;
    diskFile.lastWrite = data.ftLastWriteTime;
    diskFile.SetState(CDBFile::Exists);
    m_bytesWalked += static_cast<uint64_t>(diskFile.size);
    if (MatchDiskFile(diskFile)) matched = true;
  } while (m_running && FindNextFile(find, &data));
  FindClose(find);
  return matched;
}

// A disk file without a row of its own is compared with the missing rows that share its name,
// size, creation time or write time. One that has a row can still be the twin of a missing row,
// but then name, size and write time must all agree.
bool CScanDisplacedDBFiles::MatchDiskFile(CDBFile& diskFile) {
  CDBFile* stored = nullptr;
  bool linked = false;
  const auto present = m_presentFiles.find(&diskFile);
  if (present == m_presentFiles.end()) {
    const auto range = [&](auto& set) {
      const auto [first, last] = set.equal_range(&diskFile);
      for (auto it = first; it != last; ++it) linked |= LinkCandidate(*it, diskFile, stored);
    };
    range(m_missingByName);
    range(m_missingBySize);
    range(m_missingByCreation);
    range(m_missingByWrite);
    return linked;
  }
  // The flags known from its row are taken over because a file found on disk brings none, and
  // Score looks at them.
  diskFile.facFlags = (*present)->facFlags;
  const auto [first, last] = m_missingByName.equal_range(&diskFile);
  for (auto it = first; it != last; ++it) {
    CDBFile* row = *it;
    if (row->size == diskFile.size && SameTime(row->lastWrite, diskFile.lastWrite) &&
        (row->facFlags & (*present)->facFlags) == (*present)->facFlags)
      linked |= LinkCandidate(row, diskFile, stored);
  }
  return linked;
}

// Links a row and a disk file in both directions if they score at all. The copy in the tree is
// made at the first link and `stored` carries it to the next calls, so one disk file gets one
// node. The candidate count tells a new pair from one already linked.
bool CScanDisplacedDBFiles::LinkCandidate(CDBFile* row, CDBFile& diskFile, CDBFile*& stored) {
  if (Score(*row, diskFile) <= 0) return false;
  if (!stored) stored = diskFile.dir->FindOrAddFile(diskFile);
  const size_t before = row->candidates.size();
  row->AddCandidate(stored);
  if (row->candidates.size() != before) stored->AddCandidate(row);
  return true;
}

// Settles an ambiguous row only when the choice is mutual: the disk file must be the row's best
// and the row must be the clear favourite of that disk file. Otherwise the row stays ambiguous.
bool CScanDisplacedDBFiles::Resolve(CDBFile& row) {
  if (row.candidates.size() < 2) return false;
  const auto keepOnly = [&](CDBFile* kept) {
    kept->KeepOnlyCandidate(&row);
    row.KeepOnlyCandidate(kept);
    return true;
  };
  const int best = row.candidates.begin()->first;
  const int second = std::next(row.candidates.begin())->first;
  if (best > second) return Confidence(*row.Best(), row) > 1 ? keepOnly(row.Best()) : false;
  // Several disk files share the best score, so their own view decides. If one has only this row
  // as candidate (3) and the other prefers another row (below 1), the first is kept; two with 3
  // each leave the row ambiguous.
  double highest = -1e300;
  std::vector<std::pair<double, CDBFile*>> tops;
  for (const auto& [score, candidate] : row.candidates) {
    if (score != best) break;
    const double confidence = Confidence(*candidate, row);
    tops.emplace_back(confidence, candidate);
    highest = std::max(highest, confidence);
  }
  if (highest <= 1) return false;
  CDBFile* only = nullptr;
  int reaching = 0;
  for (const auto& [confidence, candidate] : tops) {
    if (confidence < highest) continue;
    ++reaching;
    only = candidate;
  }
  return reaching == 1 ? keepOnly(only) : false;
}

void CScanDisplacedDBFiles::ResolveAmbiguities() {
  const int count = static_cast<int>(m_missingByName.size());
  // Settling one row takes its disk file away from other rows, which may make those decidable, so
  // passes are repeated until one settles nothing. Each success removes links, hence the loop
  // ends.
  for (;;) {
    int ambiguous = 0, resolved = 0, index = 0;
    for (CDBFile* row : m_missingByName) {
      if (!m_running) return;
      if (row->candidates.size() > 1) {
        ++ambiguous;
        if (Resolve(*row)) ++resolved;
      }
      if (++index % 100 == 0 && index < 2 * count) OnProgress(index * 25 / count + 800, "");
    }
    if (ambiguous == 0 || resolved == 0) break;
  }
}

void CScanDisplacedDBFiles::ResolveAllDirectoryMoves() {
  for (auto& [volume, root] : m_databaseRoots) ResolveDirectoryMoves(*root);
}

// Returns true when the folder and all folders below it are gone. Children go first because their
// moves count as votes for the parent, and a folder that still exists is never taken as moved.
bool CScanDisplacedDBFiles::ResolveDirectoryMoves(CDBDir& dir) {
  bool nothingExists = true;
  for (auto& [name, child] : dir.children)
    if (!ResolveDirectoryMoves(*child)) nothingExists = false;
  if (dir.CheckExists()) return false;
  if (!nothingExists) {
    dir.SetState(CDBDir::Missing);
    return false;
  }
  // Each file votes for the folder of its best candidate. A moved subfolder votes for the parent
  // of its own target, with as many votes as files that backed its move.
  std::map<CDBDir*, int> votes;
  for (auto& [name, file] : dir.files)
    if (CDBFile* best = file->Best()) ++votes[best->dir];
  for (auto& [name, child] : dir.children)
    if (child->GetState() == CDBDir::Moved && child->target && child->target->parent)
      votes[child->target->parent] += child->movedFiles;
  const int n = dir.CountFiles();
  CDBDir* target = nullptr;
  int count = 0;
  for (const auto& [candidate, votesFor] : votes)
    if (votesFor > count) {
      target = candidate;
      count = votesFor;
    }
  // A sole destination needs more than a quarter of all files in the subtree, competing ones more
  // than half. With 10 files, 3 votes for a single folder are enough (12 > 10), but 3 against 1
  // are not (6 < 10).
  const bool moved = target && (votes.size() == 1 ? count * 4 > n : count * 2 > n);
  if (!moved) {
    dir.SetState(CDBDir::Missing);
    return true;
  }
  dir.target = target;
  dir.movedFiles = count;
  dir.SetState(CDBDir::Moved);
  for (auto& [name, file] : dir.files) {
    CDBFile* best = file->Best();
    // Files that kept their name in the target are covered by the move of the folder. A file
    // renamed or moved elsewhere keeps its own state and gets its own operation.
    if (best && best->dir == target && utf8::EqualNoCase(best->name, file->name)) file->SetState(CDBFile::MovedWithFolder);
  }
  for (auto& [name, child] : dir.children) {
    if (child->GetState() != CDBDir::Moved || !child->target || child->target->parent != target) continue;
    const auto own = ComponentsFromEnd(child->path);
    const auto theirs = ComponentsFromEnd(child->target->path);
    // A subfolder goes with its parent only if it also kept its name; a renamed one stays Moved
    // and is written separately.
    if (!own.empty() && !theirs.empty() && own.front() == theirs.front()) child->SetState(CDBDir::MovedWithParent);
  }
  return true;
}

void CScanDisplacedDBFiles::CountResults() {
  m_movedCount = m_missingCount = m_ambiguousCount = 0;
  const int count = static_cast<int>(m_missingByName.size());
  int index = 0;
  // Files that moved or vanished with their folder are counted like single ones, so the totals
  // speak of files, not of operations.
  for (const CDBFile* row : m_missingByName) {
    switch (row->GetState()) {
      case CDBFile::Moved:
      case CDBFile::MovedWithFolder:
        ++m_movedCount;
        break;
      case CDBFile::Ambiguous:
        ++m_ambiguousCount;
        break;
      case CDBFile::Missing:
      case CDBFile::MissingWithFolder:
        ++m_missingCount;
        break;
      default:
        break;
    }
    if (++index % 100 == 0) OnProgress(index * 100 / count + 900, "");
  }
}

// Meant to run once after Run: the recursive commits empty the database tree that the results
// point into.
int CScanDisplacedDBFiles::ApplyAll() {
  CMultiReq request;
  for (auto& [volume, root] : m_databaseRoots) root->Commit(&request, true);
  return 1;
}

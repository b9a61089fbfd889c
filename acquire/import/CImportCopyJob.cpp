#include "acquire/import/CImportCopyJob.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "plugins/RVWIA/IRVWIA.h"
#include "acquire/devices/IPortableSources.h"
#include "acquire/import/CCopyBackup.h"
#include "acquire/import/ImportNames.h"
#include "files/drives/DriveFolderHelpers.h"
#include "gfx/imagefile/ExifPhotoFacts.h"
#include "platform/base/CRT.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/FoldCase.h"
#include "platform/files/ReplacingFile.h"
#include "platform/kernel/Time.h"

namespace {

constexpr DWORD kBlock = 1 << 20;
// Files copied at once from a card folder: a few requests in flight keep
// the card and the disk busy while one file waits for its Exif, times and
// name; more only hold more blocks of memory.
constexpr size_t kMaxLanes = 4;
// A name chosen free after a name conflict may be taken before the copy
// gets it (by another program writing the folder): so many more are tried
// before the file counts as failed.
constexpr int kRenameRetries = 8;
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Four FNV-1a lanes of eight bytes (a shift folds each lane's high bits
// back), so that no multiplication waits for the one before: one chained
// multiplication per word would cost more than reading the file.
class Hasher {
 public:
  void Mix(const unsigned char* data, DWORD length) {
    DWORD i = 0;
    for (; i + 32 <= length; i += 32)
      for (int lane = 0; lane < 4; ++lane) Step(m_lanes[lane], data + i + 8 * lane);
    for (; i + 8 <= length; i += 8) Step(m_lanes[0], data + i);
    for (; i < length; ++i) m_lanes[1] = (m_lanes[1] ^ data[i]) * kFnvPrime;
  }
  uint64_t Value() const {
    uint64_t hash = kFnvOffset;
    for (uint64_t lane : m_lanes) hash = (hash ^ lane) * kFnvPrime;
    return hash;
  }

 private:
  static void Step(uint64_t& lane, const unsigned char* word) {
    uint64_t value = 0;
    std::memcpy(&value, word, sizeof value);
    lane = (lane ^ value) * kFnvPrime;
    lane ^= lane >> 29;
  }
  uint64_t m_lanes[4] = {kFnvOffset, kFnvOffset ^ 1, kFnvOffset ^ 2, kFnvOffset ^ 3};
};

class Handle {
 public:
  explicit Handle(HANDLE handle) : m_handle(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return m_handle; }
  bool Close() {
    if (!Valid()) return true;
    const bool closed = CloseHandle(m_handle) != FALSE;
    m_handle = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE m_handle;
};

// Reads the whole of `source` through `buffer` (kBlock bytes), writing
// what it reads to `copy` when there is one and hashing it when asked.
bool ReadHashing(const std::string& source, HANDLE copy, unsigned char* buffer, uint64_t* hash, uint64_t& size) {
  Handle in(CreateFile(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!in.Valid()) return false;
  Hasher hasher;
  size = 0;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(in.Get(), buffer, kBlock, &read, nullptr)) return false;
    if (read == 0) break;
    DWORD written = 0;
    if (copy != INVALID_HANDLE_VALUE && (!WriteFile(copy, buffer, read, &written, nullptr) || written != read))
      return false;
    if (hash) hasher.Mix(buffer, read);
    size += read;
  }
  if (hash) *hash = hasher.Value();
  return true;
}

// Copies `source` over the file `target`, hashing what it read when asked,
// and gives the copy `time` when there is one (through the handle it
// wrote with: no second opening of each copy). A new copy reaches the
// device with the whole batch's (see Run), before any source may go; one
// that will replace a file is flushed now, so that a crash cannot leave the
// replaced file gone and its successor empty.
bool CopyHashing(const std::string& source, const std::string& target, bool replacing, const FILETIME* time,
                 unsigned char* buffer, uint64_t* hash, uint64_t& size) {
  Handle out(CreateFile(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  return out.Valid() && ReadHashing(source, out.Get(), buffer, hash, size) &&
         (!time || SetFileTime(out.Get(), nullptr, time, time)) && (!replacing || FlushFileBuffers(out.Get())) &&
         out.Close();
}

bool SetTimes(const std::string& path, const FILETIME& time) {
  Handle file(CreateFile(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  return file.Valid() && SetFileTime(file.Get(), nullptr, &time, &time);
}

// The shooting time is the camera's local time.
bool PhotoTime(const SYSTEMTIME& local, FILETIME& utc) {
  FILETIME localTime{};
  return SystemTimeToFileTime(&local, &localTime) && LocalFileTimeToFileTime(&localTime, &utc);
}

}  // namespace

// One copying thread's block, and the records of the file it copies, which
// wait for the file's turn in the card's order.
struct CImportCopyJob::Lane {
  std::unique_ptr<unsigned char[]> buffer = std::make_unique_for_overwrite<unsigned char[]>(kBlock);
  // Null when the files are copied one by one: records go out at once.
  Dispatch* dispatch = nullptr;
  size_t file = 0;
  std::vector<TSourceDest> records;
};

// What the thread handing out the files shares with the lanes, all under
// `lock`. A name is held by the file in flight that is to take it (its
// own, folded, and any new one chosen for it) until that file is in place
// or given up, so that at any moment a name is either in the folder or
// held.
struct CImportCopyJob::Dispatch {
  explicit Dispatch(size_t files) : records(files), finished(files), held(files) {}
  // The threads end, whatever ended the dispatching, before the state
  // they use goes.
  ~Dispatch() {
    {
      std::lock_guard<std::mutex> hold(lock);
      stop = true;
    }
    handed.notify_all();
    for (std::thread& thread : threads) thread.join();
  }
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;

  void Hold(std::string folded, size_t file) {
    names.emplace(folded, file);
    held[file].push_back(std::move(folded));
  }
  void Release(size_t file) {
    for (const std::string& name : held[file]) names.erase(name);
    held[file].clear();
  }
  bool HeldByOther(const std::string& folded, size_t file) const {
    const auto at = names.find(folded);
    return at != names.end() && at->second != file;
  }

  std::mutex lock;
  // The lanes wait for a file handed out; the thread handing them out
  // waits for a file finished: each wakes only whom it concerns.
  std::condition_variable handed;
  std::condition_variable finishing;
  std::deque<size_t> ready;  // handed out, not yet taken by a lane
  std::unordered_map<std::string, size_t> names;
  std::vector<std::vector<TSourceDest>> records;
  std::vector<char> finished;
  std::vector<std::vector<std::string>> held;
  size_t inFlight = 0;
  // The file in flight has a sound, whose name follows the photo's: it
  // is copied alone.
  bool alone = false;
  bool stop = false;
  std::vector<std::unique_ptr<Lane>> lanes;
  std::vector<std::thread> threads;
};

bool HashFile(const std::string& path, uint64_t& hash, uint64_t& size) {
  const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(kBlock);
  return ReadHashing(path, INVALID_HANDLE_VALUE, buffer.get(), &hash, size);
}

CImportCopyJob::CImportCopyJob(std::vector<CardFile> files, ImportJobOptions options, IImportFinisher* finisher)
    : m_files(std::move(files)),
      m_options(std::move(options)),
      m_finisher(finisher) {
  m_options.destination = WithTrailingBackslash(m_options.destination);
  m_results.resize(m_files.size());
  for (size_t i = 0; i < m_files.size(); ++i) m_results[i].source = m_files[i].path;
}

CImportCopyJob::~CImportCopyJob() {
  Cancel();
  Wait();
}

bool CImportCopyJob::Start() {
  if (m_thread.joinable()) return false;
  try {
    m_thread = std::thread([this] { Run(); });
  } catch (...) {
    return false;
  }
  return true;
}

void CImportCopyJob::Wait() {
  if (m_thread.joinable()) m_thread.join();
}

void CImportCopyJob::Run() {
  if (GetFileAttributes(m_options.destination.c_str()) == INVALID_FILE_ATTRIBUTES &&
      !CreateFolderTree(m_options.destination.c_str(), nullptr)) {
    m_destinationFailed = true;
    for (ImportFileResult& result : m_results) result.state = ImportFileResult::Failed;
    m_done = true;
    return;
  }
  {
    CCopyBackup copyBackup(m_finisher);
    m_copyBackup = &copyBackup;
    // A camera or a phone gives its files over one link, one at a time;
    // numbered names are given in the card's order.
    const auto overLink = [](const CardFile& file) { return file.onCamera || file.onPortable; };
    const bool local = m_options.nameMask.empty() && std::none_of(m_files.begin(), m_files.end(), overLink);
    const size_t lanes =
        std::min({kMaxLanes, static_cast<size_t>(std::max(1u, std::thread::hardware_concurrency())), m_files.size()});
    if (!local || lanes < 2 || !RunSeveral(lanes)) RunOneByOne();
    // A cancelled move deletes nothing; the copies made stay. Otherwise
    // every source whose copy was verified goes, a photo's sound with it.
    m_cancelled = m_cancel;
    // A source goes only once its copy is on the destination's device: one
    // flush for every copy of the batch, the device's own transfers too.
    // When it fails nothing is deleted.
    const bool onDevice = !m_options.move || m_cancelled ||
                          (FlushVolumeOfFolder(m_options.destination.c_str()) &&
                           (m_options.backupFolder.empty() || FlushVolumeOfFolder(m_options.backupFolder.c_str())));
    if (m_options.move && !m_cancelled && onDevice)
      for (size_t i = 0; i < m_files.size(); ++i) {
        ImportFileResult& result = m_results[i];
        if (result.state == ImportFileResult::Copied)
          result.sourceDeleted = DeleteCardFile(m_files[i], m_options.camera, m_options.portable);
        if (result.soundState == ImportFileResult::Copied)
          result.soundDeleted = DeleteCardFile(*m_files[i].sound, m_options.camera, m_options.portable);
      }
    // What was copied is recorded and backed up, cancelled or not.
    copyBackup.Drain();
    m_copyBackup = nullptr;
    m_backupFailures = copyBackup.BackupFailures();
  }
  m_done = true;
}

void CImportCopyJob::RunOneByOne() {
  Lane lane;
  for (size_t i = 0; i < m_files.size() && !m_cancel && !m_soundFailed && m_refusal == 0; ++i) ImportFile(i, lane);
}

bool CImportCopyJob::RunSeveral(size_t count) {
  const size_t files = m_files.size();
  std::vector<std::string> keys(files);
  for (size_t i = 0; i < files; ++i) {
    const bool given = i < m_givenNames.size() && !m_givenNames[i].empty();
    keys[i] = platform::FoldCase(given ? m_givenNames[i] : m_files[i].name);
  }
  Dispatch dispatch(files);
  for (size_t i = 0; i < count; ++i) {
    dispatch.lanes.push_back(std::make_unique<Lane>());
    Lane& lane = *dispatch.lanes.back();
    lane.dispatch = &dispatch;
    try {
      dispatch.threads.emplace_back([this, &lane] { CopyHandedFiles(lane); });
    } catch (const std::system_error&) {
      dispatch.lanes.pop_back();
      break;
    }
  }
  if (dispatch.threads.empty()) return false;
  count = dispatch.threads.size();

  std::unique_lock<std::mutex> lock(dispatch.lock);
  size_t next = 0, recorded = 0;
  for (;;) {
    // The records go out in the card's order, from this thread only.
    std::vector<TSourceDest> due;
    for (; recorded < next && dispatch.finished[recorded]; ++recorded)
      for (TSourceDest& message : dispatch.records[recorded]) due.push_back(std::move(message));
    if (!due.empty()) {
      lock.unlock();
      for (TSourceDest& message : due) m_copyBackup->Queue(std::move(message));
      lock.lock();
      continue;
    }
    // After a cancel the files in flight are the current ones: they are
    // finished, and no other starts.
    const bool ended = next == files || m_cancel || m_soundFailed;
    if (ended && dispatch.inFlight == 0) break;
    // A file waits for the one in flight of the same name (in any case),
    // so that it meets that one's copy as it would one after the other.
    if (!ended && dispatch.inFlight < count && !dispatch.alone && !dispatch.names.contains(keys[next]) &&
        !(m_files[next].sound && dispatch.inFlight > 0)) {
      dispatch.alone = m_files[next].sound != nullptr;
      dispatch.Hold(keys[next], next);
      dispatch.ready.push_back(next++);
      ++dispatch.inFlight;
      dispatch.handed.notify_one();
      continue;
    }
    dispatch.finishing.wait(lock);
  }
  return true;
}

void CImportCopyJob::CopyHandedFiles(Lane& lane) {
  Dispatch& dispatch = *lane.dispatch;
  std::unique_lock<std::mutex> lock(dispatch.lock);
  for (;;) {
    dispatch.handed.wait(lock, [&dispatch] { return dispatch.stop || !dispatch.ready.empty(); });
    if (dispatch.ready.empty()) return;
    lane.file = dispatch.ready.front();
    dispatch.ready.pop_front();
    lock.unlock();
    ImportFile(lane.file, lane);
    lock.lock();
    dispatch.records[lane.file] = std::move(lane.records);
    lane.records.clear();
    dispatch.finished[lane.file] = true;
    // Only now that the file is in its place may its names go.
    dispatch.Release(lane.file);
    dispatch.alone = false;
    --dispatch.inFlight;
    dispatch.finishing.notify_one();
  }
}

void CImportCopyJob::ImportFile(size_t i, Lane& lane) {
  ImportFileResult& result = m_results[i];
  result.state = ImportOne(m_files[i], result, i < m_givenNames.size() ? m_givenNames[i] : "", lane);
  if (result.state == ImportFileResult::Copied && m_files[i].sound) ImportSound(m_files[i], result, lane);
  ++m_handled;
}

std::string CImportCopyJob::FreeName(const std::string& name, Lane& lane) {
  const std::string& folder = m_options.destination;
  if (!lane.dispatch) return UniqueFileName(folder, name);
  Dispatch& dispatch = *lane.dispatch;
  // Chosen and held in one step, so that no other lane chooses it too and
  // no file of that name starts before this one is in place.
  std::lock_guard<std::mutex> hold(dispatch.lock);
  const std::string chosen = UniqueFileName(folder, name, [&](const std::string& candidate) {
    return dispatch.HeldByOther(platform::FoldCase(candidate), lane.file);
  });
  if (!chosen.empty()) dispatch.Hold(platform::FoldCase(chosen), lane.file);
  return chosen;
}

void CImportCopyJob::Record(TSourceDest message, Lane& lane) {
  if (lane.dispatch)
    lane.records.push_back(std::move(message));
  else
    m_copyBackup->Queue(std::move(message));
}

bool CImportCopyJob::WrittenThisRun(const std::string& name) {
  std::lock_guard<std::mutex> hold(m_writtenLock);
  return m_written.contains(platform::FoldCase(m_options.destination + name));
}

void CImportCopyJob::NoteWritten(const std::string& target) {
  std::lock_guard<std::mutex> hold(m_writtenLock);
  m_written.insert(platform::FoldCase(target));
}

int CImportCopyJob::SkippedCount() const {
  int count = 0;
  for (const ImportFileResult& result : m_results)
    count += (result.state == ImportFileResult::Skipped) + (result.soundState == ImportFileResult::Skipped);
  return count;
}

int CImportCopyJob::CopiedCount() const {
  int count = 0;
  for (const ImportFileResult& result : m_results)
    count += (result.state == ImportFileResult::Copied) + (result.soundState == ImportFileResult::Copied);
  return count;
}

void CImportCopyJob::ImportSound(const CardFile& photo, ImportFileResult& result, Lane& lane) {
  const CardFile& sound = *photo.sound;
  const size_t slash = result.target.find_last_of('\\');
  const std::string placed = slash == std::string::npos ? result.target : result.target.substr(slash + 1);
  ImportFileResult heard;
  result.soundState = ImportOne(sound, heard, SoundNameBeside(placed, sound.name), lane);
  result.soundTarget = heard.target;
  // The photo without its sound would be taken for a whole import.
  if (result.soundState == ImportFileResult::Failed || result.soundState == ImportFileResult::Refused)
    m_soundFailed = true;
}

bool CImportCopyJob::Verified(const char* copy, const uint64_t* sourceHash, uint64_t& size, unsigned char* buffer) {
  // Only a move needs the copy read back: the source it replaces goes.
  if (!m_options.move) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesEx(copy, GetFileExInfoStandard, &data)) return false;
    size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    return true;
  }
  uint64_t hash = 0;
  return ReadHashing(copy, INVALID_HANDLE_VALUE, buffer, &hash, size) && (!sourceHash || hash == *sourceHash);
}

ImportFileResult::State CImportCopyJob::ImportOne(const CardFile& file, ImportFileResult& result,
                                                  const std::string& given, Lane& lane) {
  const std::string& folder = m_options.destination;
  std::string name = given.empty() ? file.name : given;
  bool replace = false;
  bool renameOnClash = m_options.conflict == ImportConflict::Rename;
  if (!given.empty()) {
    // Only the answer Overwrite replaces a sound; a renamed photo's sound
    // takes the photo's new, free name.
    if (GetFileAttributes((folder + name).c_str()) != INVALID_FILE_ATTRIBUTES) {
      if (m_options.conflict != ImportConflict::Overwrite) {
        result.target = folder + name;
        return ImportFileResult::Skipped;
      }
      replace = true;
    }
  } else if (!m_options.nameMask.empty()) {
    const size_t dot = file.name.rfind('.');
    name = NumberedFileName(folder, m_options.nameMask, m_nameCounter,
                            dot == std::string::npos ? std::string() : file.name.substr(dot));
    // The number is used up whatever becomes of this file.
    ++m_nameCounter;
    if (name.empty()) return ImportFileResult::Failed;
  } else if (GetFileAttributes((folder + name).c_str()) != INVALID_FILE_ATTRIBUTES) {
    // A name that an earlier file of this import took (the same name in
    // another folder of the card) is no conflict with what the user had:
    // the later file takes a free name whatever the answer.
    const ImportConflict answer = WrittenThisRun(name) ? ImportConflict::Rename : m_options.conflict;
    renameOnClash = answer == ImportConflict::Rename;
    switch (answer) {
      case ImportConflict::Skip:
        result.target = folder + name;
        return ImportFileResult::Skipped;
      case ImportConflict::Overwrite:
        replace = true;
        break;
      case ImportConflict::Rename:
        name = FreeName(name, lane);
        if (name.empty()) return ImportFileResult::Failed;
        break;
    }
  }
  result.target = folder + name;

  // The copy is checked under a temporary name beside the target, with
  // the target's extension (the photo's facts are read by its kind): the
  // target (and, for Overwrite, the file it replaces) is touched only by a
  // verified copy. A new copy reaches the device with the whole batch (see
  // Run); one that replaces a file is flushed at once.
  platform::ReplacingFile copy;
  if (!copy.Create(result.target.c_str(), false, platform::ReplacingFile::Naming::kTargetsExtension))
    return ImportFileResult::Failed;
  if (!replace) copy.LeaveFlushToCaller();
  const std::string& temporary = copy.GetTemporaryPath();
  uint64_t sourceHash = 0, sourceSize = 0, copySize = 0;
  bool good = false;
  ExifPhotoFacts facts;
  FILETIME time = file.lastWrite;
  // Whether the copy has its time already.
  bool timed = false;
  if (file.onCamera || file.onPortable) {
    // The device writes the file itself and never over one: the reserved
    // name is freed for it. Its copy must have the size the device
    // reported, and in a move read back whole (a second transfer to
    // compare with would double the time on the device's slow link).
    if (file.onCamera) {
      good = m_options.camera && DeleteFile(temporary.c_str()) &&
             m_options.camera->TransferItem(file.path.c_str(), temporary.c_str());
    } else {
      PortableCopy copied = PortableCopy::Failed;
      if (m_options.portable && DeleteFile(temporary.c_str()))
        copied = m_options.portable->CopyToLocal(file.path, temporary.c_str());
      if (copied == PortableCopy::NotSupported || copied == PortableCopy::NoTransfer) {
        m_refusal = copied == PortableCopy::NotSupported ? 62607 : 62606;
        return ImportFileResult::Refused;
      }
      good = copied == PortableCopy::Copied;
    }
    if (good && m_placedHook) m_placedHook(temporary.c_str(), m_placedContext);
    good = good && Verified(temporary.c_str(), nullptr, copySize, lane.buffer.get()) &&
           (file.size == 0 || copySize == file.size);
  } else {
    // A card folder's photo tells its time before the copy, which takes it
    // as it is written; a move's copy is read back first and takes its time
    // after, so that the reading leaves its last access time alone.
    if (!m_options.ignoreExifDate) facts = ReadExifPhotoFacts(file.path.c_str());
    if (facts.hasShootingDate && m_options.datesFromExif) PhotoTime(facts.shootingDate, time);
    timed = !m_options.move;
    good = CopyHashing(file.path, temporary, replace, timed ? &time : nullptr, lane.buffer.get(),
                       m_options.move ? &sourceHash : nullptr, sourceSize);
    if (good && m_placedHook) m_placedHook(temporary.c_str(), m_placedContext);
    good = good && Verified(temporary.c_str(), &sourceHash, copySize, lane.buffer.get()) && copySize == sourceSize &&
           copySize == file.size;
  }
  if (good) {
    if ((file.onCamera || file.onPortable) && !m_options.ignoreExifDate) {
      facts = ReadExifPhotoFacts(temporary.c_str());
      if (facts.hasShootingDate && m_options.datesFromExif) PhotoTime(facts.shootingDate, time);
    }
    if (!timed) timed = SetTimes(temporary, time);
    // The copy is named to the finisher before it takes its name, so that
    // a program killed in between leaves no copy that it never heard of.
    const SYSTEMTIME* photoDate = facts.hasShootingDate ? &facts.shootingDate : nullptr;
    if (timed && m_finisher) m_finisher->Placing(result.target, copySize, photoDate);
    good = timed && (replace ? copy.Commit(true) : copy.CommitAsNew(result.target.c_str()));
    // The rename into place refuses a name taken since it was found free;
    // with the answer Rename the copy takes the next free one instead.
    const bool renaming = renameOnClash && given.empty() && m_options.nameMask.empty() && !replace && timed;
    for (int retry = 0; !good && renaming && GetLastError() == ERROR_ALREADY_EXISTS && retry < kRenameRetries;
         ++retry) {
      const std::string other = FreeName(file.name, lane);
      if (other.empty()) break;
      if (m_finisher) {
        m_finisher->NotPlaced(result.target);
        m_finisher->Placing(folder + other, copySize, photoDate);
      }
      result.target = folder + other;
      good = copy.CommitAsNew(result.target.c_str());
    }
    if (!good && timed && m_finisher) m_finisher->NotPlaced(result.target);
  }
  // A copy that did not go into place goes with `copy`.
  if (!good) return ImportFileResult::Failed;
  NoteWritten(result.target);
  if (m_finisher || !m_options.backupFolder.empty()) {
    TSourceDest message;
    message.destinationPath = result.target;
    message.hasPhotoDate = facts.hasShootingDate;
    if (facts.hasShootingDate) message.photoDate = facts.shootingDate;
    message.backupFolder = m_options.backupFolder;
    Record(std::move(message), lane);
  }
  return ImportFileResult::Copied;
}

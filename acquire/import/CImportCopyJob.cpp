#include "acquire/import/CImportCopyJob.h"

#include <cstring>
#include <memory>

#include "RVWIA/IRVWIA.h"
#include "acquire/devices/IPortableSources.h"
#include "acquire/import/CCopyBackup.h"
#include "acquire/import/ImportNames.h"
#include "files/drives/DriveFolderHelpers.h"
#include "gfx/imagefile/ExifPhotoFacts.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Time.h"

namespace {

constexpr DWORD kBlock = 1 << 20;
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

// Copies `source` over the file `target`, hashing what it read when asked.
// A new copy reaches the device with the whole batch's (see Run), before
// any source may go; one that will replace a file is flushed now, so that
// a crash cannot leave the replaced file gone and its successor empty.
bool CopyHashing(const std::string& source, const std::string& target, bool replacing, unsigned char* buffer,
                 uint64_t* hash, uint64_t& size) {
  Handle out(CreateFile(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  return out.Valid() && ReadHashing(source, out.Get(), buffer, hash, size) &&
         (!replacing || FlushFileBuffers(out.Get())) && out.Close();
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

bool HashFile(const std::string& path, uint64_t& hash, uint64_t& size) {
  const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(kBlock);
  return ReadHashing(path, INVALID_HANDLE_VALUE, buffer.get(), &hash, size);
}

CImportCopyJob::CImportCopyJob(std::vector<CardFile> files, ImportJobOptions options, IImportFinisher* finisher)
    : m_files(std::move(files)),
      m_options(std::move(options)),
      m_finisher(finisher),
      m_buffer(std::make_unique_for_overwrite<unsigned char[]>(kBlock)) {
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
    for (size_t i = 0; i < m_files.size() && !m_cancel && !m_soundFailed && m_refusal == 0; ++i) {
      m_results[i].state = ImportOne(m_files[i], m_results[i], i < m_givenNames.size() ? m_givenNames[i] : "");
      if (m_results[i].state == ImportFileResult::Copied && m_files[i].sound) ImportSound(m_files[i], m_results[i]);
      ++m_handled;
    }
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

int CImportCopyJob::CopiedCount() const {
  int count = 0;
  for (const ImportFileResult& result : m_results)
    count += (result.state == ImportFileResult::Copied) + (result.soundState == ImportFileResult::Copied);
  return count;
}

void CImportCopyJob::ImportSound(const CardFile& photo, ImportFileResult& result) {
  const CardFile& sound = *photo.sound;
  const size_t slash = result.target.find_last_of('\\');
  const std::string placed = slash == std::string::npos ? result.target : result.target.substr(slash + 1);
  ImportFileResult heard;
  result.soundState = ImportOne(sound, heard, SoundNameBeside(placed, sound.name));
  result.soundTarget = heard.target;
  // The photo without its sound would be taken for a whole import.
  if (result.soundState == ImportFileResult::Failed || result.soundState == ImportFileResult::Refused)
    m_soundFailed = true;
}

bool CImportCopyJob::Verified(const char* copy, const uint64_t* sourceHash, uint64_t& size) {
  // Only a move needs the copy read back: the source it replaces goes.
  if (!m_options.move) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesEx(copy, GetFileExInfoStandard, &data)) return false;
    size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    return true;
  }
  uint64_t hash = 0;
  return ReadHashing(copy, INVALID_HANDLE_VALUE, m_buffer.get(), &hash, size) && (!sourceHash || hash == *sourceHash);
}

ImportFileResult::State CImportCopyJob::ImportOne(const CardFile& file, ImportFileResult& result,
                                                  const std::string& given) {
  const std::string& folder = m_options.destination;
  std::string name = given.empty() ? file.name : given;
  bool replace = false;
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
    switch (m_options.conflict) {
      case ImportConflict::Skip:
        result.target = folder + name;
        return ImportFileResult::Skipped;
      case ImportConflict::Overwrite:
        replace = true;
        break;
      case ImportConflict::Rename:
        name = UniqueFileName(folder, name);
        if (name.empty()) return ImportFileResult::Failed;
        break;
    }
  }
  result.target = folder + name;

  // The copy is checked under a temporary name: the target (and, for
  // Overwrite, the file it replaces) is touched only by a verified copy.
  char temporary[MAX_PATH] = "";
  if (!GetTempFileName(folder.c_str(), "imp", 0, temporary)) return ImportFileResult::Failed;
  uint64_t sourceHash = 0, sourceSize = 0, copySize = 0;
  bool good = false;
  if (file.onCamera || file.onPortable) {
    // The device writes the file itself and never over one: the reserved
    // name is freed for it. Its copy must have the size the device
    // reported, and in a move read back whole (a second transfer to
    // compare with would double the time on the device's slow link).
    if (file.onCamera) {
      good = m_options.camera && DeleteFile(temporary) && m_options.camera->TransferItem(file.path.c_str(), temporary);
    } else {
      PortableCopy copied = PortableCopy::Failed;
      if (m_options.portable && DeleteFile(temporary)) copied = m_options.portable->CopyToLocal(file.path, temporary);
      if (copied == PortableCopy::NotSupported || copied == PortableCopy::NoTransfer) {
        m_refusal = copied == PortableCopy::NotSupported ? 62607 : 62606;
        DeleteFile(temporary);
        return ImportFileResult::Refused;
      }
      good = copied == PortableCopy::Copied;
    }
    // The photo's facts are read by its kind, which the temporary name
    // must show.
    const size_t dot = file.name.rfind('.');
    const std::string typed = std::string(temporary) + (dot == std::string::npos ? "" : file.name.substr(dot));
    if (good && typed.size() < sizeof temporary && MoveFileEx(temporary, typed.c_str(), 0))
      lstrcpyn(temporary, typed.c_str(), sizeof temporary);
    if (good && m_placedHook) m_placedHook(temporary, m_placedContext);
    good = good && Verified(temporary, nullptr, copySize) && (file.size == 0 || copySize == file.size);
  } else {
    good = CopyHashing(file.path, temporary, replace, m_buffer.get(), m_options.move ? &sourceHash : nullptr,
                       sourceSize);
    if (good && m_placedHook) m_placedHook(temporary, m_placedContext);
    good = good && Verified(temporary, &sourceHash, copySize) && copySize == sourceSize && copySize == file.size;
  }
  ExifPhotoFacts facts;
  if (good) {
    if (!m_options.ignoreExifDate)
      facts = ReadExifPhotoFacts(file.onCamera || file.onPortable ? temporary : file.path.c_str());
    FILETIME time = file.lastWrite;
    if (facts.hasShootingDate && m_options.datesFromExif) PhotoTime(facts.shootingDate, time);
    good = SetTimes(temporary, time) &&
           MoveFileEx(temporary, result.target.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0);
  }
  if (!good) {
    DeleteFile(temporary);
    return ImportFileResult::Failed;
  }
  if (m_finisher || !m_options.backupFolder.empty()) {
    TSourceDest message;
    message.destinationPath = result.target;
    message.hasPhotoDate = facts.hasShootingDate;
    if (facts.hasShootingDate) message.photoDate = facts.shootingDate;
    message.backupFolder = m_options.backupFolder;
    m_copyBackup->Queue(std::move(message));
  }
  return ImportFileResult::Copied;
}

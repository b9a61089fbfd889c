#pragma once
// Copies (or moves) the chosen files of a card into one folder on a worker
// thread: each file goes to a temporary name beside its target and only
// takes its name once it has the source's size; in a move, whose sources
// go, it is read back and compared with the source too. Its times become
// the photo's time. Files of a card folder under their own names are
// copied a few at a time, but never two of one name (in any case) at
// once, so that each name conflict is met as it would be one file after
// the other; a camera's or a phone's files, which come over one link, and
// newly numbered ones are copied one by one. Cancel stops after the
// current files. A move deletes the sources whose copies were verified
// once the copying ended, and none when it was cancelled (the copies made
// stay). The thread "BackupThread" records each copy, in the order of the
// card, and makes its backup copy meanwhile; the job is done once it has
// finished them all.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "acquire/import/CardFiles.h"

// What the job does with a file whose name the destination already holds.
// A name that an earlier file of the same job took is always renamed: two
// card folders may hold photos of one name, and neither is to be lost.
enum class ImportConflict { Skip, Overwrite, Rename };

struct ImportJobOptions {
  std::string destination;  // drive form; the job makes it when missing
  bool move = false;
  ImportConflict conflict = ImportConflict::Skip;
  // The file's times become the Exif shooting time when the photo has one.
  bool datesFromExif = true;
  // The camera's dates are not looked at at all.
  bool ignoreExifDate = false;
  // New names: the mask and a four-digit number (the files' own names when
  // empty); no name conflict can arise then.
  std::string nameMask;
  // The module that reaches the files on a camera (CardFile::onCamera);
  // the job is its only user while it runs.
  IRVWIA* camera = nullptr;
  // The phone or player of the files on one (CardFile::onPortable).
  IPortableDevice* portable = nullptr;
  // Where each copy gets its backup copy; empty for none.
  std::string backupFolder;
};

struct ImportFileResult {
  // Refused: the device takes no copies out (the import stops there).
  enum State { Copied, Skipped, Failed, NotReached, Refused };
  std::string source;
  std::string target;
  State state = NotReached;
  bool sourceDeleted = false;
  // The photo's sound, when it has one: where it went and how.
  std::string soundTarget;
  State soundState = NotReached;
  bool soundDeleted = false;
};

// Told on the job's thread about each file in its place and verified, with
// the photo's time when it had one (null otherwise): records it.
class IImportFinisher {
 public:
  virtual ~IImportFinisher() = default;
  // A verified copy of `size` bytes is about to take the name `target` (from
  // any of the copying threads); NotPlaced when it did not.
  virtual void Placing(const std::string& /*target*/, uint64_t /*size*/, const SYSTEMTIME* /*photoDate*/) {}
  virtual void NotPlaced(const std::string& /*target*/) {}
  virtual void Finish(const std::string& target, const SYSTEMTIME* photoDate) = 0;
  // The files finished so far are kept for good (called on the same thread
  // after the last Finish of a batch).
  virtual void Flush() {}
};

class CCopyBackup;
struct TSourceDest;
struct IRVWIA;
class IPortableDevice;

class CImportCopyJob {
 public:
  CImportCopyJob(std::vector<CardFile> files, ImportJobOptions options, IImportFinisher* finisher);
  ~CImportCopyJob();
  CImportCopyJob(const CImportCopyJob&) = delete;
  CImportCopyJob& operator=(const CImportCopyJob&) = delete;

  // Runs on the thread "ImportThread"; false when it could not start.
  bool Start();
  // The whole job on the calling thread.
  void Run();
  void Cancel() { m_cancel = true; }
  bool IsDone() const { return m_done; }
  void Wait();

  int FilesHandled() const { return m_handled; }
  int FileCount() const { return static_cast<int>(m_files.size()); }
  // Valid once done.
  const std::vector<ImportFileResult>& Results() const { return m_results; }
  // Photos' sounds count as files of their own.
  int CopiedCount() const;
  // Files left out because the destination held their name (the answer
  // Skip); valid once done.
  int SkippedCount() const;
  bool DestinationFailed() const { return m_destinationFailed; }
  // The user stopped the copying; valid once done.
  bool Cancelled() const { return m_cancelled; }
  // The device answered that it gives no files out: 62607 (this operation)
  // or 62606 (any transfer); 0 when it did not.
  UINT RefusalMessage() const { return m_refusal; }
  // Copies that got no backup copy; valid once done.
  int BackupFailures() const { return m_backupFailures; }

  // File i takes the name names[i] in the destination instead of one made
  // by the options (a sound beside its photo, converted elsewhere); an
  // empty entry or none: made by the options. Only the answer Overwrite
  // replaces a file of a given name. Set before the job starts.
  void SetGivenNames(std::vector<std::string> names) { m_givenNames = std::move(names); }

  // For tests: called with each copy, still under its temporary name,
  // before it is checked; on the thread that copies it, so several calls
  // may run at once.
  void SetPlacedHook(void (*hook)(const std::string& target, void* context), void* context) {
    m_placedHook = hook;
    m_placedContext = context;
  }

 private:
  struct Lane;
  struct Dispatch;

  void RunOneByOne();
  // False when no second copying thread could be had: nothing was done.
  bool RunSeveral(size_t lanes);
  // A lane's thread: the files handed to it, until it is told to stop.
  void CopyHandedFiles(Lane& lane);
  // File i with its sound, on `lane`'s thread.
  void ImportFile(size_t i, Lane& lane);
  // `name`: the target's name when it is given (a photo's sound follows
  // its photo), else made by the options.
  ImportFileResult::State ImportOne(const CardFile& file, ImportFileResult& result, const std::string& name,
                                    Lane& lane);
  // The sound of the photo that `result` placed, under the photo's name.
  void ImportSound(const CardFile& photo, ImportFileResult& result, Lane& lane);
  // The copy's size, and in a move whether it reads back whole (and
  // equal to `sourceHash` when given).
  bool Verified(const char* copy, const uint64_t* sourceHash, uint64_t& size, unsigned char* buffer);
  // A free name for a file called `name`, which the folder holds: none
  // that a copy in flight on another lane is to take either.
  std::string FreeName(const std::string& name, Lane& lane);
  void Record(TSourceDest message, Lane& lane);
  // Whether this job put a file of `name` (any case) into the destination.
  bool WrittenThisRun(const std::string& name);
  void NoteWritten(const std::string& target);

  std::vector<CardFile> m_files;
  ImportJobOptions m_options;
  IImportFinisher* m_finisher;
  std::vector<ImportFileResult> m_results;
  std::vector<std::string> m_givenNames;
  std::thread m_thread;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_done{false};
  std::atomic<int> m_handled{0};
  bool m_destinationFailed = false;
  bool m_cancelled = false;
  UINT m_refusal = 0;
  int m_backupFailures = 0;
  CCopyBackup* m_copyBackup = nullptr;  // while Run runs
  int m_nameCounter = 0;
  std::mutex m_writtenLock;
  std::unordered_set<std::string> m_written;  // folded targets placed so far
  // A photo's sound could not be copied: the import stops there.
  std::atomic<bool> m_soundFailed{false};
  void (*m_placedHook)(const std::string&, void*) = nullptr;
  void* m_placedContext = nullptr;
};

// A 64-bit hash (FNV-1a over eight-byte words) and the size of a whole
// file, read in blocks of 1 MiB; false when it cannot be read.
bool HashFile(const std::string& path, uint64_t& hash, uint64_t& size);

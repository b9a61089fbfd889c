#pragma once
// Finds the catalogue's files that were moved, renamed or deleted outside
// the program: the rows whose files are gone are matched against the files
// on the local and network drives by name, extension, size, times and
// place; unambiguous matches and whole folders that moved are recognised,
// and the rows are then relinked to the new places or removed. The clean-up
// dialogs drive it, show its results and let the user apply them.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/base/NoCase.h"
#include "platform/base/WinTypes.h"

class CMultiReq;

class CScanDisplacedDBFiles {
 public:
  class CDBDir;

  // A volume of the machine or of a row: its current root ("D:" or
  // "\\server\share", no trailing backslash), kind (1 fixed, 2 removable,
  // 3 optical, 4 network) and serial.
  struct CDBVolume {
    std::string root;
    int available = 0;
    int kind = 0;
    int complete = 1;
    DWORD serial = 0;
    int volumeId = -1;
    bool operator<(const CDBVolume& other) const;
  };

  // A file of a row, or a file met on disk (state 1, no file id).
  class CDBFile {
   public:
    enum State {
      Unchecked = 0,
      Exists = 1,
      Missing = 2,
      MissingWithFolder = 3,
      Moved = 4,
      MovedWithFolder = 5,
      Ambiguous = 6
    };

    CDBDir* dir = nullptr;
    std::string name;
    int64_t size = -1;
    FILETIME creation{};
    FILETIME lastWrite{};
    int fileId = -1;
    DWORD facFlags = 0;
    DWORD fileFlags = 0;
    int complete = 1;
    // Matches on the other side, best first.
    std::multimap<int, CDBFile*, std::greater<int>> candidates;

    int GetState(CDBFile** candidate = nullptr) const;
    void SetState(int state);
    std::string GetFullPath() const;
    // Whether the file is where the row says (checked once).
    bool CheckExists();
    void AddCandidate(CDBFile* other);
    void RemoveCandidate(CDBFile* other);
    void KeepOnlyCandidate(CDBFile* kept);
    CDBFile* Best() const { return candidates.empty() ? nullptr : candidates.begin()->second; }
    // Applies the result to the catalogue; errors go to `request`.
    void Commit(CMultiReq* request);

   private:
    int m_state = Unchecked;
  };

  class CDBDir {
   public:
    enum State { Unchecked = 0, Exists = 1, Missing = 2, MissingBelowMissing = 3, Moved = 4, MovedWithParent = 5 };
    CDBDir(std::shared_ptr<CDBVolume> volume, CDBDir* parent, std::string path);
    std::shared_ptr<CDBVolume> volume;
    CDBDir* parent;
    // Below the volume root, with leading and trailing backslash.
    std::string path;
    std::map<std::string, std::unique_ptr<CDBDir>, utf8::NoCaseLess> children;
    std::map<std::string, std::unique_ptr<CDBFile>, utf8::NoCaseLess> files;
    CDBDir* target = nullptr;
    int movedFiles = 0;

    int GetState() const { return m_state; }
    void SetState(int state);
    std::string GetFullPath() const { return volume->root + path; }
    bool CheckExists();
    CDBDir* GetOrAddChild(const std::string& name);
    void RemoveChild(const std::string& name) { children.erase(name); }
    CDBFile* FindOrAddFile(const CDBFile& file);
    // The number of files here and in all folders below.
    int CountFiles() const;
    void Commit(CMultiReq* request, bool recursive);

   private:
    int m_state = Unchecked;
  };

  using Roots = std::map<CDBVolume, std::unique_ptr<CDBDir>>;

  CScanDisplacedDBFiles() = default;
  virtual ~CScanDisplacedDBFiles() = default;
  CScanDisplacedDBFiles(const CScanDisplacedDBFiles&) = delete;
  CScanDisplacedDBFiles& operator=(const CScanDisplacedDBFiles&) = delete;

  // 0 to 1000 over the whole run, with a status line or an empty text.
  virtual void OnProgress(int value, const char* text) = 0;

  // The whole search; 0 when the catalogue lists no missing file (or cannot
  // be read), else 1.
  int Run();
  // Applies every result; errors are shown together at the end.
  int ApplyAll();
  // Ends every loop; the later steps work on what was found so far.
  void Stop() { m_running = 0; }

  const Roots& GetDatabaseRoots() const { return m_databaseRoots; }
  int GetMovedCount() const { return m_movedCount; }
  int GetMissingCount() const { return m_missingCount; }
  int GetAmbiguousCount() const { return m_ambiguousCount; }

  // How well two files match; 0 none. The same both ways round.
  static int Score(const CDBFile& a, const CDBFile& b);
  // How decisively y's best match is x.
  static double Confidence(const CDBFile& y, const CDBFile& x);

 protected:
  // The local and network drives to search; tests give their own.
  virtual void ScanDrives();
  // Adds the volume of `root` ("D:") to the search, once.
  void AddScannedVolume(const std::string& root);

 private:
  struct BySize {
    bool operator()(const CDBFile* a, const CDBFile* b) const { return a->size < b->size; }
  };
  struct ByCreation {
    bool operator()(const CDBFile* a, const CDBFile* b) const;
  };
  struct ByWrite {
    bool operator()(const CDBFile* a, const CDBFile* b) const;
  };
  struct ByName {
    bool operator()(const CDBFile* a, const CDBFile* b) const;
  };
  struct ByPlace {
    bool operator()(const CDBFile* a, const CDBFile* b) const;
  };

  int LoadDatabaseFiles();
  void WalkVolumes();
  bool WalkDir(CDBDir& dir);
  bool MatchDiskFile(CDBFile& diskFile);
  bool LinkCandidate(CDBFile* row, CDBFile& diskFile, CDBFile*& stored);
  bool Resolve(CDBFile& row);
  void ResolveAmbiguities();
  void ResolveAllDirectoryMoves();
  bool ResolveDirectoryMoves(CDBDir& dir);
  void CountResults();
  CDBDir* FindOrCreatePath(const CDBVolume& volume, const std::string& folder);
  void WalkProgress(const std::string& folder);

  std::multiset<CDBFile*, ByPlace> m_presentFiles;
  std::multiset<CDBFile*, BySize> m_missingBySize;
  std::multiset<CDBFile*, ByCreation> m_missingByCreation;
  std::multiset<CDBFile*, ByWrite> m_missingByWrite;
  std::multiset<CDBFile*, ByName> m_missingByName;
  uint64_t m_bytesTotal = 0;
  uint64_t m_bytesWalked = 0;
  int m_running = 1;
  int m_movedCount = 0;
  int m_missingCount = 0;
  int m_ambiguousCount = 0;
  Roots m_walkVolumes;
  Roots m_databaseRoots;
};

#pragma once
// The user's favourite folders: named paths offered in the main window's
// menu. Stored in the user settings under "Favorites" as "Name_%d" and
// "Path_%d" without gaps; the first load of a user writes the defaults (the
// special folders and every CD-ROM drive).

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

class CRVIniFile;
class CWnd;

class CFavoritenList {
 public:
  static constexpr int kMaxPath = 260;
  static constexpr int kMaxName = 128;

  CFavoritenList() = default;
  CFavoritenList(const CFavoritenList&) = delete;
  CFavoritenList& operator=(const CFavoritenList&) = delete;
  virtual ~CFavoritenList();

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // Paths are cut to 259 and names to 128 characters.
  void Add(const char* path, const char* name);
  // Asks for a name (proposing the folder's own) and adds the folder on OK.
  void AddWithPrompt(const char* path, CWnd* parent = nullptr);
  // Null leaves that part; indexes outside the list are ignored.
  void SetEntry(int index, const char* path, const char* name);
  BOOL GetName(int index, char* buffer, int length) const;
  BOOL GetPath(int index, char* buffer, int length) const;
  void Remove(int index);
  void RemoveAll();

  // In the user settings of the configuration manager.
  void Load();
  void Save();
  void SetPathOf(const char* name, const char* path);
  void Load(CRVIniFile& settings);
  void Save(CRVIniFile& settings);
  void ClearStorage(CRVIniFile& settings);
  // Writes the default favourites to the storage (not to the list).
  void WriteDefaults(CRVIniFile& settings);

 private:
  struct Entry {
    char path[kMaxPath] = {};
    char name[kMaxName] = {};
    char terminator = 0;
  };

  static BOOL Copy(const char* text, char* buffer, int length);

  std::vector<std::unique_ptr<Entry>> m_entries;
};

// The process-wide list, made on first use.
CFavoritenList& GetFavoritenList();

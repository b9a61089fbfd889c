#pragma once
// Cuts a list of files, in its own order, into consecutive parts that each
// fit one disc. Each part is a window onto the whole list that burns like
// any other list; the whole list must outlive the split.
//
// A part never comes out empty: a file too large for the room left opens
// a new part only when the current one already holds bytes. A file larger
// than a whole disc, and a split needing more discs than the volume-name
// letters "a" to "z" can tell apart, cannot be burned over several discs:
// CheckBurnable says why before anything is written.

#include <memory>
#include <vector>

#include "files/arrays/IBurnFilesIface.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CSplittedBurnSubList : public IBurnFilesIface {
 public:
  CSplittedBurnSubList(IBurnFilesIface* list, int start, int count) : m_list(list), m_start(start), m_count(count) {}
  CFileInfo* GetFileInfo(int index) override;
  int GetCount() override { return m_count; }
  int GetName(char* buffer, int size) override { return m_list ? m_list->GetName(buffer, size) : 0; }
  BOOL IsPlaylist() override { return m_list ? m_list->IsPlaylist() : FALSE; }
  void SetEntryText(const char* text, int index) override;
  const char* GetEntryText(int index) override;
  int GetStart() const { return m_start; }

 private:
  bool Inside(int index) const { return m_list && index >= 0 && index < m_count; }
  IBurnFilesIface* m_list;
  int m_start;
  int m_count;
};

class CSplittedBurnList {
 public:
  // Room kept free on every disc for the file system and the list files.
  static constexpr ULONGLONG kReserve = 20000000;
  // Parts the volume-name letters can tell apart.
  static constexpr int kMaxParts = 26;

  CSplittedBurnList(IBurnFilesIface* list, ULONGLONG discCapacity);
  virtual ~CSplittedBurnList() = default;
  CSplittedBurnList(const CSplittedBurnList&) = delete;
  CSplittedBurnList& operator=(const CSplittedBurnList&) = delete;

  int GetCount() const { return static_cast<int>(m_parts.size()); }
  CSplittedBurnSubList* GetPart(int index) const { return m_parts.at(static_cast<size_t>(index)).get(); }
  ULONGLONG GetTotalSize() const { return m_totalSize; }
  LONGLONG GetTotalPlayLength() const { return m_totalPlayLength; }

  // FALSE, with the reason in `message`, when the parts cannot be burned
  // one disc each.
  BOOL CheckBurnable(CString& message) const;
  // The volume name of part `index` of `count`: the base name, cut so the
  // name stays within the volume-name limit, and the part's letter.
  static CString PartVolumeName(const char* baseName, int index, int count);

 private:
  std::vector<std::unique_ptr<CSplittedBurnSubList>> m_parts;
  ULONGLONG m_capacity;
  ULONGLONG m_totalSize = 0;
  LONGLONG m_totalPlayLength = 0;
  CString m_tooLargePath;
  ULONGLONG m_tooLargeSize = 0;
};

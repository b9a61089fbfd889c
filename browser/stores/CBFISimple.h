#pragma once
// A folder or pseudo folder of a browser list as a history entry: its path,
// or the record it was made from.

#include <atomic>

#include "browser/stores/CBrowseFileInfo.h"

class CFileInfo;

class CBFISimple : public CBrowseFileInfo {
 public:
  static constexpr int kMaxPath = 260;
  static constexpr int kMaxText = 128;

  // The display text names the pseudo folders and shows other paths
  // compacted to at most 127 characters.
  CBFISimple(int listId, const char* path);
  // Empty path and text; takes a reference on the record when one is given.
  CBFISimple(int listId, CFileInfo* record);
  // The path and its text as the path form gives them, and the record.
  CBFISimple(int listId, const char* path, CFileInfo* record);

  LONG AddRef() override;
  LONG Release() override;
  int GetListId() override { return m_listId; }
  const char* GetDisplayText() override { return m_text; }

  void SetPath(const char* path);
  const char* GetPath() const { return m_path; }
  // Texts of 128 characters or more become their first 125 and "..".
  void SetDisplayText(const char* text);
  // The held record, or one read for the path on first use (kept when the
  // read succeeds); null when there is none. No reference for the caller.
  CFileInfo* GetRecord();

 protected:
  ~CBFISimple() override;

 private:
  void ShowPath();

  std::atomic<LONG> m_references{0};
  char m_path[kMaxPath] = {};
  int m_listId;
  char m_text[kMaxText] = {};
  CFileInfo* m_record = nullptr;
};

// `path` shortened to at most `maxChars` characters: the head that fits,
// "...", and the last component (itself cut when it alone is too long).
void CompactPathText(const char* path, int maxChars, char* out, int outSize);

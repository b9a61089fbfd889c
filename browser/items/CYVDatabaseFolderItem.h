#pragma once
// A folder row of the database views that stands for a query rather than
// for a folder on disk: a text matched against a set of database columns,
// the summary of the entries found under it and its child rows by name.

#include <map>
#include <memory>

#include "browser/items/CYVTessoItem.h"
#include "platform/base/CString.h"
#include "rvdba/frame/CRVDBFlag.h"

class CDatabaseFilter;

class CYVDatabaseFolderItem : public CYVTessoItem {
 public:
  static constexpr UINT kTypeIcon = 1017;
  // The folder kind with an icon of its own (a removable medium).
  static constexpr int kRemovableKind = 2;
  static constexpr int kNoFirstYear = 9999;
  // Values longer than this are cut and marked with "..".
  static constexpr int kValueLimit = 48;

  explicit CYVDatabaseFolderItem(const char* name);

  // ---- replaced operations ----------------------------------------------------------
  SIZE GetItemSize() override;
  UINT GetMediaKind() override { return 0; }
  UINT GetTypeIconId(BOOL) override { return kTypeIcon; }
  // `variant` is the open state of the folder.
  CShellIcon* GetShellIcon(BOOL large, BOOL variant) override;
  BOOL IsOnRemovableMedia() override { return m_kind == kRemovableKind; }
  BOOL IsFolder() override { return 1; }
  BOOL IsHidden() override { return m_hidden; }
  BOOL GetColumnValue(int kind, char* buffer, int length) override;

  // ---- the folder's own operations ----------------------------------------------------
  // 0 when the folder has no query.
  virtual BOOL GetColumnSet(rvdba::CRVDBCol* out);
  // Without a text nothing changes.
  virtual void SetQuery(const char* query, const rvdba::CRVDBCol& columns);
  virtual const CString& GetQueryText() { return m_queryText; }
  // Takes the summary of another database folder; whether it was one.
  virtual BOOL MergeFrom(CYVTessoItem* item);
  // The filter listing the folder's entries (one reference for the
  // caller), or null without a query or when no condition can be made.
  virtual CDatabaseFilter* BuildFilter();
  // Adds another folder's summary to this one.
  virtual void TakeCountsFrom(CYVDatabaseFolderItem* other);

  CYVDatabaseFolderItem* FindChild(const char* name);
  // The first child whose name orders after `name`, or null.
  CYVDatabaseFolderItem* FindChildAfter(const char* name);
  // Stored under its row text with one reference.
  void AddChild(CYVDatabaseFolderItem* item);
  // Drops every child stored under the item's row text.
  void RemoveChild(CYVDatabaseFolderItem* item);
  int GetChildCount() const { return m_children ? static_cast<int>(m_children->size()) : 0; }
  void IncrementEntryCount() { ++m_entryCount; }
  int GetEntryCount() const { return m_entryCount; }

  void SetKind(int kind) { m_kind = kind; }
  int GetKind() const { return m_kind; }
  void SetHidden(BOOL hidden) { m_hidden = hidden; }
  // The summary as the owner fills it from the entries.
  void SetSummaryTexts(const char* artist, const char* folder, const char* genre, const char* categories);
  void AddEntryValues(int year, ULONGLONG size, ULONGLONG length, DWORD counter);

 protected:
  ~CYVDatabaseFolderItem() override;

 private:
  // Without regard to case first; names equal that way by their bytes.
  struct NameOrder {
    bool operator()(const CString& a, const CString& b) const;
  };
  using ChildMap = std::multimap<CString, CYVDatabaseFolderItem*, NameOrder>;

  void ResetSummary();

  rvdba::CRVDBCol m_columns;
  int m_kind = 0;
  BOOL m_merged = 0;
  CString m_artist;
  CString m_folder;
  CString m_genre;
  CString m_categories;
  short m_firstYear = kNoFirstYear;
  short m_lastYear = 0;
  ULONGLONG m_totalSize = 0;
  ULONGLONG m_totalLength = 0;
  DWORD m_totalCounter = 0;
  BOOL m_hidden = 0;
  CString m_queryText;
  std::unique_ptr<ChildMap> m_children;
  int m_entryCount = 0;
};

#pragma once
// One way of browsing the media database: the media kinds it covers, the
// columns of its levels (artist, then album, ...) and the grouped query
// that returns one row per distinct combination of level values. It merges
// those rows into folder nodes and builds the filters of the file list.

#include <cstdint>

#include "mediadb/navigation/CDBTreeLevel.h"
#include "platform/base/WinTypes.h"
#include "rvdba/frame/CRVDBFlag.h"

namespace rvdba {
class IRVDBCondition;
class IRVDBRead;
}  // namespace rvdba
class CDatabaseFilter;
class CDBTreeNode;

class CDBTreeDefinition {
 public:
  static constexpr int kLevelCount = 6;
  // Posted to the watching window when rows the query reads change.
  static constexpr UINT kChangeMessage = 1361;

  CDBTreeDefinition(uint32_t mediaMask, const rvdba::CRVDBCol& columns);
  virtual ~CDBTreeDefinition();
  CDBTreeDefinition(const CDBTreeDefinition&) = delete;
  CDBTreeDefinition& operator=(const CDBTreeDefinition&) = delete;

  // Each set bit, in ascending order, becomes the next empty level; bits
  // beyond the sixth level are dropped.
  void AddLevels(const rvdba::CRVDBCol& columns);
  BOOL BuildConditions();
  // Rebuilds the conditions and the grouped query, which posts
  // kChangeMessage to `watcher` (when given) on every change of its rows.
  BOOL PrepareQuery();
  // Merges the query's rows below `parent` with a mark and sweep; with
  // `showHidden` the values found only among hidden files are merged too,
  // with their hidden mark. 1 when at least one row was merged.
  BOOL Fill(CDBTreeNode& parent, BOOL showHidden);
  // A new filter over all records of the tree's kinds, hidden ones
  // included; null when the conditions cannot be built.
  virtual CDatabaseFilter* CreateFilter();
  // The filter of one folder: the tree's filter AND each level's value from
  // the tree's top down to `node`; the empty value selects NULL or empty.
  CDatabaseFilter* CreateFolderFilter(const CDBTreeNode& node);

  // The setting that keeps web-radio and podcast downloads out of the trees.
  static BOOL HideWebDownloads();
  static void SetHideWebDownloads(BOOL hide);

  BOOL AcceptsMediaType(int mediaKind) const;
  BOOL SharesMediaTypes(const CDBTreeDefinition& other) const;
  BOOL AcceptsMediaMask(uint32_t mask) const { return (mask & m_mediaMask) != 0; }

  void SetWatcher(HWND window, DWORD listId) {
    m_watcher = window;
    m_listId = listId;
  }
  uint32_t MediaMask() const { return m_mediaMask; }
  CDBTreeLevel* Levels() { return m_levels; }
  rvdba::IRVDBCondition* AllCondition() const { return m_allCondition; }
  rvdba::IRVDBCondition* VisibleCondition() const { return m_visibleCondition; }
  rvdba::IRVDBRead* Query() const { return m_query; }

 private:
  void ReleaseConditions();
  BOOL AddLevelColumns(rvdba::IRVDBRead* read);
  int MergeAll(rvdba::IRVDBRead* read, CDBTreeNode& parent, int flags);

  rvdba::IRVDBRead* m_query = nullptr;
  HWND m_watcher = nullptr;
  DWORD m_listId = 0;
  rvdba::IRVDBCondition* m_allCondition = nullptr;
  rvdba::IRVDBCondition* m_visibleCondition = nullptr;
  CDBTreeLevel m_levels[kLevelCount];
  uint32_t m_mediaMask;
};

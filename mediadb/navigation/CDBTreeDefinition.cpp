/*
 * Builds the query behind a navigation tree in stages: the media kinds, location, download setting
 * and visibility become two stored conditions, the visible one feeds a grouped query, and the
 * fetched rows are merged into the node tree. The wider condition serves the pass over hidden
 * files and the file list's filters. Conditions and query are owned as raw counted pointers, so
 * each replacement has to release the old one first. The watcher and the levels must be set before
 * the query is prepared, because they are read only then.
 */
#include "mediadb/navigation/CDBTreeDefinition.h"

#include <vector>

#include "files/manager/IDatabaseHandler.h"
#include "foundation/settings/CRegBOOL.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/navigation/CDBTreeNode.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/dbview/CEnhancedGroupedView.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

using namespace rvdba;

namespace {

// Downloads of web radio and podcasts: their own folder kind and file flags.
constexpr int kDownloadFlags = 0x100000 | 0x200000;
constexpr int kNotContaining = 7;

// Uses the registered handler when it is a CDatabaseHandler, and otherwise falls back to the
// global one.
CDatabaseHandler& Handler() {
  if (auto* registered = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler())) return *registered;
  return TheDatabaseHandler();
}

CRegBOOL& HideWebDownloadsSetting() {
  static CRegBOOL setting("DBTree", "HideWebDownloads", FALSE, 0);
  return setting;
}

// `out` = first AND second; false when they cannot be combined.
bool And(DbRef<IRVDBCondition>& out, IRVDBCondition* first, IRVDBCondition* second) {
  // The last argument picks the operator: 0 joins with AND here, while ValueCondition passes 1 to
  // accept either of its two halves.
  return !DbFailed(RVDBCombineConditions(out.Put(), first, second, 0)) && out;
}

// A level's value as a condition; the empty value stands for the records
// without one, whether NULL or empty text.
bool ValueCondition(DbRef<IRVDBCondition>& out, const CRVDBCol& column, const CString& value) {
  if (!value.IsEmpty())
    return !DbFailed(RVDBCreateColumnConditionString(out.Put(), &column, value, 0, 0)) && out;
  DbRef<IRVDBCondition> isNull, isEmpty;
  if (DbFailed(RVDBCreateColumnConditionString(isNull.Put(), &column, nullptr, 0, 0)) || !isNull) return false;
  if (DbFailed(RVDBCreateColumnConditionString(isEmpty.Put(), &column, "", 0, 1)) || !isEmpty) return false;
  return !DbFailed(RVDBCombineConditions(out.Put(), isNull.get(), isEmpty.get(), 1)) && out;
}

}  // namespace

CDBTreeDefinition::CDBTreeDefinition(uint32_t mediaMask, const CRVDBCol& columns) : m_mediaMask(mediaMask) {
  AddLevels(columns);
}

CDBTreeDefinition::~CDBTreeDefinition() {
  if (m_query) m_query->Release();
  ReleaseConditions();
}

BOOL CDBTreeDefinition::HideWebDownloads() {
  // Loaded before each read, so that a value saved elsewhere in the meantime is seen.
  HideWebDownloadsSetting().Load();
  return HideWebDownloadsSetting().GetValue();
}

void CDBTreeDefinition::SetHideWebDownloads(BOOL hide) {
  HideWebDownloadsSetting() = hide;
  HideWebDownloadsSetting().Save();
}

// Columns come out by ascending id, not in the order they were written. Album and year in one set
// give album at level 0 and year at level 1; the reverse needs one call for year and a second for
// album.
void CDBTreeDefinition::AddLevels(const CRVDBCol& columns) {
  for (size_t id = 0; id < columns.size(); ++id) {
    if (!columns.Has(id)) continue;
    for (CDBTreeLevel& level : m_levels) {
      if (!level.IsEmpty()) continue;
      level.columns = CRVDBCol(id);
      break;
    }
  }
}

void CDBTreeDefinition::ReleaseConditions() {
  if (m_allCondition) m_allCondition->Release();
  if (m_visibleCondition) m_visibleCondition->Release();
  // Nulling both lets the destructor, a rebuild and the failure paths all call this without
  // releasing twice.
  m_allCondition = m_visibleCondition = nullptr;
}

// Leaves either both conditions set or both null: the old pair is dropped first, and a failure in
// the loop below drops whatever the first round had stored.
BOOL CDBTreeDefinition::BuildConditions() {
  ReleaseConditions();
  CDatabaseHandler& handler = Handler();
  if (!handler.EnsureOpen()) return FALSE;
  DbRef<IRVDBCondition> media;
  if (DbFailed(RVDBCreateMediatypeCondition(media.Put(), static_cast<int>(m_mediaMask))) || !media) return FALSE;
  DbRef<IRVDBCondition> base;
  if (HideWebDownloads()) {
    DbRef<IRVDBCondition> flags, location, both;
    if (DbFailed(RVDBCreateColumnConditionInt(flags.Put(), &RVDBF_C_FileFlags, kDownloadFlags, kNotContaining)) ||
        !flags)
      return FALSE;
    if (DbFailed(RVDBCreateLocationCondition(location.Put(), 0, 3)) || !location) return FALSE;
    if (!And(both, flags.get(), location.get()) || !And(base, both.get(), media.get())) return FALSE;
  } else {
    DbRef<IRVDBCondition> location;
    if (DbFailed(RVDBCreateLocationCondition(location.Put(), 2, 3)) || !location) return FALSE;
    if (!And(base, location.get(), media.get())) return FALSE;
  }
  // Both admit the records of others that are not private; only the
  // visible one leaves out the files hidden from the trees.
  for (BOOL hideHidden : {FALSE, TRUE}) {
    IRVDBCondition* condition = nullptr;
    if (!handler.AddVisibilityCondition(&condition, hideHidden, 1) || !condition) {
      if (condition) condition->Release();
      ReleaseConditions();
      return FALSE;
    }
    DbRef<IRVDBCondition> visibility(condition);
    DbRef<IRVDBCondition> combined;
    if (!And(combined, base.get(), visibility.get())) {
      ReleaseConditions();
      return FALSE;
    }
    (hideHidden ? m_visibleCondition : m_allCondition) = combined.Detach();
  }
  return TRUE;
}

BOOL CDBTreeDefinition::AddLevelColumns(IRVDBRead* read) {
  for (const CDBTreeLevel& level : m_levels) {
    // Levels are filled from the front without gaps, so the first empty one ends the list.
    if (level.IsEmpty()) break;
    if (DbFailed(read->AddColumnOfInterest(level.columns, 1))) return FALSE;
  }
  return TRUE;
}

// The conditions must come first, since the view is created on m_visibleCondition. The new query
// is stored only once its columns and watch are in place; if one of those steps fails, m_query
// stays null and the next Fill prepares it again.
BOOL CDBTreeDefinition::PrepareQuery() {
  if (!Handler().EnsureOpen() || !BuildConditions()) return FALSE;
  if (m_query) {
    m_query->Release();
    m_query = nullptr;
  }
  DbRef<IRVDBRead> query;
  if (DbFailed(RVDBCreateEnhancedGroupedView(m_visibleCondition, query.Put())) || !query) return FALSE;
  if (!AddLevelColumns(query.get())) return FALSE;
  if (m_watcher && DbFailed(query->WatchEvent(7, m_watcher, kChangeMessage))) return FALSE;
  m_query = query.Detach();
  return TRUE;
}

// Counts rows, not nodes: the rows A/X and A/Y return 2 but make three nodes, A with X and Y below
// it.
int CDBTreeDefinition::MergeAll(IRVDBRead* read, CDBTreeNode& parent, int flags) {
  int count = 0;
  for (;;) {
    DbRef<IRVDBDataSet> row;
    if (DbFailed(read->Fetch(row.Put())) || !row) break;
    parent.MergeRow(row.get(), m_levels, 0, flags);
    ++count;
  }
  return count;
}

BOOL CDBTreeDefinition::Fill(CDBTreeNode& parent, BOOL showHidden) {
  if (!m_query && !PrepareQuery()) return FALSE;
  if (!m_query) return FALSE;
  // Marks are cleared first and unmarked nodes swept last. A failed query returns before the
  // sweep, so the nodes of the previous fill stay in the tree.
  parent.ClearSeenFlagsRecursive();
  if (DbFailed(m_query->Execute(-1))) return FALSE;
  int count = MergeAll(m_query, parent, CDBTreeNode::kCounting);
  // This pass has to follow the visible one: a node takes its hidden mark from the first row that
  // touches it, so a value that also has visible files stays visible.
  if (showHidden) {
    DbRef<IRVDBRead> all;
    if (DbFailed(RVDBCreateEnhancedGroupedView(m_allCondition, all.Put())) || !all) return FALSE;
    if (!AddLevelColumns(all.get())) return FALSE;
    if (DbFailed(all->Execute(-1))) return FALSE;
    count += MergeAll(all.get(), parent, CDBTreeNode::kCounting | CDBTreeNode::kHidden);
  }
  parent.RemoveUnseenItems();
  return count > 0;
}

CDatabaseFilter* CDBTreeDefinition::CreateFilter() {
  if (!BuildConditions()) return nullptr;
  return new CDatabaseFilter(m_allCondition, m_listId, "");
}

CDatabaseFilter* CDBTreeDefinition::CreateFolderFilter(const CDBTreeNode& node) {
  if (!BuildConditions()) return nullptr;
  DbRef<IRVDBCondition> condition;
  // The local holder needs a reference of its own, because m_allCondition keeps the one it has.
  m_allCondition->AddRef();
  *condition.Put() = m_allCondition;
  // Walks upwards and stops at the root, whose level is -1. For album X below artist A the result
  // is (all AND album = X) AND artist = A.
  for (const CDBTreeNode* at = &node; at && at->Level() >= 0; at = at->Parent()) {
    if (at->Level() >= kLevelCount) return nullptr;
    DbRef<IRVDBCondition> value, combined;
    if (!ValueCondition(value, m_levels[at->Level()].columns, at->Caption())) return nullptr;
    if (!And(combined, condition.get(), value.get())) return nullptr;
    *condition.Put() = combined.Detach();
  }
  return new CDatabaseFilter(condition.get(), m_listId, node.Caption());
}

BOOL CDBTreeDefinition::AcceptsMediaType(int mediaKind) const {
  if (m_mediaMask == 0 || mediaKind < 1 || mediaKind > 4) return FALSE;
  // Kinds 1 to 4 map to the bits 1, 2, 4 and 8. With mask 5, kind 3 tests bit 4 and is accepted,
  // while kind 2 tests bit 2 and is not.
  return (m_mediaMask & (1u << (mediaKind - 1))) != 0;
}

BOOL CDBTreeDefinition::SharesMediaTypes(const CDBTreeDefinition& other) const {
  return m_mediaMask != 0 && other.m_mediaMask != 0 && (m_mediaMask & other.m_mediaMask) != 0;
}

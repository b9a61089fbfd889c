/*
 * Groups files in a stored view by one or more keys such as album or folder, and joins the
 * readable names to it in the outer select. One table, Groups, ties each name column to its key
 * and drives both the selection of columns and the GROUP BY list. Columns must therefore be chosen
 * through AddColumnOfInterest before the view is created: the view is fixed from the set at that
 * time, and the later select reads from it by name.
 */
#include "rvdba/dbview/CEnhancedGroupedView.h"

#include <sstream>

#include "rvdba/conditions/CBaseCondition.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/schema/CColumn.h"
#include "rvdba/schema/CPredefinedTabs.h"

namespace rvdba {

namespace {

// Posts for each row inserted into T_Files, whether or not the view's condition admits the row.
const char* const kPostAlways =
    "AFTER INSERT POSITION 8000 AS\n\t\tDECLARE VARIABLE TEMP INTEGER;\n\t\tBEGIN\n\t\t\tPOST_EVENT '<event>';\n\t\tEND;";

// Posts on every update except one that changes the media time and the file
// flags while leaving album, artist, genre and the location as they were.
const CViewTemplates kGroupTemplates = {
    kPostAlways,
    "BEFORE DELETE POSITION 8000 AS\n\t\tDECLARE VARIABLE TEMP INTEGER;\n\t\tBEGIN\n\t\t\tPOST_EVENT '<event>';\n\t\tEND;",
    "BEFORE UPDATE POSITION 8000 AS\n\t\tDECLARE VARIABLE TEMP INTEGER;\n\t\tBEGIN\n\t\t\tIF(\t\t(NOT "
    "OLD.C_MEDIACREATIONTM = NEW.C_MEDIACREATIONTM)\n\t\t\t\tAND (NOT OLD.C_FileFlags = NEW.C_FileFlags)\n\t\t\t\tAND "
    "(OLD.C_RefAlbumID = NEW.C_RefAlbumID\t\tOR (OLD.C_RefAlbumID IS NULL\tAND NEW.C_RefAlbumID IS "
    "NULL))\n\t\t\t\tAND (OLD.C_RefArtistID = NEW.C_RefArtistID\tOR (OLD.C_RefArtistID IS NULL\tAND "
    "NEW.C_RefArtistID IS NULL))\n\t\t\t\tAND (OLD.C_RefGenreID = NEW.C_RefGenreID\t\tOR (OLD.C_RefGenreID IS "
    "NULL\tAND NEW.C_RefGenreID IS NULL))\n\t\t\t\tAND (OLD.C_LocSonvex = NEW.C_LocSonvex\t\tOR (OLD.C_LocSonvex IS "
    "NULL\tAND NEW.C_LocSonvex IS NULL)))\n\t\t\tTHEN TEMP=1;\n\t\t\tELSE POST_EVENT '<event>';\n\t\tEND;",
};

// Ties a name column to the key that the view groups by. keyText is the key's SQL name, and
// companions are the columns added when either of the two is requested; for a folder they include
// its volume name, location and drive.
struct Group {
  const CRVDBCol& selected;
  const CRVDBCol& key;
  const char* keyText;
  CRVDBCol companions;
};

// The table is built on the first call, so the combined column sets do not depend on the order in
// which static objects of other source files are initialised. C_Year is its own key and needs no
// companions.
const Group* Groups(size_t& count) {
  static const Group groups[] = {
      {RVDBF_C_Album, RVDBF_C_RefAlbumID, "C_RefAlbumID", RVDBF_C_RefAlbumID | RVDBF_C_Album},
      {RVDBF_C_Artist, RVDBF_C_RefArtistID, "C_RefArtistID", RVDBF_C_RefArtistID | RVDBF_C_Artist},
      {RVDBF_C_Genre, RVDBF_C_RefGenreID, "C_RefGenreID", RVDBF_C_RefGenreID | RVDBF_C_Genre},
      {RVDBF_C_Extension, RVDBF_C_RefExtensionID, "C_RefExtensionID", RVDBF_C_RefExtensionID | RVDBF_C_Extension},
      {RVDBF_C_Directory, RVDBF_C_RefDirectoryID, "C_RefDirectoryID",
       RVDBF_C_RefDirectoryID | RVDBF_C_Directory | RVDBF_C_VolumeName | RVDBF_C_Location | RVDBF_C_Drive},
      {RVDBF_C_SPInstr, RVDBF_C_RefSPInstrID, "C_RefSPInstrID", RVDBF_C_RefSPInstrID | RVDBF_C_SPInstr},
      {RVDBF_C_SPInstrGroup, RVDBF_C_RefSPInstrGroupID, "C_RefSPInstrGroupID",
       RVDBF_C_RefSPInstrGroupID | RVDBF_C_SPInstrGroup},
      {RVDBF_C_SPStyle, RVDBF_C_RefSPStyleID, "C_RefSPStyleID", RVDBF_C_RefSPStyleID | RVDBF_C_SPStyle},
      {RVDBF_C_SPStyleGroup, RVDBF_C_RefSPStyleGroupID, "C_RefSPStyleGroupID",
       RVDBF_C_RefSPStyleGroupID | RVDBF_C_SPStyleGroup},
      {RVDBF_C_Year, RVDBF_C_Year, "C_Year", RVDBF_None},
  };
  count = sizeof groups / sizeof groups[0];
  return groups;
}

// The grouping key that a selected column stands for, or null.
const char* KeyOf(size_t id) {
  // Name and key give the same text: C_Album and C_RefAlbumID both yield "C_RefAlbumID". Columns
  // such as C_Count or C_VolumeName match no entry and yield null, so they never become a grouping
  // key.
  size_t count = 0;
  const Group* groups = Groups(count);
  for (size_t i = 0; i < count; ++i)
    if (groups[i].selected.Has(id) || groups[i].key.Has(id)) return groups[i].keyText;
  return nullptr;
}

}  // namespace

CEnhancedGroupedView::CEnhancedGroupedView(CBaseCondition* condition) : CDBView(condition, kGroupTemplates) {}

// Asking for either half of a pair adds both, so the key is there for grouping and the name for
// the outer select. The base method is called by its qualified name, since a plain call would come
// back here. The last call adds the requested columns themselves, including those that belong to
// no group.
uint32_t CEnhancedGroupedView::AddColumnOfInterest(const CRVDBCol& columns, int) {
  size_t count = 0;
  const Group* groups = Groups(count);
  for (size_t i = 0; i < count; ++i)
    if ((columns & (groups[i].selected | groups[i].key)).any() && groups[i].companions.any())
      CDBView::AddColumnOfInterest(groups[i].companions, 0);
  return CDBView::AddColumnOfInterest(columns, 0);
}

// Writes the keys in the order of the column ids, not of the table: album and artist give
// "C_RefAlbumID,C_RefArtistID" or the reverse. The set already holds the new key when the comma is
// decided, so a size of 1 means the first key. Without a group column nothing is written, and the
// view's statement needs at least one key.
void CEnhancedGroupedView::GetGroupColumns(std::ostream& out) {
  // A key is written once even when both its name and key columns are selected.
  std::set<std::string> written;
  for (size_t id = 0; id < Columns().size(); ++id) {
    if (!Columns().Has(id)) continue;
    const char* key = KeyOf(id);
    if (!key || !written.insert(key).second) continue;
    out << (written.size() > 1 ? "," : "") << key;
  }
}

// Testing the name column is enough, because AddColumnOfInterest adds it along with the key. The
// left join keeps instruments or styles that no file refers to, unless a condition filters them
// out; their C_RefDirectoryID is NULL, so COUNT gives 0. If both kinds of group are selected, the
// instrument table wins.
void CEnhancedGroupedView::GetFromClause(std::ostream& out) {
  if ((Columns() & RVDBF_C_SPInstrGroup).any())
    out << " FROM T_SPInstr LEFT JOIN T_Files ON C_RefSPInstrID=C_SPInstrID ";
  else if ((Columns() & RVDBF_C_SPStyleGroup).any())
    out << " FROM T_SPStyle LEFT JOIN T_Files ON C_RefSPStyleID=C_SPStyleID ";
  else
    out << " FROM T_Files ";
}

void CEnhancedGroupedView::AppendJoins(std::ostream& out) {
  CPredefinedTabs& catalogue = CPredefinedTabs::Catalogue();
  std::set<std::string> written;
  // The view already carries the key of an instrument or style group.
  if ((Columns() & RVDBF_C_SPInstrGroup).any()) {
    // Entering the join as already written makes the loop below pass over it, and over other
    // columns that share the same join text.
    if (const CColumn* key = catalogue.FindColumn(RVDBF_C_RefSPInstrGroupID)) written.insert(key->Join());
  } else if ((Columns() & RVDBF_C_SPStyleGroup).any()) {
    if (const CColumn* key = catalogue.FindColumn(RVDBF_C_RefSPStyleGroupID)) written.insert(key->Join());
  }
  for (size_t id = 0; id < Columns().size(); ++id) {
    if (!Columns().Has(id)) continue;
    const CColumn* column = catalogue.FindColumn(CRVDBCol(id));
    // Several columns can need the same join, and repeating it would name a table twice in one
    // select. The set lets each text through once; unknown columns and those with an empty join
    // add nothing.
    if (!column || !*column->Join() || !written.insert(column->Join()).second) continue;
    out << column->Join();
  }
}

// SQL pairs the view's column names with the select list by position, so the keys stand last in
// both lists and any new aggregate must be added at the same place in each. The same key text also
// forms the GROUP BY.
void CEnhancedGroupedView::CreateViewStatement(std::ostream& out) {
  std::ostringstream keys;
  GetGroupColumns(keys);
  out << "CREATE VIEW " << ViewName() << " (C_Count,C_Creationtime,C_LastWriteTime,C_Filesize," << keys.str()
      << ") AS SELECT COUNT(C_RefDirectoryID),MAX(C_LASTWRITETIME),MAX(C_CREATIONTIME),SUM(C_Filesize),"
      << keys.str();
  GetFromClause(out);
  if (Condition()) {
    std::ostringstream where;
    Condition()->AppendFromWhere(where, nullptr);
    // The parentheses keep the condition's text together as one expression.
    out << " WHERE (" << where.str() << ")";
  }
  out << " GROUP BY " << keys.str();
}

void CEnhancedGroupedView::GetSelectStatement(std::ostream& out) {
  std::string list;
  GetColumnList(list);
  std::ostringstream text;
  text << "SELECT " << list << " FROM " << ViewName();
  AppendJoins(text);
  TraceStatement("CFolderView::GetSelectStatement ", text.str());
  out << text.str();
}

uint32_t RVDBCreateEnhancedGroupedView(IRVDBCondition* condition, IRVDBRead** out) {
  if (!out) return RVDB_E_INVALIDARG;
  return RVDBCreateObject<CEnhancedGroupedView>(out, CBaseCondition::From(condition));
}

}  // namespace rvdba

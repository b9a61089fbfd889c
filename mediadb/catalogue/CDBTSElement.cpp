/*
 * Presents the catalogue as a tree that is read level by level while someone walks it. An element
 * holds a condition and creates the scanner for the top level; a scanner delivers results through
 * First and then Next, and a group result creates the scanner for the level below it. Category
 * elements load their categories once and keep them, while distinct elements run a new query for
 * each level, narrowed by the values chosen above. Scanners and group results hold plain pointers
 * to their element, which must outlive them. Scanners and results are handed out with new and
 * belong to the caller.
 */
#include "mediadb/catalogue/CDBTSElement.h"

#include <memory>
#include <mutex>
#include <string>

#include "files/manager/CQuestionBox.h"
#include "mediadb/catalogue/CDBFileResult.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

using namespace rvdba;

namespace {

// Usage mark of a category that holds a file of the condition.
constexpr int32_t kUsedByMatchingFile = 3;

// Guards the two captions below, which one thread may replace while another builds a listing.
std::mutex g_captionLock;
std::string g_rootFolderFormat = "root directory on  %s (%s)";
std::string g_unknownValue = "<unknown value>";

// The AND of both, or the one there is; null with neither.
uint32_t DBTSElementCombine(IRVDBCondition* first, IRVDBCondition* second, IRVDBCondition** out) {
  *out = nullptr;
  // The caller receives a reference of its own in each successful case. With neither condition the
  // call fails and leaves null, which callers may take as no restriction.
  if (first && second) return RVDBCombineConditions(out, first, second, 0);
  IRVDBCondition* only = first ? first : second;
  if (!only) return RVDB_E_FAIL;
  only->AddRef();
  *out = only;
  return RVDB_OK;
}

// A query over `condition` (none: every file) reading `columns`; null on
// any failure.
IRVDBRead* OpenRead(IRVDBCondition* condition, const CRVDBCol& columns, int distinct) {
  // The DbRef releases the read when a step fails; Detach passes its reference on to the caller.
  DbRef<IRVDBRead> read;
  if (DbFailed(RVDBCreateRead(condition, read.Put())) || !read ||
      DbFailed(read->AddColumnOfInterest(columns, distinct)) || DbFailed(read->Execute(-1)))
    return nullptr;
  return read.Detach();
}

class CDBFileResultCategory : public CDBFileResult {
 public:
  explicit CDBFileResultCategory(IRVDBDataSet* row) : CDBFileResult(row) {}
};

// Lists one category in two phases: first its child categories, then its files. Once m_inFiles is
// set, only First leads back to the categories.
class CDBCategoryScanner : public IScanner {
 public:
  CDBCategoryScanner(CDBTSCategoryElement* element, int categoryId) : m_element(element), m_id(categoryId) {}

  IScannerResult* First() override;
  IScannerResult* Next() override;

 private:
  IScannerResult* NextFile();

  CDBTSCategoryElement* m_element;
  int m_id;
  size_t m_position = 0;
  bool m_inFiles = false;
  bool m_filesTried = false;
  DbRef<IRVDBRead> m_files;
};

// Takes over the id and name and keeps no pointer to the category, whose reference belongs to the
// element.
class CDBCategoryResult : public IScannerResult {
 public:
  CDBCategoryResult(CDBTSCategoryElement* element, IRVDBCategory* category)
      : m_element(element), m_id(category->GetID()), m_parentId(category->GetParentID()), m_name(category->GetName()) {}

  IScanner* CreateScanner() override { return new CDBCategoryScanner(m_element, m_id); }
  CString GetText() override { return m_name; }

 private:
  CDBTSCategoryElement* m_element;
  int m_id;
  int m_parentId;
  CString m_name;
};

IScannerResult* CDBCategoryScanner::First() {
  // Dropping the query and both flags lets the same scanner be walked again from the start.
  m_files.Reset();
  m_filesTried = false;
  m_inFiles = false;
  m_position = 0;
  return Next();
}

IScannerResult* CDBCategoryScanner::Next() {
  if (!m_inFiles) {
    const auto* children = m_element->ChildrenOf(m_id);
    if (children && m_position < children->size()) return new CDBCategoryResult(m_element, (*children)[m_position++]);
    m_inFiles = true;
  }
  return NextFile();
}

IScannerResult* CDBCategoryScanner::NextFile() {
  // The top level lists categories only.
  if (m_id == 0) return nullptr;
  if (!m_filesTried) {
    // Set before the attempt, so that neither a failed query nor one read to its end is run again
    // by a later Next.
    m_filesTried = true;
    DbRef<IRVDBCondition> category, own, both;
    if (DbFailed(RVDBCreateCategoryCondition(category.Put(), m_id, 0)) || !category) return nullptr;
    // Files must be in the category and also meet the element's condition, if there is one.
    m_element->GetCondition(own.Put());
    if (DbFailed(DBTSElementCombine(category.get(), own.get(), both.Put()))) return nullptr;
    m_files = DbRef<IRVDBRead>(OpenRead(both.get(), m_element->GetColumns(), 0));
  }
  if (!m_files) return nullptr;
  DbRef<IRVDBDataSet> row;
  // A failing fetch ends the level just as the end of the rows does.
  if (m_files->Fetch(row.Put()) != RVDB_OK || !row) {
    m_files.Reset();
    return nullptr;
  }
  return new CDBFileResultCategory(row.get());
}

// The values of the levels above a distinct scanner; absent stands for NULL.
struct DistinctValues {
  int value[CDBTSDistinctElement::kLevels] = {};
  bool present[CDBTSDistinctElement::kLevels] = {};
};

class CDBFileResultDistinct : public CDBFileResult {
 public:
  CDBFileResultDistinct(IRVDBDataSet* row, const DistinctValues& values) : CDBFileResult(row), m_values(values) {}

 private:
  DistinctValues m_values;
};

// Lists the distinct values of one level, or the files once the levels are used up. With two
// levels, scanners of level 0 and 1 deliver groups and a scanner of level 2 delivers file rows.
class CDBDistinctScanner : public IScanner {
 public:
  CDBDistinctScanner(CDBTSDistinctElement* element, int level, const DistinctValues& values)
      : m_element(element), m_level(level), m_values(values) {}

  IScannerResult* First() override;
  IScannerResult* Next() override;

 private:
  // Reads this level's value and caption from the row.
  void ReadValue(IRVDBDataSet* row, int* value, bool* present, CString* caption);
  CString Unique(const CString& caption);

  CDBTSDistinctElement* m_element;
  int m_level;
  DistinctValues m_values;
  DbRef<IRVDBRead> m_query;
  // How often each caption has been handed out since First.
  std::map<std::string, int> m_captions;
};

class CDBDistinctResult : public IScannerResult {
 public:
  CDBDistinctResult(CDBTSDistinctElement* element, const DistinctValues& values, int level, const CString& caption)
      : m_element(element), m_values(values), m_level(level), m_caption(caption) {}

  // The values passed down already include this result's own, so the next scanner can narrow its
  // query by it.
  IScanner* CreateScanner() override { return new CDBDistinctScanner(m_element, m_level + 1, m_values); }
  CString GetText() override { return m_caption; }

 private:
  CDBTSDistinctElement* m_element;
  DistinctValues m_values;
  int m_level;
  CString m_caption;
};

// The text columns read beside a level's id column, for its caption.
CRVDBCol CaptionColumns(const CRVDBCol& level) {
  if ((level & RVDBF_C_RefArtistID).any()) return RVDBF_C_Artist;
  if ((level & RVDBF_C_RefAlbumID).any()) return RVDBF_C_Album;
  if ((level & RVDBF_C_RefGenreID).any()) return RVDBF_C_Genre;
  if ((level & RVDBF_C_RefSPStyleID).any()) return RVDBF_C_SPStyle;
  if ((level & RVDBF_C_RefSPStyleGroupID).any()) return RVDBF_C_SPStyleGroup;
  if ((level & RVDBF_C_RefSPInstrID).any()) return RVDBF_C_SPInstr;
  if ((level & RVDBF_C_RefSPInstrGroupID).any()) return RVDBF_C_SPInstrGroup;
  // A root folder has no name of its own, so its caption is made from the volume and drive read
  // here.
  if ((level & RVDBF_C_RefDirectoryID).any())
    return RVDBF_C_Directory | RVDBF_C_Drive | RVDBF_C_VolumeName | RVDBF_C_VolumeSerial | RVDBF_C_Location;
  // Year and tempo levels make their caption from the number itself and need no text column.
  return RVDBF_None;
}

IScannerResult* CDBDistinctScanner::First() {
  m_captions.clear();
  m_query.Reset();
  DbRef<IRVDBCondition> condition;
  m_element->GetCondition(condition.Put());
  // Adds one condition for each level above, with a null pointer standing for NULL. At level 2,
  // below artist 7 and an absent album, the query asks for the element's condition, artist 7 and
  // album NULL. If one of them cannot be made, the level stays empty.
  for (int above = m_level - 1; above >= 0; --above) {
    DbRef<IRVDBCondition> level, both;
    const int* value = m_values.present[above] ? &m_values.value[above] : nullptr;
    if (DbFailed(RVDBCreateColumnConditionIntOrNull(level.Put(), &m_element->GetLevel(above), value, 0)) || !level ||
        DbFailed(DBTSElementCombine(condition.get(), level.get(), both.Put())))
      return nullptr;
    condition = std::move(both);
  }
  if (m_level < m_element->GetLevelCount()) {
    const CRVDBCol& columns = m_element->GetLevel(m_level);
    // Distinct reading gives one group per combination of value and caption columns; the file
    // level below reads without it, so that no file is dropped.
    m_query = DbRef<IRVDBRead>(OpenRead(condition.get(), columns | CaptionColumns(columns), 1));
  } else {
    m_query = DbRef<IRVDBRead>(OpenRead(condition.get(), m_element->GetColumns(), 0));
  }
  return Next();
}

IScannerResult* CDBDistinctScanner::Next() {
  if (!m_query) return nullptr;
  DbRef<IRVDBDataSet> row;
  if (m_query->Fetch(row.Put()) != RVDB_OK || !row) {
    m_query.Reset();
    return nullptr;
  }
  if (m_level >= m_element->GetLevelCount()) return new CDBFileResultDistinct(row.get(), m_values);
  // Works on a copy, because m_values must keep describing the levels above for the rows still to
  // come.
  DistinctValues values = m_values;
  CString caption;
  ReadValue(row.get(), &values.value[m_level], &values.present[m_level], &caption);
  // A missing value and an empty name share the same caption; Unique tells them apart as "<unknown
  // value>" and "<unknown value> (2)".
  if (!values.present[m_level] || caption.IsEmpty()) caption = ListingUnknownValueCaption();
  return new CDBDistinctResult(m_element, values, m_level, Unique(caption));
}

void CDBDistinctScanner::ReadValue(IRVDBDataSet* row, int* value, bool* present, CString* caption) {
  // Tests the same id columns as CaptionColumns. A new kind of level needs a branch here and, if
  // its caption is a text, one there too; an unknown column counts as absent.
  const CRVDBCol& level = m_element->GetLevel(m_level);
  const auto named = [&](uint32_t idResult, uint32_t (IRVDBDataSet::*text)(CString*)) {
    *present = !DbFailed(idResult);
    // A text that cannot be read leaves the caption empty but the value present, so the group
    // still filters by its id.
    if (*present) (row->*text)(caption);
  };
  if ((level & RVDBF_C_RefArtistID).any()) {
    named(row->GetArtistID(value), &IRVDBDataSet::GetArtist);
  } else if ((level & RVDBF_C_RefAlbumID).any()) {
    named(row->GetAlbumID(value), &IRVDBDataSet::GetAlbum);
  } else if ((level & RVDBF_C_RefGenreID).any()) {
    named(row->GetGenreID(value), &IRVDBDataSet::GetGenre);
  } else if ((level & RVDBF_C_RefSPStyleID).any()) {
    named(row->GetSPStyleID(value), &IRVDBDataSet::GetSPStyle);
  } else if ((level & RVDBF_C_RefSPStyleGroupID).any()) {
    named(row->GetSPStyleGroupID(value), &IRVDBDataSet::GetSPStyleGroup);
  } else if ((level & RVDBF_C_RefSPInstrID).any()) {
    named(row->GetSPInstrID(value), &IRVDBDataSet::GetSPInstr);
  } else if ((level & RVDBF_C_RefSPInstrGroupID).any()) {
    named(row->GetSPInstrGroupID(value), &IRVDBDataSet::GetSPInstrGroup);
  } else if ((level & RVDBF_C_Year).any()) {
    *present = !DbFailed(row->GetYear(value));
    if (*present) caption->Format("%i", *value);
  } else if ((level & RVDBF_TempoAsInt).any()) {
    float tempo = 0;
    *present = !DbFailed(row->GetTempo(&tempo));
    *value = static_cast<int>(tempo);
    // The fraction is cut off, not rounded: a tempo of 127.8 reads "127 BPM".
    if (*present) caption->Format("%i BPM", *value);
  } else if ((level & RVDBF_C_RefDirectoryID).any()) {
    *present = !DbFailed(row->GetDirectoryID(value));
    CString folder;
    if (!*present || DbFailed(row->GetDirectory(&folder))) return;
    // The caption is the last part of the path: "C:\Music\Jazz\" gives "Jazz". "C:\" shrinks to
    // "C:", whose colon marks a root, and takes the caption with volume and drive below; so does
    // an empty path.
    std::string path = folder.GetString();
    while (!path.empty() && path.back() == '\\') path.pop_back();
    const size_t cut = path.find_last_of('\\');
    const std::string last = cut == std::string::npos ? path : path.substr(cut + 1);
    if (!last.empty() && last.back() != ':') {
      *caption = last.c_str();
      return;
    }
    CString volume, drive;
    row->GetVolumeName(&volume);
    row->GetDrive(&drive);
    *caption = ListingRootFolderCaption(volume, drive.IsEmpty() ? "-" : drive.GetString());
  } else {
    *present = false;
  }
}

CString CDBDistinctScanner::Unique(const CString& caption) {
  // Different ids can share a name: a second album called "Live" in the same level becomes "Live
  // (2)".
  const int uses = ++m_captions[caption.GetString()];
  if (uses == 1) return caption;
  CString numbered;
  numbered.Format("%s (%i)", caption.GetString(), uses);
  return numbered;
}

}  // namespace

CDBTSElement::CDBTSElement(UINT captionId, CDBTSElement* parent)
    : m_caption(ResourceText(captionId, "")),
      m_parent(parent),
      m_columns(RVDBF_C_FileID | RVDBF_Path | RVDBF_C_LastWriteTime | RVDBF_C_VolumeName) {}

CDBTSElement::~CDBTSElement() {
  if (m_condition) m_condition->Release();
}

void CDBTSElement::SetCondition(IRVDBCondition* condition) {
  // Taking the new reference before releasing the old one keeps the condition alive when the same
  // one is set again. Null removes the condition.
  if (condition) condition->AddRef();
  if (m_condition) m_condition->Release();
  m_condition = condition;
}

uint32_t CDBTSElement::GetCondition(IRVDBCondition** out) {
  if (!out) return RVDB_E_FAIL;
  *out = nullptr;
  // Conditions add up along the parents, so a child can only narrow what its parent lists. A
  // parent without one reports failure and counts as no restriction.
  DbRef<IRVDBCondition> parent;
  if (m_parent && DbFailed(m_parent->GetCondition(parent.Put()))) parent.Reset();
  return DBTSElementCombine(m_condition, parent.get(), out);
}

// The topmost element decides the columns; those of an element with a parent are not used.
const CRVDBCol& CDBTSElement::GetColumns() const { return m_parent ? m_parent->GetColumns() : m_columns; }

CDBTSCategoryElement::CDBTSCategoryElement(UINT captionId, CDBTSElement* parent) : CDBTSElement(captionId, parent) {}

CDBTSCategoryElement::~CDBTSCategoryElement() { ReleaseCategories(); }

IScanner* CDBTSCategoryElement::CreateScanner() { return new CDBCategoryScanner(this, 0); }

// Returns null both when loading fails and when the category has no children; a failed load is
// tried again at the next call. Set the condition before the first call, since a loaded list is
// kept.
const std::vector<IRVDBCategory*>* CDBTSCategoryElement::ChildrenOf(int parentId) {
  if (!m_loaded && !Load()) return nullptr;
  const auto found = m_children.find(parentId);
  return found == m_children.end() ? nullptr : &found->second;
}

bool CDBTSCategoryElement::Load() {
  DbRef<IRVDBCondition> condition;
  GetCondition(condition.Put());
  DbRef<IRVDBCategoryList> list;
  if (DbFailed(RVDBCreateCategoryList(condition.get(), list.Put())) || !list || DbFailed(list->Execute(1)))
    return false;
  ReleaseCategories();
  IRVDBCategory* category = nullptr;
  while (list->Fetch(&category) == RVDB_OK && category) {
    // Each fetched category arrives with a reference: those kept are released in
    // ReleaseCategories, the others at once.
    if (category->GetUsage() == kUsedByMatchingFile)
      m_children[category->GetParentID()].push_back(category);
    else
      category->Release();
    // Cleared so that the loop test cannot mistake the last category for a new one.
    category = nullptr;
  }
  m_loaded = true;
  return true;
}

void CDBTSCategoryElement::ReleaseCategories() {
  for (auto& [parent, children] : m_children)
    for (IRVDBCategory* child : children) child->Release();
  m_children.clear();
}

// Levels count up to the first empty column set, so a gap hides what follows it: artist, nothing,
// album makes a single level.
CDBTSDistinctElement::CDBTSDistinctElement(UINT captionId, CDBTSElement* parent, const CRVDBCol& level0,
                                           const CRVDBCol& level1, const CRVDBCol& level2, const CRVDBCol& level3)
    : CDBTSElement(captionId, parent), m_levels{level0, level1, level2, level3} {
  while (m_levelCount < kLevels && m_levels[m_levelCount].any()) ++m_levelCount;
}

IScanner* CDBTSDistinctElement::CreateScanner() { return new CDBDistinctScanner(this, 0, DistinctValues{}); }

void SetListingCaptions(const char* rootFolderFormat, const char* unknownValue) {
  // A null argument keeps the present caption. A new folder format must contain exactly two %s, as
  // ListingRootFolderCaption passes two texts.
  const std::lock_guard<std::mutex> lock(g_captionLock);
  if (rootFolderFormat) g_rootFolderFormat = rootFolderFormat;
  if (unknownValue) g_unknownValue = unknownValue;
}

CString ListingRootFolderCaption(const char* volumeName, const char* drive) {
  std::string format;
  {
    // The lock covers only the copy, and the formatting then works on text that no other thread
    // can change.
    const std::lock_guard<std::mutex> lock(g_captionLock);
    format = g_rootFolderFormat;
  }
  // The format comes from the program, never from outside; it takes the
  // volume name and the drive.
  CString caption;
  caption.Format(format.c_str(), volumeName ? volumeName : "", drive ? drive : "");
  return caption;
}

CString ListingUnknownValueCaption() {
  const std::lock_guard<std::mutex> lock(g_captionLock);
  // The returned text is built before the lock is released.
  return CString(g_unknownValue.c_str());
}

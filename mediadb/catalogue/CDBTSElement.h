#pragma once
// The root of a listing walk over the catalogue: its caption, the condition
// on the files it lists (its own, ANDed with its parent's) and how it groups
// them: by categories, or by the distinct values of up to four columns
// (artist, album, genre, year, folder, ...). Elements outlive their scanners.

#include <map>
#include <vector>

#include "mediadb/catalogue/IScanner.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "rvdba/frame/CRVDBFlag.h"

namespace rvdba {
class IRVDBCategory;
class IRVDBCondition;
}  // namespace rvdba

class CDBTSElement {
 public:
  CDBTSElement(UINT captionId, CDBTSElement* parent);
  virtual ~CDBTSElement();
  CDBTSElement(const CDBTSElement&) = delete;
  CDBTSElement& operator=(const CDBTSElement&) = delete;

  virtual const CString& GetCaption() const { return m_caption; }
  virtual CDBTSElement* GetParent() const { return m_parent; }
  // The AND of the own and the parent's condition, or the one there is,
  // with one reference for the caller; RVDB_E_FAIL with neither.
  virtual uint32_t GetCondition(rvdba::IRVDBCondition** out);
  virtual IScanner* CreateScanner() = 0;

  // Takes a reference on `condition` (null: none).
  void SetCondition(rvdba::IRVDBCondition* condition);
  // The columns file rows are read with, of the outermost element.
  const rvdba::CRVDBCol& GetColumns() const;
  void SetColumns(const rvdba::CRVDBCol& columns) { m_columns = columns; }

 private:
  CString m_caption;
  CDBTSElement* m_parent;
  rvdba::IRVDBCondition* m_condition = nullptr;
  rvdba::CRVDBCol m_columns;
};

class CDBTSCategoryElement : public CDBTSElement {
 public:
  CDBTSCategoryElement(UINT captionId, CDBTSElement* parent);
  ~CDBTSCategoryElement() override;

  IScanner* CreateScanner() override;
  // The used categories below `parentId` (0: the top), loaded on first
  // use; null when there are none or loading failed.
  const std::vector<rvdba::IRVDBCategory*>* ChildrenOf(int parentId);

 private:
  bool Load();
  void ReleaseCategories();

  bool m_loaded = false;
  std::map<int, std::vector<rvdba::IRVDBCategory*>> m_children;
};

class CDBTSDistinctElement : public CDBTSElement {
 public:
  static constexpr int kLevels = 4;

  // The levels end at the first empty column set.
  CDBTSDistinctElement(UINT captionId, CDBTSElement* parent, const rvdba::CRVDBCol& level0,
                       const rvdba::CRVDBCol& level1 = {}, const rvdba::CRVDBCol& level2 = {},
                       const rvdba::CRVDBCol& level3 = {});

  IScanner* CreateScanner() override;
  int GetLevelCount() const { return m_levelCount; }
  const rvdba::CRVDBCol& GetLevel(int level) const { return m_levels[level]; }

 private:
  rvdba::CRVDBCol m_levels[kLevels];
  int m_levelCount = 0;
};

// The two texts of distinct captions that a listing may replace for the
// rest of the run: the root folder's caption (a format taking the volume
// name and the drive) and the caption of a missing value.
void SetListingCaptions(const char* rootFolderFormat, const char* unknownValue);
CString ListingRootFolderCaption(const char* volumeName, const char* drive);
CString ListingUnknownValueCaption();

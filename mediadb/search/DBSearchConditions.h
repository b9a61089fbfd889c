#pragma once
// The conditions of the database search page, as functions of what the user
// entered: a quick text over ten columns, or up to three expert criteria,
// each a column, a comparator and a value. The page's window only gathers
// these inputs.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace rvdba {
class IRVDBCondition;
}
class CDatabaseHandler;

// The criteria's columns by the string id of their caption.
enum DBSearchColumn : UINT {
  kSearchNone = 59504,
  kSearchArtist = 33452,
  kSearchName = 59512,
  kSearchLength = 59513,
  kSearchAlbum = 59488,
  kSearchYear = 59489,
  kSearchGenre = 59490,
  kSearchDiscType = 59569,
  kSearchPath = 59557,
  kSearchComment = 59558,
  kSearchLastModified = 59560,
  kSearchCreationDate = 59664,
  kSearchFileCreationDate = 62858,
  kSearchContent = 59491,
  kSearchType = 59511,
  kSearchVolumeName = 59562,
  kSearchVolumeNumber = 59563,
  kSearchValuation = 64006,
  kSearchTempo = 59568,
  kSearchDimensions = 59662,
  kSearchInfo = 62595,
  kSearchKBit = 59510,
};

// The comparators of the condition combo.
enum DBSearchComparator : int {
  kCompareEquals = 0,
  kCompareNotEqual = 1,
  kCompareSmaller = 2,
  kCompareLarger = 3,
  kCompareAtLeast = 5,
  kCompareContains = 6,
  kCompareNotContaining = 7,
};

struct DBSearchCriterion {
  UINT column = kSearchNone;
  int comparator = kCompareEquals;
  // The edit's text, the combo's text or the date as "YYYY-MM-DD".
  CString value;
  // The item data of the chosen value-combo entry (media mask, location,
  // flag bit, rating, extension id).
  int data = 0;
};

// The media kinds of the three check boxes as a media-type mask.
int DBSearchMediaMask(bool audio, bool photos, bool videos);

// The condition of one criterion; false for "- no search -" and for a
// criterion whose condition cannot be built.
bool BuildCriterionCondition(const DBSearchCriterion& criterion, rvdba::IRVDBCondition** out);

// The whole search with the current user's visibility added: the quick
// text when it is not empty, else the criteria joined with AND
// (combination 0) or OR (1) from the first on. False when no criterion
// gives a condition or the visibility cannot be added.
bool BuildSearchCondition(CDatabaseHandler& handler, const CString& quickText, int mediaMask,
                          const DBSearchCriterion* criteria, int criterionCount, int combination,
                          rvdba::IRVDBCondition** out);

// An extension of the database that at least one file has, with its row id.
struct DBSearchExtension {
  CString name;
  int id = 0;
};
// The extensions offered for "Type"; empty when the database cannot be read.
std::vector<DBSearchExtension> ListUsedExtensions();

// What walking a search's hits came to: the database's code (0 when the
// query ran), the hits walked, and whether the walk was stopped early.
struct DBSearchHits {
  uint32_t code = 0;
  int found = 0;
  bool stopped = false;
};
// Walks the files the condition selects, at most `limit`, a row at a time,
// so that a long search can be followed and stopped: `goOn` is told the
// hits so far after each row and ends the walk by answering false. A query
// the database refuses gives its error code, never a count of 0.
DBSearchHits WalkSearchHits(rvdba::IRVDBCondition* condition, int limit, const std::function<bool(int found)>& goOn);

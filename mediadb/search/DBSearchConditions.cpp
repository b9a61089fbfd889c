/*
 * Builds database conditions from the search page's input and walks the files they select.
 * BuildSearchCondition either spreads a quick text over several columns or turns each criterion
 * into a condition through BuildCriterionCondition, joins the parts pairwise and lets the handler
 * add the user's visibility. The finished condition belongs to the caller, who can pass it to
 * WalkSearchHits. Parts under construction sit in DbRef holders, so an early return releases them.
 * ListUsedExtensions stands apart and asks the database which extensions have files.
 */
#include "mediadb/search/DBSearchConditions.h"

#include <cstdio>
#include <cstdlib>

#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/mapping/IRVDBExtension.h"
#include "rvdba/mapping/IRVDBExtensions.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

using namespace rvdba;

namespace {

// DBSearchMediaMask hands out bits 1, 2 and 4. Bit 8 has no check box there, but belongs to the
// full set from which "not equal to" takes its complement.
constexpr int kAllMediaKinds = 1 | 2 | 4 | 8;
// One star of the valuation.
constexpr int kStar = 51;
// Stream lengths are compared in units of 100 nanoseconds.
constexpr int64_t kUnitsPerSecond = 10000000;

using Condition = DbRef<IRVDBCondition>;

// A call counts as successful when its code is good and it also delivered an object. The condition
// is taken by reference, so it is tested after the creating call in the first argument has filled
// it.
bool Made(uint32_t code, const Condition& condition) { return !DbFailed(code) && condition; }

// `orFlag` 0 joins with AND, 1 with OR. The operands stay with the caller's holders.
bool DBSearchConditionsJoin(Condition& out, IRVDBCondition* first, IRVDBCondition* second, int orFlag) {
  return Made(RVDBCombineConditions(out.Put(), first, second, orFlag), out);
}

// `out` joined with `next`; `out` taken over from `next` when still empty.
bool Append(Condition& out, Condition& next, int orFlag) {
  if (!out) {
    *out.Put() = next.Detach();
    return true;
  }
  // The result goes into a holder of its own because `out` is still an operand of the join; if
  // that fails, `out` keeps the condition it had.
  Condition joined;
  if (!DBSearchConditionsJoin(joined, out.get(), next.get(), orFlag)) return false;
  *out.Put() = joined.Detach();
  return true;
}

// Null means the column is not a text column; BuildCriterionCondition then tries the dates and
// after them its own switch.
const CRVDBCol* TextColumn(UINT column) {
  switch (column) {
    case kSearchArtist: return &RVDBF_C_Artist;
    case kSearchAlbum: return &RVDBF_C_Album;
    case kSearchName: return &RVDBF_C_Title;
    case kSearchPath: return &RVDBF_Path;
    case kSearchComment: return &RVDBF_C_Comment;
    case kSearchVolumeName: return &RVDBF_C_VolumeName;
    case kSearchGenre: return &RVDBF_C_Genre;
    default: return nullptr;
  }
}

const CRVDBCol* DateColumn(UINT column) {
  switch (column) {
    case kSearchLastModified: return &RVDBF_C_LastWriteTime;
    case kSearchCreationDate: return &RVDBF_C_MediaCreationTm;
    case kSearchFileCreationDate: return &RVDBF_C_CreationTime;
    default: return nullptr;
  }
}

bool ParseInt(const CString& text, long long* value) {
  const char* begin = text.GetString();
  char* end = nullptr;
  *value = std::strtoll(begin, &end, 10);
  // A leading number is enough: "128 kbit" gives 128, while an empty text or "abc" fails because
  // nothing was consumed.
  return end != begin;
}

bool IntCondition(Condition& out, const CRVDBCol& column, int value, int comparator) {
  return Made(RVDBCreateColumnConditionInt(out.Put(), &column, value, comparator), out);
}

// A star covers a range of 51 stored ratings that starts at `value`, so each comparator has to be
// translated to the edges of that range. For 102 the range is 102 to 152: "equals" becomes at
// least 102 and below 153, "not equal" at least 153 or below 102, "larger" above 152. Other
// comparators give no condition.
bool Valuation(Condition& out, int value, int comparator) {
  Condition low, high;
  switch (comparator) {
    case kCompareEquals:
      return IntCondition(low, RVDBF_C_UserRating, value, kCompareAtLeast) &&
             IntCondition(high, RVDBF_C_UserRating, value + kStar, kCompareSmaller) && DBSearchConditionsJoin(out, low.get(), high.get(), 0);
    case kCompareNotEqual:
      return IntCondition(high, RVDBF_C_UserRating, value + kStar, kCompareAtLeast) &&
             IntCondition(low, RVDBF_C_UserRating, value, kCompareSmaller) && DBSearchConditionsJoin(out, high.get(), low.get(), 1);
    case kCompareSmaller: return IntCondition(out, RVDBF_C_UserRating, value, kCompareSmaller);
    case kCompareLarger: return IntCondition(out, RVDBF_C_UserRating, value + kStar - 1, kCompareLarger);
    default: return false;
  }
}

}  // namespace

// The order of the parameters is not the order of the bits: audio and photos give 1 | 4 = 5,
// videos alone 2. No box checked gives 0.
int DBSearchMediaMask(bool audio, bool photos, bool videos) {
  return (audio ? 1 : 0) | (photos ? 4 : 0) | (videos ? 2 : 0);
}

// Tries the column as text, then as a date, then by its own case. `ok` starts false and is set by
// a successful creation alone, so unusable input and unknown columns all end at the same exit,
// with `*out` null.
bool BuildCriterionCondition(const DBSearchCriterion& criterion, IRVDBCondition** out) {
  if (!out) return false;
  *out = nullptr;
  Condition made;
  const int comparator = criterion.comparator;
  long long number = 0;
  bool ok = false;
  if (const CRVDBCol* column = TextColumn(criterion.column)) {
    ok = Made(RVDBCreateColumnConditionString(made.Put(), column, criterion.value, comparator, 0), made);
  } else if (const CRVDBCol* date = DateColumn(criterion.column)) {
    SYSTEMTIME day{};
    int year = 0, month = 0, dayOfMonth = 0;
    // All three numbers are required; an incomplete "2024-03" leaves `ok` false and the criterion
    // gives no condition.
    if (std::sscanf(criterion.value.GetString(), "%d-%d-%d", &year, &month, &dayOfMonth) == 3) {
      day.wYear = static_cast<WORD>(year);
      day.wMonth = static_cast<WORD>(month);
      day.wDay = static_cast<WORD>(dayOfMonth);
      ok = Made(RVDBCreateColumnConditionTime(made.Put(), date, &day, comparator, 1), made);
    }
  } else {
    switch (criterion.column) {
      case kSearchVolumeNumber:
        ok = ParseInt(criterion.value, &number) &&
             IntCondition(made, RVDBF_C_VolumeSerial, static_cast<int>(number), comparator);
        break;
      case kSearchYear: {
        SYSTEMTIME inYear{};
        // The limits keep the year within four digits and thus within a WORD. The first of January
        // completes the date that the time condition takes.
        if (ParseInt(criterion.value, &number) && number > 0 && number < 10000) {
          inYear.wYear = static_cast<WORD>(number);
          inYear.wMonth = 1;
          inYear.wDay = 1;
          ok = Made(RVDBCreateColumnConditionTime(made.Put(), &RVDBF_C_Year, &inYear, comparator, 3), made);
        }
        break;
      }
      case kSearchLength: {
        int hours = 0, minutes = 0, seconds = 0;
        if (std::sscanf(criterion.value.GetString(), "%i:%i:%i", &hours, &minutes, &seconds) == 3) {
          // Widened to 64 bits before multiplying, since five minutes are already 3000000000 units
          // and exceed an int. One hour, two minutes and three seconds make 3723 seconds, or
          // 37230000000 units.
          const int64_t units = (int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * kUnitsPerSecond;
          ok = Made(RVDBCreateColumnConditionInt64(made.Put(), &RVDBF_C_Streamlen, &units, comparator), made);
        }
        break;
      }
      case kSearchKBit:
        // The entry is in thousands of bits while the column is compared in single bits: 128
        // becomes 128000.
        ok = ParseInt(criterion.value, &number) &&
             Made(RVDBCreateColumnConditionFloat(made.Put(), &RVDBF_C_Bitrate, static_cast<float>(number) * 1000.0f,
                                                 comparator),
                  made);
        break;
      case kSearchTempo:
        ok = ParseInt(criterion.value, &number) &&
             Made(RVDBCreateColumnConditionFloat(made.Put(), &RVDBF_C_Tempo, static_cast<float>(number), comparator),
                  made);
        break;
      // One number is tested against width and height, and either side may satisfy it: "equals
      // 1080" finds 1920 x 1080 as well as 1080 x 1920.
      case kSearchDimensions: {
        Condition wide, high;
        ok = ParseInt(criterion.value, &number) &&
             IntCondition(wide, RVDBF_C_HRes, static_cast<int>(number), comparator) &&
             IntCondition(high, RVDBF_C_VRes, static_cast<int>(number), comparator) &&
             DBSearchConditionsJoin(made, wide.get(), high.get(), 1);
        break;
      }
      case kSearchContent: {
        // "Not equal to" selects the files of the other media kinds.
        const int mask = comparator == kCompareNotEqual ? (kAllMediaKinds & ~criterion.data) : criterion.data;
        // With data 5, "not equal to" asks for 15 & ~5 = 10; every other comparator asks for 5
        // itself.
        ok = Made(RVDBCreateMediatypeCondition(made.Put(), mask), made);
        break;
      }
      case kSearchType:
        ok = IntCondition(made, RVDBF_C_RefExtensionID, criterion.data, comparator);
        break;
      case kSearchDiscType:
        ok = IntCondition(made, RVDBF_C_Location, criterion.data, comparator);
        break;
      // The column holds flag bits, so the chosen one is tested with the containing comparators;
      // comparing the whole value would miss files that have further flags set.
      case kSearchInfo:
        ok = IntCondition(made, RVDBF_C_FileFlags, criterion.data,
                          comparator == kCompareNotEqual ? kCompareNotContaining : kCompareContains);
        break;
      case kSearchValuation:
        ok = Valuation(made, criterion.data, comparator);
        break;
      default:
        break;
    }
  }
  if (!ok) return false;
  *out = made.Detach();
  return true;
}

// The quick text wins over the criteria, and `mediaMask` counts for the quick text alone. On false
// `*out` is null, so the caller has nothing to release.
bool BuildSearchCondition(CDatabaseHandler& handler, const CString& quickText, int mediaMask,
                          const DBSearchCriterion* criteria, int criterionCount, int combination,
                          IRVDBCondition** out) {
  if (!out) return false;
  *out = nullptr;
  Condition condition;
  if (!quickText.IsEmpty()) {
    static const CRVDBCol* const kQuickColumns[] = {
        &RVDBF_C_Artist,    &RVDBF_C_Title,     &RVDBF_C_Album,     &RVDBF_C_Genre,      &RVDBF_C_Directory,
        &RVDBF_C_Filename,  &RVDBF_C_Comment,   &RVDBF_C_Extension, &RVDBF_C_VolumeName, &RVDBF_CategoryName};
    for (const CRVDBCol* column : kQuickColumns) {
      Condition one;
      const uint32_t code = RVDBCreateColumnConditionString(one.Put(), column, quickText, kCompareContains, 0);
      // A column whose condition cannot be made is reported and left out; the search goes on with
      // the others.
      if (DbFailed(code) || !one) {
        ShowDatabaseError(code, nullptr, "BuildSearchCondition");
        continue;
      }
      if (!Append(condition, one, 1)) return false;
    }
    // Joined with AND after all the columns are joined with OR, which gives (artist or title or
    // ...) and media kind. Joined earlier, the mask would restrict just some of the columns.
    Condition media;
    if (!condition || !Made(RVDBCreateMediatypeCondition(media.Put(), mediaMask), media)) return false;
    if (!Append(condition, media, 0)) return false;
  } else {
    for (int i = 0; criteria && i < criterionCount; ++i) {
      Condition row;
      // Rows set to no search or with unusable input are passed over, so the first row that gives
      // a condition starts the chain.
      if (!BuildCriterionCondition(criteria[i], row.Put())) continue;
      if (!Append(condition, row, combination ? 1 : 0)) return false;
    }
    if (!condition) return false;
  }
  // The handler receives the address of the pointer and can put another condition there. The
  // holder therefore gives up its ownership first, and what `raw` holds after a failure is
  // released by hand.
  IRVDBCondition* raw = condition.Detach();
  if (!handler.AddVisibilityCondition(&raw, FALSE, 1)) {
    if (raw) raw->Release();
    return false;
  }
  *out = raw;
  return true;
}

// Runs one count per extension, so the time grows with the number of extensions. One that cannot
// be read or counted is skipped without ending the list.
std::vector<DBSearchExtension> ListUsedExtensions() {
  std::vector<DBSearchExtension> used;
  DbRef<IRVDBExtensions> all;
  if (DbFailed(RVDBCreateExtensions(all.Put())) || !all || DbFailed(all->Execute())) return used;
  for (;;) {
    DbRef<IRVDBExtension> one;
    if (all->Fetch(one.Put()) != RVDB_OK || !one) break;
    DBSearchExtension entry;
    if (DbFailed(one->GetExtension(&entry.name)) || DbFailed(one->GetExtensionID(&entry.id))) continue;
    Condition ofIt;
    DbRef<IRVDBRead> read;
    int count = 0;
    if (!IntCondition(ofIt, RVDBF_C_RefExtensionID, entry.id, kCompareEquals) ||
        DbFailed(RVDBCreateRead(ofIt.get(), read.Put())) || !read || DbFailed(read->GetCount(&count)))
      continue;
    if (count > 0) used.push_back(entry);
  }
  return used;
}

DBSearchHits WalkSearchHits(IRVDBCondition* condition, int limit, const std::function<bool(int found)>& goOn) {
  DBSearchHits hits;
  DbRef<IRVDBRead> read;
  // Without a condition the read would walk the whole catalogue.
  if (!condition) {
    hits.code = RVDB_E_FAIL;
    return hits;
  }
  // Each step runs only while the code is good, so the first failure is the one reported. Success
  // without a read object is turned into a failure, because the next step uses it.
  hits.code = RVDBCreateRead(condition, read.Put());
  if (!DbFailed(hits.code) && !read) hits.code = RVDB_E_FAIL;
  // The rows are merely counted, so the file id is the one column asked for.
  if (!DbFailed(hits.code)) hits.code = read->AddColumnOfInterest(RVDBF_C_FileID, 0);
  if (!DbFailed(hits.code)) hits.code = read->Execute(-1);
  if (DbFailed(hits.code)) return hits;
  // A limit of 0 or less walks nothing but still reports whether the query ran. Reaching the limit
  // does not set `stopped`.
  while (hits.found < limit) {
    DbRef<IRVDBDataSet> row;
    if (read->Fetch(row.Put()) != RVDB_OK || !row) break;
    ++hits.found;
    // The row is counted before `goOn` is asked: an answer of false at the third hit gives found 3
    // and stopped true. An empty function lets the walk run on.
    if (goOn && !goOn(hits.found)) {
      hits.stopped = true;
      break;
    }
  }
  return hits;
}

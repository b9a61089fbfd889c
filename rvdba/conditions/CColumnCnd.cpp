/*
 * Turns a column id, a comparator code and a typed value into a SQL predicate on T_Files. The
 * exported functions at the end create a CColumnCnd and call the Set overload for the value's
 * type, which writes text_ and, for the two group columns, also fromText_ and whereText_.
 * AppendFromWhere later puts these into a statement. Invalid combinations throw inside Set and
 * reach the caller as result codes.
 */
#include "rvdba/conditions/CColumnCnd.h"

#include <charconv>
#include <cstdio>
#include <map>

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "platform/kernel/Time.h"
#include "platform/kernel/TimeFunctions.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBFileTime.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/CDBDirInfo.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

namespace {

// C_MediaCreationTm values have 18 digits, the year followed by 14 more, so year 2020 starts at
// 2020 * kYearUnit = 202000000000000000. MediaTime writes the same scale.
constexpr int64_t kYearUnit = 100000000000000LL;

[[noreturn]] void Fail(const std::string& message, uint32_t code) {
  throw CIBPPExtensionException("CColumnCnd::Set", message, code);
}

[[noreturn]] void Unsupported(const CRVDBCol& column, const char* type) {
  Fail("Unsupported column: " + column.Text() + " for type " + type, RVDB_E_NOT_SUPPORTED);
}

// The comparator text, checked against a missing value (only IS and IS NOT).
std::string Comparator(int comparator, bool hasValue) {
  if (hasValue) return CColumnCnd::ComparatorText(comparator);
  if (comparator == 0) return " IS ";
  if (comparator == 1) return " IS NOT ";
  Fail("Invalid comparator on NULL!", RVDB_E_INVALIDARG);
}

// "%f" in the C locale, whatever the user's locale is.
std::string Fixed(double value) {
  // The callers pass a float or an int32_t moved by a half. The longest such text, a negative
  // float near 3.4e38, takes 47 characters and fits.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return std::string(text, result.ptr);
}

// Replaces each "%s" with the next argument: "C_Filesize%s%s" with ">=" and "100" gives
// "C_Filesize>=100". Inserted text is not scanned again, so a "%s" inside a user's value stays as
// it is. Markers left over when the arguments run out are copied unchanged.
std::string Fill(const std::string& templ, std::initializer_list<std::string> args) {
  std::string out;
  auto arg = args.begin();
  for (size_t i = 0; i < templ.size(); ++i) {
    if (templ[i] == '%' && i + 1 < templ.size() && templ[i + 1] == 's' && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += templ[i];
    }
  }
  return out;
}

// This prefix opens two parentheses and the two below open one each; every text built on them has
// to close the same number.
const std::string kVolumeOf = "C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE C_RefVolumeID IN ( "
                              "SELECT C_VolumeID FROM T_Volume WHERE ";
const std::string kStreamOf = "C_FileID IN (SELECT C_RefFileID FROM T_StreamInfo WHERE ";
const std::string kVisualOf = "C_FileID IN (SELECT C_RefFileID FROM T_VisualInfo WHERE ";

// Templates "...%s%s" (comparator, value) of the integer columns by id.
const std::map<size_t, std::string>& IntTemplates() {
  // The comparator stands inside the subquery where a second table is involved. A file without a
  // T_StreamInfo row therefore matches neither "=" nor "!=" on a stream column.
  static const std::map<size_t, std::string> templates = {
      {5, kVolumeOf + "C_VolumeSerial%s%s))"},
      {48, kVolumeOf + "C_Location%s%s))"},
      {9, "C_Filesize%s%s"},
      {26, kStreamOf + "C_Streamlen%s%s)"},
      {19, kStreamOf + "C_Bitrate%s%s)"},
      {23, kStreamOf + "C_StreamStart%s%s)"},
      {24, kStreamOf + "C_StreamEnd%s%s)"},
      {25, kStreamOf + "C_AutoLoudness%s%s)"},
      {27, "C_TrackNr%s%s"},
      {28, "C_UsageCounter%s%s"},
      {30, kVisualOf + "C_HRes%s%s)"},
      {31, kVisualOf + "C_VRes%s%s)"},
      {0, "C_FileID%s%s"},
      {34, "C_RefDirectoryID%s%s"},
      {29, "C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE C_DirectoryType%s%s)"},
      {35, "C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE C_RefVolumeID%s%s)"},
      {42, "C_RefExtensionID%s%s"},
      {54, "C_UserRating%s%s"},
      {39, "C_RefArtistID%s%s"},
      {41, "C_RefAlbumID%s%s"},
      {40, "C_RefGenreID%s%s"},
      {62, "C_RefSPStyleID%s%s"},
      {63, "C_RefSPStyleID IN (SELECT C_SPStyleID FROM T_SPStyle WHERE C_RefSPStyleGroupID%s%s)"},
      {60, "C_RefSPInstrID%s%s"},
      {61, "C_RefSPInstrID IN (SELECT C_SPInstrID FROM T_SPInstr WHERE C_RefSPInstrGroupID%s%s)"},
  };
  return templates;
}

// The one id of a one-column set, or 68.
size_t OnlyColumn(const CRVDBCol& column) { return column.count() == 1 ? column.First() : 68; }

// A month outside 1 to 12 gives the longest, so that a range stays whole.
int DaysInMonth(int year, int month) {
  const int days = platform::DaysInMonth(year, month);
  return days > 0 ? days : 31;
}

std::string MediaTime(const SYSTEMTIME& t) {
  char text[64];
  // The fixed widths, filled with zeros, make later times larger numbers: midnight on 1 January
  // 2020 becomes 202001010000000000.
  std::snprintf(text, sizeof text, "%04i%02i%02i%02i%02i%02i%03i0", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond, t.wMilliseconds);
  return text;
}

}  // namespace

// The position in the table is the comparator code used throughout, so the order must not change:
// 0 and 1 are equality and its opposite, 2 to 5 the order comparisons, 6 to 9 the text searches. A
// code outside 0 to 9 reads as "=".
const char* CColumnCnd::ComparatorText(int comparator) {
  static const char* const kTexts[] = {"=", "!=", "<", ">", "<=", ">=", " CONTAINING ", " NOT CONTAINING ",
                                       " STARTING ", " NOT STARTING "};
  return comparator >= 0 && comparator <= 9 ? kTexts[comparator] : "=";
}

void CColumnCnd::AppendFromWhere(std::ostream& out, const CRVDBCol* columns) {
  // Only the instrument group and style group columns fill both texts. They start the FROM list at
  // the group table; all other columns, and the nested form, use text_ through the base class.
  if (columns && !fromText_.empty() && !whereText_.empty()) {
    out << fromText_;
    // fromText_ already joins the table of the condition's own column. Entering its catalogue join
    // as seen keeps AppendJoins from adding that clause a second time when the column is also
    // requested.
    std::set<std::string> seen{JoinOfColumn(column_.First())};
    AppendJoins(out, columns, seen);
    out << " WHERE " << whereText_;
    return;
  }
  CBaseCondition::AppendFromWhere(out, columns);
}

void CColumnCnd::Set(const CRVDBCol& column, const int32_t* value, int comparator) {
  column_ = column;
  // A set with no column or several gives 68, which matches no branch and no template, so it ends
  // in Unsupported.
  const size_t id = OnlyColumn(column);
  const std::string valueText = value ? std::to_string(*value) : "null";
  // Tempo is stored with fractions, so equality with a whole number means a window around it: 120
  // becomes C_Tempo>=119.500000 AND C_Tempo<120.500000. Order comparisons use the number as given.
  if (id == 16 || id == 64) {
    if (value && comparator == 0)
      text_ = kStreamOf + "(C_Tempo>=" + Fixed(*value - 0.5) + " AND C_Tempo<" + Fixed(*value + 0.5) + "))";
    else if (value && comparator == 1)
      text_ = kStreamOf + "(C_Tempo<=" + Fixed(*value - 0.5) + " OR C_Tempo>=" + Fixed(*value + 0.5) + "))";
    else
      text_ = kStreamOf + "C_Tempo" + Comparator(comparator, value != nullptr) + valueText + ")";
    return;
  }
  if (id == 36) {
    const std::string year = valueText;
    // The year goes on as text, so that SetYear is the one place that builds year ranges. A
    // missing value stays a null pointer.
    Set(column, value ? year.c_str() : nullptr, comparator, 0);
    return;
  }
  if (id == 37 || id == 38) {
    const char* name = id == 37 ? "C_FileFlags" : "C_FACFlags";
    // CONTAINING asks for all bits of the value and NOT CONTAINING for none of them. With value 6,
    // flags 7 satisfy the first, flags 1 the second, and flags 2 neither. Order comparisons on
    // flags are refused, as is a missing value with anything but 0 or 1.
    if (comparator == 0 || comparator == 1)
      text_ = std::string(name) + Comparator(comparator, value != nullptr) + valueText;
    else if (comparator == 6 && value)
      text_ = std::string("bin_and(") + name + "," + valueText + ")=" + valueText;
    else if (comparator == 7 && value)
      text_ = std::string("bin_and(") + name + "," + valueText + ")=0";
    else
      Fail("Invalid comparator on flags!", RVDB_E_INVALIDARG);
    return;
  }
  const auto found = IntTemplates().find(id);
  if (found == IntTemplates().end()) Unsupported(column, "int");
  text_ = Fill(found->second, {Comparator(comparator, value != nullptr), valueText});
}

void CColumnCnd::Set(const CRVDBCol& column, const int64_t* value, int comparator) {
  column_ = column;
  const size_t id = OnlyColumn(column);
  std::string templ;
  // These ids share the integer templates; at() cannot throw here because each of them is a key of
  // that table.
  if (id == 9 || id == 26 || id == 23 || id == 24)
    templ = IntTemplates().at(id);
  else if (id == 67)
    templ = "C_LocSonvex%s%s";
  else
    Unsupported(column, "int64");
  text_ = Fill(templ, {Comparator(comparator, value != nullptr), value ? std::to_string(*value) : "null"});
}

void CColumnCnd::Set(const CRVDBCol& column, float value, int comparator) {
  column_ = column;
  const size_t id = OnlyColumn(column);
  std::string templ;
  if (id == 19 || id == 25)
    templ = IntTemplates().at(id);
  else if (id == 16)
    templ = kStreamOf + "C_Tempo%s%s)";
  else
    Unsupported(column, "float");
  // A float comes by value and cannot be missing, so the comparator needs no NULL check. The
  // number is written as quoted text, 0.5 as '0.500000'.
  text_ = Fill(templ, {ComparatorText(comparator), "'" + Fixed(value) + "'"});
}

void CColumnCnd::SetYear(const char* value, int comparator) {
  if (!value) {
    text_ = "C_MediaCreationTm" + Comparator(comparator, false) + "null";
    return;
  }
  int year = 0;
  // Only leading digits are read, so "2020-05" gives 2020; text that does not start with a number
  // leaves year at 0.
  std::from_chars(value, value + std::char_traits<char>::length(value), year);
  const int64_t lo = year * kYearUnit;
  const int64_t hi = lo + kYearUnit;
  const auto compare = [](const char* op, int64_t bound) {
    return std::string("C_MediaCreationTm") + op + "'" + std::to_string(bound) + "'";
  };
  // A year is a range, not a point: "=" with 2020 becomes >='202000000000000000' AND
  // <'202100000000000000'. "<" and ">=" compare with the start of the year, ">" and "<=" with its
  // end. The OR needs no parentheses here, because AppendFromWhere writes text_ inside a pair.
  if (comparator == 0)
    text_ = compare(">=", lo) + " AND " + compare("<", hi);
  else if (comparator == 1)
    text_ = compare("<", lo) + " OR " + compare(">", hi);
  else
    text_ = compare(ComparatorText(comparator), comparator == 3 || comparator == 4 ? hi : lo);
}

void CColumnCnd::SetPath(const std::string& value, int comparator, const std::string& collation) {
  // A path is stored as a directory and a file name in two tables, so the value is split the same
  // way. All three parts are quoted here because they become literals in the statement.
  const std::string folder = SqlQuote(FolderTextOf(value.c_str(), true));
  const std::string name = SqlQuote(RvOSAL::RvPath(value.c_str()).GetFileName().str());
  const std::string whole = SqlQuote(value);
  // Both fragments end inside an open subquery, right after the column name; each case adds an
  // operator and a literal and closes the parenthesis.
  const std::string inFolder = "C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE C_Directory";
  const std::string inName = "C_RefFilenameID IN (SELECT C_FilenameID FROM T_Filename WHERE C_Filename";
  const std::string op = ComparatorText(comparator);
  switch (comparator) {
    case 0:
      text_ = inFolder + "=" + folder + ") AND " + inName + "=" + name + ")";
      break;
    // The opposite of the AND above: one differing part is enough.
    case 1:
      text_ = inFolder + "!=" + folder + ") OR " + inName + "!=" + name + ")";
      break;
    // Paths are ordered by folder first and by name within the same folder. For "<" a file matches
    // when its folder is smaller, or when the folder is equal and its name is smaller.
    case 2:
    case 3:
    case 4:
    case 5:
      text_ = inFolder + op + folder + ") OR ( " + inFolder + "=" + folder + ") AND " + inName + op + name + "))";
      break;
    case 6:
      text_ = inFolder + " CONTAINING " + whole + ") OR " + inName + " CONTAINING " + whole + ")";
      break;
    // The opposite of CONTAINING has to exclude the text from both parts, hence NOT IN on each
    // table joined with AND.
    case 7:
      text_ = "C_RefDirectoryID NOT IN (SELECT C_DirectoryID FROM T_Directory WHERE C_Directory CONTAINING " + whole +
              ") AND C_RefFilenameID NOT IN (SELECT C_FilenameID FROM T_Filename WHERE C_Filename CONTAINING " +
              whole + ")";
      break;
    // UPPER with the same collation on both sides makes the prefix comparison ignore case,
    // whatever caseSensitive was passed to Set.
    case 8:
      text_ = "C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE UPPER(C_Directory) STARTING WITH UPPER(" +
              folder + " " + collation + "))";
      break;
    case 9:
      text_ = "C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE UPPER(C_Directory) NOT STARTING WITH "
              "UPPER(" +
              folder + " " + collation +
              ")) OR C_RefFilenameID IN (SELECT C_FilenameID FROM T_Filename WHERE UPPER(C_Filename) NOT STARTING "
              "WITH UPPER(" +
              name + " " + collation + "))";
      break;
    default:
      Fail(std::string("Virtual composite table \"Path\" comparison operator ") + op + " not implemented",
           RVDB_E_NOT_SUPPORTED);
  }
}

void CColumnCnd::Set(const CRVDBCol& column, const char* value, int comparator, int caseSensitive) {
  column_ = column;
  // The path is recognised by its whole column set, before OnlyColumn reduces the set to one id.
  if (column == RVDBF_Path) {
    if (!value) Fail("Invalid comparator on NULL!", RVDB_E_INVALIDARG);
    // The collation is looked up just for the codes from 8 on, the only cases of SetPath that put
    // it into the text.
    SetPath(value, comparator, comparator >= 8 ? CDBAccessMap::Instance().GetCollation_intern(1) : std::string());
    return;
  }
  const size_t id = OnlyColumn(column);
  if (id == 36) {
    SetYear(value, comparator);
    return;
  }
  // Numeric columns given as text are parsed independently of the locale and passed to the float
  // overload. "120.5" works and "120abc" counts as 120, while "abc" and a null value fail. Tempo
  // is then compared exactly, without the window of the integer overload.
  if (id == 19 || id == 16 || id == 25) {
    float number = 0;
    const char* end = value ? value + std::char_traits<char>::length(value) : nullptr;
    const auto parsed = value ? std::from_chars(value, end, number) : std::from_chars_result{nullptr, std::errc::invalid_argument};
    if (!value || parsed.ec != std::errc() || parsed.ptr == value)
      Fail(std::string("Couldn't convert ") + (value ? value : "") + " to float for column" + column.Text(),
           RVDB_E_INVALIDARG);
    Set(column, number, comparator);
    return;
  }
  const std::string op = Comparator(comparator, value != nullptr);
  // "=" before a subquery requires that it returns at most one row, so an exact match relies on
  // the name being unique in its lookup table. Every other comparison can find several rows and
  // needs IN.
  const std::string membership = comparator == 0 && caseSensitive ? "=" : "IN";
  const std::string valueText = value ? SqlQuote(value) : "null";
  // A missing artist, album or genre is an empty reference in T_Files itself, so no lookup table
  // is searched. Comparator has already refused all codes but 0 and 1 here.
  if (!value) {
    static const std::map<size_t, std::string> kNullable = {{12, "C_RefArtistID %s null"},
                                                            {13, "C_RefAlbumID %s null"},
                                                            {11, "C_RefGenreID %s null"},
                                                            {10, "C_Title%snull"},
                                                            {15, "C_Comment%snull"}};
    const auto found = kNullable.find(id);
    if (found == kNullable.end()) Fail("Invalid comparator on NULL!", RVDB_E_INVALIDARG);
    text_ = Fill(found->second, {op});
    return;
  }
  std::string prefix;
  std::string tail;
  // Fills prefix and tail, which go around the column name. For 'abba' and "=", the case-sensitive
  // form is (C_Artist)='abba'; the other wraps both sides in UPPER and adds the collation to each.
  // It has to run before prefix and tail are used.
  const auto folded = [&] {
    if (caseSensitive) {
      tail = ")" + op + valueText;
    } else {
      const std::string collation = CDBAccessMap::Instance().GetCollation_intern(1);
      prefix = "UPPER";
      tail = " " + collation + ")" + op + "UPPER(" + valueText + " " + collation + ")";
    }
  };
  static const std::map<size_t, std::string> kFolded = {
      {12, "C_RefArtistID %s (SELECT C_ArtistID FROM T_Artist WHERE %s(C_Artist%s)"},
      {13, "C_RefAlbumID %s (SELECT C_AlbumID FROM T_Album WHERE %s(C_Album%s)"},
      {11, "C_RefGenreID %s (SELECT C_GenreID FROM T_Genre WHERE %s(C_Genre%s)"},
      {56, "C_RefSPInstrID %s (SELECT C_SPInstrID FROM T_SPInstr WHERE %s(C_SPInstr%s)"},
      {58, "C_RefSPStyleID %s (SELECT C_SPStyleID FROM T_SPStyle WHERE %s(C_SPStyle%s)"},
  };
  // The comparator works on the lookup table's names, so "!=" finds files that refer to some other
  // name; a file with an empty reference does not match.
  if (const auto found = kFolded.find(id); found != kFolded.end()) {
    folded();
    text_ = Fill(found->second, {membership, prefix, tail});
    return;
  }
  switch (id) {
    case 10:
    case 15:
      folded();
      text_ = prefix + (id == 10 ? "(C_Title" : "(C_Comment") + tail;
      return;
    // A file can have several categories and matches when one of them fits: a file in A and B is
    // also found by "not equal to A", through B.
    case 46:
      folded();
      text_ = "C_FileID IN (SELECT C_RefFileID FROM T_CatAssign WHERE C_RefCategoryID IN ( SELECT C_CategoryID FROM "
              "T_Category WHERE " +
              prefix + "(C_Category" + tail + "))";
      return;
    // The same filter is written twice: fromText_ and whereText_ for a full statement that starts
    // at the group table, text_ for the nested form. A change to one has to be made in the other.
    case 57:
      folded();
      fromText_ = "T_SPInstrGroup JOIN T_SPInstr ON (C_RefSPInstrGroupID=C_SPInstrGroupID) JOIN T_Files ON "
                  "C_RefSPInstrID=C_SPInstrID";
      whereText_ = prefix + "(C_SPInstrGroup" + tail;
      text_ = "C_RefSPInstrID IN (SELECT C_SPInstrID FROM T_SPInstr WHERE C_RefSPInstrGroupID " + membership +
              " (SELECT C_SPInstrGroupID FROM T_SPInstrGroup WHERE " + prefix + "(C_SPInstrGroup" + tail + "))";
      return;
    case 59:
      folded();
      fromText_ = "T_SPStyleGroup JOIN T_SPStyle ON (C_RefSPStyleGroupID=C_SPStyleGroupID) JOIN T_Files ON "
                  "C_RefSPStyleID=C_SPStyleID";
      whereText_ = prefix + "(C_SPStyleGroup" + tail;
      text_ = "C_RefSPStyleID IN (SELECT C_SPStyleID FROM T_SPStyle WHERE C_RefSPStyleGroupID " + membership +
              " (SELECT C_SPStyleGroupID FROM T_SPStyleGroup WHERE " + prefix + "(C_SPStyleGroup" + tail + "))";
      return;
    case 2:
      text_ = "C_RefDirectoryID " + membership + " (SELECT C_DirectoryID FROM T_Directory WHERE C_Directory" + op +
              valueText + ")";
      return;
    case 1:
      text_ = "C_RefFilenameID " + membership + " (SELECT C_FilenameID FROM T_Filename WHERE C_Filename" + op +
              valueText + ")";
      return;
    case 7:
      text_ = "C_RefExtensionID IN (SELECT C_ExtensionID FROM T_Extension WHERE C_Extension" + op + valueText + ")";
      return;
    case 4:
      text_ = kVolumeOf + "C_Volumename" + op + valueText + "))";
      return;
    // These integer columns take the value as a quoted literal, which the engine converts for the
    // comparison.
    case 5:
    case 30:
    case 31:
    case 0:
    case 34:
      text_ = Fill(IntTemplates().at(id), {op, valueText});
      return;
    default:
      Unsupported(column, "string");
  }
}

void CColumnCnd::SetFileTime(const SYSTEMTIME& lower, const SYSTEMTIME& upper, int comparator, const char* name) {
  // The bounds are local times, while the file time columns are compared in universal time, so
  // each is converted before its ticks are written.
  const auto toFileTime = [](const SYSTEMTIME& time) {
    FILETIME local{}, universal{};
    if (!SystemTimeToFileTime(&time, &local) || !LocalFileTimeToFileTime(&local, &universal))
      Fail("Time conversion failed!", RVDB_E_INVALIDARG);
    return std::to_string(FileTimeTicks(universal));
  };
  const std::string lo = toFileTime(lower);
  const std::string hi = toFileTime(upper);
  const std::string column = name;
  // Both bounds belong to the range: equality includes them, and inequality takes what lies
  // strictly outside.
  if (comparator == 1)
    text_ = "(" + column + "<'" + lo + "' OR " + column + ">'" + hi + "')";
  else if (comparator == 0)
    text_ = "(" + column + ">='" + lo + "' AND " + column + "<='" + hi + "')";
  else
    text_ = column + ComparatorText(comparator) + (comparator == 3 || comparator == 4 ? hi : lo);
}

void CColumnCnd::Set(const CRVDBCol& column, const SYSTEMTIME* value, int comparator, int resolution) {
  column_ = column;
  const size_t id = OnlyColumn(column);
  // Two storage forms meet here: media dates are digit texts compared without time zone
  // conversion, the file system dates are ticks. An id of neither kind is refused.
  const bool media = id == 14 || id == 36;
  const char* fileTimeName = id == 22 ? "C_CreationTime" : id == 21 || id == 49 ? "C_LastWriteTime" : nullptr;
  if (!media && !fileTimeName) Unsupported(column, "SYSTEMTIME");
  // Media dates can be tested for both missing and present, file times only for present. The comma
  // expression gives the conditional a string type, since Fail itself returns nothing.
  if (!value) {
    if (media)
      text_ = comparator == 0 ? "(C_MediaCreationTm IS null)"
              : comparator == 1 ? "(C_MediaCreationTm IS NOT null)"
                                : (Fail("Invalid comparator on NULL!", RVDB_E_INVALIDARG), "");
    else if (comparator == 1)
      text_ = std::string("(") + fileTimeName + " IS NOT null)";
    else
      Fail("Invalid comparator on NULL!", RVDB_E_INVALIDARG);
    return;
  }
  if (id == 36) resolution = 3;
  if (resolution < 0 || resolution > 3) Fail("Unsupported time res", RVDB_E_INVALIDARG);
  SYSTEMTIME lower = *value;
  SYSTEMTIME upper = *value;
  // Resolution 0 keeps the exact time, 1 widens it to the day, 2 to the month and 3 to the year,
  // each step adding to the one before. At 2, 15 February 2024 becomes the range from 1 February
  // 00:00:00.000 to 29 February 23:59:59.999.
  if (resolution >= 1) {
    lower.wHour = lower.wMinute = lower.wSecond = lower.wMilliseconds = 0;
    upper.wHour = 23;
    upper.wMinute = upper.wSecond = 59;
    upper.wMilliseconds = 999;
  }
  if (resolution >= 3) {
    lower.wMonth = 1;
    upper.wMonth = 12;
  }
  // Bounds of a month or a year are real dates, so that they convert to
  // file times.
  if (resolution >= 2) {
    lower.wDay = 1;
    // Uses upper.wMonth, so the step that sets December for a whole year has to come first.
    upper.wDay = static_cast<WORD>(DaysInMonth(upper.wYear, upper.wMonth));
  }
  if (media) {
    // Equality means inside the range, inequality outside it. ">" and "<=" use the upper end, so
    // "later than February 2024" compares with 202402292359599990 and leaves out the whole month.
    if (comparator == 0)
      text_ = " (C_MediaCreationTm >= '" + MediaTime(lower) + "' AND C_MediaCreationTm <= '" + MediaTime(upper) + "') ";
    else if (comparator == 1)
      text_ = " (C_MediaCreationTm < '" + MediaTime(lower) + "' OR C_MediaCreationTm > '" + MediaTime(upper) + "') ";
    else
      text_ = std::string(" C_MediaCreationTm ") + ComparatorText(comparator) + " '" +
              MediaTime(comparator == 3 || comparator == 4 ? upper : lower) + "'";
    return;
  }
  SetFileTime(lower, upper, comparator, fileTimeName);
}

namespace {

// The types in args choose the Set overload, so each exported function must pass exactly the
// pointer or value type it means.
template <typename... Args>
uint32_t CreateColumnCondition(IRVDBCondition** out, const CRVDBCol* column, Args... args) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  if (!column) return RVDB_E_INVALIDARG;
  CColumnCnd* condition = new (std::nothrow) CColumnCnd;
  if (!condition) return RVDB_E_OUTOFMEMORY;
  // Exceptions stop here and become result codes. The half-built condition is deleted directly,
  // because nobody else holds it yet, and *out stays null.
  try {
    condition->Set(*column, args...);
  } catch (const CIBPPExtensionException& error) {
    delete condition;
    return error.ErrorCode();
  } catch (const fb::FbException&) {
    delete condition;
    return RVDB_E_FAIL;
  }
  // The reference is taken before the pointer is handed over; it belongs to the caller, who has to
  // release it.
  condition->AddRef();
  *out = condition;
  return RVDB_OK;
}

}  // namespace

uint32_t RVDBCreateColumnConditionString(IRVDBCondition** out, const CRVDBCol* column, const char* value,
                                         int comparator, int caseSensitive) {
  return CreateColumnCondition(out, column, value, comparator, caseSensitive);
}

uint32_t RVDBCreateColumnConditionIntOrNull(IRVDBCondition** out, const CRVDBCol* column, const int* value,
                                            int comparator) {
  return CreateColumnCondition(out, column, static_cast<const int32_t*>(value), comparator);
}

uint32_t RVDBCreateColumnConditionInt(IRVDBCondition** out, const CRVDBCol* column, int value, int comparator) {
  // The overload takes a pointer so that null can mean NULL. The address of a local copy is never
  // null, and Set writes the number into the text before the copy goes.
  const int32_t copy = value;
  return CreateColumnCondition(out, column, &copy, comparator);
}

uint32_t RVDBCreateColumnConditionInt64(IRVDBCondition** out, const CRVDBCol* column, const int64_t* value,
                                        int comparator) {
  return CreateColumnCondition(out, column, value, comparator);
}

uint32_t RVDBCreateColumnConditionFloat(IRVDBCondition** out, const CRVDBCol* column, float value, int comparator) {
  return CreateColumnCondition(out, column, value, comparator);
}

uint32_t RVDBCreateColumnConditionTime(IRVDBCondition** out, const CRVDBCol* column, const SYSTEMTIME* value,
                                       int comparator, int resolution) {
  return CreateColumnCondition(out, column, value, comparator, resolution);
}

}  // namespace rvdba

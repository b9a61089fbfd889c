/*
 * Builds the whole listing as one HTML string in memory and writes it to the job's file in a
 * single step. Process runs Generate, which counts the files for the summary and the progress
 * scale and then walks the element's scanners recursively through WriteGroupTree. The members
 * m_total, m_step and m_written link the counting to the progress messages, so CountFiles has to
 * run before the walk. The valid flag is read again before each scanner result, which is how
 * another thread ends a long walk. Catalogue text passes through HtmlEscaped before it joins the
 * document.
 */
#include "mediadb/catalogue/CDBPrintResult.h"

#include <cstdio>

#include "files/paths/DurationText.h"
#include "files/paths/FileSizeText.h"
#include "files/paths/PathTexts.h"
#include "mediadb/catalogue/CDBFileResult.h"
#include "mediadb/catalogue/ListingColumns.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/CTime.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/UniqueFile.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

using namespace rvdba;

namespace {

// Passed to ExecuteAndFetch in CountFiles, which reads the row it gets back as the sum of the file
// sizes.
constexpr int kStatisticSum = 1;
// 100 ns units in a second.
constexpr int64_t kTicksPerSecond = 10000000;

// The Linux form of the temporary folder, or empty.
std::string TemporaryFolder() {
  char buffer[MAX_PATH] = {};
  // GetTempPath returns 0 on failure and the needed size when the buffer is too small. Both lead
  // to an empty folder, an empty m_path and a Generate that returns FALSE.
  const DWORD length = GetTempPath(sizeof buffer, buffer);
  if (length == 0 || length >= sizeof buffer) return {};
  std::string linux;
  return platform::ToLinuxPath(buffer, linux) ? linux : std::string();
}

// The # in %#d drops the leading zero, so the day reads 7 and not 07.
std::string TodayText() { return CTime::GetCurrentTime().Format("%A, %B %#d, %Y").GetString(); }

CString LocalTimeText(const FILETIME& time) {
  FILETIME local{};
  CString text;
  if (FileTimeToLocalFileTime(&time, &local)) FormatFileTimeToCString(local, text, 3);
  return text;
}

// One star for each started 51 of the rating byte.
CString StarsText(BYTE rating) { return CString(std::string((rating + 50) / 51, '*').c_str()); }

}  // namespace

// A null text gives an empty string. Single quotes pass unchanged, so the result fits element text
// and attributes in double quotes, such as the content attribute in Generate.
std::string HtmlEscaped(const char* text) {
  std::string out;
  for (const char* c = text ? text : ""; *c; ++c) {
    switch (*c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(*c);
    }
  }
  return out;
}

CString ListingCellText(int columnId, CDBFileResult& file) {
  IRVDBDataSet* row = file.GetRow();
  CString text;
  if (!row) return text;
  const auto number = [&](uint32_t result, const char* format, auto value) {
    if (!DbFailed(result)) text.Format(format, value);
  };
  switch (columnId) {
    case 0:
      row->GetArtist(&text);
      break;
    case 1:
      row->GetTitle(&text);
      break;
    case 2: {
      int64_t length = 0;
      // The length counts 100 ns units and the division drops part seconds: 2,159,000,000 becomes
      // 215 seconds.
      if (!DbFailed(row->GetStreamlen(&length))) text = FormatDurationText(length / kTicksPerSecond);
      break;
    }
    case 3:
      row->GetAlbum(&text);
      break;
    case 4: {
      int year = 0;
      number(row->GetYear(&year), "%i", year);
      break;
    }
    case 6:
      row->GetGenre(&text);
      break;
    case 8:
      row->GetPath(&text);
      break;
    case 9:
      row->GetComment(&text);
      break;
    case 10: {
      int64_t size = 0;
      if (!DbFailed(row->GetFilesize(&size))) FormatFileSize(size, text);
      break;
    }
    case 11:
    case 22: {
      FILETIME time{};
      if (!DbFailed(columnId == 11 ? row->GetLastWriteTime(&time) : row->GetCreationTime(&time)))
        text = LocalTimeText(time);
      break;
    }
    case 12: {
      // The extension comes from the name the result shows, after its last dot: "live.set.mp3"
      // gives "mp3", and a name without a dot leaves the cell empty.
      const std::string name = file.GetText().GetString();
      const size_t dot = name.find_last_of('.');
      if (dot != std::string::npos) text = name.substr(dot + 1).c_str();
      break;
    }
    case 13:
      row->GetVolumeName(&text);
      break;
    case 14: {
      int serial = 0;
      number(row->GetVolumeSerial(&serial), "%u", static_cast<unsigned>(serial));
      break;
    }
    case 17: {
      float bitrate = 0;
      number(row->GetBitrate(&bitrate), "%.d kBit", static_cast<int>(bitrate * 0.001));
      break;
    }
    case 20: {
      float tempo = 0;
      number(row->GetTempo(&tempo), "%01.01f", static_cast<double>(tempo));
      break;
    }
    case 21: {
      int width = 0, height = 0;
      if (!DbFailed(row->GetResolution(&width, &height))) text.Format("%i x %i", width, height);
      break;
    }
    case 23: {
      int count = 0;
      number(row->GetUsageCounter(&count), "%i", count);
      break;
    }
    case 27: {
      int16_t track = 0;
      number(row->GetTrackNr(&track), "%i", static_cast<int>(static_cast<uint16_t>(track)));
      break;
    }
    case 34: {
      BYTE rating = 0;
      if (!DbFailed(row->GetUserRating(&rating))) text = StarsText(rating);
      break;
    }
    default:
      break;
  }
  return text;
}

CDBPrintResult::CDBPrintResult(HWND dialog, CDBTSElement* element, const char* title, const char* arrangement)
    : m_dialog(dialog), m_element(element), m_title(title ? title : ""), m_arrangement(arrangement ? arrangement : "") {
  // A fresh, private name each time: a predictable name in the shared
  // folder could be planted by another user beforehand.
  const std::string folder = TemporaryFolder();
  if (!folder.empty()) m_path = platform::CreateUniqueFile(folder, "RVTMP", ".html");
}

ULONG CDBPrintResult::AddRef() { return ++m_references; }

// The count starts at 0, so a job needs an AddRef before its first Release; otherwise the unsigned
// count would wrap round and the job would not be deleted.
ULONG CDBPrintResult::Release() {
  const ULONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

void CDBPrintResult::AddColumn(int columnId) {
  if (static_cast<int>(m_columns.size()) < kMaxColumns) m_columns.push_back(columnId);
}

// SendMessage returns only after the dialog has handled the message, so the caller's reference
// keeps the job in lParam alive throughout the handler.
void CDBPrintResult::Process() {
  if (Generate() && IsValid() && m_dialog) SendMessage(m_dialog, kCompleteMessage, 0, reinterpret_cast<LPARAM>(this));
}

void CDBPrintResult::PostProgress(int position) const {
  if (m_dialog) PostMessage(m_dialog, kProgressMessage, static_cast<WPARAM>(position), 0);
}

// On failure the total stays 0 and the step 1. The listing is still written then, with an empty
// summary and no progress between 100 and the end.
void CDBPrintResult::CountFiles(CString& summary) {
  m_total = 0;
  m_step = 1;
  summary.Empty();
  DbRef<IRVDBCondition> condition;
  // The result may be ignored: without a condition the pointer stays null, and the read then
  // covers every file.
  m_element->GetCondition(condition.Put());
  DbRef<IRVDBRead> read;
  DbRef<IRVDBDataSet> sum;
  int total = 0;
  if (DbFailed(RVDBCreateRead(condition.get(), read.Put())) || !read ||
      DbFailed(read->AddColumnOfInterest(RVDBF_C_Filesize, 0)) || DbFailed(read->GetCount(&total)) ||
      DbFailed(read->ExecuteAndFetch(sum.Put(), kStatisticSum)))
    return;
  m_total = total;
  // Keeps the number of progress messages down: 4500 files give a step of 5, while fewer than 1800
  // give 1. The step must not reach 0, because WriteGroupTree divides by it.
  m_step = total / 900 > 1 ? total / 900 : 1;
  summary.Format("%i files", total);
  int64_t bytes = 0;
  if (sum && !DbFailed(sum->GetFilesize(&bytes))) {
    CString size;
    size.Format("  (%.1f MBytes)", static_cast<double>(bytes) / 1048576.0);
    summary += size;
  }
}

BOOL CDBPrintResult::Generate() {
  if (!m_element || m_path.empty()) return FALSE;
  m_written = 0;
  PostProgress(0);
  CString summary;
  CountFiles(summary);
  PostProgress(100);
  // Counting took the first 100 of the 1000 progress points; the walk below shares out the other
  // 900.
  std::unique_ptr<IScanner> scanner(m_element->CreateScanner());
  if (!scanner) return FALSE;

  const std::string date = TodayText();
  std::string out = "<html>";
  out += "<HEAD>\r\n<meta http-equiv=\"last change\" content=\"" + HtmlEscaped(date.c_str()) + "\">\r\n";
  out += "<TITLE>Exported Medoria</TITLE>\r\n<!-- Exported Medoria\r\n-->\r\n";
  out += "<style type=\"text/css\"><!--td { font-size:" + std::to_string(m_fontSize) + "%; }--></style>";
  out += "</HEAD>\r\n<BODY>\r\n";
  // With a font size of 100 the heading gets 120% and the details below it 83%, as the division is
  // in whole numbers.
  out += "<span style=\"font-size:" + std::to_string(m_fontSize * 120 / 100) + "%\"><b>Database</b>\r\n</span><br><br>";
  out += "<span style=\"font-size:" + std::to_string(m_fontSize * 100 / 120) + "%\">";
  out += "Creation date: " + HtmlEscaped(date.c_str()) + "<br>";
  out += HtmlEscaped(summary) + "<br>";
  out += "Limited to: " + HtmlEscaped(m_title) + "<br>Ordered: " + HtmlEscaped(m_arrangement) + "<br><br>\r\n";
  out += "</span><span style=\"font-size:" + std::to_string(m_fontSize) + "%\">";
  WriteGroupTree(scanner.get(), out);
  out += "</span></BODY>\r\n</HTML>\r\n";

  platform::ReplaceOptions options;
  // Mode 0600 leaves reading and writing to the owner alone, since the temporary folder is shared
  // with other users.
  options.mode = 0600;
  options.refuseLinks = true;
  if (!platform::ReplaceFileContents(m_path, out, options)) return FALSE;
  // A job made invalid during the walk has still written a shortened document; the flag returned
  // here keeps Process from announcing it.
  return IsValid();
}

void CDBPrintResult::WriteGroupTree(IScanner* scanner, std::string& out) {
  out += "<ul>";
  bool tableOpen = false;
  int filesInLevel = 0;
  // When the flag is cleared the loops end at each depth in turn, and the closing tags are still
  // added on the way out.
  for (std::unique_ptr<IScannerResult> result(scanner->First()); result && IsValid(); result.reset(scanner->Next())) {
    // A result that yields a scanner is a group, one that yields none is a file. Groups should
    // come before files within a level, as CDBCategoryScanner delivers them, or their items would
    // land inside the open table.
    if (std::unique_ptr<IScanner> children{result->CreateScanner()}) {
      out += "<li>";
      if (m_showFiles) out += "<b>";
      out += HtmlEscaped(result->GetText());
      if (m_showFiles) out += "</b>";
      out += "</li>\r\n";
      WriteGroupTree(children.get(), out);
      continue;
    }
    ++filesInLevel;
    if (m_showFiles) {
      if (!tableOpen) {
        WriteTableHead(out);
        tableOpen = true;
      }
      if (!m_columns.empty()) {
        if (auto* file = dynamic_cast<CDBFileResult*>(result.get())) {
          out += "<tr>";
          WriteFileRow(*file, out);
          out += "</tr>\r\n";
        }
      } else {
        const CString name = result->GetText();
        out += "<td>" + (name.IsEmpty() ? std::string("&#160;") : HtmlEscaped(name)) + "</td>\r\n";
        // Names stand two to a row: with three files the row changes after the second, and the
        // last row is closed after the loop.
        if (filesInLevel % 2 == 0) out += "</tr><tr>";
      }
    }
    ++m_written;
    // Files count here even when they are not shown. With 4500 files the 2250th posts 2250 * 900 /
    // 4500 + 100 = 550; the 64-bit product avoids an overflow beyond 2,386,092 files.
    if (m_total != 0 && m_written % m_step == 0)
      PostProgress(static_cast<int>(static_cast<int64_t>(m_written) * 900 / m_total + 100));
  }
  if (tableOpen) {
    // Rows with columns close themselves; only the layout of bare names leaves one open.
    if (m_columns.empty()) out += "</tr>";
    out += "</table>";
  }
  out += "</ul>";
}

void CDBPrintResult::WriteTableHead(std::string& out) const {
  if (m_columns.empty()) {
    out += "<table border=\"0\" width=\"100%\">\r\n<tr><colgroup><col width=\"50%\"><col width=\"50%\"></colgroup><tr>";
    return;
  }
  out += "<table border=\"1\">\r\n<tr><th>Filename</th>";
  for (int id : m_columns) {
    const ListingColumn* column = FindListingColumn(id);
    if (column && *column->title) out += std::string("<th>") + column->title + "</th>";
  }
  out += "</tr>\r\n";
}

void CDBPrintResult::WriteFileRow(CDBFileResult& file, std::string& out) const {
  out += "<td align=left>" + HtmlEscaped(file.GetText()) + "</td>";
  for (int id : m_columns) out += "<td align=left>" + HtmlEscaped(ListingCellText(id, file)) + "</td>";
}

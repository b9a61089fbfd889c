#pragma once
// One printed or exported listing of the catalogue: for the files of an
// arrangement's condition, grouped as the arrangement says, it writes a
// self-contained HTML document into a file of its own in the temporary
// folder. It runs on the print dialog's worker and reports to the dialog
// window: message 1125 (posted) the progress 0 to 1000, message 1124
// (sent, lParam this job) the finished document. A newer job clears the
// valid flag of the one it replaces, which then stops early and reports
// no end.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "mediadb/catalogue/CDBTSElement.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CDBFileResult;

class CDBPrintResult {
 public:
  static constexpr UINT kProgressMessage = 1125;
  static constexpr UINT kCompleteMessage = 1124;
  static constexpr int kMaxColumns = 20;

  // Owns `element`; chooses the temporary file.
  CDBPrintResult(HWND dialog, CDBTSElement* element, const char* title, const char* arrangement);
  CDBPrintResult(const CDBPrintResult&) = delete;
  CDBPrintResult& operator=(const CDBPrintResult&) = delete;

  ULONG AddRef();
  ULONG Release();

  // Ignored beyond the twentieth.
  void AddColumn(int columnId);
  void SetShowFiles(BOOL show) { m_showFiles = show; }
  void SetFontSize(int percent) { m_fontSize = percent; }
  void Invalidate() { m_valid.store(0); }
  BOOL IsValid() const { return m_valid.load(); }
  // Linux path of the document; empty when no file could be made.
  const std::string& GetFilePath() const { return m_path; }

  // Writes the document and, still valid, tells the dialog.
  void Process();
  // Writes the document; the valid flag at the end, 0 when nothing was written.
  BOOL Generate();

 protected:
  virtual ~CDBPrintResult() = default;

 private:
  void WriteGroupTree(IScanner* scanner, std::string& out);
  void WriteTableHead(std::string& out) const;
  void WriteFileRow(CDBFileResult& file, std::string& out) const;
  void CountFiles(CString& summary);
  void PostProgress(int position) const;

  std::string m_path;
  std::atomic<BOOL> m_valid{TRUE};
  HWND m_dialog;
  std::atomic<ULONG> m_references{0};
  std::unique_ptr<CDBTSElement> m_element;
  CString m_title;
  CString m_arrangement;
  BOOL m_showFiles = FALSE;
  std::vector<int> m_columns;
  int m_fontSize = 100;
  int m_total = 0;
  int m_written = 0;
  int m_step = 1;
};

// The text with & < > and " written as HTML entities.
std::string HtmlEscaped(const char* text);
// A cell value of a listing column read from a file row; empty when the
// value cannot be read or the column is unknown.
CString ListingCellText(int columnId, CDBFileResult& file);

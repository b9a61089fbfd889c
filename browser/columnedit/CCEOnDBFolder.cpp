/*
 * Puts one edited value into the files behind a folder node, one database row at a time.
 * PrepareEditor picks the control by column. CommitValue compares its text with the start text,
 * runs the filter's read, asks, and then loops over the rows with a writer from the replaceable
 * factory.
 */
#include "browser/columnedit/CCEOnDBFolder.h"

#include <cstring>

#include "browser/columnedit/ColumnValue.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/GenreComboBox.h"
#include "files/model/CFileInfo.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/filters/CListboxFilter.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/user/User.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "ui/columnedit/ColumnEditRules.h"
#include "ui/info/InfoMessageBox.h"

using namespace column_edit;

namespace {

// True at once when the batch rules want no question; otherwise only IDYES from the box lets the
// change go on.
bool AskToContinue(int files, bool emptyValue, CWnd* parent) {
  const BatchQuestion q = DecideBatchQuestion(files, emptyValue);
  if (!q.ask) return true;
  CString text;
  text.Format(ProgramText(kManyFilesQuestion, "This change concerns %i files. Continue?"), files);
  return InfoMessageBox(text, q.rememberId, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1, IDYES, parent, nullptr) ==
         IDYES;
}

}  // namespace

CCEOnDBFolder::CCEOnDBFolder(UINT column, const char* startText, CListboxFilter* filter, const RECT& cell, CWnd* list)
    : CColumnEditDlg(cell, list), m_filter(filter), m_column(column), m_makeWriter(MakeContentInfoTagWriter) {
  m_text = startText ? startText : "";
  if (m_filter) m_filter->AddRef();
}

CCEOnDBFolder::~CCEOnDBFolder() {
  if (m_filter) m_filter->Release();
}

void CCEOnDBFolder::PrepareEditor(RECT& rect) {
  switch (m_column) {
    case kArtist:
    case kAlbum:
      UseEdit(m_text, false, rect);
      break;
    case kYear:
      UseEdit(m_text, true, rect);
      break;
    case kGenre:
      FillGenreComboBox(&m_combo, nullptr, TRUE);
      SelectOrWriteComboText(m_text);
      UseCombo(rect);
      break;
    default:
      break;
  }
}

void CCEOnDBFolder::CommitValue() {
  if (!m_filter) return;
  CDatabaseHandler& handler = TheDatabaseHandler();
  if (!handler.EnsureOpen()) return;
  ColumnValue value;
  value.text = m_column == kGenre ? GetComboText() : GetEditText();
  // Unchanged text ends the edit before the database is read. The comparison is case-sensitive, so
  // "abba" changed to "ABBA" is still written.
  if (std::strcmp(value.text, m_text) == 0) return;

  // The columns are named before Execute, because the loop builds its records from the fetched
  // rows. The count is needed ahead of the loop, for the question and for the writer's
  // several-files flag. Nothing has been written yet if the user declines.
  DbRef<rvdba::IRVDBRead> read;
  int files = 0;
  if (!m_filter->CreateRead(read.Put()) || !read ||
      DbFailed(read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0)) || !m_filter->CountRows(&files) ||
      DbFailed(read->Execute(-1)))
    return;
  if (!AskToContinue(files, value.text.IsEmpty(), GetListWindow())) return;

  std::unique_ptr<IColumnTagWriter> writer = m_makeWriter(files > 1, TRUE);
  if (!writer) return;
  for (;;) {
    DbRef<rvdba::IRVDBDataSet> row;
    if (DbFailed(read->Fetch(row.Put())) || !row) break;
    // The loop's own reference is given back at the end of the pass. An early exit added above
    // that Release would leak the record.
    auto* record = new CFileInfo;
    record->AddRef();
    bool usable = handler.LookUpFileInfoFromSet(record, row.get()) != FALSE;
    // A file changed on disk since the database saw it is read again, so
    // that writing its tags keeps what is in the file now.
    if (usable && !record->IsUpToDate()) usable = GetTavikQZ()->RereadFileInfo(record, FALSE) != 0;
    // A record that cannot be read is skipped and the others go on. A refused value, such as the
    // year 12345, is refused for each record, so no file is written.
    if (usable && ApplyColumnValue(record, m_column, FALSE, value)) writer->Write(record);
    record->Release();
    if (writer->IsCancelled()) break;
  }
}

/*
 * Edits one record in place. PrepareEditor loads a control from the record; CommitValue puts the
 * result back through ApplyColumnValue and hands the record to a tag writer. The name column
 * outside title mode takes another way: it renames the file and uses no writer.
 */
#include "browser/columnedit/CCEOnFileInfoDlg.h"

#include <cinttypes>
#include <cstdio>

#include "browser/columnedit/ColumnValue.h"
#include "files/manager/GenreComboBox.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/ops/MediaFileOperation.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/paths/RvPath.h"

using namespace column_edit;

namespace {

CString Number(long long value) {
  // The longest value, a sign and 19 digits with the terminator, takes 21 of the 32 characters.
  char text[32];
  std::snprintf(text, sizeof text, "%lld", value);
  return text;
}

}  // namespace

CCEOnFileInfoDlg::CCEOnFileInfoDlg(UINT column, CFileInfo* record, const RECT& cell, BOOL titleMode, CWnd* list)
    : CColumnEditDlg(cell, list),
      m_record(record),
      m_titleMode(titleMode),
      m_column(column),
      m_makeWriter(MakeContentInfoTagWriter) {
  if (m_record) m_record->AddRef();
}

CCEOnFileInfoDlg::~CCEOnFileInfoDlg() {
  if (m_record) m_record->Release();
}

void CCEOnFileInfoDlg::PrepareEditor(RECT& rect) {
  if (!m_record) return;
  CFileInfo& r = *m_record;
  switch (m_column) {
    case kArtist:
      UseEdit(r.GetArtist(), false, rect);
      break;
    case kName:
      UseEdit(m_titleMode ? r.GetTitle().GetString() : r.GetDisplayName(), false, rect);
      break;
    case kLength:
      // Only a picture gets an editor for its length, and it starts empty; for other types no
      // control is set up.
      if (r.GetType() == FileTypePicture) UseEdit("", true, rect);
      break;
    case kAlbum:
      UseEdit(r.GetAlbum(), false, rect);
      break;
    case kYear:
      UseEdit(Number(r.GetYear()), true, rect);
      break;
    case kContentDate:
      UseCalendar(r.m_date, rect);
      break;
    case kGenre:
      FillGenreComboBox(&m_combo, &r, TRUE);
      // The genre is preselected only when the tag flags say the record has one; otherwise the
      // combo box stays as it was filled.
      if (r.GetTagFlags() & CContentInfo::HasGenre) SelectOrWriteComboText(r.GetGenre());
      UseCombo(rect);
      break;
    case kCreated: {
      SYSTEMTIME created{};
      r.GetCreationTimeLocal(created);
      UseCalendar(created, rect);
      break;
    }
    case kInMarker:
      UseEdit(Number(r.m_inMarker), true, rect);
      break;
    case kOutMarker:
      UseEdit(Number(r.m_outMarker), true, rect);
      break;
    case kTrack:
      UseEdit(Number(r.GetTrackNumber()), true, rect);
      break;
    case kNoEditor:
      break;
    default:
      UseEdit("", false, rect);
      break;
  }
}

void CCEOnFileInfoDlg::CommitValue() {
  if (!m_record) return;
  // Taken before ApplyColumnValue overwrites the name, so that a failed rename can put it back.
  const CString oldName = m_record->GetDisplayName();
  ColumnValue value;
  value.text = m_column == kGenre ? GetComboText() : GetEditText();
  // ApplyColumnValue refuses a date column unless this flag says the calendar gave a day.
  value.hasDate = GetCalendarDate(value.date);
  ApplyColumnValue(m_record, m_column, m_titleMode, value);
  if (m_column == kName && !m_titleMode) {
    // A name that renames nothing must not stay in the list's record.
    if (!Rename()) m_record->SetDisplayName(oldName);
    return;
  }
  // Written even when the value was refused, as the list expects the
  // record's tags on disk either way.
  if (std::unique_ptr<IColumnTagWriter> writer = m_makeWriter(FALSE, FALSE)) writer->Write(m_record);
}

// Builds the target from the edited display name. Every way out before RenameMediaFile leaves the
// disk untouched and returns false, which makes CommitValue restore the old name.
bool CCEOnFileInfoDlg::Rename() {
  RvOSAL::RvPath path(m_record->GetPath());
  CString name = m_record->GetDisplayName();
  MakeValidPathText(name);
  // An empty name would turn the file's path into its folder's.
  if (name.IsEmpty()) return false;
  // A copy of the present path, in which only the last part is replaced, so the item stays in its
  // parent folder.
  RvOSAL::RvPath target(path);
  if (path.IsFolder()) {
    if (!target.SetSiblingFolder(name)) return false;
  } else if (!target.SetFileName(name)) {
    return false;
  }
  // A name that leads to the same path ends here, so closing the editor without a change starts no
  // file operation.
  if (!target.IsOtherPath(path)) return false;
  return RenameMediaFile(path.GetFullPath(), target.GetFullPath()) != FALSE;
}

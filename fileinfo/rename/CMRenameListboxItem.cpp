/*
 * Supplies the texts, sort keys and drawing formats of one row in the rename list. The row owns a
 * clone of the record, and column 1 asks the rename engine for the new name whenever its text is
 * wanted, so it follows the engine's current state. GetColumnText copies what ColumnText builds,
 * while GetSortKey makes its own keys for track and time, whose displayed texts would not sort
 * properly.
 */
#include "fileinfo/rename/CMRenameListboxItem.h"

#include <cstdio>

#include "fileinfo/rename/CRenameEx.h"
#include "files/model/CFileInfo.h"
#include "files/paths/PathTexts.h"
#include "platform/base/Utf8.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"

namespace {

constexpr UINT kDrawRight = 2;
constexpr UINT kDrawEndEllipsis = 0x8000;

// A record the row owns: a copy, so that changes elsewhere do not reach it.
CFileInfo* Copy(const CFileInfo& record) { return record.Clone(); }

}  // namespace

CMRenameListboxItem::CMRenameListboxItem(CRenameEx* engine, const CFileInfo& record)
    : CYVTessoItem(Copy(record)), m_engine(engine) {}

CString CMRenameListboxItem::ColumnText(int column) {
  CFileInfo* record = CYVTessoItem::GetFileInfo(TRUE);
  if (!record) return CString();
  const WORD tags = record->GetTagFlags();
  CString shown;
  switch (column) {
    case 0:
      return record->GetDisplayName() ? record->GetDisplayName() : "";
    case 1: {
      CString name;
      // Without an engine the result counts as a mask error and the column shows "<Error!>".
      const int result = m_engine ? m_engine->GetNextName(&m_callback, name, -1) : CRenameEx::kMaskError;
      if (result == CRenameEx::kDone) {
        // The clash mark is only read here; it has to be set before the row's text is fetched.
        if (m_clash == static_cast<int>(CRenameEx::Clash::SameAsAnother))
          return name + " <Another file gets this name!>";
        if (m_clash == static_cast<int>(CRenameEx::Clash::FileExists))
          return name + " <A file of this name exists!>";
        return name;
      }
      if (result == CRenameEx::kUnsupportedToken) {
        // After this result the name holds the refused token. "[q]" reports the letter q; "[]" or
        // a text shorter than two bytes reports a question mark.
        const std::string token = name.str();
        const char letter = token.size() < 2 || token[1] == ']' ? '?' : token[1];
        CString message;
        message.Format("The TAG format [%s] is not supported.", std::string(1, letter).c_str());
        return "<" + message + "!>";
      }
      return "<Error!>";
    }
    case 4:
      return (tags & CContentInfo::HasAlbum) ? record->GetAlbum() : CString();
    case 2:
      // A missing title tag shows the display name, where the other tag columns stay empty.
      return (tags & CContentInfo::HasTitle) ? record->GetTitle() : CString(record->GetDisplayName());
    case 3:
      return (tags & CContentInfo::HasArtist) ? record->GetArtist() : CString();
    case 5:
      if (tags & CContentInfo::HasTrack) shown.Format("%u", static_cast<unsigned>(record->GetTrackNumber()));
      return shown;
    case 6:
      return (tags & CContentInfo::HasGenre) ? record->GetGenre() : CString();
    case 7:
      if (tags & CContentInfo::HasDate) shown.Format("%d", record->GetYear());
      return shown;
    case 8:
    case 9: {
      FILETIME local{};
      // The stored time is UTC and is converted for display alone; if the conversion fails, the
      // text stays empty.
      if (FileTimeToLocalFileTime(record->GetLastWriteTime(), &local)) FormatFileTimeToCString(local, shown, 3);
      return shown;
    }
    default:
      return CString();
  }
}

bool CMRenameListboxItem::GetColumnText(int column, char* buffer, int length) {
  if (!buffer || length <= 0) return false;
  const CString shown = ColumnText(column);
  utf8::CopyTerminated(buffer, static_cast<size_t>(length), shown.GetString(), static_cast<size_t>(shown.GetLength()));
  // An empty text is reported as false, though the buffer is still validly terminated.
  return buffer[0] != '\0';
}

BOOL CMRenameListboxItem::GetSortKey(int column, char* buffer, int length) {
  CFileInfo* record = CYVTessoItem::GetFileInfo(TRUE);
  if (!buffer || length <= 0 || !record) return FALSE;
  if (column == 5) {
    if (!(record->GetTagFlags() & CContentInfo::HasTrack)) return FALSE;
    // Leading zeros make text order follow number order: track 7 becomes "007" and sorts before
    // "012", where "7" would sort after "12". This holds up to track 999.
    std::snprintf(buffer, static_cast<size_t>(length), "%03u", static_cast<unsigned>(record->GetTrackNumber()));
    return TRUE;
  }
  if (column == 8 || column == 9) {
    // Ten digits a half: the low half of a time needs them all, so the
    // keys sort by time as plain text.
    const FILETIME* time = record->GetLastWriteTime();
    // The key takes 20 digits and a terminator, so a buffer under 21 bytes loses the last digits
    // of the low half.
    std::snprintf(buffer, static_cast<size_t>(length), "%010u%010u", static_cast<unsigned>(time->dwHighDateTime),
                  static_cast<unsigned>(time->dwLowDateTime));
    return TRUE;
  }
  return CYVTessoItem::GetSortKey(column, buffer, length);
}

UINT CMRenameListboxItem::GetColumnFormat(int column) {
  // Track number and year are right-aligned as numbers; columns 0 to 9 otherwise end in an
  // ellipsis when too long.
  return column == 5 || column == 7 || column > 9 ? kDrawRight : kDrawEndEllipsis;
}

/*
 * Reads the value of one tree level out of a fetched row, choosing the getter by the level's
 * column.
 */
#include "mediadb/navigation/CDBTreeLevel.h"

#include "mediadb/handler/DbRef.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/read/IRVDBDataSet.h"

using namespace rvdba;

const CString& CDBTreeLevel::GetValueText(IRVDBDataSet* row) {
  // Emptied first so that a failed read cannot leave the previous row's text. The returned
  // reference is to this member and changes with the next call.
  value.Empty();
  if (!row) return value;
  CString text;
  bool read = false;
  if ((columns & RVDBF_C_Album).any()) {
    read = !DbFailed(row->GetAlbum(&text));
  } else if ((columns & RVDBF_C_Artist).any()) {
    read = !DbFailed(row->GetArtist(&text));
  } else if ((columns & RVDBF_C_Genre).any()) {
    read = !DbFailed(row->GetGenre(&text));
  } else if ((columns & RVDBF_C_Year).any()) {
    int year = 0;
    if (!DbFailed(row->GetYear(&year))) {
      text.Format("%i", year);
      read = true;
    }
  }
  if (read) value = text;
  return value;
}

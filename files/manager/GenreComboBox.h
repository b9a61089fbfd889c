#pragma once
// The genre combo box of the tag editors: the genres the media database
// holds for the record's kind of media and, for audio, the standard list;
// the record's own genre selected.

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CComboBox;
class CFileInfo;

// The database's genre column for a media class (0: every class), under the
// current user's visibility. The media database registers it; until then
// the box holds no database genres.
class IDatabaseGenres {
 public:
  virtual ~IDatabaseGenres() = default;
  // FALSE when the query cannot be made.
  virtual BOOL GetGenres(UINT mediaClass, std::vector<CString>& genres) = 0;
};

// Registers (or, with null, withdraws) the query; not owned.
void SetDatabaseGenres(IDatabaseGenres* genres);

// 1 when filled, 0 when the database query failed.
int FillGenreComboBox(CComboBox* combo, const CFileInfo* record, BOOL addStandard);

/*
 * Refills the box in a fixed order: database genres, then standard names not yet there, then the
 * selection, which can only pick an entry already added. The box is emptied first, so a failed
 * query leaves it empty.
 */
#include "files/manager/GenreComboBox.h"

#include <atomic>

#include "files/manager/IDatabaseHandler.h"
#include "files/manager/GenreLists.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/mfc/CComboBox.h"

namespace {

std::atomic<IDatabaseGenres*> g_genres{nullptr};

constexpr DWORD kAudioType = 4;

}  // namespace

void SetDatabaseGenres(IDatabaseGenres* genres) { g_genres = genres; }

int FillGenreComboBox(CComboBox* combo, const CFileInfo* record, BOOL addStandard) {
  if (!combo) return 0;
  combo->ResetContent();
  if (IDatabaseHandler* database = GetDatabaseHandler()) database->EnsureOpen();
  const UINT mediaClass = record ? record->GetMediaClass() : 0;
  if (IDatabaseGenres* query = g_genres.load()) {
    std::vector<CString> rows;
    if (!query->GetGenres(mediaClass, rows)) return 0;
    for (const CString& genre : rows)
      if (!genre.IsEmpty()) combo->AddString(genre);
  }
  if (addStandard && record && mediaClass == MediaClassAudio) {
    // An exact look-up: a prefix match would take "Rock & Roll" for "Rock"
    // and leave the standard name out.
    for (UINT index = 0; index < GenreListSize; ++index) {
      const char* name = GetGenreName(index, kAudioType);
      if (name && combo->FindStringExact(-1, name) == CB_ERR) combo->AddString(name);
    }
  }
  // FindStringExact ignores case, so for "rock" it may stop at "Rock". From that hit the loop
  // compares with case, wrapping from the last item to the first, for at most one round. With no
  // entry of the same spelling, nothing is selected.
  if (record && (record->GetTagFlags() & CContentInfo::HasGenre)) {
    const CString& genre = record->GetGenre();
    int item = combo->FindStringExact(-1, genre);
    for (int steps = 0; item != CB_ERR && steps < combo->GetCount(); ++steps) {
      CString text;
      combo->GetLBText(item, text);
      if (text.Compare(genre) == 0) {
        combo->SetCurSel(item);
        break;
      }
      item = (item + 1) % combo->GetCount();
    }
  }
  return 1;
}

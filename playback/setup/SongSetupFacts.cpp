/*
 * Loads the record's song into a temporary setup and copies its length and tags back. It asks for
 * all slots because ApplyLoadedSong, which settles the length in samples, runs only for a whole
 * song.
 */
#include "playback/setup/SongSetupFacts.h"

#include "files/model/CFileInfo.h"
#include "files/model/MediaLength.h"
#include "foundation/records/PlayerFileRecord.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"

namespace pfr = PlayerFileRecord;

BOOL ReadSongSetupFacts(CFileInfo& record) {
  uint8_t stored[pfr::Size];
  if (!record.ExportPlayerRecord(stored)) return FALSE;
  // Song 0 of the kind a file read for its facts has: nothing plays it.
  CTessoSetup setup;
  setup.ResetToEmptySong(0, 23);
  if (!setup.LoadSongFile(stored, 0, CTessoSetup::kSlots - 1)) return FALSE;
  const uint8_t* header = setup.GetSongHeader();
  LONGLONG ms = songslot::GetInt(header, pfr::LengthMs);
  if (ms <= 0) {
    const LONGLONG samples = setup.GetSongLength();
    // 44,100 samples give 441,000 / 441 = 1,000 ms.
    ms = samples > 0 ? samples * 10 / 441 : 0;
  }
  if (ms >= 0 && ms <= media_length::kMaxMs) record.SetLen(ms * 10000);
  record.ReadPlayerRecord(header);
  return TRUE;
}

#pragma once
// A save that writes a photo's edits into its pixels replaces the photo and
// then removes its side file. A kill between the two would leave the new
// photo beside edits it already holds, shown (and saved) twice. So before
// the photo is replaced, its side file notes the digest of the photo to
// come and who writes it; whoever opens the side file next sees whether the
// photo became that one. If so the edits are in it and the side file goes;
// if the writer is gone without replacing the photo, the note goes and the
// edits stay as they were.

#include "foundation/ini/CRVIniFile.h"

namespace folded_edits {

// Notes in `side` (open, flushed to the disk here) that the photo is about
// to be replaced by the file `newPhoto` (drive form). False when it cannot
// be read or the note cannot reach the disk: the photo must then stay.
bool Note(CRVIniFile& side, const char* newPhoto);
// Takes a note back once the photo could not be replaced.
void Withdraw(CRVIniFile& side);
// Settles a note that `side` may hold for `photo` (drive form): true when
// the photo holds the edits already, in which case the side file was
// removed and `side` is closed.
bool Settle(CRVIniFile& side, const char* photo);

}  // namespace folded_edits

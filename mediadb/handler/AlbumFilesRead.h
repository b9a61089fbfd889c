#pragma once
// The read of the album files the media database knows: visible ones on
// the user's drives, with the columns of a file record. The album list and
// the import's album choice show the same albums.

#include "rvdba/read/IRVDBRead.h"

// A new read (the caller owns one reference), or null when the database
// cannot make it.
rvdba::IRVDBRead* CreateAlbumFilesRead();

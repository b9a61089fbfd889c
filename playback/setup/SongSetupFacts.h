#pragma once
// What a song setup file tells the file model about itself: its length
// and the tags of its song header. The file model reaches it through the
// reader it lets this side register.

#include "platform/base/WinTypes.h"

class CFileInfo;

// Loads the song of `record` into an empty, engine-less setup and gives the
// record the song's length (its stored length, else the computed one) and
// its title, album, artist, comment, year and genre. FALSE when the file is
// no song; the record is then left as it was.
BOOL ReadSongSetupFacts(CFileInfo& record);

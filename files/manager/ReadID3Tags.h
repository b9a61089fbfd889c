#pragma once
// Reads the ID3v2 tag at the start of an audio file into its record: title,
// artist, album, year, genre, comment and track number, each only when the
// tag holds it. Without a registered tag reader nothing is read.

class CFileInfo;

// True when the file holds a tag. `path` names the file when it is not the
// record's own (a reader that has the file open).
bool ReadID3v2Tags(CFileInfo* record, const char* path = nullptr);

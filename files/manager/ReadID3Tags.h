#pragma once
// Reads the ID3v2 tag at the start of an audio file into its record: title,
// artist, album, year, genre, comment and track number, each only when the
// tag holds it, and a record with a picture part takes the attached
// picture (none when the tag holds none). Without a registered tag reader
// nothing is read.

#include <string>
#include <utility>
#include <vector>

class CFileInfo;

// True when the file holds a tag. `path` names the file when it is not the
// record's own (a reader that has the file open).
bool ReadID3v2Tags(CFileInfo* record, const char* path = nullptr);

// The tags of other formats as the media probe gives them (Vorbis comments,
// FLAC, MP4, ASF, APE): title, artist, album, year, genre and track go into
// the record where it has none yet, so that an ID3v2 tag keeps the lead.
void TakeContainerTags(CFileInfo* record, const std::vector<std::pair<std::string, std::string>>& tags);

// Title, artist, album, year, genre, comment and track of `from` (an MP3's
// version 1 tag) where the record has none yet.
void TakeMissingTags(CFileInfo* record, const CFileInfo& from);

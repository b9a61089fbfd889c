#pragma once
// The fixed blocks at the end of an MP3 file that the program tags: an
// optional 132-byte info block taken over from the source WAVE file, its own
// 128-byte trailer (lengths, tempo and stream positions in samples at
// 44,100 Hz, little-endian) and the standard 128-byte ID3 version 1 tag.

class CFileInfo;

// 1 when the blocks were written. Blocks the program wrote before (a trailer
// with or without an ID3 tag after it, and the info block before it) or a
// lone ID3 tag are replaced where they stand, so writing again keeps the
// file's length; else the blocks are appended. With `wavePath`, the info
// block of that WAVE file goes before the trailer. Nothing for a record
// inside a container or with locked tags, and with `onlyWhereTheyStand`
// nothing for a file that ends in no such block.
int WriteMp3TrailerTags(CFileInfo* record, const char* wavePath = nullptr, bool onlyWhereTheyStand = false);

// Reads the blocks from the last 256 bytes of the record's file: a
// trailer's length and extra time go into the record whether or not an ID3
// tag follows; 1 when an ID3 version 1 tag was read into the record's tags.
// `path` names the file when it is not the record's own.
int ReadMp3TrailerTags(CFileInfo* record, const char* path = nullptr);

// The program trailer and the ID3 version 1 tag of a record.
void BuildMp3Trailer(const CFileInfo& record, unsigned char trailer[128]);
void BuildId3v1Tag(const CFileInfo& record, unsigned char tag[128]);

// The info block's content of a WAVE file (its "qvkc" chunk, at most 124
// bytes; a later chunk wins): the bytes read, 0 when it has none, -1 when an
// argument is missing or the file cannot be opened.
int ReadWaveInfoChunk(const char* wavePath, unsigned char* buffer);

// The name of an ID3 version 1 genre (the low 8 bits count); null above 125.
const char* GetId3v1GenreName(int genre);

#pragma once
// The fixed blocks at the end of an MP3 file that the program tags: its own
// 128-byte trailer (lengths, tempo and stream positions in samples at
// 44,100 Hz, little-endian) and the standard 128-byte ID3 version 1 tag.

class CFileInfo;

// 1 when the blocks were written: the old trailer (256 bytes before the
// end) or ID3 tag (at the end) is replaced, else they are appended. Nothing
// for a record inside a container or with locked tags.
int WriteMp3TrailerTags(CFileInfo* record);

// Reads the blocks from the last 256 bytes of the record's file: a
// trailer's length and extra time go into the record whether or not an ID3
// tag follows; 1 when an ID3 version 1 tag was read into the record's tags.
int ReadMp3TrailerTags(CFileInfo* record);

// The program trailer and the ID3 version 1 tag of a record.
void BuildMp3Trailer(const CFileInfo& record, unsigned char trailer[128]);
void BuildId3v1Tag(const CFileInfo& record, unsigned char tag[128]);

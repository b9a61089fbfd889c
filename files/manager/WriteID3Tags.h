#pragma once
// Writes a record's tags back into its MP3 file: an ID3v1 tag when the
// setting "WriteID3V1" is on, and the ID3v2 frames of the tags the record
// holds, with its star rating and play count, when "WriteID3V2" is on
// (section "Common", both on by default).

class CFileInfo;

void WriteID3Tags(CFileInfo* record);

// The 128-byte ID3v1.1 tag of the record's tags.
void BuildId3v1Tag(const CFileInfo& record, unsigned char tag[128]);

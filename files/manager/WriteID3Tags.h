#pragma once
// Writes a record's tags back into its MP3 file: the program trailer and an
// ID3 version 1 tag when the setting "WriteID3V1" is on, and the ID3v2 frames of the tags the record
// holds, with its star rating and play count, when "WriteID3V2" is on
// (section "Common", both on by default).

class CFileInfo;

void WriteID3Tags(CFileInfo* record);

#pragma once
// Writes a record's tags back into its MP3 file: the program trailer and an
// ID3 version 1 tag when the setting "WriteID3V1" is on, and the ID3v2 frames of the tags the record
// holds, with its star rating and play count, when "WriteID3V2" is on
// (section "Common", both on by default). False when a tag could not be
// written; the file then keeps its former tag.

class CFileInfo;

bool WriteID3Tags(CFileInfo* record);

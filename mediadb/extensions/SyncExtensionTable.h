#pragma once
// Brings T_Extension up to date with the program's extension table: the
// extensions that belong into the database get a row with their media-type
// flag, and those that carry extension flag 0x1 get it. An up-to-date table
// costs one query and writes nothing.

void SyncExtensionTable();

// The database media-type flag of a media class.
int MediaTypeFlagOfClass(unsigned int mediaClass);

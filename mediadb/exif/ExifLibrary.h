#pragma once
// The EXIF library the program reads pictures' fields with. It is libexif,
// linked into the program: nothing is loaded by name, so loading reports the
// linked library and shutting down has nothing to unload.

class CExifFile;

bool LoadExifLibrary();
// Any name stands for the linked library; no file is loaded.
bool TryExifLibrary(const char* path);
int ShutdownExifLibrary();
// A new EXIF interface object (released once by the caller); null when no
// library is available.
CExifFile* GetExifInterface();

/*
 * Answers for the linked EXIF library with constant results and creates its interface objects on
 * request.
 */
#include "mediadb/exif/ExifLibrary.h"

#include "platform/imaging/CExifFile.h"

bool LoadExifLibrary() { return true; }

bool TryExifLibrary(const char*) { return true; }

int ShutdownExifLibrary() { return 0; }

CExifFile* GetExifInterface() { return LoadExifLibrary() ? CExifFile::Create() : nullptr; }

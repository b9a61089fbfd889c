#pragma once
// A file's record that no longer matches the file (changed since it was
// stored) is read again from the disk and written into the catalogue.

class CFileInfo;
namespace rvdba {
class IRVDBWrite;
}

// With `writer`, the record goes into the catalogue in its write, so that
// the records of many files cost one; without one (the catalogue is not
// open yet) it is written as soon as the catalogue opens. A picture keeps
// the stream length that a video frame or an edit left in its record.
void RefreshStaleRecord(CFileInfo& record, rvdba::IRVDBWrite* writer);

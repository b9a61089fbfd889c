#pragma once
// Writes a record's tags into its Windows Media file: the container is
// copied with the new tags into a new file that then replaces the old one.

class CFileInfo;

class CWMMetaDataEditor {
 public:
  // True once the file holds the tags the record has.
  static bool WriteTags(const CFileInfo& record);
};

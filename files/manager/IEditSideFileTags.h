#pragma once
// The tags a picture's edit side file holds, as the record reader takes
// them: the side-file classes stand above the file model, so they register
// their implementation at program start; without one, reads skip the step.

class CContentInfo;

class IEditSideFileTags {
 public:
  virtual ~IEditSideFileTags() = default;
  // Copies the stored tags of the picture's side file into the record;
  // false when the side file cannot be read. Callers ask only for
  // pictures that have one (`CFileInfo::HasEditSideFile`).
  virtual bool CopyTagsTo(const char* picture, CContentInfo& record) = 0;
};

// Registers (or, with null, withdraws) the implementation.
void SetEditSideFileTags(IEditSideFileTags* tags);
IEditSideFileTags* GetEditSideFileTags();

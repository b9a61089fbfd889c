#pragma once
// What a picture's edit side file tells the record reader: the stored tags
// and the size the edits (crop and turn) give the picture; and the turn the
// reader stores there for the camera's orientation. The side-file
// classes stand above the file model, so they register their
// implementation at program start; without one, reads skip the step.

#include "platform/base/WinTypes.h"

class CContentInfo;

// What a photo's row shows of its stored edits.
struct TEditSummary {
  // The crop as whole percentages of the photo's width and height.
  int cropWidthPercent = 100;
  int cropHeightPercent = 100;
  int rotation = 0;  // degrees
  // Gamma, contrast, brightness, a colour correction or a red-eye mend.
  bool colourEffects = false;
};

class IEditSideFileTags {
 public:
  virtual ~IEditSideFileTags() = default;
  // Copies the stored tags of the picture's side file into the record;
  // false when the side file cannot be read. Callers ask only for
  // pictures that have one (`CFileInfo::HasEditSideFile`).
  virtual bool CopyTagsTo(const char* picture, CContentInfo& record) = 0;
  // The size a `width` x `height` picture is shown at with its stored crop
  // and turn; false when the side file stores neither, so that the photo's
  // own orientation decides as it does without a side file.
  virtual bool GetEditedSize(const char* picture, int width, int height, SIZE& size) = 0;
  // Stores `degrees` as the picture's turn.
  enum class Stored { kWritten, kHeldAlready, kNotWritten };
  virtual Stored StoreRotation(const char* picture, double degrees) = 0;
  // The stored edits of the picture; false when its side file holds none.
  virtual bool GetEditSummary(const char*, TEditSummary&) { return false; }
};

// Registers (or, with null, withdraws) the implementation.
void SetEditSideFileTags(IEditSideFileTags* tags);
IEditSideFileTags* GetEditSideFileTags();

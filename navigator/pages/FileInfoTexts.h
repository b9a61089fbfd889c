#pragma once
// The texts of the file-information summary: what a record says about its
// size, type and date, and the short account of a photo's edits.

#include "platform/base/CString.h"

class CFileInfo;

namespace fileinfotexts {

// What the summary reads from a picture's edit side file; the defaults are
// an unedited picture.
struct PhotoEdits {
  double cropWidth = 1.0;   // of the whole picture
  double cropHeight = 1.0;
  double rotation = 0.0;    // degrees
  int gamma = 0;
  int contrast = 0;
  int brightness = 0;
};

// "50% ", "50% x25% ", then "@: 90° " and ", FX on" (or "on" alone);
// "----" when nothing was changed.
CString PhotoEditsText(const PhotoEdits& edits);
// The account of the record's picture, "----" for other media.
CString PhotoEffectsSummary(const CFileInfo& record);
// The display name's extension, with "W x H" when the size is known.
CString TypeText(const CFileInfo& record);
// The record's categories in the catalogue, ", "-joined; empty when it has
// none or its row cannot be read.
CString CategoriesText(const CFileInfo& record);
// The tag date, "----" without one.
CString DateText(const CFileInfo& record);

}  // namespace fileinfotexts

#pragma once
// A picture conversion job's copy: the picture request that a picture
// record of the encoder settings describes, carried out by the working
// image, which copies the file or decodes it and writes the chosen format.

#include "audio/encoders/TEncoderSettings.h"

struct CPictureSaveParams;

class CPictureConversion {
 public:
  // The request for `source` → `target`; `overwrite` forces replacing a
  // file of the target's name whatever the record says.
  static void FillRequest(CPictureSaveParams& request, const char* source, const char* target,
                          const TEncoderSettings& settings, bool overwrite);
  // The extension the record converts to ("jpg"), empty when it keeps the
  // source's format.
  static CString TargetExtension(const TEncoderSettings& settings);
  // True when the picture was written to `target`.
  static bool Copy(const char* source, const char* target, const TEncoderSettings& settings, bool overwrite);
};

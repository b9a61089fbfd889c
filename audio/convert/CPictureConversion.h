#pragma once
// A picture conversion job's copy: the picture request that a picture
// record of the encoder settings describes, carried out by the working
// image, which copies the file or decodes it and writes the chosen format.

#include "audio/encoders/TEncoderSettings.h"

class CEncFileInfo;
class CFileInfo;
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
  // The new picture at `path` as the database and lists should see it: the
  // source's tags, then the target's, and the name of its folder as album.
  // False when the file cannot be read back.
  static bool ReadResult(const char* path, const CFileInfo& source, const CEncFileInfo& target, CFileInfo& result);
  // Keeps `result`'s tags: in the file too when the settings put the edits
  // into the pixels, else in the database only; shared with every user when
  // the target asks.
  static void StoreResult(CFileInfo& result, const TEncoderSettings& settings, const CEncFileInfo& target);
};

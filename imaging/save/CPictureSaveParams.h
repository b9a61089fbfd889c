#pragma once
// A picture request: copy, export or re-encode a picture, or load it for
// showing (a thumbnail asks for the decode, the edits and the fit into its
// size, and nothing else).

#include "platform/base/WinTypes.h"

class IImageExportInterface;

// Told of a request's new file once it is whole, before it replaces the
// target.
class IPictureReplaceStep {
 public:
  virtual ~IPictureReplaceStep() = default;
  // `finished` (drive form) holds the new file; false keeps the target as
  // it was.
  virtual bool BeforeReplacing(const char* finished) = 0;
};

struct CPictureSaveParams {
  static constexpr int kPathSize = 260;
  static constexpr int kDefaultJpegQuality = 90;

  CPictureSaveParams() { Init(); }
  // The setting "JpgExport"/"DefaultJpgQuality" of the program settings,
  // 90 without it.
  static int ReadDefaultJpegQuality();
  // Empty paths and the defaults.
  void Init();
  // Copies at most 259 bytes, ending at a whole UTF-8 character.
  void SetSourcePath(const char* path);
  void SetTargetPath(const char* path);
  // A copy of the whole picture with its edits and comment in the pixels,
  // written by `exporter` over any file of the target's name.
  void InitEditedCopy(const char* source, const char* target, IImageExportInterface* picked);

  char sourcePath[kPathSize];
  char targetPath[kPathSize];
  int reencode;  // decode the picture (0: copy the file byte for byte)
  int copySideFile;
  int overwrite;
  int applyEdits;  // bake the side file's edits into the pixels
  int applyDisplayGamma;
  int resize;   // fit into the target size when it differs
  int enlarge;  // also when the target is larger
  int writeSizeIntoSideFile;
  int drawComment;
  int jpegQuality;
  int targetWidth;
  int targetHeight;
  int resultWidth;  // filled by the job
  int resultHeight;
  IImageExportInterface* exporter;  // not owned
  IPictureReplaceStep* beforeReplacing;  // not owned; may be null
  int noEnlarging;
};

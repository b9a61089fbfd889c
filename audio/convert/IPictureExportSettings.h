#pragma once
// The picture export's dialog as conversions use it: it edits a picture
// record of the encoder settings (format, size, quality, what becomes of
// the edits and the comment) and the target (folder and name). The export
// subsystem registers it at start; without it pictures are not converted.

#include "audio/encoders/TEncoderSettings.h"

class CEncFileInfo;
class CWnd;

class IPictureExportSettings {
 public:
  virtual ~IPictureExportSettings() = default;
  // Modal; on OK `settings` and `target` hold the choice. False when the
  // user cancelled.
  virtual bool Run(TEncoderSettings& settings, CEncFileInfo& target, CWnd* parent) = 0;
};

// Not owned; null unregisters.
void RegisterPictureExportSettings(IPictureExportSettings* dialog);
IPictureExportSettings* GetPictureExportSettings();

#pragma once
// Options a caller gives for a data-disc job.

class CBurnManagerParams {
 public:
  virtual ~CBurnManagerParams() = default;
  // 1: the "Mark as backup in database" box is ticked and cannot be changed.
  int MarkAsBackup = 0;
  // 1: hand the disc to the external CD writer when it is available.
  int UseExternalWriter = 0;
  // 1: rename every file with the mask "[C] [N]" so the album order survives.
  int KeepAlbumOrder = 0;
};

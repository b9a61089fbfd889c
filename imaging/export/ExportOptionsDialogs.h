#pragma once
// The dialogs in which the user edits the JPEG and TIFF export options stand
// above the exporters: they register here at start. Without one, the
// options' ShowDialog answers that there is no dialog (8).

// Shows the JPEG quality (1…100); true on OK, with the edited quality.
using JpegQualityDialog = bool (*)(int& quality);
// Shows the TIFF compression code (3 uncompressed; 11, 24, 22 JPEG 4:4:4,
// 4:2:2, 4:1:1) and the JPEG quality in percent; true on OK, with both
// edited.
using TiffOptionsDialog = bool (*)(int& compression, int& percent);

// Null withdraws the dialog.
void RegisterJpegQualityDialog(JpegQualityDialog dialog);
void RegisterTiffOptionsDialog(TiffOptionsDialog dialog);

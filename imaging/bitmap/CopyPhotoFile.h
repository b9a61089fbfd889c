#pragma once
// Writes the picture file `request` asks for from a photo and its edits
// through a working image made for that one copy; the image's edits are
// the photo's own, so nothing goes back to it. Non-zero when written.

struct CPictureSaveParams;

int CopyPhotoFile(CPictureSaveParams& request);

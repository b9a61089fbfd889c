#pragma once
// The face database made anew from the face regions that the media
// database keeps with the person categories, for a database file that no
// longer matches the media database's record of it. The old files are
// copied to ".gxrbk" and ".idx.gxrbk" first; a rebuild that does not
// finish saves nothing, so the old database stays.
//
// Also the record of the saved file in the media database and the date
// check against it.

#include <string>

#include "platform/base/WinTypes.h"

class IGXRBitmap;

// Whether the file at `path` is the one the media database recorded (same
// UTC day of its last write); true when nothing can be compared.
bool IsMirvoDatabaseFileCurrent(const std::string& path);
bool GetRecordedFileTime(FILETIME& time, const std::string& path);

// The whole rebuild, after the user agreed; false when it failed, was
// cancelled or was declined.
bool RebuildMirvoDatabase(bool showResult);

// The steps. `square` is (left, low, right, high) in pixels of the
// picture, rows counted from the top.
bool BeginMirvoRebuild(bool backup);
// 0 added; 1 not extracted; 2 no manager; 3 no extractor; 4 not added;
// 5 no rebuild active; 6 no bitmap data.
int AddFaceToMirvoRebuild(IGXRBitmap& bitmap, const int square[4], int personId);
// Queues the save of what was added; false (and nothing saved) without a
// face.
bool FinishMirvoRebuild();
void CancelMirvoRebuild();

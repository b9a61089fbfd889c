#pragma once
// Turns the photos of a selection by a quarter turn without touching them:
// each photo's edit side file gets the rotation, and the changed path is
// announced so that lists, thumbnails and the database follow.

class CFileInfoArray;
class CWnd;

// Stops before changing anything when a photo cannot be reached; tells the
// user when the selection holds no photo. Returns the photos turned.
int RotateSelectedPhotos(CFileInfoArray& selection, double angle, CWnd* parent);

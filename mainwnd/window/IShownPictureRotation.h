#pragma once
// The picture the rendering engine shows is turned by the engine itself,
// which records the edit for undo; the engine stands above the main window,
// so the program registers this at start.

class IShownPictureRotation {
 public:
  virtual ~IShownPictureRotation() = default;
  // True when `picture` is the picture on show and the engine turned it;
  // false leaves the turn to its side file.
  virtual bool RotateShown(const char* picture, double degrees) = 0;
};

void SetShownPictureRotation(IShownPictureRotation* rotation);
IShownPictureRotation* GetShownPictureRotation();

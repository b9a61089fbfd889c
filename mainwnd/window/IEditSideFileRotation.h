#pragma once
// Turning a picture by adding to the rotation kept in its edit side file:
// the side-file classes stand above the main window, so they register
// their implementation here at program start.

class IEditSideFileRotation {
 public:
  virtual ~IEditSideFileRotation() = default;
  // false when the side file could not be written.
  virtual bool RotateBy(const char* picture, double degrees) = 0;
};

void SetEditSideFileRotation(IEditSideFileRotation* rotation);
IEditSideFileRotation* GetEditSideFileRotation();

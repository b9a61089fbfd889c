#pragma once
// Turning a picture by adding to the rotation kept in its edit side file.
// The main window's rotate commands call through this port; the program's
// entry registers the side-file implementation at start, and with none
// registered a rotation is refused (RotateBy is never reached).

class IEditSideFileRotation {
 public:
  virtual ~IEditSideFileRotation() = default;
  // false when the side file could not be written.
  virtual bool RotateBy(const char* picture, double degrees) = 0;
};

void SetEditSideFileRotation(IEditSideFileRotation* rotation);
IEditSideFileRotation* GetEditSideFileRotation();

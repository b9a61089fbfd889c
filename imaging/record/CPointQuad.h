#pragma once
// Four points that can be rotated, fitted and shrunk: the crop, rotation and
// zoom of a picture become rectangles through it. A quad made from a
// rectangle runs top-left, top-right, bottom-right, bottom-left; after
// UpdateBounds it is its axis-aligned bounding box, whose edges are x[0],
// x[2], y[0] and y[2].

#include "platform/base/WinTypes.h"

class CBitmapInfo;

class CPointQuad {
 public:
  void Init(double left, double top, double right, double bottom);
  // Relative edges times the picture size of `info`; nothing without one.
  void InitFromRelative(const CBitmapInfo* info, double left, double right, double top, double bottom);
  // The crop of `info`, or its visible part while `useVisible`.
  void InitFromCrop(const CBitmapInfo* info, int useVisible);
  void Translate(double dx, double dy);
  // About the origin: (x, y) becomes (cos·x − sin·y, cos·y + sin·x).
  void Rotate(double radians);
  // Nothing for 0.
  void Scale(double factor);
  void GetCentre(double& cx, double& cy) const;
  void SetSizeAroundCentre(double width, double height);
  void UpdateBounds();
  // The part of the bounding box given by fractions of its size.
  void SubRect(double left, double top, double right, double bottom);
  // Grows the quad about its centre to width:height = aspect.
  void SetAspect(double aspect);
  // A crop keeps the picture's proportions while nearly upright and the
  // inverse ones while nearly on its side, blending in between.
  void FitRotated(double radians, double aspect, double pictureAspect);
  static double AspectForAngle(double radians, double pictureAspect);
  // Shrinks about the centre until every corner lies inside `outer`; 0
  // when that cannot be done (the quad keeps what was done so far).
  int ShrinkInto(CPointQuad outer);
  // Moves, then clips the bounding box into `outer`'s; 1 when not empty.
  int MoveInside(CPointQuad outer);
  void BoundsToRect(RECT& rect) const;
  void TopLeft(POINT& point) const;
  void RectAtTopLeft(const CPointQuad& other, double left, double top, double right, double bottom);

  double MinX() const;
  double MinY() const;
  double MaxX() const;
  double MaxY() const;

  double x[4] = {};
  double y[4] = {};
};

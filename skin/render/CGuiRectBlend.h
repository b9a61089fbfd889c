#pragma once
// Blends (or, with a source weight above 250 and a destination weight below
// 10, copies) a 24-bit picture into a rectangle of another, saturating each
// byte at 255. Rows are counted in memory order.

class CGuiRectBlend {
 public:
  void Blend(unsigned char* destination, int destinationWidth, int destinationHeight, const unsigned char* source,
             int sourceWidth, int sourceHeight, int left, int top, int right, int bottom, unsigned char sourceWeight,
             unsigned char destinationWeight, int sourceX, int sourceY);

  unsigned char srcWeight = 255;
  unsigned char dstWeight = 0;
};

#pragma once
// A mixing effect of two pictures of the same size into the first.

class CGuiVidMixEff {
 public:
  virtual ~CGuiVidMixEff() = default;
  virtual void Mix(unsigned char* destination, const unsigned char* second, int width, int height,
                   int bitsPerPixel) = 0;
};

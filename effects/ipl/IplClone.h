#pragma once
// A copy of an image (header and pixels) that the filters read from while
// they write the original; freed with everything it owns.

#include "platform/imaging/Ipl.h"

class IplClone {
 public:
  explicit IplClone(const IplImage* image);
  ~IplClone();
  IplClone(const IplClone&) = delete;
  IplClone& operator=(const IplClone&) = delete;

  IplImage* get() const { return m_image; }
  explicit operator bool() const { return m_image != nullptr; }

 private:
  IplImage* m_image;
};

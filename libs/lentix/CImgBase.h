/*
 * A pure interface to a pixel buffer: queries describe its geometry and layout, and the other
 * calls allocate, load, save or release it.
 */
#pragma once
// The abstract image of the identification libraries; IppImage is the one
// implementation.

class CImgBase {
 public:
  virtual ~CImgBase() = default;
  virtual bool isValid() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual unsigned step() const = 0;
  virtual int rowAlignment() const = 0;
  virtual int formatCode() const = 0;
  virtual int orientation() const = 0;
  virtual unsigned channels() const = 0;
  virtual int bitsPerSample() const = 0;
  virtual int colourModel() const = 0;
  virtual unsigned totalSize() const = 0;
  virtual const unsigned char* data() const = 0;
  virtual unsigned char* data() = 0;
  virtual void release() = 0;
  virtual bool load(const char* path) = 0;
  virtual bool save(const char* path) const = 0;
  // Height comes before width. Both are plain ints, so swapped arguments compile without a
  // warning.
  virtual bool allocateBits(int height, int width, int channels, int bits, int format, int orientation) = 0;
};

#pragma once
// The attached picture of a song (the ID3v2 "APIC" frame) in memory: the
// image bytes, the decoded picture for drawing, its kind, picture type and
// description, and whether it holds a picture and whether the user changed
// it. Copies share the decoded picture and own their bytes.
//
// Frames are read in the forms other programs and earlier versions wrote
// (an empty MIME type meaning JPEG, "image/jpg", bodies padded with zeros
// after the image) and written in the standard form: the exact image
// length, "image/jpeg", "image/png", "image/gif", "image/bmp",
// "image/x-icon". The kind written follows the image's own signature, so
// a picture is never written under another format's type.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CEasyPicViewer {
 public:
  // Kinds, in the order of the names read; 6 is "none".
  enum Kind { KindBmp = 0, KindIco = 1, KindCur = 2, KindWmf = 3, KindJpg = 4, KindGif = 5, KindNone = 6, KindPng = 7 };

  // 24-bit B, G, R rows, bottom-up, each padded to 4 bytes.
  struct Pixels {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint8_t> bits;
  };

  CEasyPicViewer() = default;
  CEasyPicViewer(const CEasyPicViewer& other);
  CEasyPicViewer& operator=(const CEasyPicViewer& other);
  virtual ~CEasyPicViewer();

  // Lets go of the picture; the changed mark stays.
  void Clear();
  // Reads a frame body; the name is not used. Returns the has-picture mark.
  BYTE ParseFrame(const char* name, const BYTE* body, size_t size);
  // Reads a picture file and marks the holder changed, whatever the
  // outcome. Returns the has-picture mark.
  BYTE LoadFromFile(const char* path);
  // The frame body (valid until the next build or the holder's end), or
  // null without a picture.
  const BYTE* BuildFrame(size_t* size);
  // The largest size of the picture's aspect ratio inside width × height.
  void FitSize(int& width, int& height) const;

  BYTE HasPicture() const { return m_hasPicture; }
  BYTE IsChanged() const { return m_changed; }
  void SetChanged(BYTE changed) { m_changed = changed; }
  int GetKind() const { return m_kind; }
  BYTE GetPictureType() const { return m_pictureType; }
  const std::string& GetDescription() const { return m_description; }
  const std::vector<BYTE>& GetImageBytes() const { return m_bytes; }
  // Null without a picture.
  const Pixels* GetPixels() const { return m_pixels.get(); }

  // The MIME type written for a kind; null for kinds that are not written.
  static const char* MimeTypeOfKind(int kind);

 private:
  // Decodes the bytes; on success sets the picture, its size and the kind
  // the image's signature shows.
  bool Decode();

  std::shared_ptr<const Pixels> m_pixels;
  std::vector<BYTE> m_bytes;
  int m_kind = KindNone;
  std::string m_description;
  BYTE m_pictureType = 0;
  std::vector<BYTE> m_frame;
  BYTE m_hasPicture = 0;
  BYTE m_changed = 0;
};

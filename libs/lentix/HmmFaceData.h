#pragma once
// The face picture and face points of the HMM type in a container: the
// points as the float feature "FACE_POINTS", the picture as the meta entry
// "FACEV2" in the "IPPIMAGE" record, and the two small objects that hand
// them to the HMM library.

#include <cstddef>
#include <vector>

#include "libs/lentix/CSignDataMulti.h"
#include "libs/lentix/IGXRBitmap.h"
#include "libs/lentix/IPointArray.h"
#include "libs/lentix/IppImage.h"

// Counts start at 1: the creator's reference is the receiver's.
class CImg : public IGXRBitmap {
 public:
  explicit CImg(const IppImage& picture) : m_picture(picture) {}
  int AddRef() override { return ++m_refs; }
  int Release() override;
  EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) override;

 private:
  IppImage m_picture;
  int m_refs = 1;
};

struct SFacePoint {
  float x;
  float y;
  int kind;
};

class CIPointArray : public IPointArray {
 public:
  explicit CIPointArray(std::vector<SFacePoint> points) : m_points(std::move(points)) {}
  int AddRef() override { return ++m_refs; }
  int Release() override;
  int Count() override { return static_cast<int>(m_points.size()); }
  EGXRReturn Get(int index, float& x, float& y, int& kind) override;

 private:
  std::vector<SFacePoint> m_points;
  int m_refs = 1;
};

// The record's bytes for a picture of 3-channel 8-bit pixels.
std::vector<unsigned char> WritePictureRecord(IGXRBitmap& picture);
// False for a wrong magic or a record that ends early; the extra block
// above 99 bytes and rows beyond the record are refused.
bool ReadPictureRecord(const unsigned char* bytes, std::size_t length, IppImage& out);

bool StoreHmmFace(CSignDataMulti* signature, IGXRBitmap& picture, IPointArray* points);
// Both outputs carry one reference for the caller on success.
bool ReadHmmFace(const CSignDataMulti* signature, IGXRBitmap*& picture, IPointArray*& points);

#pragma once
// Small Exif photos for tests: a TIFF block made from entry lists, wrapped in
// an APP1 segment of a JPEG stream that is long enough for the reader.

#include <cstdint>
#include <string>
#include <vector>

namespace exif_test {

using Bytes = std::vector<uint8_t>;

struct Entry {
  uint16_t id;
  uint16_t type;
  uint32_t count;
  Bytes value;  // in the TIFF's byte order
};

struct TiffPlan {
  bool bigEndian = false;
  std::vector<Entry> ifd0;
  std::vector<Entry> exif;   // with entries, IFD0 gets the pointer 0x8769
  std::vector<Entry> ifd1;   // with entries or a thumbnail, IFD0 links IFD1
  Bytes thumbnail;           // adds 0x0201 and 0x0202 to IFD1
  uint32_t ifd0Offset = 8;
};

// Numbers in the plan's byte order.
Bytes U16(const TiffPlan& plan, uint16_t value);
Bytes U32(const TiffPlan& plan, uint32_t value);
Entry Short(const TiffPlan& plan, uint16_t id, uint16_t value);
Entry Long(const TiffPlan& plan, uint16_t id, uint32_t value);
Entry Ascii(uint16_t id, const std::string& text);

Bytes BuildTiff(const TiffPlan& plan);

struct JpegPlan {
  std::string before;       // bytes before FF D8
  bool jfif = false;        // a JFIF APP0 first
  std::string otherApp1;    // a foreign APP1 payload before the Exif one
  bool exif = true;
};

// SOI, the segments, a quantisation-table stand-in and EOI, padded to at
// least 200 bytes.
std::string BuildJpeg(const Bytes& tiff, const JpegPlan& plan = {});
std::string Segment(uint8_t marker, const std::string& payload);
std::string ExifSegment(const Bytes& tiff);
// A whole encoded JPEG as a camera writes it: the Exif block right after
// the start marker, in place of the encoder's JFIF segment.
std::string CameraJpeg(const std::string& encoded, const Bytes& tiff);
// `camera` (a JPEG whose Exif segment, if any, follows the start marker)
// with a Multi-Picture index after that segment, listing the photo and
// `previews`, which follow the photo's own stream in that order.
std::string MpfJpeg(const std::string& camera, const std::vector<std::string>& previews);

}  // namespace exif_test

#include "tests/thumbs/tags/ExifBuilder.h"

namespace exif_test {
namespace {

void Put(Bytes& out, size_t at, const Bytes& value) {
  if (out.size() < at + value.size()) out.resize(at + value.size());
  std::copy(value.begin(), value.end(), out.begin() + at);
}

// Writes a directory at the end of `out`; returns where its next-offset
// field stands.
size_t WriteDirectory(const TiffSpec& spec, Bytes& out, const std::vector<Entry>& entries) {
  const size_t start = out.size();
  size_t values = start + 2 + 12 * entries.size() + 4;
  out.resize(values, 0);
  Put(out, start, U16(spec, static_cast<uint16_t>(entries.size())));
  size_t at = start + 2;
  for (const Entry& e : entries) {
    Put(out, at, U16(spec, e.id));
    Put(out, at + 2, U16(spec, e.type));
    Put(out, at + 4, U32(spec, e.count));
    if (e.value.size() <= 4) {
      Put(out, at + 8, e.value);
    } else {
      if (out.size() & 1) out.push_back(0);
      Put(out, at + 8, U32(spec, static_cast<uint32_t>(out.size())));
      out.insert(out.end(), e.value.begin(), e.value.end());
    }
    at += 12;
  }
  if (out.size() & 1) out.push_back(0);
  return start + 2 + 12 * entries.size();
}

}  // namespace

Bytes U16(const TiffSpec& spec, uint16_t v) {
  return spec.bigEndian ? Bytes{uint8_t(v >> 8), uint8_t(v)} : Bytes{uint8_t(v), uint8_t(v >> 8)};
}

Bytes U32(const TiffSpec& spec, uint32_t v) {
  return spec.bigEndian ? Bytes{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}
                        : Bytes{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

Entry Short(const TiffSpec& spec, uint16_t id, uint16_t value) { return {id, 3, 1, U16(spec, value)}; }
Entry Long(const TiffSpec& spec, uint16_t id, uint32_t value) { return {id, 4, 1, U32(spec, value)}; }
Entry Ascii(uint16_t id, const std::string& text) {
  Bytes value(text.begin(), text.end());
  value.push_back(0);
  return {id, 2, static_cast<uint32_t>(value.size()), value};
}

Bytes BuildTiff(const TiffSpec& spec) {
  Bytes out = spec.bigEndian ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
  Put(out, 2, U16(spec, 42));
  Put(out, 4, U32(spec, spec.ifd0Offset));
  out.resize(spec.ifd0Offset < 8 ? 8 : spec.ifd0Offset, 0);
  std::vector<Entry> ifd0 = spec.ifd0;
  const bool hasExif = !spec.exif.empty();
  if (hasExif) ifd0.push_back({0x8769, 4, 1, U32(spec, 0)});
  const size_t ifd0Start = out.size();
  const size_t next = WriteDirectory(spec, out, ifd0);
  if (hasExif) {
    // The pointer is the last entry of IFD0.
    Put(out, ifd0Start + 2 + 12 * (ifd0.size() - 1) + 8, U32(spec, static_cast<uint32_t>(out.size())));
    WriteDirectory(spec, out, spec.exif);
  }
  if (!spec.ifd1.empty() || !spec.thumbnail.empty()) {
    Put(out, next, U32(spec, static_cast<uint32_t>(out.size())));
    std::vector<Entry> ifd1 = spec.ifd1;
    if (!spec.thumbnail.empty()) {
      ifd1.push_back(Long(spec, 0x0201, 0));
      ifd1.push_back(Long(spec, 0x0202, static_cast<uint32_t>(spec.thumbnail.size())));
    }
    const size_t start = out.size();
    WriteDirectory(spec, out, ifd1);
    if (!spec.thumbnail.empty()) {
      Put(out, start + 2 + 12 * (ifd1.size() - 2) + 8, U32(spec, static_cast<uint32_t>(out.size())));
      out.insert(out.end(), spec.thumbnail.begin(), spec.thumbnail.end());
    }
  }
  return out;
}

std::string Segment(uint8_t marker, const std::string& payload) {
  const size_t length = payload.size() + 2;
  return std::string{char(0xFF), char(marker), char(length >> 8), char(length & 0xFF)} + payload;
}

std::string ExifSegment(const Bytes& tiff) {
  return Segment(0xE1, std::string("Exif\0\0", 6) + std::string(tiff.begin(), tiff.end()));
}

std::string BuildJpeg(const Bytes& tiff, const JpegSpec& spec) {
  std::string out = spec.before + "\xFF\xD8";
  if (spec.jfif) out += Segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
  if (!spec.otherApp1.empty()) out += Segment(0xE1, spec.otherApp1);
  if (spec.exif) out += ExifSegment(tiff);
  out += Segment(0xDB, std::string(180, '\x01'));
  out += "\xFF\xD9";
  return out;
}

}  // namespace exif_test

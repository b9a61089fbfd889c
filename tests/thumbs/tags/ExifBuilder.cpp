/*
 * Builds Exif test photos byte by byte, from single directory entries up to whole JPEG streams.
 * BuildTiff lays out the header, IFD0, the Exif directory, IFD1 and the thumbnail in that order;
 * an offset not yet known is first written as zero and patched once its target's position is
 * fixed. The segment functions then wrap such a block, and BuildJpeg, CameraJpeg and MpfJpeg put
 * the segments into a stream. Entry counts and offsets are written as the caller gives them, so a
 * test can also describe a damaged photo.
 */
#include "tests/thumbs/tags/ExifBuilder.h"

#include <algorithm>

namespace exif_test {
namespace {

// Serves both for appending and for patching: it grows the block when the value reaches past the
// end and otherwise overwrites in place.
void Put(Bytes& out, size_t at, const Bytes& value) {
  if (out.size() < at + value.size()) out.resize(at + value.size());
  std::copy(value.begin(), value.end(), out.begin() + at);
}

// Writes a directory at the end of `out`; returns where its next-offset
// field stands.
size_t WriteDirectory(const TiffPlan& plan, Bytes& out, const std::vector<Entry>& entries) {
  const size_t start = out.size();
  // The directory takes 2 bytes for the count, 12 per entry and 4 for the next offset; longer
  // values follow it. Two entries at offset 8 put the first value at 8 + 2 + 24 + 4 = 38.
  size_t values = start + 2 + 12 * entries.size() + 4;
  // The zero fill matters: a next offset left at 0 ends the chain, and inline values shorter than
  // 4 bytes keep zeros behind them.
  out.resize(values, 0);
  Put(out, start, U16(plan, static_cast<uint16_t>(entries.size())));
  size_t at = start + 2;
  for (const Entry& e : entries) {
    Put(out, at, U16(plan, e.id));
    Put(out, at + 2, U16(plan, e.type));
    // The count is not checked against the value's size, which lets a test claim more data than it
    // supplies.
    Put(out, at + 4, U32(plan, e.count));
    if (e.value.size() <= 4) {
      Put(out, at + 8, e.value);
    } else {
      // TIFF wants values at even offsets, so the pad byte must come before the offset is taken
      // from the size.
      if (out.size() & 1) out.push_back(0);
      Put(out, at + 8, U32(plan, static_cast<uint32_t>(out.size())));
      out.insert(out.end(), e.value.begin(), e.value.end());
    }
    at += 12;
  }
  // Leaves the block even, so that whatever the caller appends next starts at an even offset.
  if (out.size() & 1) out.push_back(0);
  return start + 2 + 12 * entries.size();
}

}  // namespace

// Shifts instead of copying memory, so the result doesn't depend on the host: 0x0112 becomes 01 12
// in big-endian order and 12 01 in little-endian order.
Bytes U16(const TiffPlan& plan, uint16_t v) {
  return plan.bigEndian ? Bytes{uint8_t(v >> 8), uint8_t(v)} : Bytes{uint8_t(v), uint8_t(v >> 8)};
}

Bytes U32(const TiffPlan& plan, uint32_t v) {
  return plan.bigEndian ? Bytes{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}
                        : Bytes{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

Entry Short(const TiffPlan& plan, uint16_t id, uint16_t value) { return {id, 3, 1, U16(plan, value)}; }
Entry Long(const TiffPlan& plan, uint16_t id, uint32_t value) { return {id, 4, 1, U32(plan, value)}; }
// The closing NUL is part of the count: "short" gives 6, too long for the entry itself, so it goes
// to the value area.
Entry Ascii(uint16_t id, const std::string& text) {
  Bytes value(text.begin(), text.end());
  value.push_back(0);
  return {id, 2, static_cast<uint32_t>(value.size()), value};
}

Bytes BuildTiff(const TiffPlan& plan) {
  Bytes out = plan.bigEndian ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
  Put(out, 2, U16(plan, 42));
  Put(out, 4, U32(plan, plan.ifd0Offset));
  // The directory goes where the header says, behind a zero gap if the offset is above 8. An
  // offset below 8 leaves the header's claim as it is, while the directory still starts at 8.
  out.resize(plan.ifd0Offset < 8 ? 8 : plan.ifd0Offset, 0);
  std::vector<Entry> ifd0 = plan.ifd0;
  const bool hasExif = !plan.exif.empty();
  if (hasExif) ifd0.push_back({0x8769, 4, 1, U32(plan, 0)});
  const size_t ifd0Start = out.size();
  const size_t next = WriteDirectory(plan, out, ifd0);
  // The Exif directory starts at the current end, so its offset is known only now. With three
  // entries in IFD0 at offset 8, the patched field is at 8 + 2 + 24 + 8 = 42.
  if (hasExif) {
    // The pointer is the last entry of IFD0.
    Put(out, ifd0Start + 2 + 12 * (ifd0.size() - 1) + 8, U32(plan, static_cast<uint32_t>(out.size())));
    WriteDirectory(plan, out, plan.exif);
  }
  if (!plan.ifd1.empty() || !plan.thumbnail.empty()) {
    Put(out, next, U32(plan, static_cast<uint32_t>(out.size())));
    std::vector<Entry> ifd1 = plan.ifd1;
    if (!plan.thumbnail.empty()) {
      // The offset is a placeholder until IFD1 is written. These two entries must stay last and in
      // this order, because the patch below finds the offset in the second entry from the end.
      ifd1.push_back(Long(plan, 0x0201, 0));
      ifd1.push_back(Long(plan, 0x0202, static_cast<uint32_t>(plan.thumbnail.size())));
    }
    const size_t start = out.size();
    WriteDirectory(plan, out, ifd1);
    if (!plan.thumbnail.empty()) {
      Put(out, start + 2 + 12 * (ifd1.size() - 2) + 8, U32(plan, static_cast<uint32_t>(out.size())));
      out.insert(out.end(), plan.thumbnail.begin(), plan.thumbnail.end());
    }
  }
  return out;
}

// The length counts its own two bytes but not the marker: "scanned" has 7 bytes and gets 00 09.
// Two bytes of length allow a payload of at most 65,533 bytes.
std::string Segment(uint8_t marker, const std::string& payload) {
  const size_t length = payload.size() + 2;
  return std::string{char(0xFF), char(marker), char(length >> 8), char(length & 0xFF)} + payload;
}

std::string ExifSegment(const Bytes& tiff) {
  return Segment(0xE1, std::string("Exif\0\0", 6) + std::string(tiff.begin(), tiff.end()));
}

std::string CameraJpeg(const std::string& encoded, const Bytes& tiff) {
  if (encoded.size() < 4 || static_cast<uint8_t>(encoded[0]) != 0xFF || static_cast<uint8_t>(encoded[1]) != 0xD8)
    return encoded;
  // A JFIF segment is skipped by its own length: a length of 16 makes the encoder's data resume at
  // 4 + 16 = 20.
  size_t rest = 2;
  if (encoded.size() >= 6 && static_cast<uint8_t>(encoded[2]) == 0xFF && static_cast<uint8_t>(encoded[3]) == 0xE0)
    rest = 4 + ((static_cast<uint8_t>(encoded[4]) << 8) | static_cast<uint8_t>(encoded[5]));
  return "\xFF\xD8" + ExifSegment(tiff) + encoded.substr(std::min(rest, encoded.size()));
}

std::string MpfJpeg(const std::string& camera, const std::vector<std::string>& previews) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(camera[i]); };
  size_t at = 2;
  if (camera.size() >= 6 && byte(2) == 0xFF && byte(3) == 0xE1) at = 4 + ((byte(4) << 8) | byte(5));
  const auto le = [](uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
  };
  const uint32_t count = static_cast<uint32_t>(previews.size() + 1);
  // TIFF header, entry count, one directory entry and next offset: the picture list starts at 26.
  constexpr uint32_t kEntriesAt = 8 + 2 + 12 + 4;
  const size_t segmentBytes = 4 + 4 + kEntriesAt + 16 * count;
  // Offsets count from the index's TIFF header, behind "MPF\0".
  const size_t headerAt = at + 4 + 4;
  // The index states the photo's size including the index segment itself, so the size is worked
  // out before the index is built. One preview makes the segment 4 + 4 + 26 + 32 = 66 bytes.
  const size_t photoBytes = camera.size() + segmentBytes;
  std::string index = std::string("II*\0", 4) + le(8, 4) + le(1, 2) + le(0xB002, 2) + le(7, 2) + le(16 * count, 4) +
                      le(kEntriesAt, 4) + le(0, 4);
  index += le(0x20030000, 4) + le(static_cast<uint32_t>(photoBytes), 4) + le(0, 4) + le(0, 4);
  size_t next = photoBytes;
  std::string tail;
  // `next` counts from the start of the stream, the stored offset from the index's header. For a
  // camera stream of 1,000 bytes without Exif and one preview, the header is at 10 and the preview
  // at 1,066, so 1,056 is stored.
  for (const std::string& preview : previews) {
    index += le(0x00010002, 4) + le(static_cast<uint32_t>(preview.size()), 4) +
             le(static_cast<uint32_t>(next - headerAt), 4) + le(0, 4);
    next += preview.size();
    tail += preview;
  }
  return camera.substr(0, at) + Segment(0xE2, std::string("MPF\0", 4) + index) + camera.substr(at) + tail;
}

std::string BuildJpeg(const Bytes& tiff, const JpegPlan& plan) {
  std::string out = plan.before + "\xFF\xD8";
  // The explicit length of 14 keeps the NUL bytes, at the first of which a plain literal would
  // end.
  if (plan.jfif) out += Segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
  if (!plan.otherApp1.empty()) out += Segment(0xE1, plan.otherApp1);
  if (plan.exif) out += ExifSegment(tiff);
  out += Segment(0xDB, std::string(180, '\x01'));
  out += "\xFF\xD9";
  return out;
}

}  // namespace exif_test

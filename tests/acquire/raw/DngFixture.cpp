/*
 * Builds a small little-endian DNG in memory and writes it out in one go. The order in the file is
 * the 8-byte header, directory 0 for the raw array, directory 1 if there is a preview, the samples
 * and last the preview's JPEG bytes. Small helpers make the entries and Directory turns a list of
 * them into bytes; WriteDng calls it first to learn the sizes and again with the real offsets.
 */
#include "tests/acquire/raw/DngFixture.h"

#include <fstream>

namespace lumira::test {
namespace {

enum Type : uint16_t { kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kSRational = 10 };

// `count` is the number of values, not bytes: one rational counts as 1 and takes eight bytes.
struct Entry {
  uint16_t tag;
  uint16_t type;
  uint32_t count;
  std::vector<uint8_t> data;  // little-endian values
};

// Keeps the low 16 bits only; anything above is dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) { out.push_back(v & 255), out.push_back((v >> 8) & 255); }
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 255);
}

Entry Shorts(uint16_t tag, std::vector<uint32_t> values) {
  Entry e{tag, kShort, static_cast<uint32_t>(values.size()), {}};
  for (uint32_t v : values) Put16(e.data, v);
  return e;
}
Entry Long(uint16_t tag, uint32_t value) {
  Entry e{tag, kLong, 1, {}};
  Put32(e.data, value);
  return e;
}
Entry Bytes(uint16_t tag, std::vector<uint8_t> values) {
  return Entry{tag, kByte, static_cast<uint32_t>(values.size()), values};
}
// The closing zero belongs to the value and is counted, so "Lumira" has count 7.
Entry Text(uint16_t tag, const std::string& text) {
  Entry e{tag, kAscii, static_cast<uint32_t>(text.size() + 1), {text.begin(), text.end()}};
  e.data.push_back(0);
  return e;
}
// `type` chooses between signed and unsigned. The bytes are written the same way for both, a
// negative numerator in two's complement.
Entry Rationals(uint16_t tag, uint16_t type, std::vector<std::pair<int32_t, int32_t>> values) {
  Entry e{tag, type, static_cast<uint32_t>(values.size()), {}};
  for (auto [n, d] : values) Put32(e.data, static_cast<uint32_t>(n)), Put32(e.data, static_cast<uint32_t>(d));
  return e;
}

// Lays out one directory at `at` with its out-of-line values behind it;
// `next` is the offset of the following directory (0: none).
std::vector<uint8_t> Directory(std::vector<Entry> entries, uint32_t at, uint32_t next) {
  std::vector<uint8_t> out, extra;
  // Behind the 2-byte entry count, 12 bytes for each entry and the 4-byte link to the next
  // directory. 22 entries at offset 8 put the first outside value at 8 + 2 + 264 + 4 = 278.
  const uint32_t extraAt = at + 2 + 12 * static_cast<uint32_t>(entries.size()) + 4;
  Put16(out, static_cast<uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    Put16(out, e.tag), Put16(out, e.type), Put32(out, e.count);
    // TIFF keeps a value of up to four bytes in the entry itself, padded here with zeros; a longer
    // one is replaced by its offset from the start of the file.
    if (e.data.size() <= 4) {
      std::vector<uint8_t> inline4 = e.data;
      inline4.resize(4, 0);
      out.insert(out.end(), inline4.begin(), inline4.end());
    } else {
      Put32(out, extraAt + static_cast<uint32_t>(extra.size()));
      extra.insert(extra.end(), e.data.begin(), e.data.end());
      // Keeps each outside value at an even offset, as TIFF asks, provided the directory itself
      // starts at one.
      if (extra.size() & 1) extra.push_back(0);
    }
  }
  Put32(out, next);
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

// A smooth colour pattern: red grows to the right, blue downwards, green
// along the diagonal, so that demosaicing and flips show.
uint16_t Sample(int x, int y, int width, int height) {
  const bool evenRow = (y & 1) == 0, evenColumn = (x & 1) == 0;
  // Integer arithmetic keeps red and blue below 3800 and green below 2100, so no sample reaches
  // the white level 4095 and the gradients are not clipped.
  if (evenRow && evenColumn) return static_cast<uint16_t>(200 + 3600 * x / width);
  if (!evenRow && !evenColumn) return static_cast<uint16_t>(200 + 3600 * y / height);
  return static_cast<uint16_t>(300 + 1800 * (x + y) / (width + height));
}

}  // namespace

bool WriteDng(const std::string& linuxPath, const DngPicture& picture) {
  const uint32_t rawBytes = static_cast<uint32_t>(picture.width * picture.height * 2);
  const bool preview = !picture.previewJpeg.empty();
  // Directory 0 holds the raw array; its data goes after all directories.
  auto raw = [&](uint32_t dataAt, uint32_t subIfdAt) {
    std::vector<Entry> e{Long(254, 0),
                         Long(256, picture.width),
                         Long(257, picture.height),
                         Shorts(258, {16}),
                         Shorts(259, {1}),
                         Shorts(262, {32803}),
                         Text(271, "Lumira"),
                         Text(272, "Test DNG"),
                         Long(273, dataAt),
                         Shorts(274, {static_cast<uint32_t>(picture.orientation)}),
                         Shorts(277, {1}),
                         Long(278, picture.height),
                         Long(279, rawBytes),
                         Shorts(284, {1})};
    // Entries are written in the order of this list and TIFF wants them ascending by tag, so 330
    // has to go in between 284 and 33421.
    if (preview) e.push_back(Long(330, subIfdAt));
    e.push_back(Shorts(33421, {2, 2}));
    // The 2 × 2 colour pattern, 0 red, 1 green, 2 blue. It has to agree with Sample, which puts
    // red on even rows and columns and blue on odd ones.
    e.push_back(Bytes(33422, {0, 1, 1, 2}));
    e.push_back(Bytes(50706, {1, 4, 0, 0}));
    e.push_back(Text(50708, "Lumira Test DNG"));
    e.push_back(Long(50717, 4095));
    e.push_back(Rationals(50721, kSRational,
                          {{3240, 1000}, {-1537, 1000}, {-499, 1000}, {-969, 1000}, {1876, 1000}, {42, 1000},
                           {56, 1000}, {-204, 1000}, {1057, 1000}}));
    e.push_back(Rationals(50728, kRational, {{1, 1}, {1, 1}, {1, 1}}));
    e.push_back(Shorts(50778, {21}));
    return e;
  };
  // Describes the JPEG as a reduced-size picture: 1 in tag 254 marks it as such and 7 in tag 259
  // names JPEG compression.
  auto previewEntries = [&](uint32_t jpegAt) {
    return std::vector<Entry>{Long(254, 1),          Long(256, static_cast<uint32_t>(picture.previewWidth)),
                              Long(257, static_cast<uint32_t>(picture.previewHeight)), Shorts(259, {7}),
                              Shorts(262, {6}),      Long(273, jpegAt), Shorts(277, {3}),
                              Long(279, static_cast<uint32_t>(picture.previewJpeg.size()))};
  };
  // Two passes: the sizes of the directories do not depend on the offsets.
  const uint32_t first = 8;
  // Zeros stand in for the offsets; a Long takes four bytes whatever its value, so the size is
  // already the final one. The preview entry has to be there in both passes.
  const uint32_t firstSize = static_cast<uint32_t>(Directory(raw(0, 0), first, 0).size());
  const uint32_t second = first + firstSize + (firstSize & 1);
  const uint32_t secondSize = preview ? static_cast<uint32_t>(Directory(previewEntries(0), second, 0).size()) : 0;
  uint32_t dataAt = second + secondSize;
  dataAt += dataAt & 1;
  const uint32_t jpegAt = dataAt + rawBytes;

  std::vector<uint8_t> file{'I', 'I', 42, 0};
  Put32(file, first);
  // The link to a following directory stays 0 even with a preview, which is reached through tag
  // 330 instead.
  auto dir0 = Directory(raw(dataAt, second), first, 0);
  file.insert(file.end(), dir0.begin(), dir0.end());
  if (file.size() & 1) file.push_back(0);
  if (preview) {
    auto dir1 = Directory(previewEntries(jpegAt), second, 0);
    file.insert(file.end(), dir1.begin(), dir1.end());
  }
  // Fills up to the offset that tag 273 promises, so the samples begin exactly there.
  file.resize(dataAt, 0);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) Put16(file, Sample(x, y, picture.width, picture.height));
  // Must follow the samples directly, because jpegAt was computed as dataAt + rawBytes. Without a
  // preview this adds nothing.
  file.insert(file.end(), picture.previewJpeg.begin(), picture.previewJpeg.end());
  std::ofstream out(linuxPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

}  // namespace lumira::test

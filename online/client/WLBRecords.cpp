#include "online/client/WLBRecords.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/LittleEndian.h"

namespace wlb {

namespace {

// The field widths in layout order; their sums are the records' sizes.
// The album count's four bytes end the folder record: its last byte (312)
// is the count's high byte, not a field of its own.
constexpr size_t kFolderFields[] = {4, 30, 4, 255, 16, 4};
constexpr size_t kAlbumFields[] = {4, 30, 4, 4, 255, 40, 19, 1};
constexpr size_t kMediaFields[] = {4, 100, 255, 4, 4, 4, 8, 8, 4, 40, 8, 4, 4, 4, 4, 4, 4, 4, 5, 2, 1};
constexpr size_t kLoginFields[] = {4, 512, 512, 512, 512, 4};

template <size_t N>
constexpr size_t Sum(const size_t (&widths)[N], size_t count = N) {
  size_t total = 0;
  for (size_t i = 0; i < count; ++i) total += widths[i];
  return total;
}

static_assert(Sum(kFolderFields) == kFolderRecordSize);
static_assert(Sum(kAlbumFields) == kAlbumRecordSize);
static_assert(Sum(kMediaFields) == kMediaRecordSize);
static_assert(Sum(kLoginFields) == kLoginRecordSize);
static_assert(Sum(kFolderFields, 5) == 309, "album count of a folder");
static_assert(Sum(kAlbumFields, 5) == 297, "content types of an album");
static_assert(Sum(kMediaFields, 3) == 359, "media id");
static_assert(Sum(kMediaFields, 7) == 379, "file size of a media record");
static_assert(Sum(kMediaFields, 10) == 431, "duration of a media record");
static_assert(Sum(kMediaFields, 19) == 472, "kept tail of a media record");

class Writer {
 public:
  explicit Writer(size_t size) { bytes_.reserve(size); }
  template <typename T>
  void Int(T value) {
    le::Put(bytes_, value);
  }
  void Text(const std::string& text, size_t width) {
    const size_t n = std::min(text.size(), width - 1);
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    bytes_.insert(bytes_.end(), width - n, 0);
  }
  template <size_t N>
  void Bytes(const std::array<uint8_t, N>& kept) {
    bytes_.insert(bytes_.end(), kept.begin(), kept.end());
  }
  template <size_t N>
  std::array<uint8_t, N> Done() const {
    std::array<uint8_t, N> out{};
    std::copy_n(bytes_.begin(), std::min(N, bytes_.size()), out.begin());
    return out;
  }

 private:
  std::vector<uint8_t> bytes_;
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <typename T>
  void Int(T& value) {
    if (!le::Get(data_, size_, at_, value)) ok_ = false;
    at_ += sizeof(T);
  }
  void Text(std::string& text, size_t width) {
    if (at_ + width > size_) {
      ok_ = false;
      return;
    }
    const auto* start = reinterpret_cast<const char*>(data_ + at_);
    text.assign(start, strnlen(start, width));
    at_ += width;
  }
  template <size_t N>
  void Bytes(std::array<uint8_t, N>& kept) {
    if (at_ + N > size_) {
      ok_ = false;
      return;
    }
    std::copy_n(data_ + at_, N, kept.begin());
    at_ += N;
  }
  bool Ok() const { return ok_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

bool SizeFieldIs(const uint8_t* data, size_t size, size_t expected) {
  uint32_t field = 0;
  return data && size == expected && le::Get(data, size, 0, field) && field == expected;
}

}  // namespace

FolderBytes WriteRecord(const TWLBFolder& r) {
  Writer w(kFolderRecordSize);
  w.Int(static_cast<uint32_t>(kFolderRecordSize));
  w.Text(r.name, 30);
  w.Int(r.id);
  w.Text(r.description, 255);
  w.Bytes(r.kept293);
  w.Int(r.albumCount);
  return w.Done<kFolderRecordSize>();
}

AlbumBytes WriteRecord(const TWLBAlbumRecord& r) {
  Writer w(kAlbumRecordSize);
  w.Int(static_cast<uint32_t>(kAlbumRecordSize));
  w.Text(r.name, 30);
  w.Int(r.id);
  w.Int(r.folderId);
  w.Text(r.description, 255);
  for (int32_t type : r.contentTypes) w.Int(type);
  w.Bytes(r.kept337);
  w.Int(r.kept356);
  return w.Done<kAlbumRecordSize>();
}

MediaBytes WriteRecord(const TWLBMedia& r) {
  Writer w(kMediaRecordSize);
  w.Int(static_cast<uint32_t>(kMediaRecordSize));
  w.Text(r.name, 100);
  w.Text(r.description, 255);
  w.Int(r.id);
  w.Bytes(r.kept363);
  w.Int(r.type);
  w.Bytes(r.kept371);
  w.Int(r.fileSize);
  w.Int(r.value387);
  w.Bytes(r.kept391);
  w.Int(r.durationSeconds);
  for (int32_t value : {r.width, r.height, r.bitRate, r.value451, r.value455, r.frameRate, r.videoBitRate}) w.Int(value);
  w.Bytes(r.kept467);
  w.Int(r.kept472);
  w.Int(r.kept474);
  return w.Done<kMediaRecordSize>();
}

LoginBytes WriteRecord(const TWLBLoginRecord& r) {
  Writer w(kLoginRecordSize);
  w.Int(static_cast<uint32_t>(kLoginRecordSize));
  for (const std::string* text : {&r.login, &r.password, &r.third, &r.fourth}) w.Text(*text, 512);
  w.Int(static_cast<uint32_t>(0));
  return w.Done<kLoginRecordSize>();
}

bool ReadRecord(const uint8_t* data, size_t size, TWLBFolder& r) {
  if (!SizeFieldIs(data, size, kFolderRecordSize)) return false;
  Reader in(data + 4, size - 4);
  in.Text(r.name, 30);
  in.Int(r.id);
  in.Text(r.description, 255);
  in.Bytes(r.kept293);
  in.Int(r.albumCount);
  return in.Ok();
}

bool ReadRecord(const uint8_t* data, size_t size, TWLBAlbumRecord& r) {
  if (!SizeFieldIs(data, size, kAlbumRecordSize)) return false;
  Reader in(data + 4, size - 4);
  in.Text(r.name, 30);
  in.Int(r.id);
  in.Int(r.folderId);
  in.Text(r.description, 255);
  for (int32_t& type : r.contentTypes) in.Int(type);
  in.Bytes(r.kept337);
  in.Int(r.kept356);
  return in.Ok();
}

bool ReadRecord(const uint8_t* data, size_t size, TWLBMedia& r) {
  if (!SizeFieldIs(data, size, kMediaRecordSize)) return false;
  Reader in(data + 4, size - 4);
  in.Text(r.name, 100);
  in.Text(r.description, 255);
  in.Int(r.id);
  in.Bytes(r.kept363);
  in.Int(r.type);
  in.Bytes(r.kept371);
  in.Int(r.fileSize);
  in.Int(r.value387);
  in.Bytes(r.kept391);
  in.Int(r.durationSeconds);
  for (int32_t* value : {&r.width, &r.height, &r.bitRate, &r.value451, &r.value455, &r.frameRate, &r.videoBitRate})
    in.Int(*value);
  in.Bytes(r.kept467);
  in.Int(r.kept472);
  in.Int(r.kept474);
  return in.Ok();
}

bool ReadRecord(const uint8_t* data, size_t size, TWLBLoginRecord& r) {
  if (!SizeFieldIs(data, size, kLoginRecordSize)) return false;
  Reader in(data + 4, size - 4);
  for (std::string* text : {&r.login, &r.password, &r.third, &r.fourth}) in.Text(*text, 512);
  uint32_t tail = 0;
  in.Int(tail);
  return in.Ok();
}

bool AlbumAccepts(const TWLBAlbumRecord& album, int32_t contentType) {
  if (album.id == 0) return true;
  return std::find(album.contentTypes.begin(), album.contentTypes.end(), contentType) != album.contentTypes.end();
}

}  // namespace wlb

/*
 * Converts the folder, album, media and login records to and from their packed little-endian byte
 * layouts. WriteRecord and ReadRecord pass through the Write and Read templates, which handle the
 * leading size themselves and leave the rest to the Fields overload for the record's type. Each
 * overload runs with either a Writer or a Reader, so both directions share one order of fields.
 * The width tables serve the compile-time checks only; a change of layout has to be made in the
 * table and in Fields alike.
 */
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

// With `count` it gives the offset of the field at that index: for a folder, 5 gives 4 + 30 + 4 +
// 255 + 16 = 309, where the album count starts. Without it the result is the whole record, 313
// bytes.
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
// The numbers in names such as kept363 or value387 are byte offsets from the start of the record,
// its size field included. Moving a field therefore shifts the meaning of every such name after
// it.
static_assert(Sum(kMediaFields, 3) == 359, "media id");
static_assert(Sum(kMediaFields, 7) == 379, "file size of a media record");
static_assert(Sum(kMediaFields, 10) == 431, "duration of a media record");
static_assert(Sum(kMediaFields, 19) == 472, "kept tail of a media record");

// Writer and Reader walk a record's fields in layout order through the same
// three calls, so that each layout is written down once (Fields below).
class Writer {
 public:
  explicit Writer(size_t size) { bytes_.reserve(size); }
  template <typename T>
  void Int(const T& value) {
    le::Put(bytes_, value);
  }
  // Keeps at most width - 1 bytes and fills the rest with zeros, so a field always ends in a zero:
  // a 30-byte name holds 29 bytes of text. `width` must not be 0.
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
    // The array starts out zeroed and takes at most N bytes, so a Fields overload that writes too
    // few or too many bytes still yields a record of the right size and goes unnoticed here.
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
    // A failed read is only remembered and the walk goes on. ok_ never returns to true, so one
    // Ok() at the end covers all the fields.
    if (!le::Get(data_, size_, at_, value)) ok_ = false;
    at_ += sizeof(T);
  }
  void Text(std::string& text, size_t width) {
    if (at_ + width > size_) {
      ok_ = false;
      return;
    }
    const auto* start = reinterpret_cast<const char*>(data_ + at_);
    // strnlen stops at the first zero or at the field's end, so a field filled to its last byte
    // without a zero is read without running into the next one.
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

// The fields after the 32-bit size that opens every record. `R` is the
// record, const for writing.
template <typename IO, typename R>
void Fields(IO& io, R& r, const TWLBFolder*) {
  io.Text(r.name, 30);
  io.Int(r.id);
  io.Text(r.description, 255);
  io.Bytes(r.kept293);
  io.Int(r.albumCount);
}

// The unnamed pointer parameter is never read; its type alone selects the overload, as IO and R
// are templates that would fit any record.
template <typename IO, typename R>
void Fields(IO& io, R& r, const TWLBAlbumRecord*) {
  io.Text(r.name, 30);
  io.Int(r.id);
  io.Int(r.folderId);
  io.Text(r.description, 255);
  // The content types fill the 40 bytes from offset 297 to 337, where kept337 begins.
  for (auto& type : r.contentTypes) io.Int(type);
  io.Bytes(r.kept337);
  io.Int(r.kept356);
}

template <typename IO, typename R>
void Fields(IO& io, R& r, const TWLBMedia*) {
  io.Text(r.name, 100);
  io.Text(r.description, 255);
  io.Int(r.id);
  io.Bytes(r.kept363);
  io.Int(r.type);
  io.Bytes(r.kept371);
  io.Int(r.fileSize);
  io.Int(r.value387);
  io.Bytes(r.kept391);
  io.Int(r.durationSeconds);
  io.Int(r.width);
  io.Int(r.height);
  io.Int(r.bitRate);
  io.Int(r.value451);
  io.Int(r.value455);
  io.Int(r.frameRate);
  io.Int(r.videoBitRate);
  io.Bytes(r.kept467);
  io.Int(r.kept472);
  io.Int(r.kept474);
}

template <typename IO, typename R>
void Fields(IO& io, R& r, const TWLBLoginRecord*) {
  io.Text(r.login, 512);
  io.Text(r.password, 512);
  io.Text(r.third, 512);
  io.Text(r.fourth, 512);
  // These four bytes have no member in the record: writing puts zeros there, and reading takes
  // them in and drops the value.
  uint32_t tail = 0;
  io.Int(tail);
}

// R is deduced without const, so the null pointer matches the tag of one Fields overload, while
// `record` itself is passed as const and the Writer can only read it.
template <size_t N, typename R>
std::array<uint8_t, N> Write(const R& record) {
  Writer w(N);
  w.Int(static_cast<uint32_t>(N));
  Fields(w, record, static_cast<const R*>(nullptr));
  return w.Done<N>();
}

template <size_t N, typename R>
bool Read(const uint8_t* data, size_t size, R& record) {
  uint32_t field = 0;
  // The length must fit twice, as the buffer's size and as the number stored in its first four
  // bytes: a folder needs 313 in both. A mismatch returns before `record` is touched.
  if (!data || size != N || !le::Get(data, size, 0, field) || field != N) return false;
  // The size field is already consumed, so the Reader's positions run 4 below the offsets in the
  // record.
  Reader in(data + 4, size - 4);
  Fields(in, record, static_cast<const R*>(nullptr));
  return in.Ok();
}

}  // namespace

FolderBytes WriteRecord(const TWLBFolder& r) { return Write<kFolderRecordSize>(r); }
AlbumBytes WriteRecord(const TWLBAlbumRecord& r) { return Write<kAlbumRecordSize>(r); }
MediaBytes WriteRecord(const TWLBMedia& r) { return Write<kMediaRecordSize>(r); }
LoginBytes WriteRecord(const TWLBLoginRecord& r) { return Write<kLoginRecordSize>(r); }

bool ReadRecord(const uint8_t* data, size_t size, TWLBFolder& r) { return Read<kFolderRecordSize>(data, size, r); }
bool ReadRecord(const uint8_t* data, size_t size, TWLBAlbumRecord& r) { return Read<kAlbumRecordSize>(data, size, r); }
bool ReadRecord(const uint8_t* data, size_t size, TWLBMedia& r) { return Read<kMediaRecordSize>(data, size, r); }
bool ReadRecord(const uint8_t* data, size_t size, TWLBLoginRecord& r) { return Read<kLoginRecordSize>(data, size, r); }

bool AlbumAccepts(const TWLBAlbumRecord& album, int32_t contentType) {
  // An album with id 0 accepts every type, and its list is not looked at.
  if (album.id == 0) return true;
  return std::find(album.contentTypes.begin(), album.contentTypes.end(), contentType) != album.contentTypes.end();
}

}  // namespace wlb

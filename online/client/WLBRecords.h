#pragma once
// The fixed-size records in which folders, albums, media and logins travel
// between the program and the service client. Each is kept as its fields;
// Write and Read lay them out byte for byte, little-endian and packed, and
// keep the bytes the program does not interpret so that a copy hands them
// back unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace wlb {

inline constexpr size_t kFolderRecordSize = 313;
inline constexpr size_t kAlbumRecordSize = 357;
inline constexpr size_t kMediaRecordSize = 475;
inline constexpr size_t kLoginRecordSize = 2056;

struct TWLBFolder {
  std::string name;         // at most 29 bytes
  int32_t id = 0;
  std::string description;  // at most 254 bytes
  std::array<uint8_t, 16> kept293{};
  int32_t albumCount = 0;  // bytes 309-312
};

struct TWLBAlbumRecord {
  std::string name;
  int32_t id = 0;  // 0 accepts every kind of media
  int32_t folderId = 0;
  std::string description;
  std::array<int32_t, 10> contentTypes{};  // 1 photos; 2, 5, 6 video; 3 audio
  std::array<uint8_t, 19> kept337{};
  uint8_t kept356 = 0;
};

struct TWLBMedia {
  std::string name;         // at most 99 bytes
  std::string description;  // at most 254 bytes
  int32_t id = 0;
  std::array<uint8_t, 4> kept363{};
  int32_t type = 0;  // 1 photo, 2 audio, 4, 6, 7 video, 5 disc image
  std::array<uint8_t, 8> kept371{};
  uint64_t fileSize = 0;
  int32_t value387 = 0;
  std::array<uint8_t, 40> kept391{};
  uint64_t durationSeconds = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitRate = 0;
  int32_t value451 = 0;
  int32_t value455 = 0;
  int32_t frameRate = 0;
  int32_t videoBitRate = 0;
  std::array<uint8_t, 5> kept467{};
  uint16_t kept472 = 0;
  uint8_t kept474 = 0;
};

struct TWLBLoginRecord {
  std::string login;     // at most 511 bytes each
  std::string password;
  std::string third;
  std::string fourth;
};

using FolderBytes = std::array<uint8_t, kFolderRecordSize>;
using AlbumBytes = std::array<uint8_t, kAlbumRecordSize>;
using MediaBytes = std::array<uint8_t, kMediaRecordSize>;
using LoginBytes = std::array<uint8_t, kLoginRecordSize>;

// Texts longer than their field are cut so that the terminating zero fits.
FolderBytes WriteRecord(const TWLBFolder& record);
AlbumBytes WriteRecord(const TWLBAlbumRecord& record);
MediaBytes WriteRecord(const TWLBMedia& record);
LoginBytes WriteRecord(const TWLBLoginRecord& record);

// False when `size` is not the record's size or its size field differs;
// a text field without a zero ends at its field's end.
bool ReadRecord(const uint8_t* data, size_t size, TWLBFolder& record);
bool ReadRecord(const uint8_t* data, size_t size, TWLBAlbumRecord& record);
bool ReadRecord(const uint8_t* data, size_t size, TWLBMedia& record);
bool ReadRecord(const uint8_t* data, size_t size, TWLBLoginRecord& record);

// An album id of 0 takes photos, video and audio whatever its type codes.
bool AlbumAccepts(const TWLBAlbumRecord& album, int32_t contentType);

}  // namespace wlb

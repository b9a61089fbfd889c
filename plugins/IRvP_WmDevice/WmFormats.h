#pragma once
// The translation between the devices' object format codes (and, for
// devices that name none, MIME types) and the interface's media type codes.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t kFormatUndefined = 0x3000;
inline constexpr uint32_t kFormatUndefinedImage = 0x3800;
inline constexpr uint32_t kFormatUndefinedAudio = 0xB900;
inline constexpr uint32_t kFormatUndefinedVideo = 0xB980;
inline constexpr uint32_t kFormatPlaylist = 0xBA05;

inline constexpr int32_t kMediaAudioAlbum = 55;
inline constexpr int32_t kMediaVideoAlbum = 56;

struct WmMediaList {
  std::vector<int32_t> types;  // each once, in the order added
  bool acceptAny = false;
  void Add(int32_t type);
};

// What one object format code adds to a device's list.
void AddMediaTypesOfFormat(uint32_t code, WmMediaList& list);
// What one MIME type adds (compared ignoring case).
void AddMediaTypesOfMime(const std::string& mime, WmMediaList& list);
// The format a media type is written as; 0x3000 when none is named.
uint32_t FormatOfMediaType(int32_t type);

bool IsAudioMediaType(int32_t type);
bool IsVideoMediaType(int32_t type);
bool IsPictureMediaType(int32_t type);
bool IsAudioFormat(uint32_t code);
bool IsImageFormat(uint32_t code);
bool IsVideoFormat(uint32_t code);

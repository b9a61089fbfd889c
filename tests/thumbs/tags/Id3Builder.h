#pragma once
// Small ID3v2 tags and MPEG audio for tests, byte by byte.

#include <cstdint>
#include <string>

namespace id3_test {

// A frame of a version 2.3 (plain size) or 2.4 (synchsafe size) tag.
std::string Frame(const std::string& id, const std::string& data, int version = 3, uint16_t flags = 0);
// A version 2.2 frame (3-character id, 3-byte size).
std::string FrameV22(const std::string& id, const std::string& data);
// "ID3", version, revision 0, flags, synchsafe size of frames + padding.
std::string Tag(int version, const std::string& frames, size_t padding, uint8_t flags = 0);
// Three MPEG-1 layer III frames (128 kbit/s, 44.1 kHz) of made-up content.
std::string Audio();

}  // namespace id3_test

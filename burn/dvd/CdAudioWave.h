#pragma once
// Where the sound lies in a wave file of CD audio (PCM, 44,100 Hz, 16 bits,
// stereo, little-endian as on the disc). The file may come from a user's
// drive: only its first kCdAudioHeadLimit bytes are walked, at most
// kCdAudioChunkLimit chunks, and the sound must lie inside the file.

#include <cstddef>
#include <cstdint>

constexpr size_t kCdAudioHeadLimit = 65536;
constexpr int kCdAudioChunkLimit = 64;

struct CdAudioData {
  uint64_t offset = 0;
  uint64_t bytes = 0;
};

// false for anything but CD audio, or a file whose sound is not found.
bool FindCdAudioData(const unsigned char* head, size_t headSize, uint64_t fileSize, CdAudioData& data);

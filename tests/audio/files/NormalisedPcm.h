#pragma once
// The normalised stream (16-bit stereo at 44100 Hz) of a file twice: as
// FFmpeg decodes it and as the normalising reader reads it.

#include <cstdint>
#include <string>
#include <vector>

class CACMFileReader;

namespace lumira::test {

// FFmpeg's decode of the Linux path. Mono is copied to both channels as the
// program does (FFmpeg's own upmix lowers it by 3 dB).
std::vector<int16_t> FfmpegPcm(const std::string& linuxPath, int channels);
// Every frame of the open reader, read in odd-sized pieces so that reads
// cross the cached blocks at every offset.
std::vector<int16_t> ReadAllFrames(CACMFileReader& reader, unsigned chunk);
// The signal-to-noise ratio in decibels of `test` against `reference` over
// the samples both hold (200 where they are equal).
double SnrDb(const int16_t* reference, const int16_t* test, size_t count);
double SnrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& test);
// The ratio of `test` against `reference` (both stereo frames) where `test`
// is shifted by the number of frames, within `maxLag` either way, that
// matches a tenth of a second from the middle of the reference best: for
// decoders that keep an encoder's delay.
double AlignedSnrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& test, int maxLag);

}  // namespace lumira::test

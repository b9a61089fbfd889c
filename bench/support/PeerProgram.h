#pragma once
// What the comparisons with a peer program share: running the peer with
// an argument vector, and the WAV files both sides read.

#include <cstdint>
#include <string>
#include <vector>

namespace lumira::bench {

// True when the program ran and exited with 0.
bool RunPeer(std::vector<std::string> arguments);
// The same, with what the program wrote to its standard output in `output`.
bool RunPeer(std::vector<std::string> arguments, std::string& output);
// A 44,100 Hz 16-bit stereo WAV file of `frames` interleaved frames.
std::string CdWaveFile(const int16_t* samples, uint32_t frames);

}  // namespace lumira::bench

#pragma once
// ImageMagick as the reference reader and fixture maker of the image-file
// tests: commands run with an argument list quoted for the shell.

#include <cstdint>
#include <string>
#include <vector>

namespace gfx_test {

bool HaveImageMagick();
// Runs /usr/bin/convert with the arguments; true when it exits with 0.
bool Convert(const std::vector<std::string>& arguments);
// The picture's pixels as ImageMagick reads them: 8-bit R, G, B, A per
// pixel, rows from the top.
std::vector<uint8_t> ReadRgba(const std::string& path, int& width, int& height);
// Standard output of a command given as an argument list.
std::string Output(const std::vector<std::string>& arguments);

}  // namespace gfx_test

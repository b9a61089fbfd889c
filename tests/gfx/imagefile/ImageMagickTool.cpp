/*
 * Runs ImageMagick's command-line programs through RunProgram and turns their exit code or
 * standard output into results. ReadRgba takes two runs, one for the size and one for the raw
 * pixels, and does not compare them, so callers check the byte count themselves.
 */
#include "tests/gfx/imagefile/ImageMagickTool.h"

#include <sstream>

#include "tests/support/RunProgram.h"

namespace gfx_test {

bool HaveImageMagick() { return lumira::test::HaveProgram("convert") && lumira::test::HaveProgram("identify"); }

bool Convert(const std::vector<std::string>& arguments) {
  std::vector<std::string> all{"convert"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  // Preset to a failure, so only a reported 0 counts as success.
  int exitCode = -1;
  lumira::test::RunProgram(all, &exitCode);
  return exitCode == 0;
}

std::string Output(const std::vector<std::string>& arguments) { return lumira::test::RunProgram(arguments); }

std::vector<uint8_t> ReadRgba(const std::string& path, int& width, int& height) {
  std::istringstream size(Output({"/usr/bin/identify", "-format", "%w %h", path}));
  // Both stay 0 when identify prints nothing.
  width = height = 0;
  size >> width >> height;
  const std::string raw = Output({"/usr/bin/convert", path, "-depth", "8", "rgba:-"});
  return std::vector<uint8_t>(raw.begin(), raw.end());
}

}  // namespace gfx_test

#include "tests/gfx/imagefile/ImageMagickTool.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace gfx_test {
namespace {

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string CommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const auto& a : arguments) line += Quote(a) + " ";
  return line;
}

}  // namespace

bool HaveImageMagick() { return std::system("test -x /usr/bin/convert && test -x /usr/bin/identify") == 0; }

bool Convert(const std::vector<std::string>& arguments) {
  std::vector<std::string> all{"/usr/bin/convert"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return std::system((CommandLine(all) + " 2>/dev/null").c_str()) == 0;
}

std::string Output(const std::vector<std::string>& arguments) {
  FILE* pipe = popen((CommandLine(arguments) + " 2>/dev/null").c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::vector<uint8_t> ReadRgba(const std::string& path, int& width, int& height) {
  std::istringstream size(Output({"/usr/bin/identify", "-format", "%w %h", path}));
  width = height = 0;
  size >> width >> height;
  const std::string raw = Output({"/usr/bin/convert", path, "-depth", "8", "rgba:-"});
  return std::vector<uint8_t>(raw.begin(), raw.end());
}

}  // namespace gfx_test

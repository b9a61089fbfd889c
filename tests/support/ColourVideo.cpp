/*
 * Builds one ffmpeg command in which each colour is a lavfi input of its own, and a concat filter
 * joins these inputs in the order of `colours`.
 */
#include "tests/support/ColourVideo.h"

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace lumira::test {

std::string MakeColourVideo(const TempDir& dir, const std::string& name, const ColourVideo& video) {
  std::vector<std::string> command = {"ffmpeg", "-loglevel", "error", "-y"};
  std::string inputs;
  for (size_t i = 0; i < video.colours.size(); ++i) {
    command.insert(command.end(), {"-f", "lavfi", "-i",
                                   "color=c=" + video.colours[i] + ":s=" + video.size +
                                       ":r=" + std::to_string(video.framesPerSecond) + ":d=" + video.segment});
    inputs += "[" + std::to_string(i) + "]";
  }
  // Two colours give "[0][1]concat=n=2:v=1:a=0": the labels choose the inputs by index, and n must
  // equal their number.
  command.insert(command.end(),
                 {"-filter_complex", inputs + "concat=n=" + std::to_string(video.colours.size()) + ":v=1:a=0"});
  command.insert(command.end(), video.output.begin(), video.output.end());
  const std::string path = dir.file(name);
  command.push_back(path);
  int code = -1;
  RunProgram(command, &code);
  return code == 0 ? path : std::string();
}

}  // namespace lumira::test

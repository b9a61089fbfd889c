#pragma once
// Runs a peer tool to its end, its output and errors thrown away, or its
// output text kept when `capture` is given. True when it exited with 0.

#include <string>
#include <vector>

namespace lumira::bench {

bool RunTool(std::vector<std::string> arguments, std::string* capture = nullptr);

}  // namespace lumira::bench

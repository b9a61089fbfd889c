/*
 * Finds the test plug-ins in the program's folder, reads back the log they write and empties the
 * thread's message queue without waiting for more.
 */
#include "tests/export/devices/DevicePluginTestSupport.h"

#include <fstream>

#include "export/devices/CRvPExtern.h"
#include "platform/user/User.h"

namespace lumira::test {

std::string PluginPath(const char* fileName) { return CRvPExtern::ProgramFolder() + fileName; }

std::vector<std::string> PluginLog(const TempDir& folder) {
  std::vector<std::string> lines;
  std::ifstream in(folder.file("plugin.log"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Counts matches at the start of a line only: "init" counts "init 50001" but not "a init".
int CountLines(const std::vector<std::string>& lines, const std::string& prefix) {
  int count = 0;
  for (const std::string& line : lines) count += line.rfind(prefix, 0) == 0;
  return count;
}

void PumpMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

}  // namespace lumira::test

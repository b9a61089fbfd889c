// Feeds arbitrary text to the decoding of a start-up ini's text and
// command line, as a start-up file from a user's drive carries them: the
// decoded text never grows and nothing is read past the end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/startup/StartupIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string text = input.substr(0, input.find('\0'));
  CString decoded(text.c_str());
  DecodeEscapes(decoded);
  if (static_cast<size_t>(decoded.GetLength()) > text.size()) std::abort();
  CString commandLine(text.c_str());
  ReplaceShellFolderPlaceholder(commandLine);
  return 0;
}

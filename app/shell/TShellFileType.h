#pragma once
// One row of the program's extension table as the desktop integration sees
// it. The table itself belongs to the file model above this folder; the
// program's entry hands its rows to the application object.

#include <string>

#include "platform/base/WinTypes.h"

struct TShellFileType {
  std::string extension;    // with its dot, ".jpg"
  DWORD type = 0;           // media type code
  DWORD flags = 0;          // a non-zero low byte: watched for take-overs
  std::string progIdName;   // the table's name of the type, "jpg_auto_file"
  std::string description;  // display name of the type
  UINT mediaClass = 0;      // 1 audio, 2 video, 3 picture, 4 playlist
};

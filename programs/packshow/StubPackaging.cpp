#include "programs/packshow/StubPackaging.h"

#include <cstring>

#include "programs/packshow/PackStrings.h"
#include "platform/base/CRT.h"
#include "platform/base/LittleEndian.h"
#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/SpecialFolders.h"
#include "platform/base/WinError.h"
#include "platform/user/User.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PlayerFiles.h"
#include "programs/player/Presentation.h"

StubKind StubForTarget(const std::string& target, int mode) {
  if (ascii::EndsWithNoCase(target, ".exe") || ascii::EndsWithNoCase(target, ".tmp")) return StubKind::kProgram;
  if (ascii::EndsWithNoCase(target, ".scr")) return StubKind::kScreensaver;
  if (ascii::EndsWithNoCase(target, ".gvp")) return StubKind::kNone;
  if (mode == 1) return StubKind::kProgram;
  if (mode == 2) return StubKind::kScreensaver;
  return StubKind::kNone;
}

std::string StubPath(StubKind kind) {
  if (kind == StubKind::kNone) return {};
  return platform::GetProgramFolder() + (kind == StubKind::kProgram ? "\\glimview" : "\\glimsaver");
}

int WritePresentationFile(const std::string& target, const BYTE* presentation, StubKind stub,
                          const std::string& stubFolder) {
  if (presentation == nullptr || target.empty()) return 0;
  const DWORD attributes = GetFileAttributes(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) &&
        MessageBox(nullptr, PackString(kOverwriteReadOnlyText), PackString(kQuestionCaption),
                   MB_YESNO | MB_ICONQUESTION) != IDYES) {
      return 0;
    }
  }
  std::string linuxTarget;
  if (!platform::ResolveLinuxPath(target, linuxTarget)) return 0;
  const DWORD length = RecordLength(presentation);
  std::string contents;
  platform::ReplaceOptions options;
  if (stub != StubKind::kNone) {
    std::string stubPath = StubPath(stub);
    if (!stubFolder.empty()) stubPath = stubFolder + (stub == StubKind::kProgram ? "\\glimview" : "\\glimsaver");
    BYTE* bytes = nullptr;
    DWORD size = 0;
    if (ReadWholeFile(stubPath.c_str(), &bytes, &size) != 0) {
      MessageBox(nullptr, PackString(kStubMissingText), PackString(kErrorCaption), MB_OK | MB_ICONSTOP);
      return 0;
    }
    contents.assign(reinterpret_cast<const char*>(bytes), size);
    BlockFree(bytes);
    options.mode = 0755;
  }
  const ULONGLONG at = contents.size();
  contents.append(reinterpret_cast<const char*>(presentation), length);
  if (stub != StubKind::kNone) {
    BYTE trailer[kPresentationTrailerBytes];
    std::memcpy(trailer, kPresentationTrailerMagic, 8);
    le::Store32(trailer + 8, static_cast<DWORD>(at));
    le::Store32(trailer + 12, static_cast<DWORD>(at >> 32));
    le::Store32(trailer + 16, length);
    contents.append(reinterpret_cast<const char*>(trailer), sizeof trailer);
  }
  DWORD error = 0;
  if (!platform::ReplaceFileContents(linuxTarget, contents, options, &error)) {
    SetLastError(error);
    return 0;
  }
  return 1;
}

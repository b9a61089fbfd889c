#pragma once
// A slideshow leaves the packager as a plain presentation or inside a copy
// of a player program, the stub: glimview for a self-running program,
// glimsaver for a screensaver, both beside the packager. The copy carries
// the presentation behind the stub's own bytes, found through the trailer
// the players read (magic, u64 offset, u32 length), and is executable.

#include <string>

#include "platform/base/WinTypes.h"

enum class StubKind { kNone, kProgram, kScreensaver };

// By the target's extension (".exe" and ".tmp" program, ".scr"
// screensaver, ".gvp" plain, letters without case), else by the mode:
// programs get no extension on Linux unless the user typed one.
StubKind StubForTarget(const std::string& target, int mode);
// The stub's path in drive form, beside the running program.
std::string StubPath(StubKind kind);

// 1 when the whole target was written, 0 otherwise. The target is written
// to a temporary file renamed into place, so a failure leaves any old
// target as it was; a read-only target is replaced only when the user
// agrees. `stubFolder` (drive form) overrides the packager's own folder.
int WritePresentationFile(const std::string& target, const BYTE* presentation, StubKind stub,
                          const std::string& stubFolder = {});

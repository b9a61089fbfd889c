#pragma once
// How the program's clipboard formats meet the desktop's targets. The
// private formats keep their registered names as targets; a file list is
// offered as text/uri-list and x-special/gnome-copied-files, text as
// UTF8_STRING, a picture as image/png and image/bmp. Read the other way,
// files arrive in drive form and pictures as 24-bit packed DIBs. Nothing
// here talks to a display server, so every conversion can be tested alone.

#include <string>
#include <string_view>
#include <vector>

#include "platform/user/ClipboardBackend.h"

namespace lumira::display {

// The targets under which these blocks are offered, in order.
std::vector<std::string> OfferedTargets(const std::vector<user::ClipboardBlock>& blocks);
// The bytes of one offered target; false when none of the blocks gives it.
bool RenderTarget(const std::vector<user::ClipboardBlock>& blocks, std::string_view target, std::vector<BYTE>& out);

// The program's formats that another program's targets can be read as.
std::vector<UINT> FormatsOfTargets(const std::vector<std::string>& targets);
// The best of those targets for a format; empty when none serves it.
std::string TargetForFormat(UINT format, const std::vector<std::string>& targets);
// Another program's bytes of `target` as a block of `format`; false for
// bytes that do not read as that target says.
bool ConvertTarget(UINT format, std::string_view target, const std::vector<BYTE>& data, std::vector<BYTE>& out);

}  // namespace lumira::display

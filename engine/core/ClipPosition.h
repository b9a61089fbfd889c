#pragma once
// The position of a clip a preview plays with its own settings (the video
// dialog's): a jump it asks for, and while it plays, the frames the time
// since its last step brings at its frame rate (word 351; 25 when unset).
// Past its last frame an endless clip starts again at its first, any other
// stops there. The step's time and the part of a frame left over live in
// the clip's runtime words 354-357.

#include "platform/base/WinTypes.h"

class CEffectBlock;

namespace clipposition {

void Step(CEffectBlock& clip, DWORD nowMs);

}  // namespace clipposition

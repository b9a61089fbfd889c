#pragma once
// The position of a clip a preview plays with its own settings (the video
// dialog's): a jump it asks for, and while it plays, the frames the time
// since its last step brings at its frame rate (word 351; 25 when unset).
// Past its last frame an endless clip starts again at its first, any other
// stops there. The catalogue's "Half speed", "Double speed" and "Play
// backwards", switched on in the clip's active effects or an enabled
// effect slot, change the rate and the direction. The step's time and the part of a frame left over live in
// the clip's runtime words 354-357.

#include <cstdint>

#include "platform/base/WinTypes.h"

class CEffectBlock;

namespace clipposition {

void Step(CEffectBlock& clip, DWORD nowMs);

// The speed switches (bits 7, 8, 9) the clip's effects hold.
uint32_t SpeedSwitches(const CEffectBlock& clip);

}  // namespace clipposition

#pragma once
// Registers the chain, the null effect, the two format converters, the
// graphic equaliser and the volume with the effect factory. Called by the
// program entry at start.

void RegisterBuiltInAudioEffects();

#pragma once
// Registers the chain, the null effect and the two format converters with
// the effect factory. Called by the program entry at start.

void RegisterBuiltInAudioEffects();

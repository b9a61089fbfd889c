#pragma once
// Effects are made from their numeric identifiers: a type registers its
// maker under its identifier once at start (this folder's built-ins, the
// equaliser and the volume among them, through RegisterBuiltInAudioEffects),
// and the factory, the duplication of an effect and the rebuilding of a
// chain from a state blob make them by number. The names, identifier
// groups and load classes of the identifiers live here too.

#include "audio/effects/AudioEffectTypes.h"

using AudioEffectMaker = CAudioEffect* (*)();

// A later registration of the same identifier replaces the earlier one; a
// null maker removes it.
void RegisterAudioEffectType(int identifier, AudioEffectMaker maker);
bool CanCreateAudioEffect(int identifier);

// A new effect with one reference, its preset 0 (or else 1) applied, or
// null for an identifier nobody registered. Only `format`'s sample rate is
// read.
CAudioEffect* CreateAudioEffect(int identifier, const AudioPlayParams* format, int ignored = 0);
// A chain of the effects named by the non-zero identifiers, in order; one
// that cannot be made is left out.
CAudioEffChain* CreateChainFromIds(const int* identifiers, int count, const AudioPlayParams* format);

// Whether `identifier` belongs to `selector`: one identifier or a group.
bool MatchesSelector(int identifier, int selector);
const char* AudioEffectTypeName(int identifier);
int AudioEffectLoadClass(int identifier);

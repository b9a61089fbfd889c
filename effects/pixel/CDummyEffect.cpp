/*
 * Passes its descriptor to AdoptEntry; processing a frame changes nothing.
 */
#include "effects/pixel/CDummyEffect.h"

CDummyEffect::CDummyEffect(const CVidEffDescriptor& entry) { AdoptEntry(entry); }

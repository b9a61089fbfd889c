/*
 * Forwards each frame to ApplyPixelOperations, which also resets the shared frame fade level to
 * 255.
 */
#include "effects/pixel/COldEffect.h"

#include "effects/pixel/ApplyPixelOperations.h"

COldEffect::COldEffect(const CVidEffDescriptor& entry) { AdoptEntry(entry); }

void COldEffect::Process(BYTE* frame, int size, int width, int height, int, CVidParam*) {
  ApplyPixelOperations(m_identity.Word(0), frame, size, width, height);
}

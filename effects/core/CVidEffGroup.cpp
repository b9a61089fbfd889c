/*
 * Ties a group's place in the effect registry to its own lifetime.
 */
#include "effects/core/CVidEffGroup.h"

#include "effects/core/EffectRegistry.h"

CVidEffGroup::CVidEffGroup(const CEffectMask& identity) : m_identity(identity) { effects::RegisterGroup(this); }

CVidEffGroup::~CVidEffGroup() { effects::UnregisterGroup(this); }

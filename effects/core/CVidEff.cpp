/*
 * Holds what picture effects share: registration for the object's lifetime, masks, envelope and a
 * parameter list. AddParam ties a list node to a member variable and saves the member's current
 * value as the default. SetParam then overwrites the member, and ResetParams puts the default
 * back, which is how an override is undone.
 */
#include "effects/core/CVidEff.h"

#include <cstring>

#include "effects/core/EffectRegistry.h"

namespace {

void CopyValue(void* live, const CEffectParamValue& value) {
  if (!live) return;
  if (value.IsWide())
    std::memcpy(live, value.value, 8);
  else if (value.HasKnownType())
    std::memcpy(live, value.value, 4);
}

}  // namespace

CVidEff::CVidEff() : m_identity(0), m_groupMask(0), m_exclusion(0) { m_index = effects::RegisterEffect(this); }

CVidEff::CVidEff(CVidEffDescriptor descriptor)
    : m_identity(descriptor.identity),
      m_name(descriptor.name ? descriptor.name : ""),
      m_groupMask(0),
      m_category(descriptor.category ? descriptor.category : ""),
      m_exclusion(descriptor.second) {
  // An effect never excludes itself.
  m_exclusion.AndNot(m_identity);
  // Registration supplies the running index, so an override has to be stored after it.
  m_index = effects::RegisterEffect(this);
  if (descriptor.indexOverride != 0) m_index = descriptor.indexOverride;
}

CVidEff::~CVidEff() { effects::UnregisterEffect(this); }

// Leaves the index alone and does not read indexOverride. AddParam copies m_identity into each
// node, so parameters added before this call keep the earlier mask.
void CVidEff::AdoptEntry(const CVidEffDescriptor& entry) {
  m_identity = entry.identity;
  m_name = entry.name ? entry.name : "";
  m_category = entry.category ? entry.category : "";
  m_exclusion = entry.second;
}

void CVidEff::OnTriggerOn(void*) {}
void CVidEff::OnTriggerOff(void*) {}

// Matches by id alone; the mask is left to the caller, as CEffectParamSet::ApplyTo does. The words
// are copied as bits, with no conversion between types.
void CVidEff::SetParam(const CEffectParamValue* value) {
  if (!value || m_params.empty() || !value->HasKnownType()) return;
  for (const auto& node : m_params) {
    if (node->value.id != value->id) continue;
    // The live variable's width is the parameter's own type.
    if (node->value.IsWide())
      std::memcpy(node->live, value->value, 8);
    else if (node->value.HasKnownType())
      std::memcpy(node->live, value->value, 4);
    return;
  }
}

void CVidEff::ResetParams() {
  for (const auto& node : m_params) CopyValue(node->live, node->value);
}

// Reports the stored default, not the live value. Null outputs are skipped, and an unknown id
// leaves all of them untouched.
int CVidEff::GetParamInfo(int id, CEffectParamValue* value, CString* name, CString* description) const {
  for (const auto& node : m_params) {
    if (node->value.id != id) continue;
    if (value) *value = node->value;
    if (name) *name = node->name;
    if (description) *description = node->description;
    return 1;
  }
  return 0;
}

void CVidEff::GetEnvelope(int32_t& attack, int32_t& decay, int32_t& sustain, int32_t& release) const {
  attack = m_attack;
  decay = m_decay;
  sustain = m_sustain;
  release = m_release;
}

void CVidEff::SetEnvelope(int32_t attack, int32_t decay, int32_t sustain, int32_t release) {
  m_attack = attack;
  m_decay = decay;
  m_sustain = sustain;
  m_release = release;
}

void CVidEff::AddParam(int32_t type, void* member, const char* name, const char* description, int32_t id) {
  auto node = std::make_unique<CVidEffParamNode>();
  node->name = name ? name : "";
  node->description = description ? description : "";
  // The node is not in the list yet, so automatic ids start at 0. Explicit ids count too: after a
  // single parameter with id 5, the next automatic id is 1.
  node->value.id = id >= 0 ? id : GetParamCount();
  node->value.type = type;
  node->value.mask = m_identity;
  node->live = member;
  // The type must already be set, because IsWide() reads it to choose the width.
  if (member) std::memcpy(node->value.value, member, node->value.IsWide() ? 8 : 4);
  m_params.insert(m_params.begin(), std::move(node));
}

/*
 * Builds the identifier and trustee type for one of five fixed kinds, and gives each copy an
 * Identifier of its own.
 */
#include "foundation/ini/CSID.h"

CSID::CSID(int kind) : m_kind(kind) {
  switch (kind) {
    case kEveryone: m_sid.reset(new Identifier{1, {0}}); m_trusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP; break;
    case kLocal: m_sid.reset(new Identifier{2, {0}}); m_trusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP; break;
    case kCreatorOwner: m_sid.reset(new Identifier{3, {0}}); m_trusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP; break;
    case kAdministrators: m_sid.reset(new Identifier{5, {32, 544}}); m_trusteeType = TRUSTEE_IS_GROUP; break;
    case kLocalSystem: m_sid.reset(new Identifier{5, {18}}); m_trusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP; break;
    // An unknown kind is stored as -1 and gets no Identifier, which is why copying tests m_sid for
    // null.
    default: m_kind = -1; break;
  }
}

CSID::~CSID() = default;

CSID::CSID(const CSID& other)
    : m_sid(other.m_sid ? new Identifier(*other.m_sid) : nullptr),
      m_trusteeType(other.m_trusteeType),
      m_kind(other.m_kind) {}

CSID& CSID::operator=(const CSID& other) {
  if (this != &other) {
    // The copy is allocated before reset releases the old Identifier, so a throwing allocation
    // leaves this object unchanged.
    m_sid.reset(other.m_sid ? new Identifier(*other.m_sid) : nullptr);
    m_trusteeType = other.m_trusteeType;
    m_kind = other.m_kind;
  }
  return *this;
}

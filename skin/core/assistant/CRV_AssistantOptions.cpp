/*
 * Stores the shared settings in fixed arrays behind index checks, so a bad index never reaches
 * memory outside them. Colours, margins and numbers are plain values, while the two button records
 * are deep copies made on first use and overwritten in place afterwards. Nothing here notifies the
 * parts of a change.
 */
#include "skin/core/assistant/CRV_AssistantOptions.h"

namespace {

// Has static lifetime because GetMargins returns a reference, which must stay valid for a bad
// index too.
const RECT kNoMargins{0, 0, 0, 0};

bool InRange(int index, int count) { return index >= 0 && index < count; }

}  // namespace

// The position in each list is the index callers use. The sheet, for example, takes integer 0
// (150) as the extent of a topic without a window, integer 1 (20) as the gap between topics, and
// motion values 1 and 2 for its inertia.
CRV_AssistantOptions::CRV_AssistantOptions()
    : m_colors{RGB(64, 64, 64), RGB(0, 192, 0), RGB(192, 0, 0), RGB(220, 220, 220), RGB(255, 255, 255)},
      m_margins{{5, 5, 5, -16}, {5, 25, 5, 5}},
      m_intParams{150, 20, 10},
      m_motionParams{0.00375, 0.00005, 0.6, 0.0003, 0.98, 0.0, 0.0004} {}

CRV_AssistantOptions::~CRV_AssistantOptions() = default;

CRV_AssistantWnd* CRV_AssistantOptions::SetAssistantWnd(CRV_AssistantWnd* panel) {
  CRV_AssistantWnd* previous = m_panel;
  m_panel = panel;
  return previous;
}

// A bit named in both arguments ends up set, as add is applied last. Flags 0x3 with add 0x8 and
// remove 0x2 become 0x9, and 0x3 is returned.
int CRV_AssistantOptions::ModifyFlags(int add, int remove) {
  const int previous = m_flags;
  m_flags = (m_flags & ~remove) | add;
  return previous;
}

COLORREF CRV_AssistantOptions::GetColor(int index) const { return InRange(index, kColors) ? m_colors[index] : 0; }

// A result of 0 can mean a bad index or that the previous colour was black.
COLORREF CRV_AssistantOptions::SetColor(int index, COLORREF color) {
  if (!InRange(index, kColors)) return 0;
  const COLORREF previous = m_colors[index];
  m_colors[index] = color;
  return previous;
}

const RECT& CRV_AssistantOptions::GetMargins(int index) const {
  return InRange(index, kMargins) ? m_margins[index] : kNoMargins;
}

void CRV_AssistantOptions::SetMargins(int index, const RECT& margins) {
  if (InRange(index, kMargins)) m_margins[index] = margins;
}

// The index decides the type the caller must cast to. The pointer belongs to this object and is
// valid until the slot is freed.
const void* CRV_AssistantOptions::GetButtonRecord(int index) const {
  if (index == 0) return m_setupRecord.get();
  if (index == 1) return m_iniDescription ? &m_iniDescription->description : nullptr;
  return nullptr;
}

bool CRV_AssistantOptions::SetButtonRecord(int index, const void* record) {
  if (index == 0) {
    if (!record) {
      m_setupRecord.reset();
    } else {
      // The cast trusts the index, so a record of the other type would go unnoticed. A filled slot
      // is assigned in place, which keeps the address GetButtonRecord has handed out.
      const auto& source = *static_cast<const CRV_UniButtonSetupRecord*>(record);
      // The record's own copy clones the text format it owns.
      if (m_setupRecord) {
        *m_setupRecord = source;
      } else {
        m_setupRecord = std::make_unique<CRV_UniButtonSetupRecord>(source);
      }
    }
    return true;
  }
  if (index == 1) {
    if (!record) {
      m_iniDescription.reset();
    } else {
      CopyIniDescription(*static_cast<const CRV_UniButtonIniDescription*>(record));
    }
    return true;
  }
  return false;
}

void CRV_AssistantOptions::CopyIniDescription(const CRV_UniButtonIniDescription& source) {
  if (!m_iniDescription) m_iniDescription = std::make_unique<IniCopy>();
  IniCopy& copy = *m_iniDescription;
  // Brings over every field, including the caller's string pointers, which the four assignments
  // below replace with pointers to the kept strings.
  copy.description = source;
  // Each string is kept here so the caller may free its own at once.
  auto keep = [](const char* from, std::string& store) -> const char* {
    // A null string stays null and does not turn into an empty one.
    if (!from) return nullptr;
    store = from;
    // Stays valid until the same string is assigned again: the IniCopy lives on the heap and is
    // not moved, so even short strings stored inside the string object keep their address.
    return store.c_str();
  };
  copy.description.section = keep(source.section, copy.section);
  copy.description.key = keep(source.key, copy.key);
  copy.description.defaultPrefix = keep(source.defaultPrefix, copy.defaultPrefix);
  copy.description.text = keep(source.text, copy.text);
}

int CRV_AssistantOptions::GetIntParam(int index) const { return InRange(index, kIntParams) ? m_intParams[index] : 0; }

void CRV_AssistantOptions::SetIntParam(int index, int value) {
  if (InRange(index, kIntParams)) m_intParams[index] = value;
}

double CRV_AssistantOptions::GetMotionParam(int index) const {
  return InRange(index, kMotionParams) ? m_motionParams[index] : 0.0;
}

// Returns the value just stored, whereas SetColor returns the one it replaced.
double CRV_AssistantOptions::SetMotionParam(int index, double value) {
  if (!InRange(index, kMotionParams)) return 0.0;
  m_motionParams[index] = value;
  return value;
}

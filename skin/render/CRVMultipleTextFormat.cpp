/*
 * Stores texts and their state formats under a key and draws them all into one rectangle. SetText
 * and SetFormat may come in either order, since each creates the entry it needs; an entry without
 * a usable format is skipped when drawing. Formats passed in belong to this object, and Clone
 * copies them deeply.
 */
#include "skin/render/CRVMultipleTextFormat.h"

#include <new>

#include "platform/base/WinTypes.h"

bool CRVMultipleTextFormat::SetFormat(unsigned key, int slot, IRVTextFormat* format) {
  // A null format is refused and does not clear the slot.
  if (!format) return false;
  if (slot < 0 || slot >= kSlotCount) {
    delete format;  // owned either way, so a caller never leaks it
    return false;
  }
  m_entries[key].formats[static_cast<size_t>(slot)].reset(format);
  return true;
}

bool CRVMultipleTextFormat::SetText(unsigned key, const char* text) {
  if (!text) return false;
  m_entries[key].text = text;
  return true;
}

bool CRVMultipleTextFormat::Draw(CDC* dc, const RECT* rect, int slot) {
  if (!dc || !rect) return false;
  for (auto& [key, entry] : m_entries) {
    IRVTextFormat* format = slot >= 0 && slot < kSlotCount ? entry.formats[static_cast<size_t>(slot)].get() : nullptr;
    // With formats in slots 0 and 2 only, slot 1 draws with format 0, slot 2 with its own, and
    // slot 7 with format 0 again.
    if (!format) format = entry.formats[0].get();
    if (!format) continue;
    RECT copy = *rect;
    format->Draw(dc, entry.text, &copy);
  }
  return true;
}

IRVMultipleTextFormat* CRVMultipleTextFormat::Clone() {
  auto* copy = new (std::nothrow) CRVMultipleTextFormat;
  if (!copy) return nullptr;
  for (const auto& [key, entry] : m_entries) {
    Entry& target = copy->m_entries[key];
    target.text = entry.text;
    // Empty slots stay empty in the copy, so it falls back to the default format just as this
    // object does.
    for (size_t i = 0; i < entry.formats.size(); ++i)
      if (entry.formats[i]) target.formats[i].reset(entry.formats[i]->Clone());
  }
  return copy;
}

IRVTextFormat* CRVMultipleTextFormat::GetFormat(unsigned key, int slot) const {
  const auto found = m_entries.find(key);
  if (found == m_entries.end() || slot < 0 || slot >= kSlotCount) return nullptr;
  return found->second.formats[static_cast<size_t>(slot)].get();
}

const char* CRVMultipleTextFormat::GetText(unsigned key) const {
  const auto found = m_entries.find(key);
  return found == m_entries.end() ? nullptr : static_cast<const char*>(found->second.text);
}

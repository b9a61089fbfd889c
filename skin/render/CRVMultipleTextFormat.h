#pragma once
// Texts by key, each with up to four state formats (0 default, 1
// highlighted, 2 pressed, 3 disabled). Drawing walks the keys in ascending
// order, so a larger key is drawn over a smaller one; an entry without a
// format for the state falls back to its default-state format.

#include <array>
#include <map>
#include <memory>

#include "platform/base/CString.h"
#include "skin/render/IRVMultipleTextFormat.h"
#include "skin/render/IRVTextFormat.h"

class CRVMultipleTextFormat : public IRVMultipleTextFormat {
 public:
  static constexpr int kSlotCount = 4;

  CRVMultipleTextFormat() = default;
  ~CRVMultipleTextFormat() override = default;
  CRVMultipleTextFormat(const CRVMultipleTextFormat&) = delete;
  CRVMultipleTextFormat& operator=(const CRVMultipleTextFormat&) = delete;

  bool SetFormat(unsigned key, int slot, IRVTextFormat* format) override;
  bool SetText(unsigned key, const char* text) override;
  // Draws into a copy of `rect` for every entry, so the caller's rectangle
  // stays as it is. Slots outside 0..3 draw with the default-state formats.
  bool Draw(CDC* dc, const RECT* rect, int slot) override;
  IRVMultipleTextFormat* Clone() override;

  // The format of a slot, or null; for the template readers, which build a
  // state's format from another's.
  IRVTextFormat* GetFormat(unsigned key, int slot) const;
  const char* GetText(unsigned key) const;
  size_t GetCount() const { return m_entries.size(); }

 private:
  struct Entry {
    CString text;
    std::array<std::unique_ptr<IRVTextFormat>, kSlotCount> formats;
  };

  std::map<unsigned, Entry> m_entries;
};

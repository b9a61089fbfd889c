/*
 * Keeps the host's status texts and turns them into finished status lines. ShowStatusText looks a
 * text up by id in the shared Texts() object, passes it through SafeFormat, fills in the photo
 * numbers and hands the result to the host's ShowStatus.
 */
#include "libs/seamjoin/StatusTexts.h"

#include "libs/seamjoin/PanoServices.h"

#include <cstdio>
#include <vector>

namespace seamjoin {
namespace {

constexpr int kIds[8] = {StatusTexts::DeformImage,    StatusTexts::SearchOverlap,   StatusTexts::FocalLength,
                         StatusTexts::SearchOverlapAgain, StatusTexts::Transition, StatusTexts::DetailAdjustment,
                         StatusTexts::PreparePanorama, StatusTexts::Cut};

// The ids have gaps, so the position in kIds is the index into slots_; both need the same length
// and -1 means no slot.
int SlotOf(int id) {
  for (int i = 0; i < 8; ++i)
    if (kIds[i] == id) return i;
  return -1;
}

// A host text is a format string: only %d conversions (and %%) are kept, so
// that a stray %s in a translation cannot read memory that is not there.
std::string SafeFormat(const std::string& format) {
  std::string safe;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      safe += format[i];
    } else if (i + 1 < format.size() && (format[i + 1] == 'd' || format[i + 1] == '%')) {
      safe += format[i];
      // Consuming both characters keeps "%%d" a literal percent sign followed by d. Anything else
      // after % is shown as text: "%5d" becomes "%%5d".
      safe += format[++i];
    } else {
      safe += "%%";
    }
  }
  return safe;
}

}  // namespace

StatusTexts& Texts() {
  static StatusTexts texts;
  return texts;
}

void StatusTexts::Set(int id, const char* text) {
  const int slot = SlotOf(id);
  if (slot >= 0) slots_[slot] = text ? text : "";
}

const std::string& StatusTexts::Get(int id) const {
  static const std::string empty;
  const int slot = SlotOf(id);
  return slot >= 0 ? slots_[slot] : empty;
}

std::string StatusTexts::Format(int id, int first, int second) const {
  const std::string format = SafeFormat(Get(id));
  // The first call just measures. "Photo %d" with 12 gives 8, and the buffer gets 9 for the
  // terminator. Empty texts and formatting errors both return an empty string.
  const int length = std::snprintf(nullptr, 0, format.c_str(), first, second);
  if (length <= 0) return {};
  std::vector<char> text(static_cast<size_t>(length) + 1);
  std::snprintf(text.data(), text.size(), format.c_str(), first, second);
  return std::string(text.data(), static_cast<size_t>(length));
}

void StatusTexts::Clear() {
  for (auto& slot : slots_) slot.clear();
}

void ShowStatusText(int id, int first, int second) { Services().ShowStatus(Texts().Format(id, first, second).c_str()); }

}  // namespace seamjoin

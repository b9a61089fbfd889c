#include "skin/core/layout/ReadAlignmentSections.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/SkinValueParsing.h"
#include "platform/mfc/CWnd.h"
#include "skin/controls/windowhelpers/WindowAlignment.h"
#include "skin/core/layout/CRVLayoutManager.h"

namespace {

constexpr size_t kFieldsWithoutDistances = 7;
constexpr size_t kFieldsWithDistances = 11;
// Far more than any dialog has controls; keeps a hostile file from making
// the duplicate checks of the manager quadratic in its size.
constexpr size_t kMaxRulesPerSection = 1024;
// Far beyond any screen, yet small enough that edge arithmetic cannot overflow.
constexpr long kMaxDistance = 1000000;

// The value without blanks and tabs, up to the first line feed, split at commas.
std::vector<std::string> SplitRule(const char* value) {
  std::vector<std::string> fields(1);
  for (const char* p = value; *p && *p != '\n'; ++p) {
    if (*p == ' ' || *p == '\t' || *p == '\r') continue;
    if (*p == ',')
      fields.emplace_back();
    else
      fields.back() += *p;
  }
  return fields;
}

// A whole decimal number; false for anything else.
bool ParseWholeInt(const std::string& text, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' && errno == 0 && out >= INT32_MIN && out <= INT32_MAX;
}

// A distance or percentage; text that is no number reads 0, as skin values do.
bool ParseDistance(const std::string& text, int32_t& out) {
  long value = 0;
  if (!ParseWholeInt(text, value)) value = 0;
  if (value < -kMaxDistance || value > kMaxDistance) return false;
  out = static_cast<int32_t>(value);
  return true;
}

CWnd* FindControl(CWnd* dialog, const std::string& name, const ControlIdLookup& idForName) {
  if (name.empty() || !dialog || !dialog->GetSafeHwnd()) return nullptr;
  long id = 0;
  if (ParseWholeInt(name, id))
    if (CWnd* window = dialog->GetDlgItem(static_cast<int>(id))) return window;
  if (idForName) {
    const int registered = idForName(name);
    if (registered >= 0) return dialog->GetDlgItem(registered);
  }
  return nullptr;
}

bool HorizontalAllowed(uint32_t anchor) {
  return anchor == 0 || anchor == RVGUI_LEFT || anchor == RVGUI_RIGHT || anchor == RVGUI_PERCENT_WIDTH;
}
bool VerticalAllowed(uint32_t anchor) {
  return anchor == 0 || anchor == RVGUI_TOP || anchor == RVGUI_BOTTOM || anchor == RVGUI_PERCENT_HEIGHT;
}

bool AddRuleFromText(CRVLayoutManager* manager, unsigned int set, const char* value, CWnd* dialog,
                     const CRVStringAndIntTable* names, const ControlIdLookup& idForName) {
  const std::vector<std::string> fields = SplitRule(value);
  if (fields.size() != kFieldsWithoutDistances && fields.size() != kFieldsWithDistances) return false;
  auto flagsOf = [names](const std::string& text) {
    return static_cast<uint32_t>(ParseFlags(names, text.c_str(), 0));
  };
  const uint32_t left = flagsOf(fields[2]), top = flagsOf(fields[3]);
  const uint32_t right = flagsOf(fields[4]), bottom = flagsOf(fields[5]);
  const uint32_t flags = flagsOf(fields[6]);
  if (!HorizontalAllowed(left) || !HorizontalAllowed(right) || !VerticalAllowed(top) || !VerticalAllowed(bottom))
    return false;
  if (flags != 0 && !(flags & (RVGUI_SIZEX | RVGUI_SIZEY | RVGUI_CENTERX | RVGUI_CENTERY))) return false;
  int32_t distances[4] = {0, 0, 0, 0};
  if (fields.size() == kFieldsWithDistances)
    for (size_t i = 0; i < 4; ++i)
      if (!ParseDistance(fields[7 + i], distances[i])) return false;
  CWnd* control = FindControl(dialog, fields[0], idForName);
  if (!control) return false;
  CWnd* reference = FindControl(dialog, fields[1], idForName);
  return manager->AddRule(set, reference, control, left, top, right, bottom, flags, distances[0], distances[1],
                          distances[2], distances[3]);
}

}  // namespace

int ReadAlignmentSections(CRVIniFileReader* reader, CRVLayoutManager* manager, CWnd* dialog,
                          const CRVStringAndIntTable* names, const ControlIdLookup& idForName) {
  if (!reader || !manager) return 0;
  int added = 0;
  for (unsigned int number = 1;; ++number) {
    char section[32];
    std::snprintf(section, sizeof section, "ALIGNMENT%u", number);
    std::vector<std::string> lines;
    if (!reader->HasSection(section) || !reader->SectionLines(section, lines)) break;
    if (lines.size() > kMaxRulesPerSection) lines.resize(kMaxRulesPerSection);
    for (const std::string& line : lines) {
      const size_t equals = line.find('=');  // the key's name does not matter
      const char* value = equals == std::string::npos ? line.c_str() : line.c_str() + equals + 1;
      if (AddRuleFromText(manager, number - 1, value, dialog, names, idForName)) ++added;
    }
  }
  return added;
}

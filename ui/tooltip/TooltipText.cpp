/*
 * Builds the marked-up text of a control's tip from help text, shortcuts and link rows. The link
 * rows come from a file whose section names are indexed once, on first use, and kept in shared
 * state under a mutex until the path is set again or the index is freed. ComposeControlTooltip
 * drives the rest and picks the closing style from what the text ended up containing.
 */
#include "ui/tooltip/TooltipText.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "foundation/ini/CRVIniFile.h"

namespace {

constexpr UINT kSeparatorString = 10181;
constexpr UINT kShortcutLabelString = 10180;
constexpr UINT kShortcutRowString = 34039;
constexpr UINT kRemoteString = 64137;
constexpr UINT kNumberPadString = 40317;
constexpr UINT kVideoString = 15072;
constexpr UINT kHelpString = 15009;
constexpr UINT kMoreInfoString = 35063;
constexpr UINT kMoreInfoControl = 35062;
// BuildLinkSections accepts the digits '1' to '4' in section names, so a change here must be made
// there too.
constexpr int kMaxLinks = 4;
constexpr size_t kMaxSectionBuffer = 20000;

CString TooltipTextText(UINT id, const char* fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

int Occurrences(const CString& text, const CString& part) {
  // An empty part would never move the search forward.
  if (part.IsEmpty()) return 0;
  int count = 0;
  for (int at = text.Find(part); at >= 0; at = text.Find(part, at + part.GetLength())) ++count;
  return count;
}

CString LinkSection(int link, UINT controlId) {
  CString name;
  name.Format("Ctrl%i_%i", link, static_cast<int>(controlId));
  return name;
}

// Control id -> its first link section, read lazily from the tooltip file.
struct LinkSections {
  // Guards the other members; BuildLinkSections expects its caller to hold it.
  std::mutex mutex;
  CString file;
  bool built = false;
  std::map<UINT, CString> sections;
};

LinkSections& Links() {
  static LinkSections links;
  return links;
}

void BuildLinkSections(LinkSections& links) {
  // Set before any work, so a missing or unreadable file is not tried again on every tip.
  links.built = true;
  if (links.file.IsEmpty()) return;
  CRVIniFile ini;
  if (!ini.CRVIniFileOpen(links.file) || !ini.IsOpen()) return;
  CStringArray names;
  if (!ini.GetSectionNames(names)) return;
  size_t bytes = 0;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    const CString& name = names[i];
    bytes += static_cast<size_t>(name.GetLength()) + 1;
    // The file's section names are bounded like the buffer they were read into.
    if (bytes > kMaxSectionBuffer) break;
    // At least six characters make index 4 valid and offset 6 at worst the terminator. In
    // "Ctrl2_5318" the link digit is '2' and the id 5318.
    if (name.GetLength() <= 5 || name[4] < '1' || name[4] > '4') continue;
    const UINT id = static_cast<UINT>(std::strtoul(name.GetString() + 6, nullptr, 10));
    if (links.sections.count(id)) continue;
    // Rebuilding the name rejects near misses: "Ctrl1_0012" parses to id 12, but its proper name
    // is "Ctrl1_12".
    if (name == LinkSection(name[4] - '0', id)) links.sections[id] = name;
  }
}

}  // namespace

void SetTooltipLinkFile(const CString& path) {
  LinkSections& links = Links();
  std::lock_guard lock(links.mutex);
  links.file = path;
  links.built = false;
  links.sections.clear();
}

void FreeTooltipLinkSections() {
  LinkSections& links = Links();
  std::lock_guard lock(links.mutex);
  // The path is kept, so the next tip reads the section names from the same file again.
  links.built = false;
  links.sections.clear();
}

bool AppendTooltipLinks(CString& text, UINT controlId) {
  LinkSections& links = Links();
  std::lock_guard lock(links.mutex);
  if (!links.built) BuildLinkSections(links);
  // The index only tells whether the control has a link section; the flags are read from the file
  // each time.
  if (!links.sections.count(controlId)) return false;
  CRVIniFile ini;
  if (!ini.CRVIniFileOpen(links.file) || !ini.IsOpen()) return false;
  // Added before the flags are read, so the text may have grown even when the result is false.
  text += "</TT_STATIC INI=\"NFO\"/></TT_STATIC INI=\"SEP\">\n";
  bool added = false;
  for (int link = 1; link <= kMaxLinks; ++link) {
    const CString section = LinkSection(link, controlId);
    // Stands for an absent key, so numbers without a link section are skipped and gaps between
    // them do no harm.
    constexpr int kMissing = -0x7FFF;
    const int flag = ini.GetInt(section, "LNK_ACTIONFLAG", kMissing);
    if (flag == kMissing) continue;
    CString label;
    if (flag == 1 || flag == 2) label = TooltipTextText(kVideoString, "Video");
    else if (flag == 3 || flag == 4) label = "WEB";
    else if (flag == 5) label = TooltipTextText(kHelpString, "Help");
    // Replaces the label chosen by the flag for this one control.
    if (controlId == kMoreInfoControl) label = TooltipTextText(kMoreInfoString, "More info!");
    CString row;
    row.Format(" <GL INI=\"%s\">%s</GL>", section.GetString(), label.GetString());
    text += row;
    added = true;
  }
  return added;
}

bool ComposeControlTooltip(const CString& helpText, const CString& shortcutText, UINT controlId,
                           ControlTooltipText& out) {
  // Reset first, so a false result leaves no text or footer count from an earlier call.
  out = ControlTooltipText{};
  if (helpText.IsEmpty() && shortcutText.IsEmpty()) return false;
  const CString separator = TooltipTextText(kSeparatorString, " / ");
  const CString label = TooltipTextText(kShortcutLabelString, "Keyboard shortcut:");
  CString shortcuts = shortcutText;
  // With the built-in strings, "Ctrl+P / F5" becomes "Ctrl+P", a line break and " Keyboard
  // shortcut: F5". The row added below puts the label before the first shortcut.
  if (!separator.IsEmpty() && shortcuts.Find(separator) >= 0) {
    CString line;
    line.Format("\n %s ", label.GetString());
    shortcuts.Replace(separator, line);
    // Counted in the untouched shortcutText, since the copy has already been rewritten. Both
    // labels must occur exactly twice for four footer lines.
    const bool remoteAndPad = Occurrences(shortcutText, TooltipTextText(kRemoteString, "Remote control:")) == 2 &&
                              Occurrences(shortcutText, TooltipTextText(kNumberPadString, "Number pad")) == 2;
    out.footerLines = remoteAndPad ? 4 : 2;
  }
  CString text = helpText;
  // Help text that brings its own style keeps it, and none is added at the end.
  const bool styled = text.Find("</TT_STYLE") >= 0;
  if (!shortcuts.IsEmpty()) {
    CString row;
    // A replacement string for this format must take two texts in this order, label then
    // shortcuts.
    row.Format(TooltipTextText(kShortcutRowString, "\n<TL INI=\"SHC\">%s %s</TL>"), label.GetString(), shortcuts.GetString());
    text += row;
  }
  const bool linked = AppendTooltipLinks(text, controlId);
  if (!styled) {
    // Links decide first: a tip with link rows gets this style whether or not it also has
    // shortcuts.
    if (linked) text += "</TT_STYLE INI=\"LINKED\">";
    else if (shortcutText.IsEmpty()) text += "</TT_STYLE INI=\"NSK\">";
    else text += "</TT_STYLE INI=\"SK\">";
  }
  out.text = text;
  return true;
}

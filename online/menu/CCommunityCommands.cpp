/*
 * Builds the community sub-menus and, in step with them, a table in which an entry's place plus
 * kFirstCommand is its menu command id. RunCommunityCommand reverses that sum to find the entry,
 * so an id is valid only until the next build. Menus refer to their sub-menus by handle, while
 * m_menus owns the objects behind the handles; this object must therefore outlive the use of the
 * menu it filled.
 */
#include "online/menu/CCommunityCommands.h"

#include <algorithm>

#include "app/weblinks/WebLinks.h"
#include "audio/effects/MasterAudioFX.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CMenu.h"

CCommunityCommands::CCommunityCommands(Opener opener) : m_opener(std::move(opener)) {}

// Defined here because the header only declares CMenu, and deleting the owned menus needs the full
// type.
CCommunityCommands::~CCommunityCommands() = default;

void CCommunityCommands::BuildCommunityMenu(const std::vector<wlb::CommunityRecord>& records, CMenu& menu) {
  // Frees the sub-menus of the previous build, so a menu filled by it must be out of use by now.
  m_table.clear();
  m_menus.clear();
  struct Group {
    std::string name;
    CMenu* menu;
  };
  // The plain pointers stay valid while m_menus grows, because only the owning pointers move and
  // not the menus.
  std::vector<Group> groups;
  for (const wlb::CommunityRecord& record : records) {
    CMenu* parent = &menu;
    if (!record.group.empty()) {
      auto found = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.name == record.group; });
      if (found == groups.end()) {
        // Drops this record only; later records without a group, or of a group already known,
        // still get in.
        if (groups.size() >= kMaxGroups) continue;
        auto group = std::make_unique<CMenu>();
        if (!group->CreatePopupMenu()) continue;
        groups.push_back({record.group, group.get()});
        m_menus.push_back(std::move(group));
        found = groups.end() - 1;
      }
      parent = found->menu;
    }
    auto own = std::make_unique<CMenu>();
    if (!own->CreatePopupMenu()) continue;
    for (const wlb::CommunityEntry& entry : record.entries) {
      // A full table ends the entries but not the record: its sub-menu is still appended, with
      // fewer entries or none.
      if (m_table.size() >= kMaxCommands) break;
      // The id is taken from the table's size before the entry is added, so both steps must stay
      // in this order: with three entries stored, the next gets 50003 and index 3.
      own->AppendMenu(MF_STRING, kFirstCommand + static_cast<UINT>(m_table.size()), entry.text.c_str());
      m_table.push_back({record.menuId, entry.value, entry.type, entry.parameter});
    }
    parent->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(own->m_hMenu), record.title.c_str());
    m_menus.push_back(std::move(own));
  }
  // Groups are attached last, so they follow all ungrouped records, in the order in which their
  // names first appeared.
  for (const Group& group : groups)
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(group.menu->m_hMenu), group.name.c_str());
}

bool CCommunityCommands::RunCommunityCommand(UINT id, int32_t* type, int32_t* menuId, int32_t* value) {
  if (id < kFirstCommand || id - kFirstCommand >= m_table.size()) return false;
  const TWLBCommandEntry& entry = m_table[id - kFirstCommand];
  // Addresses are dealt with here: the out values stay untouched, and the opener's own result is
  // not passed on.
  if (entry.type == kOpenAddress) {
    if (!IsOpenableWebAddress(entry.parameter))
      OutputDebugString("online menu: a community entry that is not an http or https address was not opened\n");
    else if (m_opener)
      m_opener(entry.parameter);
    return false;
  }
  if (type) *type = entry.type;
  if (menuId) *menuId = entry.menuId;
  if (value) *value = entry.value;
  return true;
}

// A menu would take a single "&" for its mnemonic.
std::string CCommunityCommands::EscapeAmpersands(const std::string& text) { return ::EscapeAmpersands(text, false); }

bool CCommunityCommands::GetClientInfoStrings(const std::vector<wlb::ResourceEntry>& offers, const std::string& brand,
                                              std::string* name, std::string* display, bool escapeAmpersands) {
  // The first offer whose name equals `brand` exactly wins. Without a match both strings keep
  // their contents, and a null pointer skips that string.
  for (const wlb::ResourceEntry& offer : offers) {
    if (offer.name != brand) continue;
    // A nameless display shows the name.
    const std::string& shown = offer.display.empty() ? offer.name : offer.display;
    if (name) *name = escapeAmpersands ? EscapeAmpersands(offer.name) : offer.name;
    if (display) *display = escapeAmpersands ? EscapeAmpersands(shown) : shown;
    return true;
  }
  return false;
}

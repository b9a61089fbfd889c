#pragma once
// The community entries of the online menu: the sub-menus built from the
// service's community records, grouped by their group names, and the
// command table behind them. An entry that opens a web address opens it
// only when it is an http or https address; anything else the service
// sends (a file, a script, a program) is refused and logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/client/ServiceAnswer.h"
#include "platform/base/WinTypes.h"

class CMenu;

class CCommunityCommands {
 public:
  static constexpr UINT kFirstCommand = 50000;
  static constexpr size_t kMaxCommands = 100;
  static constexpr size_t kMaxGroups = 10;
  static constexpr int32_t kOpenAddress = 6;

  struct TWLBCommandEntry {
    int32_t menuId = 0;
    int32_t value = 0;
    int32_t type = 0;
    std::string parameter;
  };
  // Opens a checked address; true when it was handed on.
  using Opener = std::function<bool(const std::string& address)>;

  explicit CCommunityCommands(Opener opener);
  ~CCommunityCommands();

  // Appends the records' sub-menus to `menu` (a record's own sub-menu, in
  // its group's sub-menu when it names one) and refills the command table;
  // entries beyond the table's 100 and groups beyond 10 are left out.
  void BuildCommunityMenu(const std::vector<wlb::CommunityRecord>& records, CMenu& menu);
  // False after an address was opened or refused; true with the entry's
  // values for the caller to carry out. False for an unknown id.
  bool RunCommunityCommand(UINT id, int32_t* type, int32_t* menuId, int32_t* value);
  size_t Count() const { return m_table.size(); }

  // The name and display text of the service offer the client works with,
  // from the offers of the session (`brand` names the one in use); with
  // `escapeAmpersands` every single "&" is doubled, so that a menu shows it
  // as it stands ("&&" stays). False when the session names no such offer.
  static bool GetClientInfoStrings(const std::vector<wlb::ResourceEntry>& offers, const std::string& brand,
                                   std::string* name, std::string* display, bool escapeAmpersands);
  // Each "&" not doubled already doubled.
  static std::string EscapeAmpersands(const std::string& text);

 private:
  Opener m_opener;
  std::vector<TWLBCommandEntry> m_table;
  std::vector<std::unique_ptr<CMenu>> m_menus;
};

// The program popup menu telling its owner of its life.
#include "ui/menus/CRVTessoMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/User.h"
#include "ui/menus/IRVTessoMenuListener.h"

namespace {

class Owner : public IRVTessoMenuListener {
 public:
  void OnMenuCreated(CRVTessoMenu* menu) override { log.push_back("created " + std::to_string(menu->GetMenuId())); }
  void OnMenuDestroyed(CRVTessoMenu* menu) override { log.push_back("gone " + std::to_string(menu->GetMenuId())); }
  void OnMenuTrack(CRVTessoMenu* menu) override { log.push_back("track " + std::to_string(menu->GetMenuId())); }
  std::vector<std::string> log;
};

TEST(CRVTessoMenu, TellsItsOwnerWhenMadeShownAndGone) {
  Owner owner;
  {
    CRVTessoMenu menu(129, &owner);
    menu.AppendItem(1, "One", 0);
    // No window to show it in: the owner hears of it, and nothing shows.
    EXPECT_FALSE(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr));
  }
  EXPECT_EQ(owner.log, (std::vector<std::string>{"created 129", "track 129", "gone 129"}));
  CRVTessoMenu plain(7, nullptr);
  EXPECT_TRUE(plain.AppendItem(1, "One", 0));
  EXPECT_EQ(plain.GetOwner(), nullptr);
}

}  // namespace

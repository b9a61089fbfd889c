#include "mediadb/catalogue/IUserDatabaseSearch.h"

#include <atomic>

#include "files/model/CBrowseFileInfo.h"
#include "rvdba/conditions/IRVDBCondition.h"

namespace {

std::atomic<IUserDatabaseSearch*> g_userSearch{nullptr};

}  // namespace

UserDatabaseSearch::~UserDatabaseSearch() { Clear(); }

void UserDatabaseSearch::Clear() {
  if (search) search->Release();
  if (condition) condition->Release();
  search = nullptr;
  condition = nullptr;
  text = "";
  matches = 0;
}

IUserDatabaseSearch* GetUserDatabaseSearch() { return g_userSearch.load(); }
void SetUserDatabaseSearch(IUserDatabaseSearch* search) { g_userSearch.store(search); }

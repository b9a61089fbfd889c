#include "rvdba/mapping/CDBEvent.h"

#include <algorithm>

#include "rvdba/client/FbEvents.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

void CDBEvent::Register(const std::string& name, fb::FbEvents& events) {
  if (names_.count(name)) return;
  events.Add(name, [this](const std::string& event, int count) { EventHandler(event, count); }, this);
  registered_ = true;
  names_.insert(name);
}

void CDBEvent::RegisterAll(const std::vector<std::string>& names, fb::FbEvents& events) {
  std::vector<std::string> fresh;
  for (const std::string& name : names)
    if (!names_.count(name) && std::find(fresh.begin(), fresh.end(), name) == fresh.end()) fresh.push_back(name);
  if (fresh.empty()) return;
  events.AddAll(fresh, [this](const std::string& event, int count) { EventHandler(event, count); }, this);
  registered_ = true;
  names_.insert(fresh.begin(), fresh.end());
}

CDBEvent::~CDBEvent() {
  if (!registered_) return;
  // The registrations live with the connection they were made on: when it
  // has gone, so have they. Attaching again only to drop them would open
  // the catalogue after the program's end had closed it.
  CDBAccessMap& map = CDBAccessMap::Instance();
  CDBAccess* access = map.AttachedAccess();
  fb::FbEvents* events = access ? access->EventsIfMade() : nullptr;
  if (!events) return;
  const uint32_t result = map.RunInRetryScope([events, this] { events->DropOwner(this); });
  if (result != RVDB_OK) CRVDBTrace::Write(1, "", "CDBEvent::~CDBEvent could not call RemoveEvent");
}

}  // namespace rvdba

#pragma once
// The ids of a source list's entries, in list order.

#include <string>
#include <vector>

#include "acquire/devices/CCameraDeviceList.h"

namespace lumira::test {

inline std::vector<std::string> SourceIds(CCameraDeviceList& list) {
  std::vector<std::string> ids;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString id;
    list.GetAt(i)->GetId(id);
    ids.emplace_back(id);
  }
  return ids;
}

}  // namespace lumira::test

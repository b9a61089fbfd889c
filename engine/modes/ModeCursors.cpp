#include "engine/modes/ModeCursors.h"

#include <map>
#include <mutex>

#include "platform/user/User.h"

namespace {

struct Shape {
  int resource;
  WORD shape;
};

// 32512 arrow, 32515 cross, 32642-32645 the four sizing arrows, 32646 the
// four-way move, 32649 the hand.
constexpr Shape kShapes[] = {
    {678, 32649},  {1231, 32646}, {1004, 32646}, {1047, 32515}, {1018, 32515}, {1043, 32646},
    {1042, 32642}, {1044, 32643}, {1046, 32644}, {1045, 32645}, {995, 32515},  {996, 32515},
    {1058, 32515}, {1059, 32515},
};

HCURSOR FindModeCursor(int resourceId) {
  // The program's own drawing beside it; the nearest standard shape where
  // an installation lacks it.
  if (resourceId > 0 && resourceId < 32512)
    if (HCURSOR drawn = LoadCursor(nullptr, MAKEINTRESOURCE(resourceId))) return drawn;
  for (const Shape& entry : kShapes)
    if (entry.resource == resourceId) return LoadCursor(nullptr, MAKEINTRESOURCE(entry.shape));
  return nullptr;
}

}  // namespace

HCURSOR LoadModeCursor(int resourceId) {
  // Modes ask on every mouse move: each number is looked up once, a
  // missing drawing too, not read from the disk again.
  static std::mutex lock;
  static std::map<int, HCURSOR> found;
  std::lock_guard<std::mutex> hold(lock);
  const auto [at, added] = found.try_emplace(resourceId, nullptr);
  if (added) at->second = FindModeCursor(resourceId);
  return at->second;
}

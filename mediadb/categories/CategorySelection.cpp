/*
 * Turns the selected entries of the list box into one database condition, and decides which cursor
 * a category drag gets. BuildSelectionFilter collects categories and ratings in two separate
 * conditions, then narrows a location and visibility base with each of them by AND, so a file has
 * to satisfy both groups. The helpers hand conditions on through Detach and Put, which moves the
 * reference instead of sharing it.
 */
#include "mediadb/categories/CategorySelection.h"

#include <set>
#include <string>

#include "mediadb/categories/RatingClasses.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"

namespace categoryselection {

namespace {

using rvdba::IRVDBCondition;

constexpr int kGreaterOrEqual = 5;
constexpr int kLessOrEqual = 4;

// Joins `next` into `joined` (which may be empty); false on failure.
bool Join(DbRef<IRVDBCondition>& joined, DbRef<IRVDBCondition>& next, bool orJoin) {
  // The first condition moves over as it is and leaves `next` empty; a later one is combined, and
  // `joined` keeps its old value if that fails.
  if (!joined) {
    *joined.Put() = next.Detach();
    return true;
  }
  DbRef<IRVDBCondition> combined;
  if (DbFailed(rvdba::RVDBCombineConditions(combined.Put(), joined.get(), next.get(), orJoin ? 1 : 0)) || !combined)
    return false;
  *joined.Put() = combined.Detach();
  return true;
}

// Two column conditions joined with AND make the range: 3 stars becomes rating >= 103 and rating
// <= 153. The overview's 1..255 leaves out unrated files, which hold 0.
bool RatingCondition(const ratingclass::RatingClass& rating, DbRef<IRVDBCondition>& out) {
  DbRef<IRVDBCondition> lower, upper;
  if (DbFailed(rvdba::RVDBCreateColumnConditionInt(lower.Put(), &rvdba::RVDBF_C_UserRating, rating.lower,
                                                   kGreaterOrEqual)) ||
      DbFailed(rvdba::RVDBCreateColumnConditionInt(upper.Put(), &rvdba::RVDBF_C_UserRating, rating.upper,
                                                   kLessOrEqual)))
    return false;
  if (!Join(lower, upper, false)) return false;
  *out.Put() = lower.Detach();
  return true;
}

// Guards the parent walk against a tree that already loops.
constexpr int kCategorySelectionMaxDepth = 1000;

// Climbs from the candidate to the root and compares ids, not pointers. A repeated id ends the
// walk, so a looping tree gives false unless the ancestor was met first.
bool IsSelfOrBelow(rvdba::IRVDBCategory* candidate, rvdba::IRVDBCategory* ancestor) {
  std::set<int32_t> seen;
  for (int depth = 0; candidate && depth < kCategorySelectionMaxDepth && seen.insert(candidate->GetID()).second; ++depth) {
    if (candidate->GetID() == ancestor->GetID()) return true;
    candidate = candidate->GetParent();
  }
  return false;
}

}  // namespace

CDatabaseFilter* BuildSelectionFilter(CDatabaseHandler& handler, const std::vector<SelectedEntry>& selection,
                                      bool connectAnd, bool assignToolOn, bool* andHint,
                                      IRVDBCondition** categoriesOnly) {
  // Both outputs are cleared before the first return, so the caller finds defined values on every
  // path.
  if (andHint) *andHint = false;
  if (categoriesOnly) *categoriesOnly = nullptr;
  if (assignToolOn) return nullptr;
  DbRef<IRVDBCondition> categories, ratings;
  std::string title;
  for (const SelectedEntry& entry : selection) {
    if (const ratingclass::RatingClass* rating = ratingclass::Find(entry.ratingId)) {
      DbRef<IRVDBCondition> range;
      // Ratings are joined with OR even when connectAnd is set, because one file has one rating: 1
      // star and 3 stars together select 1..51 or 103..153.
      if (!RatingCondition(*rating, range) || !Join(ratings, range, true)) return nullptr;
    } else if (entry.category) {
      DbRef<IRVDBCondition> condition;
      if (DbFailed(rvdba::RVDBCreateCategoryCondition(condition.Put(), entry.category->GetID(), 1)) || !condition)
        return nullptr;
      // Has to be read before Join, which fills `categories`.
      const bool first = !categories;
      if (!Join(categories, condition, !connectAnd)) return nullptr;
      title += first ? "Category:" : " & ";
      title += entry.category->GetName();
      if (!first && connectAnd && andHint) *andHint = true;
    }
  }
  if (!categories && !ratings) return nullptr;
  // The extra reference belongs to the caller. It is handed out before the steps below, so it can
  // be set even when the function then returns null.
  if (categoriesOnly && categories) {
    categories->AddRef();
    *categoriesOnly = categories.get();
  }

  DbRef<IRVDBCondition> result;
  if (DbFailed(rvdba::RVDBCreateLocationCondition(result.Put(), 0, 3)) || !result) return nullptr;
  // AddVisibilityCondition gets the address of the pointer and may replace the condition, so
  // ownership leaves the DbRef for the call and is taken back afterwards.
  IRVDBCondition* base = result.Detach();
  if (!handler.AddVisibilityCondition(&base, FALSE, 0)) {
    if (base) base->Release();
    return nullptr;
  }
  *result.Put() = base;
  if (categories && !Join(result, categories, false)) return nullptr;
  if (ratings && !Join(result, ratings, false)) return nullptr;
  return new CDatabaseFilter(result.get(), kCategoryListboxId, title.c_str());
}

int MoveCursor(const std::vector<rvdba::IRVDBCategory*>& dragged, rvdba::IRVDBCategory* target, bool targetIsGroup) {
  if (targetIsGroup) return kCursorRefused;
  bool anyCategory = false;
  for (rvdba::IRVDBCategory* category : dragged) {
    if (!category) continue;
    anyCategory = true;
    // The walk starts at the target: dropping A onto its grandchild C climbs from C to A and is
    // refused. A null target has nothing above it, so the move is allowed.
    if (target && IsSelfOrBelow(target, category)) return kCursorRefused;
  }
  return anyCategory ? kCursorMove : kCursorRefused;
}

}  // namespace categoryselection

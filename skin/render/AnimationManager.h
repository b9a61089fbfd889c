#pragma once
// Keeps the running animations and advances all of them from one tick.
// Animations added since the last tick wait in a pending list and join the
// running ones at the start of the next tick.
//
// Listeners run inside Tick and may call back: removals made during a tick
// (Remove, RemoveAll, a replacing Add) take the entry out of the walk at
// once but release it only when the walk has ended, so the walk never skips
// an entry, visits a released one or steps past the end. GUI thread only.

#include <functional>
#include <string>
#include <vector>

#include "gfx/dib/SmartPointer.h"
#include "skin/render/IAnimation.h"

namespace rvlibs::animation {

class AnimationManager {
 public:
  AnimationManager();
  virtual ~AnimationManager();
  AnimationManager(const AnimationManager&) = delete;
  AnimationManager& operator=(const AnimationManager&) = delete;

  virtual void Tick(const timing::TimerTick* tick);
  // Starts the animation at once; it is ticked from the next tick on.
  virtual void Add(SmartPointer<IAnimation> animation, bool replace);
  // The first of that name, running before pending; no event is sent.
  virtual bool Remove(const std::string& name);
  // Searches the running list only.
  virtual bool Remove(SmartPointer<IAnimation> animation);
  // Lets a repeating or reversing animation end after its current run.
  virtual bool StopCycling(const std::string& name);
  // Searches the running list only.
  virtual bool Contains(const SmartPointer<IAnimation>& animation) const;
  virtual bool Contains(const std::string& name) const;
  virtual void RemoveAll();
  // No animation is held any more, not even a finished one that the next
  // tick would drop.
  bool IsEmpty() const;
  // Called after every Add, so the owner of the tick can wake it.
  void SetAddedListener(std::function<void()> added) { m_added = std::move(added); }

 private:
  struct Entry {
    SmartPointer<IAnimation> animation;
    bool removed = false;  // taken out during a tick, released after it
  };
  struct Lists {
    std::vector<Entry> running;
    std::vector<Entry> pending;
  };

  static Entry* FindByName(std::vector<Entry>& list, const std::string& name);
  void Take(std::vector<Entry>& list, Entry* entry);
  void DropRemoved();

  SmartPointer<Lists> m_lists;
  bool m_ticking = false;
  std::function<void()> m_added;
};

}  // namespace rvlibs::animation

/*
 * Checks a property object that reads and writes through its owner's accessor methods and tells
 * listeners when it is destroyed. The property is given the address of the owner's self pointer,
 * not the owner, so it can be built before the owner is ready; writes have no effect until that
 * pointer is set. Destroying an owner destroys its properties, and each then tells its listeners
 * in the order they were added.
 */
#include "foundation/properties/Property.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using conceptual::Property;

// An owner with one writable and one read-only property over virtual
// accessors; `early` is written through the property before the owner word
// is stored, as a constructor of a half-built owner would.
class Owner {
 public:
  // The body runs with m_self still null, so the early write must be ignored without a crash;
  // storing the pointer last puts the property to work.
  explicit Owner(int early = 0) : Value(&m_self, &Owner::GetValue, &Owner::SetValue), Fixed(&m_self, &Owner::GetFixed) {
    if (early) Value.Set(early);
    m_self = this;
  }
  virtual ~Owner() = default;
  virtual int GetValue() const { return m_value; }
  virtual void SetValue(int value) { m_value = value; }
  virtual int GetFixed() const { return m_fixed; }

  Property<Owner, int, 3> Value;
  // The 1 goes with a getter alone, where the 3 above takes a setter as well.
  Property<Owner, int, 1> Fixed;

 protected:
  int m_value = 5;
  int m_fixed = 7;

 private:
  Owner* m_self = nullptr;
};

// A derived owner whose setter doubles: the inherited property must follow.
class Doubling : public Owner {
 public:
  void SetValue(int value) override { m_value = 2 * value; }
  int GetValue() const override { return m_value + 1; }
};

struct Watcher : IPropertyListener {
  std::vector<std::string>* log = nullptr;
  std::string name;
  conceptual::PropertyListenerAccu* leaveFrom = nullptr;
  // Logs first and then, if asked to, leaves the very list that is being walked to tell it.
  void PropertyDestroyed() override {
    log->push_back(name);
    if (leaveFrom) leaveFrom->RemoveListener(this);
  }
};

TEST(Property, ReadsAndWritesThroughTheOwnersAccessors) {
  Owner owner;
  EXPECT_EQ(owner.Value.Get(), 5);
  EXPECT_EQ(owner.Value.Set(9), 9);
  EXPECT_EQ(owner.GetValue(), 9);
}

TEST(Property, IgnoredWritesStillReturnTheValue) {
  struct Case {
    const char* what;
    int early;
    bool readOnly;
    int expectedValue;
    int expectedFixed;
  } cases[] = {
      {"read-only property", 0, true, 5, 7},
      {"owner not yet built", 42, false, 5, 7},
  };
  for (const Case& c : cases) {
    Owner owner(c.early);
    if (c.readOnly) {
      // Set returns the value passed in, 99, although nothing is stored and the property still
      // reads 7.
      EXPECT_EQ(owner.Fixed.Set(99), 99) << c.what;
    }
    EXPECT_EQ(owner.GetValue(), c.expectedValue) << c.what;
    EXPECT_EQ(owner.GetFixed(), c.expectedFixed) << c.what;
  }
}

TEST(Property, DerivedOwnersOverrideChangesTheInheritedProperty) {
  Doubling owner;
  owner.Value.Set(10);
  EXPECT_EQ(owner.Value.Get(), 21) << "the derived setter stored 20 and the derived getter adds 1";
}

TEST(Property, DestructionTellsObserversInReverseOrderOfConstruction) {
  // Three properties sharing one observer, built in the order a, b, c.
  struct Three {
    explicit Three(IPropertyListener* watcher)
        : a(&self, &Three::Get), b(&self, &Three::Get), c(&self, &Three::Get) {
      a.AddListener(watcher);
      b.AddListener(watcher);
      c.AddListener(watcher);
      self = this;
    }
    int Get() const { return 0; }
    Three* self = nullptr;
    // Members are destroyed in reverse order of declaration, so c tells its listeners first and a
    // last. The self pointer is declared before them and therefore outlives them.
    Property<Three, int, 1> a, b, c;
  };
  std::vector<std::string> log;
  Watcher watcher;
  watcher.log = &log;
  watcher.name = "told";
  auto three = std::make_unique<Three>(&watcher);
  // Which property tells when: each also has an observer of its own.
  Watcher ma, mb, mc;
  for (auto [marker, name] : {std::pair{&ma, "a"}, std::pair{&mb, "b"}, std::pair{&mc, "c"}}) {
    marker->log = &log;
    marker->name = name;
  }
  // Added after the shared watcher, so each property logs "told" first and then its own letter.
  three->a.AddListener(&ma);
  three->b.AddListener(&mb);
  three->c.AddListener(&mc);
  three.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"told", "c", "told", "b", "told", "a"}));
}

TEST(Property, ObserverMayRemoveItselfWhileBeingTold) {
  std::vector<std::string> log;
  auto owner = std::make_unique<Owner>();
  Watcher leaving, staying;
  leaving.log = staying.log = &log;
  leaving.name = "leaving";
  staying.name = "staying";
  leaving.leaveFrom = &owner->Value;
  owner->Value.AddListener(&leaving);
  owner->Value.AddListener(&staying);
  // The first listener removes itself during this call, and the second must still be reached,
  // neither skipped nor told twice.
  owner.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"leaving", "staying"}));
}

}  // namespace

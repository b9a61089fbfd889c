#pragma once
// A typed property: a small public member object of its owner that reads
// and writes one value through the owner's accessors. The accessors are
// bound as pointers to member functions, so binding a virtual accessor makes
// a derived owner's override what the inherited property does. All
// properties of an owner share one owner word, which the owner fills at the
// very end of its constructor: until then the properties are inert.
//
// Change notification is the owner's business (it fires the property's
// number on its own listener list); the property only tells its observers
// when it is destroyed.

#include "foundation/properties/PropertyListenerAccu.h"

namespace conceptual {

constexpr int kReadOnly = 1;
constexpr int kReadWrite = 3;

template <typename Owner, typename T, int Access>
class Property : public PropertyListenerAccu {
  static_assert(Access == kReadOnly || Access == kReadWrite, "access is 1 (read only) or 3 (read and write)");

 public:
  using Getter = T (Owner::*)() const;
  using Setter = void (Owner::*)(T);

  // `holder` is the owner word: null until the owner is fully built.
  Property(Owner* const* holder, Getter getter, Setter setter = nullptr)
      : m_holder(holder), m_setter(Access == kReadWrite ? setter : nullptr), m_getter(getter) {}
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;
  ~Property() override { NotifyPropertyDestroyed(); }

  // The owner's value; a value-initialised T while there is no owner yet.
  T Get() const {
    const Owner* owner = m_holder ? *m_holder : nullptr;
    if (!owner || !m_getter) return T{};
    return (owner->*m_getter)();
  }

  // Stores through the owner's setter when there is an owner and the
  // property is writable; returns the value given either way.
  T Set(T value) {
    Owner* owner = m_holder ? *m_holder : nullptr;
    if (owner && m_setter) (owner->*m_setter)(value);
    return value;
  }

  static constexpr bool IsWritable() { return Access == kReadWrite; }

 private:
  Owner* const* m_holder;
  Setter m_setter;
  Getter m_getter;
};

}  // namespace conceptual

#pragma once
// Watches a property object, not its value: told when the property is about
// to go away, so that an animation driving it stops touching its owner.

class IPropertyListener {
 public:
  virtual ~IPropertyListener() = default;
  // The owner may already be half destroyed: do not read the value. The
  // listener may remove itself from the dying property here.
  virtual void PropertyDestroyed() = 0;
};

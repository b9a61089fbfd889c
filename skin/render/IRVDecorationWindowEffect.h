#pragma once
// How the owner of a decoration window shows and hides it.

class IRVDecorationWindowEffect {
 public:
  virtual ~IRVDecorationWindowEffect() = default;
  virtual void BlendIn() = 0;
  virtual void BlendOut() = 0;
};

#pragma once
// Distributes the leaves of a source entity over lines inside a box, into
// the container that owns the formatter.

#include <memory>

#include "platform/base/WinTypes.h"

class IGraphicalEntity;
class IRenderTarget;

class IFormatter {
 public:
  virtual ~IFormatter() = default;
  virtual void Format(std::shared_ptr<IRenderTarget> target, const RECT& box,
                      std::shared_ptr<IGraphicalEntity> source) = 0;
  virtual void SetOwner(IGraphicalEntity* owner) = 0;
  virtual void SetHorizontalAlignment(int alignment) = 0;
  virtual void SetVerticalAlignment(int alignment) = 0;
  virtual int GetHorizontalAlignment() = 0;
  virtual int GetVerticalAlignment() = 0;
};

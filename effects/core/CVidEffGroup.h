#pragma once
// Shared preparation around the effects of a frame (an image header, a
// stroboscope hold, visual switching): effects name the groups they need in
// their group masks. Construction registers the group, destruction removes it.

#include "effects/core/CEffectMask.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CEffectBlock;
class CVidParam;

class CVidEffGroup {
 public:
  explicit CVidEffGroup(const CEffectMask& identity);
  virtual ~CVidEffGroup();
  CVidEffGroup(const CVidEffGroup&) = delete;
  CVidEffGroup& operator=(const CVidEffGroup&) = delete;

  // `setup` is the effect block of the layer being rendered, or null.
  virtual void Begin(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis,
                     CEffectBlock* setup) = 0;
  virtual void End() = 0;

  CEffectMask GetIdentity() const { return m_identity; }

 protected:
  CEffectMask m_identity;
  CString m_name;
};

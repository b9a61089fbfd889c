#pragma once
// The program's identity object, handed to a plug-in at load: version
// 0x50001 (another one in tests) and no secure-channel credentials.

#include "plugins/IRvP_WmDevice/CRvPIdentity.h"

class CRvPAppInfo : public CRvPIdentity {
 public:
  using CRvPIdentity::CRvPIdentity;
};

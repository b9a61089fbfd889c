#pragma once
// The online print services the print menu offers, from the product
// configuration: an identifier and a display name each.

#include "platform/base/CString.h"

class IPrintServiceProviders {
 public:
  virtual ~IPrintServiceProviders() = default;
  // False, or an identifier of -1, when there is no (further) provider.
  virtual bool GetFirstProvider(int& id, CString& name) = 0;
  virtual bool GetNextProvider(int& id, CString& name) = 0;
};

#pragma once
// The entry of one file: the base of every cache object kind.

#include "thumbs/rvc3/CRVC3EntryBase.h"

class CRVC3EntryFile : public CRVC3EntryBase {
 public:
  using CRVC3EntryBase::CRVC3EntryBase;
};

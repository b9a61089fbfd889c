#pragma once
// What fills the database statistics of the usage record: the database
// layer, which opens the database, shows the main window's progress box
// and counts. It registers itself when it starts.

#include <array>

#include "platform/base/WinTypes.h"

class ICRMDatabaseCounter {
 public:
  virtual ~ICRMDatabaseCounter() = default;
  // Clears and fills the 13 entries; false when counting failed or the
  // user cancelled it.
  virtual bool CountDatabase(std::array<LONG, 13>& statistics) = 0;
};

// Null withdraws the counter.
void SetCRMDatabaseCounter(ICRMDatabaseCounter* counter);
ICRMDatabaseCounter* GetCRMDatabaseCounter();

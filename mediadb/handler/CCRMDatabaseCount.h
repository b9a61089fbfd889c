#pragma once
// Fills the usage statistics' record of the media database: the numbers
// the statistics command gathers, under the same progress box over the
// main window, in the order the usage record keeps them.

#include "foundation/usage/ICRMDatabaseCounter.h"

class CDatabaseHandler;

class CCRMDatabaseCount : public ICRMDatabaseCounter {
 public:
  explicit CCRMDatabaseCount(CDatabaseHandler& handler) : m_handler(handler) {}
  bool CountDatabase(std::array<LONG, 13>& statistics) override;

 private:
  CDatabaseHandler& m_handler;
};

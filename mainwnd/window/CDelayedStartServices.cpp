#include "mainwnd/window/CDelayedStartServices.h"

#include "files/manager/IDatabaseHandler.h"

CDelayedStartServices::CDelayedStartServices() { RegisterDelayedStartServices(this); }

CDelayedStartServices::~CDelayedStartServices() {
  if (GetDelayedStartServices() == this) RegisterDelayedStartServices(nullptr);
}

void CDelayedStartServices::EnsureDatabaseOpen() {
  if (IDatabaseHandler* handler = GetDatabaseHandler()) handler->EnsureOpen();
}

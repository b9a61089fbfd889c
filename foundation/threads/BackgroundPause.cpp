#include "foundation/threads/BackgroundPause.h"

#include "foundation/threads/CBkgActivityController.h"

BackgroundPause::BackgroundPause(bool feedback) : m_stopped(CBkgActivityController::GetInstance()->Suspend(feedback)) {}

BackgroundPause::~BackgroundPause() { CBkgActivityController::GetInstance()->Resume(); }

/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "app/core/IStartupService.h"

IStartupService::~IStartupService() = default;

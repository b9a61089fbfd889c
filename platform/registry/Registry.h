#pragma once
// The registry and profile (ini) files of the platform layer.

#include "platform/registry/Profile.h"
#include "platform/registry/RegistryApi.h"

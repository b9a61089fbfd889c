#include "skin/core/listeners/CRV_Listener.h"

CRV_Listener::~CRV_Listener() = default;

/*
 * Defines the listener interface's virtual destructor out of line, in one place.
 */
#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"

CRV_RVTLCBaseListboxListener::~CRV_RVTLCBaseListboxListener() = default;

/*
 * Gives the sender record's virtual destructor its single out-of-line definition.
 */
#include "skin/core/listeners/CRV_Sender.h"

CRV_Sender::~CRV_Sender() = default;

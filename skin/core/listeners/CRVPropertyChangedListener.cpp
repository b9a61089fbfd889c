#include "skin/core/listeners/CRVPropertyChangedListener.h"

void CRVPropertyChangedListener::OnPropertyNotification(const CRV_Sender&, int) {}

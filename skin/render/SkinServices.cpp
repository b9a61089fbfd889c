/*
 * Both pointers are null from program start, before any constructor runs.
 */
#include "skin/render/SkinServices.h"

CRVStringAndIntTable* g_pRVStringAndIntTable = nullptr;
CRV_DIBList* g_pRVDIBList = nullptr;

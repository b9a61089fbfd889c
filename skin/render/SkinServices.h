#pragma once
// The process-wide services of the skin toolkit that the value readers and
// templates share. The toolkit's start-up object creates them before the
// first skinned window and deletes them at exit; every other user treats a
// null pointer as a service that has nothing to give.

class CRVStringAndIntTable;
class CRV_DIBList;

extern CRVStringAndIntTable* g_pRVStringAndIntTable;
extern CRV_DIBList* g_pRVDIBList;

#include "foundation/text/CStringArrayEx.h"

INT_PTR CStringArrayEx::InsertSorted(const CString& text) {
  INT_PTR index = 0;
  const INT_PTR size = GetSize();
  while (index < size && GetAt(index).CompareNoCase(text) <= 0) ++index;
  InsertAt(index, text);
  return index;
}

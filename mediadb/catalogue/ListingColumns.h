#pragma once
// The file columns a printed listing can show, in the order the print
// dialog offers them: identifier, title, whether it is offered, and the
// database columns its value is read from.

#include <vector>

#include "rvdba/frame/CRVDBFlag.h"

struct ListingColumn {
  int id;
  const char* title;
  bool available;
  rvdba::CRVDBCol columns;
};

const std::vector<ListingColumn>& ListingColumns();
// The column of `id`, or null.
const ListingColumn* FindListingColumn(int id);

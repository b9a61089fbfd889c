#pragma once
// Where predefined categories take their symbols from by index: the skin's
// category symbol image list, registered by the skin side.

class CRV_AlphaDIB;

class ICategorySymbols {
 public:
  virtual ~ICategorySymbols() = default;
  // Fills `symbol` with the symbol of the index (colour image plus mask);
  // false when the list has none.
  virtual bool GetSymbol(int index, CRV_AlphaDIB& symbol) = 0;
};

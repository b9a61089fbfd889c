#pragma once
// Runs one database step and hands every failure on as a LentixException
// with the failure's own text.
#include <exception>

#include "lentix/LentixException.h"

template <typename Step>
auto LentixGuarded(Step step) {
  try {
    return step();
  } catch (const LentixException&) {
    throw;
  } catch (const std::exception& e) {
    throw LentixException(e.what());
  } catch (...) {
    throw LentixException("Unknown Exception");
  }
}

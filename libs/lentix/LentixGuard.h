#pragma once
// Runs one step and hands every failure on as the library's exception
// with the failure's own text.
#include <exception>

#include <string>

#include "libs/lentix/GXR_Exception.h"
#include "libs/lentix/LentixException.h"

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

// The same for the exported classes, whose failures are GXR_Exception; a
// thrown text becomes the message, anything else `unknown`.
template <typename Step>
auto GXRGuarded(const char* unknown, Step step) {
  try {
    return step();
  } catch (const GXR_Exception&) {
    throw;
  } catch (const std::exception& e) {
    throw GXR_Exception(e.what());
  } catch (const std::string& text) {
    throw GXR_Exception(text);
  } catch (...) {
    throw GXR_Exception(unknown);
  }
}

#pragma once
// A failure of a feature object, its encoding or a container of them; the
// message always begins "CFeatureObject: ".

#include <exception>
#include <string>

#include "libs/lentix/LentixExport.h"

class LENTIX_EXPORT FeatureObjException : public std::exception {
 public:
  explicit FeatureObjException(const std::string& text) : m_message("CFeatureObject: " + text) {}
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
};

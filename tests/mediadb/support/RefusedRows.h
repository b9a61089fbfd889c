#pragma once
// While it lives, the test database refuses the row of every file of
// `size` bytes (a trigger raises an exception), as a database refuses a
// row it cannot store. The database is shared by the tests of a process:
// the trigger goes with the object.

#include <gtest/gtest.h>

#include <string>

#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace mediadb::test {

class RefusedRows {
 public:
  explicit RefusedRows(int size) {
    const auto made = rvdba::test::FakeDatabase::Isql(
        "CREATE EXCEPTION E_REFUSED 'refused';\nCOMMIT;\nSET TERM ^ ;\n"
        "CREATE TRIGGER TR_REFUSE FOR T_Files BEFORE INSERT OR UPDATE AS BEGIN "
        "IF (NEW.C_Filesize = " + std::to_string(size) + ") THEN EXCEPTION E_REFUSED; END^\nSET TERM ; ^\nCOMMIT;");
    made_ = made.empty() || made.front() != "isql-fb failed";
    EXPECT_TRUE(made_) << testing::PrintToString(made);
  }
  ~RefusedRows() { rvdba::test::FakeDatabase::Isql("DROP TRIGGER TR_REFUSE;\nDROP EXCEPTION E_REFUSED;\nCOMMIT;"); }
  RefusedRows(const RefusedRows&) = delete;
  RefusedRows& operator=(const RefusedRows&) = delete;
  bool IsMade() const { return made_; }

 private:
  bool made_ = false;
};

}  // namespace mediadb::test

# cmake -DOUTPUT=<header> -P BuildStamp.cmake: writes the header that
# defines HMM_MIRVO_BUILD_DATE and HMM_MIRVO_BUILD_TIME as the compiler's
# __DATE__ and __TIME__ would give them now ("Jul  2 2007", "15:12:04").
string(TIMESTAMP month "%b" UTC)
string(TIMESTAMP day "%d" UTC)
string(TIMESTAMP year "%Y" UTC)
string(TIMESTAMP time "%H:%M:%S" UTC)
string(REGEX REPLACE "^0" " " day "${day}")
file(WRITE "${OUTPUT}" "// Written by the build (libs/hmm_mirvo/BuildStamp.cmake).\n#pragma once\n"
  "#define HMM_MIRVO_BUILD_DATE \"${month} ${day} ${year}\"\n#define HMM_MIRVO_BUILD_TIME \"${time}\"\n")

/*
 * Loads libraries by name, looks up functions in them, asks for module paths and checks the error
 * each refusal leaves. The first test needs the small library whose KernelTestAnswer returns 42
 * and reaches it under four spellings. The others use the system's math library, names that do not
 * exist, and the running program itself.
 */
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/kernel/Kernel.h"

namespace {

using AnswerFunction = int (*)();

// Through the one function type that converts to every other without a
// warning.
template <class Function>
Function Cast(FARPROC procedure) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(procedure));
}

TEST(Modules, ADllNameFindsTheSharedLibraryInTheProgramFolder) {
  const char* names[] = {"LumiraKernelTest.dll", "LUMIRAKERNELTEST.DLL", "LumiraKernelTest",
                         "libLumiraKernelTest.so"};
  for (const char* name : names) {
    HMODULE module = LoadLibrary(name);
    ASSERT_NE(module, nullptr) << name;
    auto answer = Cast<AnswerFunction>(GetProcAddress(module, "KernelTestAnswer"));
    ASSERT_NE(answer, nullptr) << name;
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetModuleHandle(name), module) << name << ": loaded, so found";
    char path[MAX_PATH];
    DWORD length = GetModuleFileName(module, path, MAX_PATH);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(length, std::strlen(path));
    // Paths come back in Windows form, with a drive and backslashes, and end in the name of the
    // file on disk instead of the one asked for: LUMIRAKERNELTEST.DLL also gives
    // libLumiraKernelTest.so.
    EXPECT_EQ(std::string(path).rfind("C:\\", 0), 0u) << path;
    EXPECT_TRUE(std::string(path).ends_with("\\libLumiraKernelTest.so")) << path;
    EXPECT_TRUE(FreeLibrary(module));
  }
}

TEST(Modules, SystemLibrariesAndFailures) {
  HMODULE math = LoadLibraryA("libm.so.6");
  ASSERT_NE(math, nullptr);
  auto cosine = Cast<double (*)(double)>(GetProcAddress(math, "cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

  EXPECT_EQ(GetProcAddress(math, "NoSuchFunction"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  // A pointer value this small is the Win32 way to ask for an export by number. It is no address
  // of a string, so it must be refused before anything reads it as text.
  EXPECT_EQ(GetProcAddress(math, reinterpret_cast<LPCSTR>(uintptr_t{3})), nullptr) << "an ordinal";
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  FreeLibrary(math);

  SetLastError(0);
  EXPECT_EQ(LoadLibrary("NoSuchLibraryAnywhere.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibrary(""), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(LoadLibraryEx("LumiraKernelTest.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(GetModuleHandle("NoSuchLibraryAnywhere.dll"), nullptr);
}

TEST(Modules, TheProgramsOwnFileNameAndACutBuffer) {
  EXPECT_NE(GetModuleHandle(nullptr), nullptr);
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_TRUE(std::string(path).ends_with("\\platform_kernel_tests")) << path;
  char small[8];
  // A cut name returns the size of the buffer, 8, and not a text length; the buffer then holds the
  // first 7 characters and the terminating null.
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), sizeof small);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(small), std::string(path, 7));
}

}  // namespace

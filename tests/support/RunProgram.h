#pragma once
// Runs another program for a test, with an argument vector (no shell, so
// paths and values in the arguments need no quoting), and returns what it
// wrote to its standard output.

#include <string>
#include <vector>

namespace lumira::test {

// The program's standard output; its standard error is dropped unless
// `withErrors` mixes it in. `exitCode`, when given, receives the exit status
// (-1 when it could not be started).
std::string RunProgram(const std::vector<std::string>& arguments, int* exitCode = nullptr, bool withErrors = false);
// Whether a program of that name is found on PATH.
bool HaveProgram(const std::string& name);

}  // namespace lumira::test

// Start-up, orderly shut-down and the fatal-error exit.
#pragma once

bool InitProgram();
void ShutdownProgram();
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when "-LogMessages" was given.
extern bool LoggingEnabled;

// Start-up, orderly shut-down and the fatal-error exit.
#pragma once

bool InitProgram();
void ShutdownProgram();
// Closes the log and gives main its exit code; after ShutdownProgram.
int FinishProgram(int code);
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when "-LogMessages" was given.
extern bool LoggingEnabled;

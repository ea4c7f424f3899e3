// Builds the toolkit datafile: writes the font sheet and the pictures as image
// files into a scratch folder, adds each to a new datafile with the `dat`
// program under its exact name, checks the result and only then puts it in
// place of the output.
#pragma once

#include <string>

// Runs `program` with the arguments (no shell) in `folder`, its output
// appended to the log file. The exit status, or -1 with `error` set when it
// could not run.
int PymDat_Run(const std::string& program, const std::string args[], int count, const std::string& folder,
               const std::string& logPath, std::string* error);

// "" when `output` was written, else why not (the old output then stays as
// it was). `scratchParent` is the folder the scratch folder is made in.
// Needs Allegro installed and a 32-bit colour depth set.
std::string PymDat_Build(const std::string& datProgram, const std::string& output,
                         const std::string& scratchParent);

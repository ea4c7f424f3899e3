// Saving by writing a temporary file and renaming it over the target, with
// what a plain overwrite would have done kept: a symbolic link is followed
// and stays a link, a file that may not be written is refused, and the
// temporary name is short whatever the target's length. A writer holds a
// lock on its temporary file until it is renamed or removed, so a save
// killed half-way leaves one that the next save of the same file can tell
// from a live one and remove.
#pragma once
#include <string>

struct PLAT_ReplacingFile {
  std::string target;  // the file that is replaced (links followed)
  std::string temp;    // the temporary file beside it
  int fd = -1;         // open for writing on temp; the caller closes it
  int lockFd = -1;     // holds the lock on temp; closed by Commit and Discard
};

// Opens a temporary file beside the file that path (native form) names. False,
// with the reason in why, when the target is a folder or not a regular file,
// may not be written, or no temporary file can be made beside it. First
// removes the temporary files of the same target that no one holds locked.
bool PLAT_OpenReplacing(const std::string& path, PLAT_ReplacingFile* file, std::string* why);
// Renames the temporary file (already closed) over the target. False, with the
// temporary file removed, when that fails.
bool PLAT_CommitReplacing(PLAT_ReplacingFile* file, std::string* why);
// Closes the descriptor if still open and removes the temporary file.
void PLAT_DiscardReplacing(PLAT_ReplacingFile* file);
// The name every temporary file of the target (its base name) starts with.
std::string PLAT_ReplacingTempPrefix(const std::string& target);

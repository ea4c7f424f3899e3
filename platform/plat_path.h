// Paths: the game writes them with '\', the file system wants '/'.
#pragma once
#include <string>

// The native form of a path, just before the file system sees it.
std::string PLAT_NativePath(const std::string& path);

// Path helpers that accept both separators.
bool PLAT_IsSeparator(char c);
// The part after the last separator ("" for "a\b\").
std::string PLAT_GetFilename(const std::string& path);
// Everything up to and including the last separator ("" when there is none).
std::string PLAT_GetPath(const std::string& path);
// The extension without its dot ("" when the file name has none).
std::string PLAT_GetExtension(const std::string& path);
// The path with its file name replaced, keeping the folder and its separators.
std::string PLAT_ReplaceFilename(const std::string& path, const std::string& filename);
// The path with its extension replaced (or added), ext given without a dot.
std::string PLAT_ReplaceExtension(const std::string& path, const std::string& ext);
// folder + name, with one '\' between them unless folder is empty or ends in one.
std::string PLAT_AppendFilename(const std::string& folder, const std::string& name);

// An absolute native path with "." and ".." folded away and separators
// single; relative paths are taken from the working folder. A trailing
// separator is kept. "" when the working folder cannot be read.
std::string PLAT_CanonicalPath(const std::string& path);
// The same, with relative paths taken from the folder base (absolute).
std::string PLAT_CanonicalPathFrom(const std::string& base, const std::string& path);
// The same for paths already native: '/' is the only separator, and a '\'
// is part of a name (a name read from a folder keeps its bytes).
std::string PLAT_CanonicalNativePathFrom(const std::string& base, const std::string& path);

// File-system tests on a path in the game's form.
bool PLAT_FileExists(const std::string& path);     // a regular file
bool PLAT_FolderExists(const std::string& path);   // a directory
// The same on native paths, taken byte for byte.
bool PLAT_NativeFileExists(const std::string& native);
bool PLAT_NativeFolderExists(const std::string& native);

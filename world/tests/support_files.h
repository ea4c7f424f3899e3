// Scratch folders, whole-file reads and writes, and file-system faults for
// the world's tests.
#pragma once
#include <functional>
#include <string>
#include <vector>

typedef std::vector<unsigned char> Bytes;

// A fresh folder under /tmp, removed again by the destructor.
class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  // Names in the folder, for checking that no temporary file was left.
  std::vector<std::string> Entries() const;
  std::string dir;
};

Bytes TestReadFile(const std::string& path);
void TestWriteFile(const std::string& path, const Bytes& bytes);

// Little-endian field builders for hand-made files.
void TestPutInt32(Bytes& b, int v);
void TestPutInt16(Bytes& b, int v);
void TestPutString(Bytes& b, const std::string& s);
void TestPutHeader(Bytes& b, const std::string& text, int version);

// Runs fn in a child process that may not write where the file permissions
// forbid it (root's override dropped too); the child's fn result.
bool TestRunWithoutWriteOverride(const std::function<bool()>& fn);
// Runs fn while no file may grow beyond limit bytes (the device is "full").
bool TestRunWithFileSizeLimit(long limit, const std::function<bool()>& fn);

// A fresh, empty working folder for one test.
#pragma once
#include <string>

class TestScratchFolder {
 public:
  // Makes /tmp/<prefix>XXXXXX and makes it the working folder.
  explicit TestScratchFolder(const char* prefix = "mubtest");
  // Returns to the previous working folder and removes the folder.
  ~TestScratchFolder();
  TestScratchFolder(const TestScratchFolder&) = delete;
  TestScratchFolder& operator=(const TestScratchFolder&) = delete;

  // The folder's path; empty when it could not be made or entered.
  const std::string& Path() const { return path_; }
  // Writes a file below the folder ('/' separators), making its folders.
  bool Write(const std::string& relative, const std::string& text) const;
  std::string Read(const std::string& relative) const;
  void MakeFolder(const std::string& relative) const;

 private:
  std::string path_, previous_;
};

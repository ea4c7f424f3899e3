// A fresh, empty working folder for one test, removed afterwards.
#pragma once
#include <string>

class ScratchFolder {
 public:
  ScratchFolder();   // creates it and makes it the working folder
  ~ScratchFolder();  // returns to the previous folder and deletes it
  // Writes a file (relative to the scratch folder, '/' separators).
  void Write(const std::string& path, const std::string& text) const;
  std::string Read(const std::string& path) const;
  void MakeFolder(const std::string& path) const;

 private:
  std::string path_, previous_;
};

// Installs Allegro without a screen, once, for the config routines.
void InstallAllegroHeadless();

// A fresh, empty working folder for one test, removed afterwards.
#pragma once
#include <string>

#include "tests/support/cpp/test_scratch.h"

class ScratchFolder : public TestScratchFolder {
 public:
  ScratchFolder() : TestScratchFolder("mub-app-") {}
};

// Installs Allegro without a screen, once, for the config routines.
void InstallAllegroHeadless();

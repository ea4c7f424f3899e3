// Damaged tracker modules that bring the module library down (a crash, an
// exit, a load that never ends), made from good files: the fuzz seeds and
// the module checker's tests use the same ones.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct BadModule {
  std::string name;  // a file name whose extension gives the type
  std::vector<uint8_t> bytes;
};

// A small playable IT module of one sample and one pattern.
std::vector<uint8_t> BadModules_TinyIt();
// From a good four-channel MOD and the sample game's assault.s3m.
std::vector<BadModule> BadModules_Make(const std::vector<uint8_t>& fourMod, const std::vector<uint8_t>& assaultS3m);

// MP3 test input made with lame (which the setup installs).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One second of a 440 Hz tone at 44,100 Hz followed by one at 22,050 Hz:
// two MP3 files joined, encoded in a scratch folder of its own by the lame
// program given. Empty when lame fails.
std::vector<uint8_t> TestTwoRateMp3(const std::string& lame);

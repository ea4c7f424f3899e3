// Model files for the tests, written with the MS3D writer into a scratch folder.
#pragma once
#include <string>

#include "tools/ms3d/ms3d_writer.h"

// A folder of this test run's own (under MUB_SCRATCH when set).
std::string TestFolder();
// Writes the file under TestFolder() and returns its path.
std::string WriteFixture(const std::string& name, const Ms3dFile& file);
std::string WriteFixtureBytes(const std::string& name, const std::vector<uint8_t>& bytes);

// A small model of every kind of record: two boxes in two groups, the first
// group in material "Orange" (diffuse 1, 0.5, 0; transparency 0.5, textured
// "skin.tga"), the second without a material; two joints "root" and "arm"
// (child of root, at 10, 0, 0) with rotation and position keys; 24 fps, 30 frames.
Ms3dFile TestSampleFile();

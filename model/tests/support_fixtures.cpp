/*
 * Supplies the model tests with files on disk. A sample or altered Ms3dFile is encoded to bytes
 * and written into a folder made on the first request and shared by the whole run. Writing the
 * same name again replaces the earlier fixture, so a test loads its file before writing the next
 * one under that name.
 */
#include "model/tests/support_fixtures.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tools/ms3d/ms3d_shapes.h"

std::string TestFolder() {
  static std::string folder;
  if (folder.empty()) {
    const char* scratch = std::getenv("MUB_SCRATCH");
    std::string base = scratch && *scratch ? scratch : "/tmp";
    std::string pattern = base + "/modeltest.XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer ending in a zero.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (mkdtemp(buf.data())) {
      folder = buf.data();
      // Registered after folder is constructed, so it runs before that string is destroyed. The
      // error code keeps a failed removal from throwing during exit.
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
      });
    } else {
      // The fallback is a shared folder, so no removal is registered for it.
      folder = base;
    }
  }
  return folder;
}

std::string WriteFixtureBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::string path = TestFolder() + "/" + name;
  Ms3d_WriteBytes(path, bytes);
  return path;
}

std::string WriteFixture(const std::string& name, const Ms3dFile& file) {
  return WriteFixtureBytes(name, Ms3d_Encode(file));
}

Ms3dFile TestSampleFile() {
  Ms3dFile f;
  f.fps = 24;
  f.totalFrames = 30;
  int orange = Ms3d_AddMaterial(f, "Orange", 1.0f, 0.5f, 0.0f, "skin.tga");
  f.materials[orange].transparency = 0.5f;
  int g = Ms3d_AddGroup(f, "Body", orange);
  Ms3d_AddBox(f, g, 0, 0, 0, 10, 4, 6, 0);
  g = Ms3d_AddGroup(f, "Arm", -1);
  Ms3d_AddBox(f, g, 10, 1, 1, 20, 3, 5, 1);
  Ms3d_AddJoint(f, "root", "", 0, 0, 0, 0, 0, 0);
  Ms3d_AddJoint(f, "arm", "root", 0, 0, 0, 10, 0, 0);
  // Key times are in seconds here: 0.5 at 24 fps is frame 12.
  f.joints[0].positionKeys = {{0.0f, {0, 0, 0}}, {0.5f, {0, 2, 0}}, {1.0f, {0, 0, 0}}};
  f.joints[1].rotationKeys = {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 1.5f}}};
  return f;
}

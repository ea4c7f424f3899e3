// Fuzz entry for the MS3D reader: any bytes as a model file, then the
// skeleton set-up and a few poses of whatever loaded.
//
// Seeds are the sample models and a few writer-made files (target
// ms3d_corpus); the test model_fuzz_replay runs them through this entry.
// A longer run, with clang:
//   cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMUB_FUZZ=ON
//   cmake --build build-fuzz --target msmodel_fuzz_run
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/msmodel.h"

static bool NoImage(const char*, PYM_Texture*) { return false; }

static const std::string& InputPath() {
  static std::string path;
  if (path.empty()) {
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    path = std::string(dir) + "/msmodel_fuzz_" + std::to_string(getpid()) + ".ms3d";
  }
  return path;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  msModel_SetTextureLoader(NoImage);
  const std::string& path = InputPath();
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return 0;
  if (size) std::fwrite(data, 1, size, fp);
  std::fclose(fp);

  msModel m;
  if (m.Load(path.c_str())) {
    m.SetupJoints();
    const float frames[] = {-1.0f, 0.0f, 0.5f, 7.25f, (float)m.totalFrames};
    for (float f : frames) {
      m.SetFrame(f);
      for (const msTriangle& t : m.triangles)
        for (int k = 0; k < 3; ++k) {
          float out[3];
          const msVertex& v = m.vertices[t.vertexIndices[k]];
          m.TransformVertex(v, out);
          m.TransformNormal(v, t.vertexNormals[k], out);
        }
      for (const msGroup& g : m.groups)
        for (uint16_t i : g.triangleIndices) (void)m.triangles[i].groupIndex;
    }
  }
  std::remove(path.c_str());
  return 0;
}

// Fuzz entry for the MS3D reader: any bytes as a model file, then the
// skeleton set-up and the pose of every frame Model::Load would bake.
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
    // What Model::Load does after reading, without a screen: the bind pose,
    // then every baked frame's pose of every triangle corner.
    m.SetupJoints();
    m.SetFrame(-1.0f);
    m.ForEachBakedFrame(
        [](void* context, int) {
          const msModel& model = *(const msModel*)context;
          for (const msGroup& g : model.groups)
            for (uint16_t ti : g.triangleIndices) {
              const msTriangle& t = model.triangles[ti];
              for (int k = 0; k < 3; ++k) {
                float out[3];
                const msVertex& v = model.vertices[t.vertexIndices[k]];
                model.TransformNormal(v, t.vertexNormals[k], out);
                model.TransformVertex(v, out);
              }
            }
        },
        &m);
  }
  std::remove(path.c_str());
  return 0;
}

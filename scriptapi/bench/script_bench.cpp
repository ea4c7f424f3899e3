// The script host's hot path: one queued event statement, compiled and run
// through the helper, as every shot and hit does; and a map start's compile.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "scriptapi/scriptapi.h"

namespace {

const char* const kScript =
    "int hits = 0;\n"
    "void OnProjectileHit(int type, float x, float y, float z, float angle, int owner) {\n"
    "  hits++;\n"
    "  if (type > 100) SC_ApplyDamageToArea(int(x), int(y), int(z), 40, 10, owner);\n"
    "}\n"
    "void OnFireWeapon(int w, float x, float y, float z, float yaw, float pitch, int id) {\n"
    "  SC_SpawnProjectile(w, int(x), int(y), int(z), yaw, pitch, SC_GetWeaponRange(w), id);\n"
    "}\n"
    "void OnMapStart() { SC_SetCameraPos_AboveTarget(); }\n";

// A scratch working folder holding base/game/game.c for the whole run.
struct Folder {
  std::string path;
  Folder() {
    // The name must be a writable array, because mkdtemp replaces the six X characters in place.
    char name[] = "/tmp/script_benchXXXXXX";
    if (!mkdtemp(name) || chdir(name) != 0) abort();
    path = name;
    // Registration is set before the first compile, so that the SC_ calls in the script resolve.
    SC_SetEngineRegistration(SC_RegisterFunctions);
    if (system("mkdir -p base/game") != 0) abort();
    FILE* f = fopen("base/game/game.c", "wb");
    if (!f) abort();
    fputs(kScript, f);
    fclose(f);
  }
  ~Folder() {
    // The process leaves the folder before deleting it.
    if (chdir("/") == 0 && system(("rm -rf '" + path + "'").c_str()) != 0) perror("rm");
  }
};

Folder& TheFolder() {
  // Built on first use and shared by both benchmarks; its destructor removes the folder at program
  // exit.
  static Folder folder;
  return folder;
}

void BM_RunQueuedEvent(benchmark::State& state) {
  TheFolder();
  SC_CompileGameScript("game\\game.c");
  if (!GameScript.compiled) state.SkipWithError("the script did not compile");
  for (auto _ : state) {
    // Type 1 is not above 100, so the handler only counts the hit and the area damage call is not
    // measured.
    SC_AddScriptToQueue("OnProjectileHit( 1, 120, 4, 340, 64, 7);", false);
    SC_RunScriptQueue();
  }
}
BENCHMARK(BM_RunQueuedEvent);

void BM_CompileScript(benchmark::State& state) {
  TheFolder();
  for (auto _ : state) {
    // The module lives inside the loop, so creating and destroying it is part of the measured
    // time.
    ScriptModule module;
    benchmark::DoNotOptimize(module.Compile("game\\game.c"));
  }
}
BENCHMARK(BM_CompileScript);

}  // namespace

BENCHMARK_MAIN();

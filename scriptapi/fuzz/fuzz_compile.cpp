// Fuzz entry for compiling a script: the input is a script file, compiled
// as a map start compiles one, into an engine with the game's script API.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "script/scriptmodule.h"
#include "scriptapi/scriptapi.h"

static std::string scratch;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (scratch.empty()) {
    char path[] = "/tmp/fuzzscript.XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) abort();
    close(fd);
    scratch = path;
    atexit([] { unlink(scratch.c_str()); });
    SC_SetEngineRegistration(SC_RegisterFunctions);
  }
  FILE* f = fopen(scratch.c_str(), "wb");
  if (!f) abort();
  fwrite(data, 1, size, f);
  fclose(f);
  ScriptModule module;
  bool compiled = module.Compile(scratch.c_str());
  // Either compiled with an engine and no error, or refused with a reason
  // and no engine left behind.
  if (compiled != module.compiled) abort();
  if (compiled && (!module.engine || !module.lastError.empty())) abort();
  if (!compiled && (module.engine || module.lastError.empty())) abort();
  return 0;
}

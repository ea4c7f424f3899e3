/*
 * Turns a script file into an AngelScript engine ready to run statements, once for the game and
 * once for the map. Compile works in a fixed order: message callback, limits, host functions,
 * script text, global initialisers, then the context kept for later statements. A failure after
 * the old engine is released leaves no engine behind. The compiled flag, not the engine pointer,
 * says whether a script may be used, because unloading clears the flag alone.
 */
#include "script/scriptmodule.h"

#include <angelscript.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "services/datapaths.h"
#include "services/messagelog.h"
#include "platform/plat_path.h"
#include "script/scriptcheck.h"
#include "script/scriptlimits.h"
#include "script/scriptqueue.h"
#include "script/scripttoolbars.h"

using namespace AngelScript;

// Both scripts may define a function of the same name; the queue asks MapScript first.
ScriptModule GameScript;
ScriptModule MapScript;

// Each engine holds the one script in a module of this name.
static const char* const kModuleName = "script";

ScriptModule::~ScriptModule() {
  compiled = false;
  ReleaseEngine();
}

void ScriptModule::ReleaseEngine() {
  // The context belongs to the engine, so it goes first. Nulling both pointers makes a second call
  // harmless, such as the destructor's after a failed compile.
  if (context) {
    context->Release();
    context = nullptr;
  }
  if (engine) {
    engine->ShutDownAndRelease();
    engine = nullptr;
  }
}

asIScriptModule* ScriptModule::GetModule() const {
  return engine ? engine->GetModule(kModuleName, asGM_ONLY_IF_EXISTS) : nullptr;
}

// Shared by all modules and read in Compile, so a change reaches only engines created afterwards.
static SC_EngineRegistration engineRegistration = nullptr;

void SC_SetEngineRegistration(SC_EngineRegistration registration) {
  engineRegistration = registration;
}

bool ScriptModule::Compile(const char* fileName) {
  compiled = false;
  lastError = "";
  std::string path = ResolveDataFile(fileName ? fileName : "");
  // This return comes before ReleaseEngine: an engine from an earlier compile stays allocated, but
  // with compiled already false.
  if (!PLAT_FileExists(path)) {
    lastError = "Skipping compile for " + path + " because the file does not exist";
    return false;
  }
  ReleaseEngine();
  engine = asCreateScriptEngine(ANGELSCRIPT_VERSION);
  if (!engine) {
    lastError = "Failed to create script engine";
    return false;
  }
  int r = engine->SetMessageCallback(asFUNCTION(SC_MessageCallback), nullptr, asCALL_CDECL);
  if (r < 0) LogMessage("ScriptModule::Compile: Unable to set the message callback (%d)", r);
  SC_SetEngineLimits(engine);
  // Must precede the build, since the compiler resolves the script's calls against what the engine
  // has registered.
  if (engineRegistration) engineRegistration(engine);
  if (!LoadAndBuild(path.c_str())) {
    ReleaseEngine();
    return false;
  }
  context = engine->CreateContext();
  if (!context) {
    lastError = "Failed to create context for " + path;
    ReleaseEngine();
    return false;
  }
  compiled = true;
  LogMessage("Compiled %s", path.c_str());
  return true;
}

bool ScriptModule::LoadAndBuild(const char* path) {
  std::string name = path ? path : "";
  FILE* f = fopen(PLAT_NativePath(name).c_str(), "rb");
  struct stat info;
  // A folder opens too on this system: it is no script.
  if (f && (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode))) {
    fclose(f);
    f = nullptr;
  }
  if (!f) {
    lastError = "Unable to open file " + name;
    return false;
  }
  // Stays -1 when the seek fails. That and a length of 0 both count as a failed load, so an empty
  // file is never compiled.
  long length = -1;
  if (fseek(f, 0, SEEK_END) == 0) length = ftell(f);
  fseek(f, 0, SEEK_SET);
  std::vector<char> text(length > 0 ? (size_t)length : 0);
  bool read = length > 0 && fread(text.data(), 1, text.size(), f) == text.size();
  fclose(f);
  if (!read) {
    lastError = "Failed to load script file " + name;
    return false;
  }
  // Text the compiler cannot take without crashing never reaches it.
  ScriptCheck check = SC_CheckScriptText(text.data(), text.size());
  if (!check.ok) {
    // Sent through the compiler's own callback, so a refusal looks like any compile error in the
    // log, with file, line and column.
    asSMessageInfo message;
    message.section = name.c_str();
    message.row = check.line;
    message.col = check.column;
    message.type = asMSGTYPE_ERROR;
    message.message = check.message.c_str();
    SC_MessageCallback(&message, nullptr);
    lastError = "Build() failed: " + name;
    return false;
  }
  // asGM_ALWAYS_CREATE discards a module already held under this name, so the text is never added
  // to an earlier script.
  asIScriptModule* module = engine ? engine->GetModule(kModuleName, asGM_ALWAYS_CREATE) : nullptr;
  if (!module || module->AddScriptSection(name.c_str(), text.data(), text.size(), 0) < 0) {
    lastError = "AddScriptSection() failed: " + name;
    return false;
  }
  if (module->Build() < 0 || !InitGlobals(module, name)) {
    lastError = "Build() failed: " + name;
    return false;
  }
  return true;
}

// Runs the script's global initialisers under the time budget.
bool ScriptModule::InitGlobals(asIScriptModule* module, const std::string& name) {
  // The kept context does not exist yet during a build. Passing this one to ResetGlobalVars makes
  // the initialisers run where the timed run can stop them.
  asIScriptContext* ctx = engine->CreateContext();
  if (!ctx) return false;
  int r;
  {
    ScriptTimedRun run(ctx);
    int dropped;
    {
      // The inner block ends the quota before the summary lines below are logged.
      MessageLogQuota quota(SC_SCRIPT_LOG_LINES);
      r = module->ResetGlobalVars(ctx);
      dropped = quota.Dropped();
    }
    if (dropped > 0)
      LogMessage("%s: the global initialisation: %d more log lines dropped (it writes at most %d)",
                 name.c_str(), dropped, SC_SCRIPT_LOG_LINES);
    if (run.Stopped())
      LogMessage("%s: the global initialisation stopped: %s", name.c_str(), run.StopText().c_str());
  }
  ctx->Release();
  return r >= 0;
}

// "Spin(5);" gives "Spin". A bracket in first place is passed over, so "(x)(1)" gives "(x)";
// without a later bracket the whole text is the name.
std::string SC_StatementFunctionName(const char* statement) {
  std::string text = statement ? statement : "";
  size_t open = text.size() > 1 ? text.find('(', 1) : std::string::npos;
  return open == std::string::npos ? text : text.substr(0, open);
}

// Looks only at functions the script itself defines: a statement that calls a host function
// directly gives false.
bool ScriptModule::FunctionExists(const char* statement) const {
  if (!compiled) return false;
  asIScriptModule* module = GetModule();
  if (!module) return false;
  std::string name = SC_StatementFunctionName(statement);
  // Every function counts, overloaded ones too.
  asUINT n = module->GetFunctionCount();
  for (asUINT i = 0; i < n; i++) {
    asIScriptFunction* function = module->GetFunctionByIndex(i);
    if (function && name == function->GetName()) return true;
  }
  return false;
}

void ScriptModule::Unload() { compiled = false; }

void SC_CompileGameScript(const char* fileName) {
  if (!GameScript.Compile(fileName)) LogMessage("%s", GameScript.lastError.c_str());
}

void SC_CompileMapScript(const char* fileName) {
  MapScript.Compile(fileName);
  LogMessage("%s", MapScript.lastError.c_str());
}

void SC_UnloadGameScript() { GameScript.Unload(); }
void SC_UnloadMapScript() { MapScript.Unload(); }

bool SC_FunctionExists(const char* statement) {
  return MapScript.FunctionExists(statement) || GameScript.FunctionExists(statement);
}

void SC_MessageCallback(const asSMessageInfo* message, void*) {
  if (!message) return;
  // Four characters wide like the other two, so the log columns line up.
  const char* type = "ERR ";
  if (message->type == asMSGTYPE_WARNING)
    type = "WARN";
  else if (message->type == asMSGTYPE_INFORMATION)
    type = "INFO";
  LogMessage("%s (line %d, col %d) : %s : %s", message->section ? message->section : "",
             message->row, message->col, type, message->message ? message->message : "");
}

void SC_InitScripting() {
  SC_ClearScriptQueue();
  SC_ClearToolbars();
}

void SC_ShutdownScripting() {
  SC_DestroyToolbars();
  GameScript.Unload();
  MapScript.Unload();
}

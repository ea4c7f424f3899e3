// The two script modules (game and map), each compiled into an engine of its
// own, and the compiler message callback.
#pragma once
#include <string>

// The installed library keeps its types in this namespace.
namespace AngelScript {
class asIScriptEngine;
class asIScriptModule;
class asIScriptContext;
struct asSMessageInfo;
}  // namespace AngelScript
using AngelScript::asIScriptContext;
using AngelScript::asIScriptEngine;
using AngelScript::asIScriptModule;
using AngelScript::asSMessageInfo;

class ScriptModule {
 public:
  std::string lastError;             // empty after a successful compile
  asIScriptEngine* engine = nullptr;  // owned; none before the first compile
  bool compiled = false;

  ScriptModule() = default;
  ~ScriptModule();
  ScriptModule(const ScriptModule&) = delete;
  ScriptModule& operator=(const ScriptModule&) = delete;

  // Compiles the data file (resolved under the data folder) into a fresh
  // engine; the engine held so far is released.
  bool Compile(const char* fileName);
  // Reads the file at path and builds it in the module's engine.
  bool LoadAndBuild(const char* path);
  // Whether the compiled script defines the function the statement calls:
  // the name before the first '(' from the second character on.
  bool FunctionExists(const char* statement) const;
  // Not compiled any more; the engine stays until the next compile.
  void Unload();
  std::string GetLastError() const { return lastError; }

  // The script module inside the engine; null when there is no engine.
  asIScriptModule* GetModule() const;
  // A context kept with the engine for running statements; null when none.
  asIScriptContext* GetContext() const { return context; }

 private:
  asIScriptContext* context = nullptr;
  void ReleaseEngine();
  bool InitGlobals(asIScriptModule* module, const std::string& name);
};

// The name of the function a statement calls.
std::string SC_StatementFunctionName(const char* statement);

extern ScriptModule GameScript;
extern ScriptModule MapScript;

void SC_CompileGameScript(const char* fileName);
void SC_CompileMapScript(const char* fileName);
void SC_UnloadGameScript();
void SC_UnloadMapScript();
// Whether the map script, or else the game script, defines the function.
bool SC_FunctionExists(const char* statement);
void SC_MessageCallback(const asSMessageInfo* message, void* param);

// The functions every new engine gets before a compile (the game's script
// API), handed down at start-up; with none set, engines get nothing.
typedef bool (*SC_EngineRegistration)(asIScriptEngine* engine);
void SC_SetEngineRegistration(SC_EngineRegistration registration);

// Start-up: empties the queue and marks every script toolbar as not existing.
void SC_InitScripting();
// Shut-down and fatal errors: destroys the toolbars, unloads both scripts.
void SC_ShutdownScripting();

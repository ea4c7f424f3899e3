#include "script/scriptqueue.h"

#include <angelscript.h>
#include <angelscript/scripthelper.h>

#include "services/messagelog.h"
#include "script/scriptmodule.h"

using namespace AngelScript;

ScriptQueue TheScriptQueue;
bool SC_MapChanged = false;
bool SC_LevelComplete = false;

void SC_ClearScriptQueue() { TheScriptQueue.count = 0; }

void SC_AddScriptToQueue(const char* statement, bool onlyIfDefined) {
  if (!statement) return;
  if (!GameScript.compiled && !MapScript.compiled) return;
  if (TheScriptQueue.count >= SC_SCRIPT_QUEUE_SIZE) {
    LogMessage("SC_AddScriptToQueue: Unable to run %s, script queue is full", statement);
    return;
  }
  if (onlyIfDefined && !SC_FunctionExists(statement)) return;
  TheScriptQueue.statements[TheScriptQueue.count++] = statement;
}

// Runs one statement in the module's engine. Compile errors reach the log
// through the message callback; a script exception is logged here.
static void RunStatement(ScriptModule& script, const std::string& statement) {
  asIScriptContext* ctx = script.GetContext();
  // A context that is still running something cannot be reused.
  if (ctx && ctx->GetState() == asEXECUTION_ACTIVE) ctx = nullptr;
  bool own = false;
  if (!ctx) {
    ctx = script.engine->CreateContext();
    own = true;
  }
  int r = ExecuteString(script.engine, statement.c_str(), script.GetModule(), ctx);
  if (r == asEXECUTION_EXCEPTION && ctx) {
    asIScriptFunction* where = ctx->GetExceptionFunction();
    LogMessage("SC_RunScriptQueue: %s failed: %s in %s, line %d", statement.c_str(),
               ctx->GetExceptionString(), where ? where->GetDeclaration() : "?",
               ctx->GetExceptionLineNumber());
  }
  if (ctx) ctx->Unprepare();
  if (own && ctx) ctx->Release();
}

void SC_RunScriptQueue() {
  SC_MapChanged = false;
  SC_LevelComplete = false;
  if (!GameScript.compiled && !MapScript.compiled) return;
  // count is read again after each statement: what they queue runs too.
  for (int i = 0; i < TheScriptQueue.count; i++) {
    // A copy: the slot must stay as it is while its statement runs.
    std::string statement = TheScriptQueue.statements[i];
    if (MapScript.compiled && MapScript.FunctionExists(statement.c_str()))
      RunStatement(MapScript, statement);
    else if (GameScript.compiled)
      RunStatement(GameScript, statement);
    else
      // No game script: a statement that only calls the API still runs.
      RunStatement(MapScript, statement);
  }
  TheScriptQueue.count = 0;
}

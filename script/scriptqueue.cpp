#include "script/scriptqueue.h"

#include <angelscript.h>
#include <angelscript/scripthelper.h>

#include "services/messagelog.h"
#include "script/scriptcheck.h"
#include "script/scriptlimits.h"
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

// Runs one statement in the module's engine, under the time budget. Compile
// errors reach the log through the message callback; a script exception and
// a statement stopped for running too long are logged here.
static void RunStatement(ScriptModule& script, const std::string& statement) {
  // The statement is compiled too: the same text limits as for script files.
  ScriptCheck check = SC_CheckScriptText(statement.data(), statement.size());
  if (!check.ok) {
    // The reason first: such a statement may well be longer than a log line.
    LogMessage("SC_RunScriptQueue: Statement refused: %s: %s", check.message.c_str(),
               statement.c_str());
    return;
  }
  asIScriptContext* ctx = script.GetContext();
  // A context that is still running something cannot be reused.
  if (ctx && ctx->GetState() == asEXECUTION_ACTIVE) ctx = nullptr;
  bool own = false;
  if (!ctx) {
    ctx = script.engine->CreateContext();
    own = true;
  }
  if (!ctx) return;
  {
    ScriptTimedRun run(ctx);
    int r, dropped;
    {
      MessageLogQuota quota(SC_SCRIPT_LOG_LINES);
      r = ExecuteString(script.engine, statement.c_str(), script.GetModule(), ctx);
      dropped = quota.Dropped();
    }
    if (dropped > 0)
      LogMessage("SC_RunScriptQueue: %s: %d more log lines dropped (a statement writes at most %d)",
                 statement.c_str(), dropped, SC_SCRIPT_LOG_LINES);
    if (r == asEXECUTION_EXCEPTION) {
      asIScriptFunction* where = ctx->GetExceptionFunction();
      LogMessage("SC_RunScriptQueue: %s failed: %s in %s, line %d", statement.c_str(),
                 ctx->GetExceptionString(), where ? where->GetDeclaration() : "?",
                 ctx->GetExceptionLineNumber());
    } else if (r == asEXECUTION_ABORTED && run.Stopped()) {
      LogMessage("SC_RunScriptQueue: %s stopped: %s", statement.c_str(), run.StopText().c_str());
    }
  }
  ctx->Unprepare();
  if (own) ctx->Release();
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

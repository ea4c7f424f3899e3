/*
 * Sets limits on the AngelScript engine and stops scripts that run too long. A ScriptTimedRun
 * hooks itself to a context for as long as it lives; the line callback then leads to Check, which
 * aborts the script once its counted time exceeds the budget. A ScriptBudgetPause measures its own
 * lifetime and, when destroyed, has that time excluded from the runs still listed.
 */
#include "script/scriptlimits.h"

#include <angelscript.h>

#include <algorithm>
#include <vector>

#include "services/messagelog.h"
#include "platform/plat_clock.h"

using namespace AngelScript;

namespace {

// The runs going on now, innermost last.
std::vector<ScriptTimedRun*>& ActiveRuns() {
  static std::vector<ScriptTimedRun*> runs;
  return runs;
}

void LineCallback(asIScriptContext* ctx, void* param) {
  static_cast<ScriptTimedRun*>(param)->Check(ctx);
}

}  // namespace

bool SC_SetEngineLimits(asIScriptEngine* engine) {
  if (!engine) return false;
  bool ok = true;
  struct {
    asEEngineProp property;
    asPWORD value;
    const char* name;
  } settings[] = {
      {asEP_MAX_STACK_SIZE, (asPWORD)SC_SCRIPT_STACK_BYTES, "the stack size"},
      {asEP_MAX_CALL_STACK_SIZE, (asPWORD)SC_SCRIPT_CALL_DEPTH, "the call depth"},
      {asEP_INIT_GLOBAL_VARS_AFTER_BUILD, 0, "the initialisation of globals"},
  };
  for (const auto& s : settings) {
    int r = engine->SetEngineProperty(s.property, s.value);
    // A refused setting is logged and the others are still tried; the result is then false.
    if (r < 0) {
      LogMessage("SC_SetEngineLimits: Unable to set %s (%d)", s.name, r);
      ok = false;
    }
  }
  return ok;
}

ScriptTimedRun::ScriptTimedRun(asIScriptContext* ctx) : context(ctx), start(PLAT_MonotonicMillis()) {
  // The context and the list keep this address, so the run must not move before its destructor.
  if (context) context->SetLineCallback(asFUNCTION(LineCallback), this, asCALL_CDECL);
  ActiveRuns().push_back(this);
}

ScriptTimedRun::~ScriptTimedRun() {
  if (context) context->ClearLineCallback();
  std::vector<ScriptTimedRun*>& runs = ActiveRuns();
  runs.erase(std::remove(runs.begin(), runs.end(), this), runs.end());
}

// Started at 100 and read at 900 with 300 excluded, the run has used 500 ms.
int64_t ScriptTimedRun::Counted() const { return PLAT_MonotonicMillis() - start - excluded; }

void ScriptTimedRun::Check(asIScriptContext* ctx) {
  // expired is set once, so where keeps the first place; using exactly the budget still passes.
  if (expired || Counted() <= SC_SCRIPT_TIME_BUDGET_MS) return;
  expired = true;
  asIScriptFunction* f = ctx ? ctx->GetFunction() : nullptr;
  where = std::string(f ? f->GetDeclaration() : "?") + ", line " +
          std::to_string(ctx ? ctx->GetLineNumber() : 0);
  if (ctx) ctx->Abort();
}

ScriptBudgetPause::ScriptBudgetPause() : start(PLAT_MonotonicMillis()) {}

ScriptBudgetPause::~ScriptBudgetPause() {
  int64_t spent = PLAT_MonotonicMillis() - start;
  for (ScriptTimedRun* run : ActiveRuns()) run->Exclude(spent);
}

/*
 * Holds running scripts to their limits on time, modal boxes and stack. A ScriptTimedRun enters
 * itself in the ActiveRuns list, and the context's line callback has it compare its counted time
 * with the budget; the box and pause objects reach it through the same list. Each limit ends a run
 * through Stop, which keeps the reason and place and aborts the context. Constructors and
 * destructors do the bookkeeping, so lifetimes have to nest.
 */
#include "script/scriptlimits.h"

#include <angelscript.h>

#include <algorithm>
#include <vector>

#include "services/messagelog.h"
#include "platform/plat_clock.h"
#include "toolkit/pym_closerequest.h"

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
  // A setting that fails is logged and the rest are still tried; one failure is enough for false.
  for (const auto& s : settings) {
    int r = engine->SetEngineProperty(s.property, s.value);
    if (r < 0) {
      LogMessage("SC_SetEngineLimits: Unable to set %s (%d)", s.name, r);
      ok = false;
    }
  }
  return ok;
}

ScriptTimedRun::ScriptTimedRun(asIScriptContext* ctx) : context(ctx), start(PLAT_MonotonicMillis()) {
  if (context) context->SetLineCallback(asFUNCTION(LineCallback), this, asCALL_CDECL);
  ActiveRuns().push_back(this);
}

ScriptTimedRun::~ScriptTimedRun() {
  // The callback carries a bare pointer to this run, so it must not outlive the object.
  if (context) context->ClearLineCallback();
  std::vector<ScriptTimedRun*>& runs = ActiveRuns();
  runs.erase(std::remove(runs.begin(), runs.end(), this), runs.end());
}

// A run started 700 ms ago with 300 ms spent in a box counts 400 and is still within the 500 ms
// budget.
int64_t ScriptTimedRun::Counted() const { return PLAT_MonotonicMillis() - start - excluded; }

void ScriptTimedRun::Check(asIScriptContext*) {
  if (stopped == NOT_STOPPED && Counted() > SC_SCRIPT_TIME_BUDGET_MS) Stop(OUT_OF_TIME);
}

void ScriptTimedRun::Stop(StopReason reason) {
  // The first reason stands; a later call must not overwrite it or the place recorded with it.
  if (stopped != NOT_STOPPED || reason == NOT_STOPPED) return;
  stopped = reason;
  // Inside a registered function the script function that called it is the
  // context's current one.
  asIScriptFunction* f = context ? context->GetFunction() : nullptr;
  where = std::string(f ? f->GetDeclaration() : "?") + ", line " +
          std::to_string(context ? context->GetLineNumber() : 0);
  // Abort is only a request: a registered function that is running still returns normally, and the
  // script ends after that.
  if (context) context->Abort();
}

bool ScriptTimedRun::OpenBox() {
  if (stopped != NOT_STOPPED) return false;
  if (PYM_CloseRequested())
    Stop(CLOSING);
  else if (++boxes > SC_SCRIPT_BOX_LIMIT)
    Stop(TOO_MANY_BOXES);
  return stopped == NOT_STOPPED;
}

std::string ScriptTimedRun::StopText() const {
  std::string why;
  switch (stopped) {
    case NOT_STOPPED: return "";
    case OUT_OF_TIME: why = "it ran longer than " + std::to_string(SC_SCRIPT_TIME_BUDGET_MS) + " ms"; break;
    case TOO_MANY_BOXES: why = "it opened more than " + std::to_string(SC_SCRIPT_BOX_LIMIT) + " modal boxes"; break;
    case CLOSING: why = "the program is closing"; break;
  }
  return why + " (" + where + ")";
}

ScriptBudgetPause::ScriptBudgetPause() : start(PLAT_MonotonicMillis()) {}

ScriptBudgetPause::~ScriptBudgetPause() {
  int64_t spent = PLAT_MonotonicMillis() - start;
  // Outer runs get the time back too, as their clocks went on while the box showed.
  for (ScriptTimedRun* run : ActiveRuns()) run->Exclude(spent);
}

ScriptModalBox::ScriptModalBox() {
  std::vector<ScriptTimedRun*>& runs = ActiveRuns();
  // With no run to count against, only a close request keeps the box from opening.
  mayOpen = runs.empty() ? !PYM_CloseRequested() : runs.back()->OpenBox();
}

ScriptModalBox::~ScriptModalBox() {
  std::vector<ScriptTimedRun*>& runs = ActiveRuns();
  // This body runs before the pause member is destroyed, so the stop is recorded first and the
  // box's time is excluded after it.
  if (mayOpen && !runs.empty() && PYM_CloseRequested()) runs.back()->Stop(ScriptTimedRun::CLOSING);
}

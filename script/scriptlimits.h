// Limits on running scripts: the time one statement (or one script's global
// initialisation) may run, and how deep its calls may go.
//
// The budget is wall time on the monotonic clock, checked by the context's
// line callback at every statement and loop turn. The sample scripts'
// handlers each run well under a millisecond, also in the sanitized build;
// 500 ms is far above that and still short enough that a runaway statement
// is only a stutter. Time spent in a modal box the script opened does not
// count: the player may take as long as they like to answer it.
//
// Boxes: time in them is free, so a statement that opens box after box
// (a loop round a message box) would hold the player for ever. One statement
// may open 20; the next one stops it. A close request also stops the
// statement whose box is showing, so the program can end.
//
// Log lines: one statement writes at most 1,000; past that they are dropped
// and one line after the statement says how many.
//
// The stack: 1 MB of script stack, and at most 5,000 nested script calls.
// Unwinding a script stack grows with the square of its depth; with 1 MB
// alone a simple recursion reaches some 30,000 calls and took tens of
// seconds to fail, with 5,000 it fails in a few dozen milliseconds.
#pragma once
#include <cstdint>
#include <string>

namespace AngelScript {
class asIScriptEngine;
class asIScriptContext;
}  // namespace AngelScript

static const int SC_SCRIPT_TIME_BUDGET_MS = 500;
static const int SC_SCRIPT_STACK_BYTES = 1024 * 1024;
static const int SC_SCRIPT_CALL_DEPTH = 5000;
static const int SC_SCRIPT_BOX_LIMIT = 20;
static const int SC_SCRIPT_LOG_LINES = 1000;

// Applies the stack limits to a new engine, before anything is built in it.
// Global variables are then initialised by the host, under the time budget,
// instead of inside Build().
bool SC_SetEngineLimits(AngelScript::asIScriptEngine* engine);

// Script code run on a context under the time budget: the line callback is
// set for the lifetime of this object and aborts the run once the budget is
// used up.
class ScriptTimedRun {
 public:
  explicit ScriptTimedRun(AngelScript::asIScriptContext* ctx);
  ~ScriptTimedRun();
  ScriptTimedRun(const ScriptTimedRun&) = delete;
  ScriptTimedRun& operator=(const ScriptTimedRun&) = delete;

  enum StopReason { NOT_STOPPED, OUT_OF_TIME, TOO_MANY_BOXES, CLOSING };
  // Whether the callback stopped the run for using up its time.
  bool Expired() const { return stopped == OUT_OF_TIME; }
  // Whether the run was stopped by a limit or a close request, and why.
  StopReason Stopped() const { return stopped; }
  // Why and where, for the log: "it ran longer than 500 ms (int f(int), line 3)".
  std::string StopText() const;
  // Where it was stopped: "int f(int), line 3".
  const std::string& Where() const { return where; }
  // Milliseconds counted against the budget so far.
  int64_t Counted() const;

  // Called by the context at every statement.
  void Check(AngelScript::asIScriptContext* ctx);
  // Time that does not count (a modal box).
  void Exclude(int64_t ms) { excluded += ms; }
  // A box the script is about to open: false (and the run stopped) when it
  // has opened its limit already or the program is closing.
  bool OpenBox();
  // Stops the run at the statement it is on, for the reason given.
  void Stop(StopReason reason);

 private:
  AngelScript::asIScriptContext* context;
  int64_t start;
  int64_t excluded = 0;
  int boxes = 0;
  StopReason stopped = NOT_STOPPED;
  std::string where;
};

// While one of these lives (a modal box a script opened), the time passing
// is not counted against any run.
class ScriptBudgetPause {
 public:
  ScriptBudgetPause();
  ~ScriptBudgetPause();
  ScriptBudgetPause(const ScriptBudgetPause&) = delete;
  ScriptBudgetPause& operator=(const ScriptBudgetPause&) = delete;

 private:
  int64_t start;
};

// A modal box a script opens: counted against the innermost run, its time
// not counted. Open the box only when MayOpen(); a close request that comes
// while it shows stops the run as the box ends.
class ScriptModalBox {
 public:
  ScriptModalBox();
  ~ScriptModalBox();
  ScriptModalBox(const ScriptModalBox&) = delete;
  ScriptModalBox& operator=(const ScriptModalBox&) = delete;
  bool MayOpen() const { return mayOpen; }

 private:
  ScriptBudgetPause pause;
  bool mayOpen = true;
};

// The scripts' string: a reference type around a standard string, counted
// so that an engine can hold it for as long as a reference to it is in use.
// Host functions may therefore take it as "string &inout" without the
// engine-wide permission for unsafe references.
#pragma once
#include <cstddef>
#include <string>

namespace AngelScript {
class asIScriptEngine;
}  // namespace AngelScript

class ScriptString {
 public:
  std::string text;

  ScriptString() = default;
  // The host builds them on its own stack too, e.g. to call an SC_ function.
  ScriptString(const std::string& s) : text(s) {}  // NOLINT: implicit on purpose
  ScriptString(const char* s) : text(s ? s : "") {}  // NOLINT: implicit on purpose
  ScriptString(const ScriptString& other) : text(other.text) {}
  ScriptString& operator=(const ScriptString& other) {
    text = other.text;
    return *this;
  }

  void AddRef() const { ++refCount; }
  // Deletes the string when the last reference goes; only for strings made
  // with new (the engines' own).
  void Release() const;

 private:
  mutable int refCount = 1;
};

// Registers "string" on the engine: the type, its operators and methods, and
// the factory of string constants. False (after logging) when any failed.
bool SC_RegisterScriptString(AngelScript::asIScriptEngine* engine);

// The number of distinct string constants the engines hold now.
size_t SC_ScriptStringConstantCount();

/*
 * Implements the counted string that scripts use and registers it, with its operators and methods,
 * on an engine. The engine calls the free functions directly: the string a method is called on is
 * the last parameter, except in Concatenate(), and a new string is returned with a count of one
 * that the caller takes over. Literals come from a single cache shared by the engines, which
 * counts the uses of each text. Registrar logs a failed registration and carries on, so one run
 * reports every failure.
 */
#include "script/scriptstring.h"

#include <angelscript.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>

#include "services/messagelog.h"

using namespace AngelScript;

// The count starts at one, so a string made with new goes away on the release that matches its
// creation. It is a plain int: two threads must not change it at once.
void ScriptString::Release() const {
  if (--refCount == 0) delete this;
}

namespace {

// String constants, one object per distinct text, shared by every engine.
class StringConstants : public asIStringFactory {
 public:
  // The length decides where the text ends, so zero bytes inside a literal are kept. The first
  // request for a text makes the object with a use count of 1, the next returns the same pointer
  // and raises it to 2; each request needs its own ReleaseStringConstant().
  const void* GetStringConstant(const char* data, asUINT length) override {
    std::string text(data ? data : "", data ? length : 0);
    auto found = cache.find(text);
    if (found != cache.end()) {
      found->second.second++;
      return found->second.first;
    }
    ScriptString* s = new ScriptString(text);
    cache.emplace(std::move(text), std::make_pair(s, 1));
    return s;
  }

  int ReleaseStringConstant(const void* str) override {
    if (!str) return asERROR;
    // Constants are read-only to scripts, so the text still finds the entry.
    auto found = cache.find(static_cast<const ScriptString*>(str)->text);
    // The pointer is compared too: a string made by a script may have the same text as a constant
    // without being the cached object.
    if (found == cache.end() || found->second.first != str) return asERROR;
    // The use count is separate from the string's own reference count. With two uses the first
    // release leaves the entry alone; the second gives up the cache's reference and removes the
    // entry.
    if (--found->second.second == 0) {
      found->second.first->Release();
      cache.erase(found);
    }
    return asSUCCESS;
  }

  // Either output may be null, so a caller can ask for the length first and then pass a buffer of
  // that size. No terminating zero is written.
  int GetRawStringData(const void* str, char* data, asUINT* length) const override {
    if (!str) return asERROR;
    const std::string& text = static_cast<const ScriptString*>(str)->text;
    if (length) *length = (asUINT)text.size();
    if (data) text.copy(data, text.size());
    return asSUCCESS;
  }

  size_t Count() const { return cache.size(); }

 private:
  std::unordered_map<std::string, std::pair<ScriptString*, int>> cache;
};

// Made once and kept to the end: engines released late at exit still give
// their constants back to it.
StringConstants* Constants() {
  static StringConstants* constants = new StringConstants;
  return constants;
}

// With no script running there is no active context and nothing is raised, so callers still need a
// return value of their own.
void SetException(const char* text) {
  if (asIScriptContext* ctx = asGetActiveContext()) ctx->SetException(text);
}

ScriptString* Factory() { return new ScriptString; }
ScriptString* CopyFactory(const ScriptString& other) { return new ScriptString(other); }

ScriptString& Assign(const ScriptString& other, ScriptString& self) {
  self.text = other.text;
  return self;
}

ScriptString& AddAssign(const ScriptString& other, ScriptString& self) {
  self.text += other.text;
  return self;
}

bool Equals(const ScriptString& other, const ScriptString& self) { return self.text == other.text; }

// Reduced to -1, 0 or 1, seen from the string itself: "a" compared with "b" gives -1.
int Compare(const ScriptString& other, const ScriptString& self) {
  int c = self.text.compare(other.text);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Here the string itself comes first, so this one is registered with asCALL_CDECL_OBJFIRST.
// Swapping the convention would reverse the joined text.
ScriptString* Concatenate(const ScriptString& self, const ScriptString& other) {
  return new ScriptString(self.text + other.text);
}

// Numbers and bools as text, as the standard string add-on writes them.
template <typename T>
std::string AsText(T value) {
  // The stream's default format keeps six significant digits: 3.14159265 becomes "3.14159" and
  // 1234567.0 becomes "1.23457e+06".
  std::ostringstream out;
  out << value;
  return out.str();
}
// Without this case the stream would write 1 and 0.
template <>
std::string AsText<bool>(bool value) {
  return value ? "true" : "false";
}

template <typename T>
ScriptString& AssignValue(T value, ScriptString& self) {
  self.text = AsText(value);
  return self;
}
template <typename T>
ScriptString& AddAssignValue(T value, ScriptString& self) {
  self.text += AsText(value);
  return self;
}
template <typename T>
ScriptString* AddValue(T value, const ScriptString& self) {
  return new ScriptString(self.text + AsText(value));
}
// Serves opAdd_r, where the value stands on the left: 1 + "a" gives "1a".
template <typename T>
ScriptString* AddValueLeft(T value, const ScriptString& self) {
  return new ScriptString(AsText(value) + self.text);
}

asUINT Length(const ScriptString& self) { return (asUINT)self.text.size(); }
bool IsEmpty(const ScriptString& self) { return self.text.empty(); }
// Growing fills the new bytes with zeros.
void Resize(asUINT size, ScriptString& self) { self.text.resize(size); }

// The index equal to the length is refused as well. The pointer leads into the string's own
// buffer, so it is good only until the text changes its length or is reassigned.
uint8_t* CharAt(asUINT index, ScriptString& self) {
  if (index >= self.text.size()) {
    SetException("Out of range");
    return nullptr;
  }
  return reinterpret_cast<uint8_t*>(&self.text[index]);
}

// From "hello", start 1 and count 3 give "ell"; a negative count takes the rest, and a count past
// the end is cut short. The first test keeps substr() from throwing when start lies beyond the
// end.
ScriptString* Substring(asUINT start, int count, const ScriptString& self) {
  if (start >= self.text.size()) return new ScriptString;
  size_t n = count < 0 ? std::string::npos : (size_t)count;
  return new ScriptString(self.text.substr(start, n));
}

int FindFirst(const ScriptString& what, asUINT start, const ScriptString& self) {
  size_t at = self.text.find(what.text, start);
  return at == std::string::npos ? -1 : (int)at;
}

// start is the last place where a match may begin: for "abc" in "abcabc", 2 gives 0 and -1 gives
// 3.
int FindLast(const ScriptString& what, int start, const ScriptString& self) {
  size_t at = self.text.rfind(what.text, start < 0 ? std::string::npos : (size_t)start);
  return at == std::string::npos ? -1 : (int)at;
}

// A position equal to the length is allowed and appends; beyond it, insert() would throw a C++
// exception, so a script exception is raised instead.
void Insert(asUINT pos, const ScriptString& other, ScriptString& self) {
  if (pos > self.text.size()) {
    SetException("Out of range");
    return;
  }
  self.text.insert(pos, other.text);
}

// A position equal to the length removes nothing, and a negative count removes everything from pos
// on.
void Erase(asUINT pos, int count, ScriptString& self) {
  if (pos > self.text.size()) {
    SetException("Out of range");
    return;
  }
  self.text.erase(pos, count < 0 ? std::string::npos : (size_t)count);
}

struct Registrar {
  asIScriptEngine* engine;
  bool ok = true;

  void Check(int r, const char* what) {
    if (r >= 0) return;
    LogMessage("SC_RegisterScriptString: Unable to register %s (%d)", what, r);
    ok = false;
  }
  void Behaviour(asEBehaviours b, const char* decl, const asSFuncPtr& f, asDWORD conv) {
    Check(engine->RegisterObjectBehaviour("string", b, decl, f, conv), decl);
  }
  void Method(const char* decl, const asSFuncPtr& f) {
    Check(engine->RegisterObjectMethod("string", decl, f, asCALL_CDECL_OBJLAST), decl);
  }
  // T has to be the native type behind the script type named, since the engine passes the argument
  // in that form.
  template <typename T>
  void Number(const char* type) {
    std::string t = type;
    std::string decls[4] = {"string &opAssign(" + t + ")", "string &opAddAssign(" + t + ")",
                            "string@ opAdd(" + t + ") const", "string@ opAdd_r(" + t + ") const"};
    Method(decls[0].c_str(), asFUNCTION(AssignValue<T>));
    Method(decls[1].c_str(), asFUNCTION(AddAssignValue<T>));
    Method(decls[2].c_str(), asFUNCTION(AddValue<T>));
    Method(decls[3].c_str(), asFUNCTION(AddValueLeft<T>));
  }
};

}  // namespace

size_t SC_ScriptStringConstantCount() { return Constants()->Count(); }

bool SC_RegisterScriptString(asIScriptEngine* engine) {
  if (!engine) return false;
  Registrar r{engine};
  // The type comes first because the later declarations name it. Its size is 0 since scripts hold
  // it by reference and the factories allocate it.
  r.Check(engine->RegisterObjectType("string", 0, asOBJ_REF), "string");
  r.Behaviour(asBEHAVE_FACTORY, "string@ f()", asFUNCTION(Factory), asCALL_CDECL);
  r.Behaviour(asBEHAVE_FACTORY, "string@ f(const string &in)", asFUNCTION(CopyFactory),
              asCALL_CDECL);
  r.Behaviour(asBEHAVE_ADDREF, "void f()", asMETHOD(ScriptString, AddRef), asCALL_THISCALL);
  r.Behaviour(asBEHAVE_RELEASE, "void f()", asMETHOD(ScriptString, Release), asCALL_THISCALL);
  r.Check(engine->RegisterStringFactory("string", Constants()), "the string constants");

  r.Method("string &opAssign(const string &in)", asFUNCTION(Assign));
  r.Method("string &opAddAssign(const string &in)", asFUNCTION(AddAssign));
  r.Method("bool opEquals(const string &in) const", asFUNCTION(Equals));
  r.Method("int opCmp(const string &in) const", asFUNCTION(Compare));
  r.Check(engine->RegisterObjectMethod("string", "string@ opAdd(const string &in) const",
                                       asFUNCTION(Concatenate), asCALL_CDECL_OBJFIRST),
          "string@ opAdd(const string &in) const");
  r.Number<double>("double");
  r.Number<float>("float");
  r.Number<int64_t>("int64");
  r.Number<uint64_t>("uint64");
  r.Number<bool>("bool");

  r.Method("uint length() const", asFUNCTION(Length));
  r.Method("bool isEmpty() const", asFUNCTION(IsEmpty));
  r.Method("void resize(uint)", asFUNCTION(Resize));
  // Both forms share CharAt(); the const declaration makes the byte read-only when the string is
  // const.
  r.Method("uint8 &opIndex(uint)", asFUNCTION(CharAt));
  r.Method("const uint8 &opIndex(uint) const", asFUNCTION(CharAt));
  r.Method("string@ substr(uint start = 0, int count = -1) const", asFUNCTION(Substring));
  r.Method("int findFirst(const string &in, uint start = 0) const", asFUNCTION(FindFirst));
  r.Method("int findLast(const string &in, int start = -1) const", asFUNCTION(FindLast));
  r.Method("void insert(uint pos, const string &in other)", asFUNCTION(Insert));
  r.Method("void erase(uint pos, int count = -1)", asFUNCTION(Erase));
  return r.ok;
}

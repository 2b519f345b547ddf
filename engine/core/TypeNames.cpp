/*
 * Keeps one printable name per C++ type, either declared through Record or worked out from the
 * mangled name on the first call to Of. Both paths store their text in a single process-wide
 * table.
 */
#include "engine/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>

namespace engine {

namespace {
struct Entry {
  const std::string* name = nullptr;
  bool declared = false;
};
struct Table {
  std::map<std::type_index, Entry> byType;
  std::deque<std::string> texts;  // never shrinks: every c_str() handed out stays valid
  const std::string* Keep(std::string s) { return &texts.emplace_back(std::move(s)); }
};
Table& Names() {
  static Table table;
  return table;
}
}  // namespace

void TypeNames::Record(std::type_index type, const std::string& name) {
  Table& t = Names();
  Entry& e = t.byType[type];
  if (e.declared) return;
  // Replaces a name that Of made up earlier. Pointers already given out still show the old text,
  // which stays in the deque.
  e = {t.Keep(name), true};
}

std::string TypeNames::Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && d ? std::string(d.get()) : std::string(mangled);
}

std::string TypeNames::Cpp(std::type_index type) { return Demangle(type.name()); }

const char* TypeNames::Of(std::type_index type) {
  Table& t = Names();
  Entry& e = t.byType[type];
  if (!e.name) {
    // Namespaces dropped, template arguments kept: "Morvane::SaveManager" is "SaveManager".
    std::string full = Cpp(type);
    // The search for "::" stops at the first '<', so "a::Box<b::Item>" becomes "Box<b::Item>" and
    // not "Item>".
    size_t cut = full.find('<');
    size_t colon = full.rfind("::", cut == std::string::npos ? std::string::npos : cut);
    e.name = t.Keep(colon == std::string::npos ? full : full.substr(colon + 2));
  }
  return e.name->c_str();
}

}  // namespace engine

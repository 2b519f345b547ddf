#pragma once
// The one name of a C++ type in log lines, error texts and scene files: the name it is declared
// under (the scene module records it here when a type registers), or, for a type nobody
// declared (test doubles, helpers), its C++ name without namespaces.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

class TypeNames {
 public:
  // Called by the type registry; a type keeps the first name it gets.
  static void Record(std::type_index type, const std::string& name);
  // The declared name, or the C++ name without namespaces. The pointer lives as long as the
  // process.
  static const char* Of(std::type_index type);
  // The full C++ name with namespaces, for texts about types that are not declared.
  static std::string Cpp(std::type_index type);
  // The readable form of a mangled name (typeid(x).name()).
  static std::string Demangle(const char* mangled);
};

}  // namespace engine

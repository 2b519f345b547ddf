/*
 * Turns an exception pointer into text by rethrowing it and catching it by type. A null pointer
 * gives an empty string, so the Exception() of a task that has not faulted can be passed in.
 */
#include "sdk/common/Task.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace sdk {
namespace {

// The exception's C++ type name as a reader knows it ("std::runtime_error"), for error texts.
std::string TypeNameOf(const std::exception& x) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the holder releases it with std::free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(x).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(x).name();
}

}  // namespace

std::string ErrorMessage(const std::exception_ptr& e) {
  if (!e) return {};
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string ErrorDescription(const std::exception_ptr& e) {
  if (!e) return {};
  try {
    // SdkError derives from std::exception, so its handler must stand first.
    std::rethrow_exception(e);
  } catch (const SdkError& x) {
    return x.Describe();
  } catch (const std::exception& x) {
    return TypeNameOf(x) + ": " + x.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace sdk

#include "sdk/common/Task.h"

#include "engine/scene/TypeRegistry.h"

namespace sdk {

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
    std::rethrow_exception(e);
  } catch (const SdkError& x) {
    return x.Describe();
  } catch (const std::exception& x) {
    return engine::detail::Demangle(typeid(x).name()) + ": " + x.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace sdk

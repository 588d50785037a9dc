// Opening a shared library with dlopen and looking up its functions.
#include "engine/platform/shared_library.h"

#include <SDL.h>
#include <dlfcn.h>

#include <utility>

namespace sprout::platform {
namespace {

std::string lastLoaderError() {
    const char* error = dlerror();
    return error != nullptr ? error : "no reason given";
}

}  // namespace

void setSdlError(const std::string& text) {
    SDL_SetError("%s", text.c_str());
}

SharedLibrary::SharedLibrary(std::string name, std::string soname, std::string package)
    : name_(std::move(name)), soname_(std::move(soname)), package_(std::move(package)) {
    // Lazy binding, as for the libraries the executable links: only the functions called get resolved,
    // which keeps the opening short. The functions the engine calls are looked up (and checked) at once.
    handle_ = dlopen(soname_.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle_ == nullptr) {
        failure_ = name_ + " (" + soname_ + ") cannot be opened: " + lastLoaderError() +
                   "; the Debian package " + package_ + " installs it";
    }
}

void* SharedLibrary::findAddress(const char* symbol) {
    if (handle_ == nullptr) return nullptr;
    dlerror();
    void* const address = dlsym(handle_, symbol);
    if (address == nullptr && failure_.empty()) {
        failure_ = name_ + " (" + soname_ + ") has no function " + symbol + ": " + lastLoaderError() +
                   "; expected the version the Debian package " + package_ + " installs";
    }
    return address;
}

}  // namespace sprout::platform

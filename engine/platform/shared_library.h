// A shared library opened at run time by its soname, for the libraries the game needs only once it draws
// images or text: opening them when first needed keeps their trees out of the process's start-up.
#pragma once

#include <string>

namespace sprout::platform {

// Sets SDL's error text, which the failing call's caller reads.
void setSdlError(const std::string& text);

class SharedLibrary {
  public:
    // Opens `soname` (such as "libSDL2_image-2.0.so.0"); `name` and `package` only word the failure.
    // The library stays open for the rest of the process: worker threads may still be in its code
    // while the process ends.
    SharedLibrary(std::string name, std::string soname, std::string package);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    // Why the library or one of its functions is missing, naming both; empty while all is well.
    const std::string& failure() const { return failure_; }

    // The function named `symbol`, or nullptr with failure() saying which is missing.
    template <typename Function>
    Function* find(const char* symbol) {
        return reinterpret_cast<Function*>(findAddress(symbol));
    }

  private:
    void* findAddress(const char* symbol);

    std::string name_;
    std::string soname_;
    std::string package_;
    void* handle_ = nullptr;
    std::string failure_;
};

// The functions a library gave, once opened, or nullptr with SDL's error set to why they are missing
// (for the caller to log: the loaders themselves may run on any thread). `Functions` has a `failure`
// text, empty when every function was found.
template <typename Functions>
const Functions* availableOrSetError(const Functions& opened) {
    if (opened.failure.empty()) return &opened;
    setSdlError(opened.failure);
    return nullptr;
}

}  // namespace sprout::platform

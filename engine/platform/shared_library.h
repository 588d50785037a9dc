// A shared library opened at run time by its soname, for the libraries the game needs only once it draws
// images or text: opening them when first needed keeps their trees out of the process's start-up.
#pragma once

#include <string>

namespace sprout::platform {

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

}  // namespace sprout::platform

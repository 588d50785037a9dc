// The standard headers the browser build adds to its C++ library: number conversions that read and
// write like the standard's, and coroutines that suspend, resume and finish. Built for the browser and
// run with node by ./test (no GoogleTest there).
#include <charconv>
#include <coroutine>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

int passed = 0;
int failed = 0;

void expect(bool condition, const std::string& what) {
    if (condition) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAILED %s\n", what.c_str());
}

struct ReadCase {
    const char* text;
    std::errc status;
    size_t used;  // characters read
    float value;  // the value after the call (42 when it must stay untouched)
};

void readsLikeTheStandard() {
    const ReadCase cases[] = {
        {"1.5", std::errc(), 3, 1.5F},
        {"-0.25x", std::errc(), 5, -0.25F},
        {"3e2", std::errc(), 3, 300.0F},
        {"12abc", std::errc(), 2, 12.0F},
        {"+1", std::errc::invalid_argument, 0, 42.0F},  // no plus sign
        {" 1", std::errc::invalid_argument, 0, 42.0F},  // no leading space
        {"", std::errc::invalid_argument, 0, 42.0F},
        {"abc", std::errc::invalid_argument, 0, 42.0F},
        {"0x10", std::errc(), 1, 0.0F},  // the general format stops after the zero
        {"1e99", std::errc::result_out_of_range, 4, 42.0F},
    };
    for (const ReadCase& test : cases) {
        float value = 42.0F;
        const char* end = test.text + std::strlen(test.text);
        const auto result = std::from_chars(test.text, end, value);
        const std::string name = std::string("from_chars \"") + test.text + "\"";
        expect(result.ec == test.status, name + ": status");
        expect(result.ptr == test.text + test.used, name + ": characters read");
        expect(value == test.value, name + ": value " + std::to_string(value));
    }
    // Only the given range is read, even when a number goes on past it.
    const char* digits = "12345";
    float value = 0.0F;
    const auto result = std::from_chars(digits, digits + 2, value);
    expect(result.ptr == digits + 2 && value == 12.0F, "from_chars stops at the end of its range");
}

struct WriteCase {
    float value;
    const char* text;
};

void writesTheShortestText() {
    const WriteCase cases[] = {
        {0.5F, "0.5"}, {0.1F, "0.1"},    {100.0F, "100"},      {1.0F, "1"},           {-2.25F, "-2.25"},
        {0.0F, "0"},   {1e20F, "1e+20"}, {1.5e-7F, "1.5e-07"}, {123456.0F, "123456"}, {0.3F, "0.3"},
    };
    for (const WriteCase& test : cases) {
        char text[64];
        const auto result = std::to_chars(text, text + sizeof text, test.value);
        const std::string written(text, result.ptr);
        expect(result.ec == std::errc() && written == test.text,
               std::string("to_chars ") + test.text + ": wrote \"" + written + "\"");
    }
    // Every written text reads back to the same value.
    for (float value = 0.001F; value < 1000.0F; value *= 1.37F) {
        char text[64];
        const auto written = std::to_chars(text, text + sizeof text, value);
        float back = 0.0F;
        std::from_chars(text, written.ptr, back);
        if (back != value) expect(false, "round trip of " + std::string(text, written.ptr));
    }
    char small[2];
    expect(std::to_chars(small, small + sizeof small, 0.125F).ec == std::errc::value_too_large,
           "to_chars reports a buffer too small");
}

// A counter that yields each number, as the engine's routines wait between steps.
struct Counter {
    struct promise_type {
        int current = 0;
        Counter get_return_object() {
            return Counter{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int value) {
            current = value;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Counter countTo(int last) {
    for (int value = 1; value <= last; ++value) co_yield value;
}

void coroutinesSuspendAndFinish() {
    Counter counter = countTo(3);
    std::string seen;
    for (counter.handle.resume(); !counter.handle.done(); counter.handle.resume())
        seen += std::to_string(counter.handle.promise().current);
    expect(seen == "123", "a coroutine yields 1, 2, 3 and finishes (saw " + seen + ")");
    const auto again = std::coroutine_handle<Counter::promise_type>::from_address(counter.handle.address());
    expect(again == counter.handle && again.done(), "a handle made from an address is the same coroutine");
    counter.handle.destroy();
}

}  // namespace

int main() {
    readsLikeTheStandard();
    writesTheShortestText();
    coroutinesSuspendAndFinish();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

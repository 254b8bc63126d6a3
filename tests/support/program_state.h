// Program-wide state that lives with the layer owning it (the shell's
// window numbers, the program's name, the background budget ...), put back
// by the tests' main before each test and after it, as ResetFrameworkState()
// puts back the framework's. Each layer's variables are registered in
// tests/support/program_state/<layer>.cpp, which every test program that
// links the layer is built with (tests/CMakeLists.txt).
#pragma once

#include <functional>
#include <optional>

// Adds reset to those the tests' main runs around each test.
bool AddStateReset(std::function<void()> reset);

// Registers variable to be put back, around each test, to the value it held
// before the first test ran.
template <class T>
bool KeepAsAtStart(T& variable) {
    return AddStateReset([&variable, start = std::optional<T>()]() mutable {
        if (!start) start = variable;
        else variable = *start;
    });
}

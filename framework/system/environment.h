// Reading the process environment the way DOS and Windows programs do.
#pragma once

#include <string>

// The value of an environment variable, "" when it is not set. The first
// entry whose name equals name, ASCII letters compared without regard to
// case, gives it ("windir" finds "WINDIR=..."). Never cut.
std::string EnvValue(const std::string& name);

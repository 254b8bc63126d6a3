// Text between the UTF-8 in which the program keeps every name on Windows (as
// it does on POSIX) and the UTF-16 of the system's wide calls. A name may hold
// a lone surrogate, which is no character: it is carried through UTF-8 as the
// three bytes its code would take, so that every name comes back as the
// system gave it.
#pragma once

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

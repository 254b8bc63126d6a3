// Text between the console's OEM code page, in which the program keeps every
// name, and the UTF-16 of the system's wide calls.
#pragma once

#include <string>

std::wstring WideFromOem(const std::string& text);
// Characters the OEM code page lacks become '?'.
std::string OemFromWide(const wchar_t* text);

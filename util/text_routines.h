// Text routines in code page 437: upper-casing that knows the German
// umlauts, and numbers with a dot between groups of three digits.
#pragma once

#include <cstdint>
#include <string>

// a..z and ä ö ü to their capitals; every other character (ß, é, digits,
// capitals) unchanged.
char UpCaseGerman(char c);
// The text with UpCaseGerman applied to every character; same length.
std::string UpStrGerman(const std::string& text);
// 1234567 -> "1.234.567"; numbers below 1000 (negative ones too) ungrouped,
// right-aligned in three columns ("  7", "-42", "-1000").
std::string GroupThousands(std::int32_t n);

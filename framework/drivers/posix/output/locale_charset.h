// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), read from
// the environment without changing the program's own locale.
#pragma once

#include "drivers/posix/output/glyph_table.h"

TCharset LocaleCharset();

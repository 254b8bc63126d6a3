#include "drivers/posix/output/locale_charset.h"

#include <langinfo.h>
#include <locale.h>

TCharset LocaleCharset() {
    // A locale that the system does not have is the C locale, as for every
    // other program.
    locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return TCharset::Ascii;
    // The locale stays loaded until the next question, as for a program that
    // sets its own: letting it go at once costs more at start-up than keeping
    // its pages mapped.
    static locale_t kept = static_cast<locale_t>(0);
    if (kept != static_cast<locale_t>(0)) ::freelocale(kept);
    kept = locale;
    return CharsetFromCodeset(::nl_langinfo_l(CODESET, locale));
}

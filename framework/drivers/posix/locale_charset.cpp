#include "drivers/posix/locale_charset.h"

#include <langinfo.h>
#include <locale.h>

TCharset LocaleCharset() {
    // A locale that the system does not have is the C locale, as for every
    // other program.
    locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return TCharset::Ascii;
    const TCharset charset = CharsetFromCodeset(::nl_langinfo_l(CODESET, locale));
    ::freelocale(locale);
    return charset;
}

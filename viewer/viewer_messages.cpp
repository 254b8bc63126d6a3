#include "viewer/viewer_messages.h"

#include "core/codepage437.h"
#include "util/short_string.h"
#include "util/text_routines.h"

namespace {
constexpr char EndOfLine = 13;
constexpr char Centre = 3;
}  // namespace

std::string NotFoundText(const std::string& path) {
    TShortString<255> text(std::string{EndOfLine, Centre} + "Achtung:" + EndOfLine + EndOfLine + Centre + "Datei ");
    text += UpStrGerman(path);
    text += " existiert nicht!";
    text += std::string{EndOfLine, Centre};
    text += "Bitte Pfadeinstellung kontrollieren!";
    return text;
}

std::string CannotOpenText(const std::string& name) {
    TShortString<255> text(std::string{Centre} + "Achtung" + EndOfLine + Centre + "Kann Datei ");
    text += name;
    text += " nicht öffnen."_oem;
    return text;
}

bool DocumentTooLarge(std::uint64_t size) {
    const double required = double(size) + 8192.0;
    return required * 1.2 > DocumentMemoryLimit;
}

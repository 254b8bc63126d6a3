/*
 * Maps code page 437 bytes to capitals one for one, and builds dotted numbers from the lowest
 * group up.
 */
#include "util/text_routines.h"

char UpCaseGerman(char c) {
    // Compared as unsigned: where char is signed, 0x84 would be negative and match no case.
    switch (static_cast<unsigned char>(c)) {
    case 0x84: return char(0x8E);  // ä
    case 0x81: return char(0x9A);  // ü
    case 0x94: return char(0x99);  // ö
    default: break;
    }
    return (c >= 'a' && c <= 'z') ? char(c - 0x20) : c;
}

std::string UpStrGerman(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) c = UpCaseGerman(c);
    return upper;
}

std::string GroupThousands(std::int32_t n) {
    if (n < 1000) {
        std::string digits = std::to_string(n);
        if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
        return digits;
    }
    std::string grouped;
    // 1234567 grows as "567.", "234.567.", "001.234.567."; the last dot and the leading zeros go
    // afterwards.
    while (n > 0) {
        const std::string group = std::to_string(n % 1000);
        n /= 1000;
        grouped.insert(0, std::string(3 - group.size(), '0') + group + '.');
    }
    grouped.pop_back();
    // The highest group is at least 1: this drops its leading zeros only.
    for (int i = 0; i < 3 && grouped.front() == '0'; ++i) grouped.erase(0, 1);
    return grouped;
}

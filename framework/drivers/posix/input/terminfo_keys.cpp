/*
 * Collects key sequences by asking the lookup for one capability name after another. Plain
 * function keys come first, then the modified ones in whichever numbering the terminal follows,
 * then the table of cursor and editing keys. Every answer passes through Add, which skips unusable
 * strings and sequences already in the list, so the order of these steps decides which key owns a
 * shared sequence.
 */
#include "drivers/posix/input/terminfo_keys.h"

#include <string_view>

namespace {

struct TNamedCap {
    const char* name;
    TTermKey key;
    std::uint8_t mods;
};

constexpr TNamedCap kCursorCaps[] = {
    {"kcuu1", TTermKey::Up, 0},
    {"kcud1", TTermKey::Down, 0},
    {"kcub1", TTermKey::Left, 0},
    {"kcuf1", TTermKey::Right, 0},
    {"khome", TTermKey::Home, 0},
    {"kend", TTermKey::End, 0},
    {"kpp", TTermKey::PgUp, 0},
    {"knp", TTermKey::PgDn, 0},
    {"kich1", TTermKey::Ins, 0},
    {"kdch1", TTermKey::Del, 0},
    {"kcbt", TTermKey::Tab, tmShift},
    {"kent", TTermKey::Enter, 0},
    {"kbs", TTermKey::Back, 0},
    {"kri", TTermKey::Up, tmShift},
    {"kind", TTermKey::Down, tmShift},
    {"kLFT", TTermKey::Left, tmShift},
    {"kRIT", TTermKey::Right, tmShift},
    {"kHOM", TTermKey::Home, tmShift},
    {"kEND", TTermKey::End, tmShift},
    {"kPRV", TTermKey::PgUp, tmShift},
    {"kNXT", TTermKey::PgDn, tmShift},
    {"kIC", TTermKey::Ins, tmShift},
    {"kDC", TTermKey::Del, tmShift},
    // Alt, Ctrl variants that ncurses names as extended capabilities.
    {"kUP3", TTermKey::Up, tmAlt},
    {"kDN3", TTermKey::Down, tmAlt},
    {"kLFT3", TTermKey::Left, tmAlt},
    {"kRIT3", TTermKey::Right, tmAlt},
    {"kUP5", TTermKey::Up, tmCtrl},
    {"kDN5", TTermKey::Down, tmCtrl},
    {"kLFT5", TTermKey::Left, tmCtrl},
    {"kRIT5", TTermKey::Right, tmCtrl},
    {"kHOM5", TTermKey::Home, tmCtrl},
    {"kEND5", TTermKey::End, tmCtrl},
    {"kPRV5", TTermKey::PgUp, tmCtrl},
    {"kNXT5", TTermKey::PgDn, tmCtrl},
    {"kDC5", TTermKey::Del, tmCtrl},
};

void Add(std::vector<TKeyString>& keys, std::string seq, TTermKey key, std::uint8_t mods) {
    // The empty string of an absent capability ends here too, so callers pass on what the lookup
    // returns unchecked.
    if (seq.size() < 2 || seq[0] != '\x1b') return;
    for (const auto& k : keys)
        if (k.Sequence == seq) return;
    keys.push_back({std::move(seq), key, mods});
}

std::string FunctionCap(int n) { return "kf" + std::to_string(n); }

}  // namespace

std::vector<TKeyString> KeyStringsFrom(const TCapabilityLookup& lookup) {
    std::vector<TKeyString> keys;
    for (int i = 0; i < 12; ++i) Add(keys, lookup(FunctionCap(i + 1).c_str()), FunctionKey(i), 0);

    // Beyond F12 terminals differ. xterm and its kin number the modified keys
    // in blocks of twelve (kf13 is Shift-F1, "\E[1;2P"); the VT220 heritage
    // (linux console, rxvt) calls Shift-F3 .. Shift-F10 F13 .. F20, because
    // Shift-F1 and Shift-F2 already send F11 and F12.
    const std::string kf13 = lookup("kf13");
    // The semicolon marks a modifier parameter. A kf13 such as "\E[25~" has none, nor has an
    // absent one, so both take the VT220 numbering.
    const bool xtermBlocks = kf13.find(';') != std::string::npos;
    if (xtermBlocks) {
        constexpr std::uint8_t kBlocks[] = {tmShift, tmCtrl, tmCtrl | tmShift, tmAlt, tmAlt | tmShift};
        for (int block = 0; block < 5; ++block)
            for (int i = 0; i < 12; ++i) {
                // Block 1 with i = 0 gives 25, so kf25 is Ctrl-F1; the order of kBlocks must match
                // this numbering.
                const int n = 13 + block * 12 + i;
                // The last block starts at 61, so only Alt-Shift-F1 to F3 are looked up.
                if (n > 63) break;
                Add(keys, lookup(FunctionCap(n).c_str()), FunctionKey(i), kBlocks[block]);
            }
    } else {
        // FunctionKey counts from 0: kf13 gives index 2, which is F3, and kf20 gives 9, F10.
        for (int n = 13; n <= 20; ++n) Add(keys, lookup(FunctionCap(n).c_str()), FunctionKey(n - 11), tmShift);
    }

    for (const auto& cap : kCursorCaps) Add(keys, lookup(cap.name), cap.key, cap.mods);
    return keys;
}

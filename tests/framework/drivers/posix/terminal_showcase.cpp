// A small program for the end-to-end check in tmux: takes the terminal with
// the real driver, shows all 256 code page 437 bytes as a 16 x 16 grid, the
// last key and the screen size, and quits on Alt-X. With --expect it prints
// the grid as its UTF-8 rows instead, for the check to compare against.
#include <cstdio>
#include <string>

#include "core/codepage437.h"
#include "drivers/posix/session/terminal_driver.h"

namespace {

void PutText(TScreenBuffer& f, int x, int y, const std::string& text, std::uint8_t attr) {
    for (char c : text) {
        if (x >= f.Width() || y >= f.Height()) return;
        f.At(x++, y) = {std::uint8_t(c), attr};
    }
}

void Draw(TScreenBuffer& f, TPoint size, const std::string& status) {
    f.Resize(size.X, size.Y);
    for (int i = 0; i < 256; ++i)
        if (i % 16 < size.X && i / 16 < size.Y) f.At(i % 16, i / 16) = {std::uint8_t(i), std::uint8_t(0x1F)};
    PutText(f, 0, 17, status, 0x0E);
    char sizeText[32];
    std::snprintf(sizeText, sizeof sizeText, "size=%dx%d", size.X, size.Y);
    PutText(f, 0, 18, sizeText, 0x70);
    // The bottom-right cell is written too: it must not scroll the screen.
    if (size.X > 0 && size.Y > 0) f.At(size.X - 1, size.Y - 1) = {'#', 0x4F};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--expect") {
        for (int y = 0; y < 16; ++y) {
            std::string row;
            for (int x = 0; x < 16; ++x) AppendUtf8(row, std::uint8_t(y * 16 + x));
            std::printf("%s\n", row.c_str());
        }
        return 0;
    }
    TTerminalDriver driver;
    std::string error;
    if (!driver.Start(error)) {
        std::fprintf(stderr, "terminal_showcase: %s\n", error.c_str());
        return 1;
    }
    TScreenBuffer frame;
    std::string status = "key=none";
    Draw(frame, driver.Size(), status);
    driver.Flush(frame);
    for (;;) {
        TEvent e;
        if (!driver.GetEvent(e, -1)) continue;
        if (e.What == evKeyDown) {
            if (e.KeyDown.KeyCode == kbAltX) break;
            char text[48];
            std::snprintf(text, sizeof text, "key=%04X state=%04X", e.KeyDown.KeyCode, e.KeyDown.ControlKeyState);
            status = text;
        } else if (e.What & evMouse) {
            char text[48];
            std::snprintf(text, sizeof text, "mouse=%04X at %d,%d buttons=%d", e.What, e.Mouse.Where.X, e.Mouse.Where.Y,
                          e.Mouse.Buttons);
            status = text;
        }
        Draw(frame, driver.Size(), status);
        driver.Flush(frame);
    }
    driver.Stop();
    return 0;
}

// A small application with a menu bar and a status line of its own, run on
// the headless driver, that logs every command it receives together with
// the menu state (the path of Defaults) at that moment.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "core/codepage437.h"
#include "menus/menu_bar.h"
#include "menus/status_line.h"
#include "support/golden_screen.h"
#include "support/test_app.h"

namespace menutest {

constexpr TCommand cmOpen = 1001, cmSave = 1002, cmUndo = 1003, cmRedo = 1004, cmAbout = 1005, cmHidden = 1006,
                   cmDisablePrint = 1007, cmEnablePrint = 1008;
constexpr TCommand cmPrint = 200;  // below 256, so it can be disabled

struct TLogged {
    TCommand Command;
    std::string Path;  // "<top Default>/<its submenu's Default>" when the command arrived
};

inline std::vector<TLogged> commandLog;

inline std::string DefaultPath() {
    if (!MenuBar || !MenuBar->Menu || !MenuBar->Menu->Default) return "?";
    const TMenuItem* top = MenuBar->Menu->Default;
    std::string path = top->Name + "/";
    if (top->SubMenu && top->SubMenu->Default) path += top->SubMenu->Default->Name;
    return path;
}

// Sees every command after the menu bar had its chance to make one of a key.
class TCommandLog : public TView {
public:
    TCommandLog() : TView(TRect()) { Options |= ofPreProcess; }
    void HandleEvent(TEvent& e) override {
        if (e.What == evCommand) commandLog.push_back({e.Message.Command, DefaultPath()});
    }
};

// The application's bar and status line: a File, Edit and Window box and a
// system box, keys for Alt-X, F10 and Alt-F3, and a hidden F8.
inline TMenuBar* NewTestMenuBar(const TRect& r) {
    return new TMenuBar(
        r, NewMenu(NewSubMenu(
               "~F~ile", 10,
               NewMenu(NewItem("~O~pen", "F3", kbF3, cmOpen, 0,
                               NewItem("~S~ave", "", kbNoKey, cmSave, 0,
                                       NewLine(NewItem("~P~rint", "F7", kbF7, cmPrint, 0,
                                                       NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, 0)))))),
               NewSubMenu("~E~dit", 0,
                          NewMenu(NewItem("~U~ndo", "DOC.TXT ", kbNoKey, cmUndo, 0,
                                          NewItem("~R~edo", "LONGER.TXT", kbNoKey, cmRedo, 0))),
                          NewSubMenu("~W~indow", 0,
                                     NewMenu(NewItem("~T~ile", "Shift-F4", kbShiftF4, cmTile, 0,
                                                     NewItem("~C~lose", "Alt-F3", kbAltF3, cmClose, 0))),
                                     NewSubMenu("~\xF0~", 0, NewMenu(NewItem("~A~bout", "F1", kbF1, cmAbout, 0))))))));
}

inline TStatusLine* NewTestStatusLine(const TRect& r) {
    return new TStatusLine(
        r, NewStatusDef(10, 10, NewStatusKey("~F10~ File help", kbF10, cmMenu),
                        NewStatusDef(0, 0xFFFF,
                                     NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
                                                  NewStatusKey("~F10~ Menu", kbF10, cmMenu,
                                                               NewStatusKey("~Alt-F3~ Close", kbAltF3, cmClose,
                                                                            NewStatusKey("", kbF8, cmHidden)))))));
}

// Those, the command log behind everything, and cmDisablePrint and
// cmEnablePrint acted on.
inline TTestAppHooks MenuAppHooks() {
    TTestAppHooks hooks;
    hooks.MenuBar = NewTestMenuBar;
    hooks.StatusLine = NewTestStatusLine;
    hooks.Started = [](TApplication& app) { app.InsertBefore(new TCommandLog, nullptr); };
    hooks.Handle = [](TEvent& e) {
        if (e.What != evCommand) return false;
        if (e.Message.Command == cmDisablePrint) TView::DisableCommands({cmPrint});
        else if (e.Message.Command == cmEnablePrint) TView::EnableCommands({cmPrint});
        else return false;
        return true;
    };
    return hooks;
}

// Gives every test the program's initial command set and an empty log; the
// test starts the application when the command set is as it wants it.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { commandLog.clear(); }
    void Start(int width = 80, int height = 25) {
        session_ = std::make_unique<THeadlessSession>(TestApp(MenuAppHooks()), width, height);
    }
    void TearDown() override { Stop(); }
    void Stop() { session_.reset(); }

    THeadlessSession& S() { return *session_; }
    void Press(TKeyCode k) { session_->Press(k); }
    void Mouse(std::uint16_t what, int x, int y) {
        session_->Send(TEvent::MouseAt(what, {x, y}, what == evMouseUp ? 0 : mbLeftButton));
    }
    std::uint8_t Attr(int x, int y) { return session_->Driver().AttrAt(x, y); }
    std::vector<TCommand> Commands() const {
        std::vector<TCommand> c;
        for (auto& l : commandLog) c.push_back(l.Command);
        return c;
    }

private:
    std::unique_ptr<THeadlessSession> session_;
};

// Colours of the bar, boxes and status line: m normal, h hot letter, S and H
// selected, x disabled, X disabled and selected; d desktop, s shadow. (A
// function: the shadow's attribute is the framework's, set at start-up.)
inline TAttrLegend MenuColours() {
    return {{'m', 0x70}, {'h', 0x74}, {'S', 0x20}, {'H', 0x24},
            {'x', 0x78}, {'X', 0x28}, {'d', 0x71}, {'s', ShadowAttr}};
}

// Bar layout: " File " at 1..6, " Edit " at 7..12, " Window " at 13..20,
// " \xF0 " at 21..23; boxes open one row below their entry's first column.
constexpr int kFileX = 1, kEditX = 7, kWindowX = 13;

}  // namespace menutest

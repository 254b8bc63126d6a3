// The tests' application with the shell's own status line and menu bar and
// nothing else, on the headless driver. It logs each command it receives with the
// chosen item's parameter as the command dispatch would read it then.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "menus/menu_bar.h"
#include "menus/status_line.h"
#include "shell/chosen_item.h"
#include "shell/menu_table.h"
#include "shell/shell_commands.h"
#include "support/golden_screen.h"
#include "support/test_app.h"
#include "util/program_identity.h"

namespace shellmenu {

struct TLogged {
    TCommand Command;
    bool HasParam;
    std::string Param;
};

inline std::vector<TLogged> commandLog;

// Sees every command after the menu bar had its chance to make one of a key.
class TCommandLog : public TView {
public:
    TCommandLog() : TView(TRect()) { Options |= ofPreProcess; }
    void HandleEvent(TEvent& e) override {
        if (e.What != evCommand) return;
        std::string param;
        bool ok = ChosenItemParam(param);
        commandLog.push_back({e.Message.Command, ok, param});
    }
};

// The shell's menu bar and status line, and the command log behind
// everything.
inline TTestAppHooks MenuShellHooks() {
    TTestAppHooks hooks;
    hooks.MenuBar = [](const TRect& r) { return NewShellMenuBar(r).release(); };  // the application owns it
    hooks.StatusLine = [](const TRect& r) { return NewShellStatusLine(r).release(); };
    hooks.Started = [](TApplication& app) { app.InsertBefore(new TCommandLog, nullptr); };
    return hooks;
}

class ShellMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        commandLog.clear();
        ProgName = "Tavrin";
        ProgName += "/Win32";
    }
    void TearDown() override { session_.reset(); }
    void Start() { session_ = std::make_unique<THeadlessSession>(TestApp(MenuShellHooks())); }

    THeadlessSession& S() { return *session_; }
    void Press(TKeyCode k) { session_->Press(k); }
    void Letter(char c) { session_->Press(TKeyCode(std::uint8_t(c))); }
    std::uint8_t Attr(int x, int y) { return session_->Driver().AttrAt(x, y); }
    std::string Cut(int y, int x, int w) { return session_->Row(y).substr(x, w); }
    std::vector<TCommand> Commands() const {
        std::vector<TCommand> c;
        for (auto& l : commandLog) c.push_back(l.Command);
        return c;
    }

private:
    std::unique_ptr<THeadlessSession> session_;
};

// Colours of the bar, boxes and status line: m normal, h hot letter, S and H
// selected, x disabled, X disabled and selected.
inline const TAttrLegend kMenuColours = {{'m', 0x70}, {'h', 0x74}, {'S', 0x20}, {'H', 0x24}, {'x', 0x78}, {'X', 0x28}};

// Columns of the top-level entries: " \xF0 " 1..3, " Menü " 4..9,
// " Programme " 10..20, " Lesen " 21..27, " Tools " 28..34, " Fenster " 35..43.
constexpr int kSystemX = 1, kShellX = 4, kProgramsX = 10, kDocumentsX = 21, kToolsX = 28, kWindowX = 35;

}  // namespace shellmenu

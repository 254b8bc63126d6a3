// tavrin_screenshot: draws the shell's desktop as it looks right after
// start-up (the help file open) on the headless driver and writes it as an
// SVG picture.
//
//   tavrin_screenshot --data DIR --out FILE [--size WxH] [--time HH:MM:SS]
//
// DIR is a folder holding tavrin.txt. The picture shows it as the installed
// suite folder, with the clock at a fixed time, so that it does not change
// from run to run or machine to machine.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/headless_session.h"
#include "screenshot/picture_os.h"
#include "screenshot/svg_picture.h"
#include "shell/shell_app.h"
#include "shell/startup.h"
#include "util/program_identity.h"

namespace {

constexpr const char* kShownSuiteDir = "/usr/lib/tavrin";

struct TArguments {
    std::string Data = ".";
    std::string Out = "desktop.svg";
    int Width = 80, Height = 25;
    TTimeOfDay Time{10, 30, 0, 0};
};

int Usage() {
    std::fprintf(stderr, "usage: tavrin_screenshot --data DIR --out FILE [--size WxH] [--time HH:MM:SS]\n");
    return 2;
}

bool Parse(int argc, char** argv, TArguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--data") {
            a.Data = value;
        } else if (arg == "--out") {
            a.Out = value;
        } else if (arg == "--size") {
            if (std::sscanf(value, "%dx%d", &a.Width, &a.Height) != 2 || a.Width < 20 || a.Height < 5 ||
                a.Width > 400 || a.Height > 200)
                return false;
        } else if (arg == "--time") {
            if (std::sscanf(value, "%d:%d:%d", &a.Time.Hour, &a.Time.Minute, &a.Time.Second) != 3) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    TArguments args;
    if (!Parse(argc, argv, args)) return Usage();

    std::error_code ec;
    const std::filesystem::path data = std::filesystem::canonical(args.Data, ec);
    if (ec || !std::filesystem::exists(data / kHelpFileName)) {
        std::fprintf(stderr, "tavrin_screenshot: no %s in %s\n", kHelpFileName, args.Data.c_str());
        return 1;
    }
    // Written relative to where the tool was started, before it moves to DIR.
    const std::filesystem::path out = std::filesystem::absolute(args.Out);
    std::filesystem::current_path(data);

    TPictureOs os(PlatformOs(), data.string(), kShownSuiteDir, args.Time);
    SetOs(&os);
    InitUtilities();
    InitProgramName();

    TScreenBuffer screen;
    {
        THeadlessSession session(
            [] {
                auto app = std::make_unique<TShellApp>();
                StartShell();
                return app;
            },
            args.Width, args.Height);
        screen = session.Driver().Screen();
    }
    SetOs(nullptr);

    TSvgOptions options;
    options.Title = "Tavrin desktop";
    std::ofstream file(out, std::ios::binary);
    file << ScreenToSvg(screen, options);
    file.close();
    if (!file) {
        std::fprintf(stderr, "tavrin_screenshot: cannot write %s\n", out.string().c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", out.string().c_str(), screen.Width(), screen.Height());
    return 0;
}

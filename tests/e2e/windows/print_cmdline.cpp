// A stand-in for a command-line tool: prints the command line exactly as the
// process received it, so tests can check what the launcher passed. It also
// writes the line, without a line end, to "<its own path>.cmdline", where a
// test that cannot see its output finds it, and exits with code 3, which the
// launcher tells before its prompt.
#include <cstdio>

// Declared here rather than through the system's headers: this is the one
// Windows call the fixture needs.
extern "C" __declspec(dllimport) char* __stdcall GetCommandLineA();

int main(int argc, char** argv) {
    const char* line = GetCommandLineA();
    std::printf("[%s]\n", line);
    std::fflush(stdout);
    if (argc > 0) {
        char name[1024];
        std::snprintf(name, sizeof name, "%s.cmdline", argv[0]);
        if (std::FILE* f = std::fopen(name, "wb")) {
            std::fputs(line, f);
            std::fclose(f);
        }
    }
    return 3;
}

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/kit/temp_folder.h"
#include "system/posix/posix_os.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fixture tool: writes each of its arguments after the first, one a
// line in brackets, to the file its first argument names.
class ToolRun : public ::testing::Test {
protected:
    void SetUp() override {
        tool = dir.Write("my tools/print args.sh",
                         "#!/bin/sh\nout=$1\nshift\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$out\"\n");
        ::chmod(tool.c_str(), 0755);
        out = dir.File("out.txt");
    }
    TTempFolder dir;
    TPosixOs os;
    std::string tool, out;
};

TEST_F(ToolRun, SplitsTheParametersAtBlanksAndNothingElse) {
    const struct {
        std::string params, printed;
    } cases[] = {
        {"", ""},
        {"C:", "[C:]\n"},
        {"  /p", "[/p]\n"},
        {"a  b ", "[a]\n[b]\n"},
        {"'q u' \"x\" $HOME;touch\tpwned *", "['q]\n[u']\n[\"x\"]\n[$HOME;touch\tpwned]\n[*]\n"},
    };
    for (const auto& c : cases) {
        // The output file comes first; its path holds no blank.
        EXPECT_EQ(os.RunAndWait(tool, out + " " + c.params).Error, 0u) << c.params;
        EXPECT_EQ(Slurp(out), c.printed) << c.params;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST_F(ToolRun, AnArgumentVectorReachesTheProgramAsItIs) {
    EXPECT_EQ(os.RunArgvAndWait({tool, out, "two words", "", "$(touch pwned)"}).Error, 0u);
    EXPECT_EQ(Slurp(out), "[two words]\n[]\n[$(touch pwned)]\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST_F(ToolRun, ReportsWhyAProgramCouldNotStart) {
    const std::string plain = dir.Write("plain.txt", "not a program\n");
    // A foreign binary (its first line holds NUL bytes): no shell tries it.
    const std::string binary = dir.Write("KALMOOR.EXE", std::string("MZ\x90\0\3\0echo ran > x\n", 17));
    ::chmod(binary.c_str(), 0755);
    const std::string orphan = dir.Write("orphan.sh", "#!/no/such/interpreter\necho ran\n");
    ::chmod(orphan.c_str(), 0755);
    const struct {
        std::string path;
        std::uint32_t error;
        TStartError failure;
    } cases[] = {
        {dir.File("missing.exe"), ENOENT, TStartError::NotFound},
        {plain, EACCES, TStartError::NoPermission},
        {binary, ENOEXEC, TStartError::BadFormat},
        {orphan, ENOENT, TStartError::NoInterpreter},
        {dir.Path().string(), EACCES, TStartError::NoPermission},
        {"", ENOENT, TStartError::NotFound},
        {"/bin/true", 0, TStartError::None},
    };
    for (const auto& c : cases) {
        const TRunResult run = os.RunAndWait(c.path, "");
        EXPECT_EQ(run.Error, c.error) << c.path;
        EXPECT_EQ(run.Failure, c.failure) << c.path;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("x")));
}

TEST_F(ToolRun, AScriptWithoutInterpreterLineRunsInTheShell) {
    // The system refuses it (ENOEXEC); a shell runs it, with its arguments.
    const std::string script = dir.Write("GARNELOT.EXE", "echo \"$0 $1 $2\" > \"$1\"\nexit 4\n");
    ::chmod(script.c_str(), 0755);
    const TRunResult run = os.RunAndWait(script, out + " two");
    EXPECT_EQ(run.Error, 0u);
    EXPECT_EQ(run.ExitCode, 4u);
    EXPECT_EQ(Slurp(out), script + " " + out + " two\n");
}

TEST_F(ToolRun, TellsHowTheProgramEnded) {
    const struct {
        std::string script;
        std::uint32_t exitCode;
        int signal;
        std::string name;
    } cases[] = {
        {"exit 0", 0, 0, ""},
        {"exit 3", 3, 0, ""},
        {"exit 255", 255, 0, ""},
        {"kill -TERM $$", 0, SIGTERM, "SIGTERM"},
        {"kill -KILL $$", 0, SIGKILL, "SIGKILL"},
        {"kill -SEGV $$", 0, SIGSEGV, "SIGSEGV"},
    };
    for (const auto& c : cases) {
        const std::string script = dir.Write("end.sh", "#!/bin/sh\n" + c.script + "\n");
        ::chmod(script.c_str(), 0755);
        const TRunResult run = os.RunAndWait(script, "");
        EXPECT_EQ(run.Error, 0u) << c.script;
        EXPECT_EQ(run.ExitCode, c.exitCode) << c.script;
        EXPECT_EQ(run.Signal, c.signal) << c.script;
        EXPECT_EQ(run.SignalName, c.name) << c.script;
    }
}

// The value of a "Sig...:" line of a /proc status text, for the standard
// signals 1 to 31 (the C library keeps some of its own above them).
unsigned long long SignalMask(const std::string& status, const std::string& key) {
    const std::size_t at = status.find("\n" + key + ":\t");
    if (at == std::string::npos) return ~0ull;
    return std::stoull(status.substr(at + key.size() + 3), nullptr, 16) & 0x7FFFFFFFu;
}

TEST_F(ToolRun, TheChildStartsWithDefaultSignalsAndTheShellIgnoresInterrupts) {
    // As a terminal driver might have it: SIGPIPE ignored, SIGWINCH blocked.
    struct sigaction ignore {
    }, oldPipe{}, oldInt{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &oldPipe);
    sigset_t block, oldMask;
    sigemptyset(&block);
    sigaddset(&block, SIGWINCH);
    ::sigprocmask(SIG_BLOCK, &block, &oldMask);
    ::sigaction(SIGINT, nullptr, &oldInt);

    // cp copies its own status; the script copies the shell's while it waits.
    const std::string childStatus = dir.File("child"), parentStatus = dir.File("parent");
    EXPECT_EQ(os.RunAndWait("/bin/cp", "/proc/self/status " + childStatus).Error, 0u);
    const std::string probe = dir.Write("probe.sh", "#!/bin/sh\ncp /proc/$PPID/status \"$1\"\n");
    ::chmod(probe.c_str(), 0755);
    EXPECT_EQ(os.RunAndWait(probe, parentStatus).Error, 0u);

    struct sigaction nowInt {};
    ::sigaction(SIGINT, nullptr, &nowInt);
    ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    ::sigaction(SIGPIPE, &oldPipe, nullptr);

    const std::string child = Slurp(childStatus), parent = Slurp(parentStatus);
    EXPECT_EQ(SignalMask(child, "SigIgn"), 0u) << child;
    EXPECT_EQ(SignalMask(child, "SigBlk"), 0u) << child;
    // While the child ran, the shell ignored SIGINT (2), SIGQUIT (3) and
    // SIGPIPE (13): bits 0x1006.
    EXPECT_EQ(SignalMask(parent, "SigIgn") & 0x1006u, 0x1006u) << parent;
    // And afterwards SIGINT is handled as before.
    EXPECT_EQ(nowInt.sa_handler, oldInt.sa_handler);
}

TEST_F(ToolRun, AnInterruptEndsTheChildAndNotTheShell) {
    const std::string victim =
        dir.Write("victim.sh", "#!/bin/sh\nkill -INT $PPID\nkill -INT $$\necho survived > \"$1\"\n");
    ::chmod(victim.c_str(), 0755);
    EXPECT_EQ(os.RunAndWait(victim, out).Error, 0u);
    // The shell is still here, and the child did not get past its interrupt.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(ToolRun, WithoutATerminalTheToolRunsAsBeforeAndTheRunSaysWhyNothingWasKept) {
    if (::isatty(0) && ::isatty(1)) GTEST_SKIP() << "runs where standard input and output are no terminal";
    const TRunResult run = os.RunAndWait(tool, out + " eins");
    EXPECT_EQ(run.Error, 0u);
    EXPECT_EQ(Slurp(out), "[eins]\n");
    ASSERT_TRUE(run.Output);
    EXPECT_FALSE(run.Output->Recorded);
    EXPECT_EQ(run.Output->Failure,
              "Die Ausgabe wurde nicht aufgezeichnet: das Programm l\x84uft nicht in einem Terminal.");
    EXPECT_TRUE(run.Output->Text.empty());
}

}  // namespace

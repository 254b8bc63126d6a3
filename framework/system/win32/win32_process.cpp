// Child programs: started in this console with CreateProcessW and waited for.
// The path and the command line are UTF-8 like every name, given to the
// system as UTF-16, so that a tool in any folder starts.
#include "system/win32/console_read_back.h"
#include "system/win32/wide_text.h"
#include "system/win32/win32_api.h"
#include "system/win32/win32_os.h"

// The start-up information is zeroed but for its size, which is 68 bytes in
// the 32-bit build.
static_assert(sizeof(void*) != 4 || sizeof(STARTUPINFOW) == 68);

std::string TWin32Os::CommandLine(const std::string& path, const std::string& params) {
    return "\"" + path + "\" " + params;
}

namespace {

TStartError StartErrorOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return TStartError::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return TStartError::NoPermission;
    case ERROR_BAD_FORMAT:
    case ERROR_INVALID_EXE_SIGNATURE:
    case ERROR_EXE_MARKED_INVALID:
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH: return TStartError::BadFormat;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return TStartError::OutOfMemory;
    default: return TStartError::Other;
    }
}

}  // namespace

TRunResult TWin32Os::RunAndWait(const std::string& path, const std::string& params) {
    const std::wstring program = WideFromUtf8(path);
    std::wstring commandLine = WideFromUtf8(CommandLine(path, params));

    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);

    // The child may leave the console's input mode changed (line editing
    // off, mouse on ...); the shell puts back the mode it ran under.
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD inputMode = 0;
    bool haveInputMode = GetConsoleMode(input, &inputMode) != 0;

    // What the run writes is read back from the console once it ends.
    TConsoleReadBack readBack;
    // CreateProcessW may write into the command line, so it gets a copy.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr,
                        nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        return NotStarted(error, StartErrorOf(error));
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    TRunResult result;
    DWORD exitCode = 0;
    if (GetExitCodeProcess(process.hProcess, &exitCode)) result.ExitCode = exitCode;
    CloseHandle(process.hProcess);
    result.Output = readBack.Finish();

    if (haveInputMode) SetConsoleMode(input, inputMode | ENABLE_EXTENDED_FLAGS);
    return result;
}

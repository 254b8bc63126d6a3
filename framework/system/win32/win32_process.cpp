// Child programs: started in this console with CreateProcessA and waited for.
#include "system/win32/win32_api.h"
#include "system/win32/win32_os.h"

// The start-up information is zeroed but for its size, which is 68 bytes in
// the 32-bit build.
static_assert(sizeof(void*) != 4 || sizeof(STARTUPINFOA) == 68);

std::string TWin32Os::CommandLine(const std::string& path, const std::string& params) {
    return "\"" + path + "\" " + params;
}

std::uint32_t TWin32Os::Execute(const std::string& path, const std::string& params) {
    std::string commandLine = CommandLine(path, params);

    STARTUPINFOA startup;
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

    // CreateProcessA may write into the command line, so it gets a copy.
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr,
                        nullptr, &startup, &process))
        return GetLastError();
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);

    if (haveInputMode) SetConsoleMode(input, inputMode | ENABLE_EXTENDED_FLAGS);
    return 0;
}

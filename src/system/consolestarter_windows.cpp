// SPDX-License-Identifier: GPL-3.0-or-later
// qorvane-editor.com: the editor as a console program. A console's shell
// prefers it to the .exe of the same name, waits for it and takes its exit
// code, which it would not for a program of the window subsystem. It starts
// the .exe beside it with the same arguments and streams, and ends as it
// ends.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <string>
#include <windows.h>

namespace {

constexpr DWORD StartFailed = 1;

std::wstring editorBesideThis()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t dot = path.find_last_of(L'.');
    return path.substr(0, dot) + L".exe";
}

} // namespace

int main()
{
    const std::wstring editor = editorBesideThis();
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (editor.empty() || !CreateProcessW(editor.c_str(), commandLine.data(), nullptr, nullptr,
                                          TRUE, 0, nullptr, nullptr, &start, &started))
        return int(StartFailed);
    CloseHandle(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = StartFailed;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hProcess);
    return int(status);
}

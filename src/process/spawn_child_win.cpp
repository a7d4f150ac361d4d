/*
 * Starts a child process on Windows hidden and without a window, with standard input on NUL and
 * both standard output and error on one handle the caller supplies. QuotedCommandLine joins the
 * arguments into one command line that the child's C runtime splits back into the same list.
 * SpawnHiddenChild limits inheritance to the NUL and output handles through a handle-list
 * attribute. It starts the child suspended, places it in the job that every spawn shares, and only
 * then resumes it. The caller owns the returned process handle, while the thread handle and the
 * NUL handle are closed here.
 */
#include "process/spawn_child_win.h"

#include "text/wide_text.h"

#include <algorithm>
#include <memory>

namespace brisquel {

namespace {

// One job for the program's lifetime: its handle closes only when the program ends, and
// the system then ends every child in it, as the Linux build's parent-death signal does.
HANDLE ProgramJob()
{
    // Made once, on the first call; a failed creation yields null, and children are then started
    // outside any job.
    static const HANDLE job = [] {
        HANDLE made = CreateJobObjectW(nullptr, nullptr);
        if (made) {
            JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
            // Kill-on-close has the system end every process in the job when the last handle to
            // the job closes.
            limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
            SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        }
        return made;
    }();
    return job;
}

HANDLE InheritableNul()
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // Inheritable, so that it can be handed to the child as standard input.
    return CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
}

void AppendQuoted(std::wstring& line, const std::wstring& argument)
{
    // A non-empty argument with no space, tab, newline, vertical tab or quote goes in unchanged;
    // an empty argument still needs quotes, or it would vanish from the line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    // Backslashes are special only before a quote or at the end. For example, the argument a\"b,
    // with one backslash before a quote, becomes "a\\\"b": the backslash is doubled and one more
    // escapes the quote.
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < argument.size() && argument[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == argument.size()) {
            // Doubled, so that the closing quote stays a quote.
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (argument[i] == L'"') {
            line.append(backslashes * 2 + 1, L'\\');
            line += L'"';
        } else {
            // Backslashes that are not followed by a quote are literal to the parser, so they are
            // copied unchanged.
            line.append(backslashes, L'\\');
            line += argument[i];
        }
    }
    line += L'"';
}

} // namespace

std::wstring QuotedCommandLine(const std::vector<std::string>& arguments)
{
    std::wstring line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += L' ';
        AppendQuoted(line, WideText(argument));
    }
    return line;
}

SpawnedChild SpawnHiddenChild(const std::vector<std::string>& arguments, HANDLE output)
{
    if (arguments.empty() || arguments.front().empty())
        return {};
    std::wstring program = WideText(arguments.front());
    // Only the program path has its slashes turned into backslashes; the command line keeps every
    // argument as given.
    std::replace(program.begin(), program.end(), L'/', L'\\');
    std::wstring commandLine = QuotedCommandLine(arguments);

    const HANDLE input = InheritableNul();
    if (input == INVALID_HANDLE_VALUE)
        return {};
    // Only these two are inherited, whatever other handle of the program is inheritable.
    HANDLE inherited[] = {input, output};
    SIZE_T size = 0;
    // This first call, with no list, only reports the size that a one-attribute list needs.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    auto storage = std::make_unique<unsigned char[]>(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.get());
    SpawnedChild child;
    if (InitializeProcThreadAttributeList(attributes, 1, 0, &size)) {
        if (UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited,
                                      nullptr, nullptr)) {
            STARTUPINFOEXW startup{};
            startup.StartupInfo.cb = sizeof startup;
            startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
            startup.StartupInfo.wShowWindow = SW_HIDE;
            startup.StartupInfo.hStdInput = input;
            startup.StartupInfo.hStdOutput = output;
            startup.StartupInfo.hStdError = output;
            startup.lpAttributeList = attributes;
            PROCESS_INFORMATION started{};
            // Suspended until it is in the job, so that no moment of it runs outside.
            if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                               CREATE_NO_WINDOW | CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT |
                                   EXTENDED_STARTUPINFO_PRESENT,
                               nullptr, nullptr, &startup.StartupInfo, &started)) {
                // The result of the assignment is not checked, and the thread is resumed either
                // way.
                if (const HANDLE job = ProgramJob())
                    AssignProcessToJobObject(job, started.hProcess);
                ResumeThread(started.hThread);
                CloseHandle(started.hThread);
                // The process handle goes to the caller to close; a failure at any earlier step
                // leaves child empty, with process null.
                child = {started.hProcess, started.dwProcessId};
            }
        }
        DeleteProcThreadAttributeList(attributes);
    }
    // Closed whether or not the start succeeded; a started child holds its own inherited handle to
    // NUL.
    CloseHandle(input);
    return child;
}

} // namespace brisquel

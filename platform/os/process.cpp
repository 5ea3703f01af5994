// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/process.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

// environ is the process's current environment, handed on unchanged to every program started
// below.
extern char** environ;

namespace platform {

StartResult startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    struct stat st = {};
    // stat follows symbolic links, so a link to a program counts as found; an empty path or any
    // stat failure gives NotFound before anything is spawned.
    if (program.empty() || ::stat(program.c_str(), &st) != 0)
        return StartResult::NotFound;
    // A folder or other non-regular file counts as NotExecutable, as does a file that the access
    // check for the real user refuses.
    if (!S_ISREG(st.st_mode) || ::access(program.c_str(), X_OK) != 0)
        return StartResult::NotExecutable;

    // texts owns the strings whose buffers argv points into, so it must live until posix_spawn
    // returns; argv[0] is the program's own path.
    std::vector<std::string> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(program.string());
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& t : texts)
        argv.push_back(t.data());
    // posix_spawn needs the argument list ended by a null pointer.
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno; ENOEXEC and EACCES mean the
    // file itself cannot be run, anything else is a system failure.
    const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return error == ENOEXEC || error == EACCES ? StartResult::NotExecutable : StartResult::Failed;
    // The program runs on its own; its end is collected so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // Retried only when interrupted by a signal; it ends once the child is reaped or waitpid
        // fails for another reason.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return StartResult::Started;
}

std::filesystem::path findProgram(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return name;
    const char* searchPath = std::getenv("PATH");
    // An unset PATH falls back to two standard folders; a PATH that is set but empty yields no
    // folder and so finds nothing.
    const std::string folders = searchPath ? searchPath : "/usr/bin:/bin";
    std::size_t start = 0;
    // The test uses <= so that an empty last entry after a trailing colon is also visited, and
    // then skipped.
    while (start <= folders.size()) {
        const std::size_t end = folders.find(':', start);
        const std::string folder =
            folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty and relative entries are skipped, so the current folder is never searched.
        if (!folder.empty() && folder.front() == '/') {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            struct stat st = {};
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

namespace {
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
} // namespace

std::u16string quoteCommandWord(std::u16string_view word)
{
    // An empty word is never plain, so it is written as a pair of quotes and survives splitting as
    // an empty word.
    bool plain = !word.empty();
    for (const char16_t c : word)
        plain = plain && !IsBlank(c) && c != u'"';
    if (plain)
        return std::u16string(word);
    std::u16string quoted = u"\"";
    // Example: say hi"x becomes "say hi"""x", which splitCommandLine reads back as say hi"x.
    for (const char16_t c : word)
        quoted += c == u'"' ? std::u16string_view(u"\"\"\"") : std::u16string_view(&c, 1);
    return quoted + u"\"";
}

std::vector<std::u16string> splitCommandLine(std::u16string_view command)
{
    // Only a trimmed command holding a blank or tab is tested as one file name; is_regular_file
    // with an error_code does not throw.
    if (command.find(u'"') == std::u16string_view::npos) {
        std::size_t begin = 0;
        std::size_t end = command.size();
        while (begin < end && IsBlank(command[begin]))
            ++begin;
        while (end > begin && IsBlank(command[end - 1]))
            --end;
        const std::u16string whole(command.substr(begin, end - begin));
        std::error_code error;
        if (whole.find_first_of(u" \t") != std::u16string::npos &&
            std::filesystem::is_regular_file(std::filesystem::path(whole), error))
            return {whole};
    }
    std::vector<std::u16string> words;
    std::u16string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char16_t c = command[i];
        if (c == u'"') {
            // Three quotes are checked before the toggle, so they add a quote character without
            // opening or closing a group.
            if (command.substr(i, 3) == u"\"\"\"") {
                word += u'"';
                i += 2;
            } else {
                quoted = !quoted;
            }
            // A quote marks a word even when nothing follows it, so "" yields one empty word.
            inWord = true;
        } else if (IsBlank(c) && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

} // namespace platform

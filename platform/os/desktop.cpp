// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/desktop.h"

#include "platform/os/files.h"
#include "platform/os/process.h"
#include "platform/os/text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A desktop-entry lookup never needs more; a program that floods its output is
// not answering the question.
constexpr std::size_t kMaxOutput = 64 * 1024;

std::optional<fs::path> absoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    fs::path folder(value);
    if (!folder.is_absolute())
        return std::nullopt;
    return folder;
}

std::optional<fs::path> homeSubfolder(const char* relative)
{
    const auto home = absoluteVariable("HOME");
    if (!home)
        return std::nullopt;
    return *home / relative;
}

std::optional<fs::path> dataHomeFolder()
{
    if (auto folder = absoluteVariable("XDG_DATA_HOME"))
        return folder;
    return homeSubfolder(".local/share");
}

std::vector<fs::path> dataFolders()
{
    std::string list = "/usr/local/share:/usr/share";
    if (const char* value = std::getenv("XDG_DATA_DIRS"); value && *value)
        list = value;
    std::vector<fs::path> folders;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        fs::path folder(list.substr(start, end - start));
        if (folder.is_absolute())
            folders.push_back(std::move(folder));
        start = end + 1;
    }
    return folders;
}

// Waits for the child until the deadline; true when it ended with status 0.
// A child that outlives the deadline is killed with its whole process group.
bool reapChild(pid_t pid, Clock::time_point deadline)
{
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return errno == ECHILD; // children are reaped elsewhere: the output decides
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

// Starts the program with exactly these arguments (found through PATH, no
// shell) and returns what it writes to standard output; nothing when it cannot
// be started, fails, or does not finish before the timeout.
std::optional<std::string> runCapturingOutput(const std::vector<std::string>& args,
                                              std::chrono::milliseconds timeout)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // Its own process group, so that a timeout also ends what a script started;
    // signal mask and dispositions as a freshly started program expects them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    sigaddset(&signals, SIGCHLD);
    posix_spawnattr_setsigdefault(&attributes, &signals);

    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (started != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }

    const Clock::time_point deadline = Clock::now() + timeout;
    std::string output;
    bool complete = false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd ready{fds[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (polled < 0 && errno != EINTR)
            break;
        if (polled <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            break;
        }
        if (got == 0) {
            complete = true;
            break;
        }
        output.append(buffer, std::min(static_cast<std::size_t>(got), kMaxOutput - output.size()));
        if (output.size() >= kMaxOutput)
            break;
    }
    ::close(fds[0]);
    const bool succeeded = reapChild(pid, complete ? deadline : Clock::now());
    if (!complete || !succeeded)
        return std::nullopt;
    return output;
}

// The string escapes of a desktop-entry value: \s \n \t \r and \\.
std::string unescapeValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[i + 1]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            out += value[i];
            out += value[i + 1];
            break;
        }
        ++i;
    }
    return out;
}

// The first argument of an Exec command line: a word up to the first blank, or
// a double-quoted text in which \" \` \$ and \\ stand for the second character.
// An unclosed quote gives nothing.
std::string firstArgument(std::string_view command)
{
    std::size_t i = 0;
    while (i < command.size() && (command[i] == ' ' || command[i] == '\t'))
        ++i;
    std::string word;
    if (i < command.size() && command[i] == '"') {
        for (++i; i < command.size(); ++i) {
            const char c = command[i];
            if (c == '\\' && i + 1 < command.size() && std::strchr("\"`$\\", command[i + 1])) {
                word += command[++i];
            } else if (c == '"') {
                return word;
            } else {
                word += c;
            }
        }
        return {};
    }
    while (i < command.size() && command[i] != ' ' && command[i] != '\t' && command[i] != '\n')
        word += command[i++];
    return word;
}

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A desktop-file id is the entry's path below an applications folder with "/"
// turned into "-"; an entry in a subfolder is found by comparing ids.
std::optional<fs::path> findDesktopEntry(const std::string& id)
{
    for (const fs::path& folder : applicationFolders()) {
        std::error_code ec;
        const fs::path direct = folder / id;
        if (fs::is_regular_file(direct, ec))
            return direct;
        if (id.find('-') == std::string::npos || !fs::is_directory(folder, ec))
            continue;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec))
                continue;
            std::string relative = it->path().lexically_relative(folder).generic_string();
            std::replace(relative.begin(), relative.end(), '/', '-');
            if (relative == id)
                return it->path();
        }
    }
    return std::nullopt;
}

// The desktop-file ids that a key of a group of an association file (a
// mimeapps.list or mimeinfo.cache) lists, in their order. An id is a file
// name, never a path.
std::vector<std::string> associatedIds(const fs::path& file, std::string_view group, std::string_view key)
{
    std::vector<std::string> ids;
    const std::optional<std::string> content = readWholeFile(file);
    if (!content)
        return ids;
    bool inGroup = false;
    std::size_t start = 0;
    while (start < content->size()) {
        const std::size_t end = std::min(content->find('\n', start), content->size());
        const std::string_view line = trimmed(std::string_view(*content).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inGroup = line.size() == group.size() + 2 && line.substr(1, group.size()) == group;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos || trimmed(line.substr(0, equals)) != key)
            continue;
        std::string_view values = line.substr(equals + 1);
        while (!values.empty()) {
            const std::size_t semicolon = std::min(values.find(';'), values.size());
            const std::string_view id = trimmed(values.substr(0, semicolon));
            if (!id.empty() && id.find('/') == std::string_view::npos && id.front() != '.')
                ids.emplace_back(id);
            values.remove_prefix(std::min(semicolon + 1, values.size()));
        }
    }
    return ids;
}

// The program of the first of the ids whose desktop entry is there and names one.
std::u16string firstProgram(const std::vector<std::string>& ids)
{
    for (const std::string& id : ids)
        if (const auto entry = findDesktopEntry(id)) {
            std::u16string program = desktopEntryProgram(*entry);
            if (!program.empty())
                return program;
        }
    return {};
}

// What xdg-mime answers, read from the association files themselves, for a
// desktop without xdg-mime: the defaults of the mimeapps.list files (the
// user's configuration, the system's configuration folders, then each
// applications folder), then their added associations, then the
// applications folders' caches of what each entry can open.
std::u16string programFromAssociationFiles(std::string_view mimeType)
{
    std::vector<fs::path> lists;
    if (const fs::path config = configHomeFolder(); !config.empty())
        lists.push_back(config / "mimeapps.list");
    std::string configFolders = "/etc/xdg";
    if (const char* value = std::getenv("XDG_CONFIG_DIRS"); value && *value)
        configFolders = value;
    for (std::size_t start = 0; start <= configFolders.size();) {
        const std::size_t end = std::min(configFolders.find(':', start), configFolders.size());
        const fs::path folder(configFolders.substr(start, end - start));
        if (folder.is_absolute())
            lists.push_back(folder / "mimeapps.list");
        start = end + 1;
    }
    const std::vector<fs::path> applications = applicationFolders();
    for (const fs::path& folder : applications)
        lists.push_back(folder / "mimeapps.list");
    for (const std::string_view group : {"Default Applications", "Added Associations"})
        for (const fs::path& list : lists)
            if (std::u16string program = firstProgram(associatedIds(list, group, mimeType)); !program.empty())
                return program;
    for (const fs::path& folder : applications)
        if (std::u16string program =
                firstProgram(associatedIds(folder / "mimeinfo.cache", "MIME Cache", mimeType));
            !program.empty())
            return program;
    return {};
}

// The MIME type of the documents that the program shows, by their
// extension; empty for any other.
std::string documentMimeType(const fs::path& document)
{
    std::string extension = document.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".htm" || extension == ".html")
        return "text/html";
    if (extension == ".pdf")
        return "application/pdf";
    return {};
}

// The program of the name as found on the PATH (or named with its path) when
// it is a file that may be run; empty otherwise.
fs::path installedProgram(const std::string& name)
{
    const fs::path program = findProgram(name);
    struct stat st = {};
    if (program.empty() || ::stat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::access(program.c_str(), X_OK) != 0)
        return {};
    return program;
}

} // namespace

fs::path configHomeFolder()
{
    if (auto folder = absoluteVariable("XDG_CONFIG_HOME"))
        return *folder;
    return homeSubfolder(".config").value_or(fs::path());
}

std::vector<fs::path> applicationFolders()
{
    std::vector<fs::path> folders;
    if (auto home = dataHomeFolder())
        folders.push_back(*home / "applications");
    for (const fs::path& folder : dataFolders())
        folders.push_back(folder / "applications");
    return folders;
}

std::u16string desktopEntryProgram(const fs::path& desktopFile)
{
    const std::optional<std::string> content = readWholeFile(desktopFile);
    if (!content)
        return {};
    bool inEntry = false;
    std::optional<std::string> exec;
    bool hidden = false;
    std::size_t start = 0;
    while (start < content->size()) {
        const std::size_t end = std::min(content->find('\n', start), content->size());
        const std::string_view line = trimmed(std::string_view(*content).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inEntry || equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (key == "Exec" && !exec)
            exec = std::string(value);
        else if (key == "Hidden")
            hidden = value == "true";
    }
    if (hidden || !exec)
        return {};
    return fromUtf8(firstArgument(unescapeValue(*exec)));
}

std::u16string defaultApplicationForMimeType(std::string_view mimeType, std::chrono::milliseconds timeout)
{
    if (mimeType.empty())
        return {};
    const auto answer = runCapturingOutput({"xdg-mime", "query", "default", std::string(mimeType)}, timeout);
    if (!answer)
        return programFromAssociationFiles(mimeType);
    // The first line names the entry; some versions list several, split by ";".
    std::string_view id(*answer);
    id = id.substr(0, id.find('\n'));
    id = trimmed(id.substr(0, id.find(';')));
    // An id is a file name, never a path: nothing outside the application folders.
    if (id.empty() || id.find('/') != std::string_view::npos || id.front() == '.')
        return {};
    const auto entry = findDesktopEntry(std::string(id));
    if (!entry)
        return {};
    return desktopEntryProgram(*entry);
}

std::vector<std::string> webBrowserCandidates()
{
    std::vector<std::string> names;
    for (const char* variable : {"DEFAULT_BROWSER", "BROWSER"}) {
        const char* value = std::getenv(variable);
        const std::string list = value ? value : "";
        std::size_t start = 0;
        while (start < list.size()) {
            const std::size_t end = std::min(list.find(':', start), list.size());
            const std::string command(trimmed(std::string_view(list).substr(start, end - start)));
            const std::string program = command.substr(0, command.find_first_of(" \t"));
            if (!program.empty())
                names.push_back(program);
            start = end + 1;
        }
    }
    // xdg-open's own list and Qt's, the Debian alternative first.
    for (const char* name :
         {"x-www-browser", "firefox", "firefox-esr", "chromium", "chromium-browser", "google-chrome",
          "iceweasel", "seamonkey", "mozilla", "epiphany", "konqueror", "opera"})
        names.emplace_back(name);
    return names;
}

fs::path programToShowDocument(const fs::path& document)
{
    fs::path browser;
    for (const std::string& name : webBrowserCandidates())
        if (browser = installedProgram(name); !browser.empty())
            break;
    // Without xdg-open only a browser is started directly: a desktop entry's
    // command may be a wrapper (env, flatpak) that needs the rest of its line.
    const fs::path xdgOpen = installedProgram("xdg-open");
    if (xdgOpen.empty() || !browser.empty())
        return xdgOpen.empty() ? browser : xdgOpen;
    const std::string mimeType = documentMimeType(document);
    if (mimeType.empty())
        return {};
    const std::u16string standard = defaultApplicationForMimeType(mimeType);
    if (standard.empty() || installedProgram(toUtf8(standard)).empty())
        return {};
    return xdgOpen;
}

} // namespace platform

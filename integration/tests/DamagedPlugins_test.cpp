// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged copies of the real solar plug-in, each bound the way the program's
// start-up binds its plug-ins from the program folder, in a child process of
// its own: loading none may take the program down, by a signal or by hanging.
// Each copy keeps its version block intact, so that the copies reach the
// structure check, the seal and the loader rather than stopping at the
// version check. A copy whose code or data was damaged holds together as a
// library; its seal refuses it before any of its code runs. The outcomes are
// counted in the output, and so is each copy whose code or data was damaged.
#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/user_exception.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IPv.h"
#include "pluginhost/ISolar.h"
#include "pluginhost/PluginBindung.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace DamagedPlugins_test {

using testing_support::messages;

namespace {

namespace fs = std::filesystem;

// The address sanitizer makes each child many times slower (about a second
// each); the other builds bind all two hundred copies.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCopies = 40;
#else
constexpr int kCopies = 200;
#endif
// Far longer than a copy takes to bind or be refused.
constexpr auto kTimeLimit = std::chrono::seconds(10);

// How a child ended, as its exit status tells it.
enum Outcome : int
{
    Bound = 0,
    RefusedDamaged = 1, // message 3308
    RefusedOther = 2,   // another message (the loader's refusal, a failed first call)
    Absent = 3,         // no message and nothing bound
};

// What the child writes to its pipe once the loading is over, loaded or refused.
constexpr char kLoadingDone = 'L';

struct Region
{
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct Layout
{
    Region header;
    Region programHeaders;
    Region dynamic;
    Region versionBlock;
    Region loaded; // from the first to the last byte of the sections that are loaded
    // The plug-in's code and data: loaded sections of program bits, which the
    // loader maps but never reads itself.
    std::vector<Region> contents;
};

struct Copy
{
    std::string bytes;
    bool contentsDamaged = false;
};

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <typename T> T at(const std::string& bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Where the header, the program headers, the dynamic section and the version
// block lie in the (sound, 64-bit) plug-in.
Layout layoutOf(const std::string& bytes)
{
    Layout layout;
    const auto e = at<Elf64_Ehdr>(bytes, 0);
    layout.header = {0, sizeof e};
    layout.programHeaders = {e.e_phoff, e.e_phoff + std::size_t{e.e_phnum} * sizeof(Elf64_Phdr)};
    for (std::size_t i = 0; i < e.e_phnum; ++i) {
        const auto ph = at<Elf64_Phdr>(bytes, e.e_phoff + i * sizeof(Elf64_Phdr));
        if (ph.p_type == PT_DYNAMIC)
            layout.dynamic = {ph.p_offset, ph.p_offset + ph.p_filesz};
    }
    const auto names = at<Elf64_Shdr>(bytes, e.e_shoff + std::size_t{e.e_shstrndx} * sizeof(Elf64_Shdr));
    layout.loaded = {bytes.size(), 0};
    for (std::size_t i = 0; i < e.e_shnum; ++i) {
        const auto s = at<Elf64_Shdr>(bytes, e.e_shoff + i * sizeof(Elf64_Shdr));
        const Region region{s.sh_offset, s.sh_offset + s.sh_size};
        if (std::strcmp(bytes.c_str() + names.sh_offset + s.sh_name, ".muldrex_version") == 0)
            layout.versionBlock = region;
        else if ((s.sh_flags & SHF_ALLOC) && s.sh_type == SHT_PROGBITS)
            layout.contents.push_back(region);
        if ((s.sh_flags & SHF_ALLOC) && s.sh_type != SHT_NOBITS) {
            layout.loaded.begin = std::min(layout.loaded.begin, region.begin);
            layout.loaded.end = std::max(layout.loaded.end, region.end);
        }
    }
    return layout;
}

// A copy with one to four bytes changed (a flipped bit or a new byte) in one
// part: the file header, the program headers, the dynamic section, the loaded
// sections or anywhere, never inside the version block.
Copy damagedCopy(const std::string& sound, const Layout& layout, int copy, std::mt19937& random)
{
    const Region parts[] = {
        layout.header, layout.programHeaders, layout.dynamic, layout.loaded, {0, sound.size()}};
    const Region part = parts[copy % std::size(parts)];
    Copy damaged{sound};
    std::string& bytes = damaged.bytes;
    const int count = 1 + static_cast<int>(random() % 4);
    for (int n = 0; n < count; ++n) {
        std::size_t offset = 0;
        do {
            offset = part.begin + random() % (part.end - part.begin);
        } while (offset >= layout.versionBlock.begin && offset < layout.versionBlock.end);
        const auto change = random() % 2 == 0 ? 1u << (random() % 8) : 1u + random() % 255;
        bytes[offset] = static_cast<char>(static_cast<unsigned char>(bytes[offset]) ^ change);
        for (const Region& region : layout.contents)
            damaged.contentsDamaged |= offset >= region.begin && offset < region.end;
    }
    return damaged;
}

// In the child: the plug-ins bound from the folder as the start-up binds
// them, the outcome as the exit status. The child never returns into the
// test program.
[[noreturn]] void bindInChild(const fs::path& folder, const fs::path& log, int pipe)
{
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    messages().reset();
    messages().answerAllWithDefault();
    // The loading step of the binding first, on its own, so that the parent
    // knows whether a crash came while loading or in the plug-in's first call.
    try {
        CKVXString version;
        pluginhost::LadePlugin(folder, "muldrexsolar.so", pluginhost::EVersionsMeldung::Kontext, version);
    } catch (const platform::UserException&) {
        // Refused; the message is recorded.
    }
    const bool told = ::write(pipe, &kLoadingDone, 1) == 1;
    ::close(pipe);
    if (!told)
        ::_exit(100);
    messages().reset();
    IErdluft::Init(folder);
    ISolar::Init(folder);
    IPv::Init(folder);
    Outcome outcome = Absent;
    if (ISolar::IstGeladen())
        outcome = Bound;
    for (const auto& record : messages().records()) {
        if (outcome == Absent)
            outcome = record.textId == 3308 ? RefusedDamaged : RefusedOther;
    }
    ::_exit(outcome);
}

TEST(DamagedPlugins, NoDamagedCopyOfAPlugInCrashesOrHangsTheStartUp)
{
    const fs::path plugIn = platform::programFolder() / "muldrexsolar.so";
    const std::string sound = bytesOf(plugIn);
    ASSERT_GT(sound.size(), sizeof(Elf64_Ehdr)) << plugIn;
    const Layout layout = layoutOf(sound);
    ASSERT_LT(layout.versionBlock.begin, layout.versionBlock.end) << "the plug-in carries a version block";
    ASSERT_LT(layout.dynamic.begin, layout.dynamic.end);

    // The library, which the sound plug-in reads when it is initialised.
    const std::u16string bibliothek =
        testing_support::textOnDisk(platform::programFolder() / "muldrexpol.bib");
    ASSERT_NE(bibliothek, u"<missing>");
    const testing_support::DataFiles dateien(u"", bibliothek);

    testing_support::TempDir temp;
    std::mt19937 random(19);
    int outcomes[4] = {};
    int contentsDamaged = 0;
    int crashedOrHung = 0;
    std::vector<std::string> failures;
    for (int copy = 0; copy < kCopies; ++copy) {
        const fs::path folder = temp.path() / std::to_string(copy);
        fs::create_directory(folder);
        const Copy damaged = damagedCopy(sound, layout, copy, random);
        contentsDamaged += damaged.contentsDamaged ? 1 : 0;
        {
            std::ofstream out(folder / "muldrexsolar.so", std::ios::binary);
            out << damaged.bytes;
        }
        const fs::path log = temp.path() / (std::to_string(copy) + ".log");
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0) << std::strerror(errno);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            ::close(pipeEnds[0]);
            bindInChild(folder, log, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);

        int status = 0;
        pid_t ended = 0;
        const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
        while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const bool hung = ended == 0;
        if (hung) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        char loading = 0;
        const bool loadingDone = ::read(pipeEnds[0], &loading, 1) == 1 && loading == kLoadingDone;
        ::close(pipeEnds[0]);
        const std::string name =
            "copy " + std::to_string(copy) + " (" + (folder / "muldrexsolar.so").string() + ")";
        if (hung || WIFSIGNALED(status)) {
            const std::string what =
                (hung ? std::string("hung") : "died by signal " + std::to_string(WTERMSIG(status))) +
                (loadingDone ? " in the start-up's first call after loading" : " while loading");
            ++crashedOrHung;
            failures.push_back(name + (damaged.contentsDamaged ? ", with damaged code or data, " : " ") +
                               what + ":\n" + bytesOf(log));
        } else if (WEXITSTATUS(status) > Absent) {
            failures.push_back(name + " ended with status " + std::to_string(WEXITSTATUS(status)) + ":\n" +
                               bytesOf(log));
        } else {
            ++outcomes[WEXITSTATUS(status)];
        }
    }
    std::printf("%d damaged copies (%d with damaged code or data): %d bound, %d refused with 3308, "
                "%d refused otherwise, %d absent, %d crashed or hung\n",
                kCopies, contentsDamaged, outcomes[Bound], outcomes[RefusedDamaged], outcomes[RefusedOther],
                outcomes[Absent], crashedOrHung);
    EXPECT_TRUE(failures.empty()) << failures.size() << " copies took the program down; the first:\n"
                                  << (failures.empty() ? std::string() : failures.front());
    // Damage that the structure check or the seal sees is refused as a damaged
    // file; no changed byte outside the version block goes unseen.
    EXPECT_GT(outcomes[RefusedDamaged], 0);
    EXPECT_EQ(outcomes[Bound], 0);
}

} // namespace
} // namespace DamagedPlugins_test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EinzelInstanz.h"

#include "platform/os/testing/temp_dir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <string>

namespace EinzelInstanz_test {

namespace {

using einzelinstanz::Art;
using einzelinstanz::Lesen;
using einzelinstanz::Nachricht;

// The user's runtime folder of one test: a private temporary folder named
// by XDG_RUNTIME_DIR, so that no test comes near the real one.
class LaufzeitOrdner
{
public:
    // Sets the folder to mode 0700 before naming it, because a runtime folder open to the group or
    // to others is refused (see the refusal test below). setenv's last argument 1 overwrites any
    // value already set, so CEinzelInstanz::LaufzeitOrdner() with no argument returns this path.
    LaufzeitOrdner()
    {
        ::chmod(m_dir.path().c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", m_dir.path().c_str(), 1);
    }
    const std::filesystem::path& path() const { return m_dir.path(); }

private:
    // The temporary folder behind path(); it lives exactly as long as this object.
    testing_support::TempDir m_dir;
};

// Runs a second program's part on a thread of its own while this thread
// serves the first program's socket.
template <typename F> auto ImHintergrund(F aufgabe)
{
    // std::launch::async starts the task on a new thread at once. A deferred task would only run
    // inside get() on this thread, where it would wait for a server that needs this same thread's
    // event loop.
    auto ergebnis = std::async(std::launch::async, std::move(aufgabe));
    // Bounds the event pumping at 20 seconds so a hung task cannot keep the loop running forever.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls the future without blocking and runs Qt events for up to 10 ms per round, so the first
    // program's socket, served on this thread, can accept, read and answer meanwhile.
    while (ergebnis.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < ende)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Past the deadline, get() waits for the task without running the event loop any more. It also
    // rethrows anything the task threw.
    return ergebnis.get();
}

// Uses lstat, so a link reports its own mode rather than its target's. If lstat fails, the
// zero-initialised struct yields mode 0 along with the recorded failure.
mode_t Modus(const std::filesystem::path& pfad)
{
    struct stat st
    {};
    EXPECT_EQ(::lstat(pfad.c_str(), &st), 0) << pfad;
    return st.st_mode;
}

// A socket file as a crashed program leaves it: bound, nobody listening.
void LegeVerwaistenSocketAn(const std::filesystem::path& pfad)
{
    // Binding creates the file on the path, and closing an AF_UNIX socket does not remove it. What
    // is left is a socket file on which connect is refused, as after a crash.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // Copies at most sizeof-1 bytes into the zeroed struct, so sun_path stays nul-terminated.
    // Longer paths are cut short.
    std::strncpy(adresse.sun_path, pfad.c_str(), sizeof(adresse.sun_path) - 1);
    // An ASSERT in a void function returns from it on failure, so the close below is skipped in
    // that case.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)), 0);
    ::close(fd);
}

// Sends raw bytes and tells whether any answer came back before the other
// end closed.
bool SendeRoh(const std::filesystem::path& pfad, const QByteArray& bytes)
{
    // Each of the three waits below blocks this thread for up to 2 seconds. That is why callers
    // run it through ImHintergrund.
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(pfad.string()));
    if (!socket.waitForConnected(2000))
        return false;
    socket.write(bytes);
    socket.waitForBytesWritten(2000);
    // Waits for any byte. A server that drops the connection or stays silent gives false; an
    // answer of any content gives true.
    socket.waitForReadyRead(2000);
    return socket.bytesAvailable() > 0;
}

// The head is the four bytes "MDXS", one version byte, one kind byte and the payload length as
// four bytes, most significant first. Example: laenge 0x0102 appends 00 00 01 02, for ten bytes in
// all.
QByteArray Kopf(char version, char art, std::uint32_t laenge)
{
    QByteArray bytes("MDXS");
    bytes.append(version);
    bytes.append(art);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((laenge >> shift) & 0xFF));
    return bytes;
}

// A client of raw system calls, so that the test decides when it sends and
// when it goes away. Closed with the object.
class RohClient
{
public:
    // Connects without waiting; false when the server's queue is full or
    // nobody listens.
    bool Verbinde(const std::filesystem::path& pfad)
    {
        // m_fd is kept even when connect fails, so the destructor still closes it. Being
        // non-blocking, connect fails at once instead of waiting when the server's queue is full.
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::strncpy(adresse.sun_path, pfad.c_str(), sizeof(adresse.sun_path) - 1);
        return m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)) == 0;
    }
    bool Sende(const QByteArray& bytes) const
    {
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE that would
        // end the test. A partial send counts as failure because only a full count is accepted.
        return ::send(m_fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL) ==
               bytes.size();
    }
    // True once the other end has closed the connection (no answer came).
    bool VomServerGeschlossen() const
    {
        // Reads at most one byte without blocking.
        char byte = 0;
        const ssize_t n = ::recv(m_fd, &byte, 1, MSG_DONTWAIT);
        // A return of 0 means an orderly close. EAGAIN or EWOULDBLOCK means open with nothing to
        // read. Any other error, such as a reset, counts as closed. A byte actually received
        // counts as still open.
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    // Resets m_fd to -1 so the destructor's later call closes nothing twice.
    void Schliesse()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    ~RohClient() { Schliesse(); }
    RohClient() = default;
    // Copying is deleted, and with it moving, so one descriptor never has two owners. Collections
    // therefore hold these through unique_ptr.
    RohClient(const RohClient&) = delete;
    RohClient& operator=(const RohClient&) = delete;

private:
    int m_fd = -1;
};

// Runs the event loop until the condition holds or the time is up.
bool WarteBis(const std::function<bool()>& bedingung, int wartezeitMs)
{
    // The condition is checked before any event is run, so one that already holds returns true at
    // once. The clock is read only after a false check, in rounds of up to 10 ms of events.
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > wartezeitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Holds the ownership lock beside the socket as a running first program does.
class FremdeSperre
{
public:
    // Opens or creates the lock file under the name the program uses, mode 0600. If open fails,
    // m_fd is -1 and Gehalten() returns false.
    explicit FremdeSperre(const std::filesystem::path& ordner)
        : m_fd(::open((ordner / CEinzelInstanz::kSperrName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {}
    // Not just a query: on success this object now holds the exclusive lock. flock locks belong to
    // the open file description, so a separate open conflicts with one held by a running
    // CEinzelInstanz, or by another FremdeSperre, and then returns false.
    bool Gehalten() const { return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }
    // Closing the descriptor releases any lock it took.
    ~FremdeSperre()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FremdeSperre(const FremdeSperre&) = delete;
    FremdeSperre& operator=(const FremdeSperre&) = delete;

private:
    int m_fd;
};

// Returns 0 when nothing is on the path. lstat takes the inode of the socket or link itself, so
// comparing before and after shows whether the file was removed or replaced.
ino_t Inode(const std::filesystem::path& pfad)
{
    struct stat st
    {};
    return ::lstat(pfad.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(EinzelInstanzNachricht, EachKindComesBackAsItWasSent)
{
    // Carries non-Latin letters, spaces and an empty argument, to show that each survives packing
    // unchanged.
    const Nachricht kommandozeile{
        Art::kommandozeile, {u"-PL", u"21", u"Projekt \u00c4\u0141 mit Leerzeichen", u""}, false};
    const Nachricht schliessen{Art::schliessen, {}, false};
    const Nachricht ja{Art::antwort, {}, true};
    const Nachricht nein{Art::antwort, {}, false};
    for (const auto* gesendet : {&kommandozeile, &schliessen, &ja, &nein}) {
        SCOPED_TRACE(static_cast<int>(gesendet->art));
        // A following message in the buffer stays there.
        const QByteArray bytes = einzelinstanz::Verpacke(*gesendet);
        Nachricht gelesen;
        qsizetype verbraucht = 0;
        // Two copies back to back: decoding must stop at the end of the first and report exactly
        // one message's size as consumed.
        ASSERT_EQ(einzelinstanz::Entpacke(bytes + bytes, gelesen, verbraucht), Lesen::fertig);
        EXPECT_EQ(verbraucht, bytes.size());
        EXPECT_EQ(gelesen.art, gesendet->art);
        EXPECT_EQ(gelesen.argumente, gesendet->argumente);
        EXPECT_EQ(gelesen.ja, gesendet->ja);
        // Every strict prefix, from the empty one to all but the last byte, must ask for more
        // bytes rather than be refused.
        for (qsizetype n = 0; n < bytes.size(); ++n)
            EXPECT_EQ(einzelinstanz::Entpacke(bytes.left(n), gelesen, verbraucht), Lesen::unvollstaendig)
                << n;
    }
}

TEST(EinzelInstanzNachricht, MalformedAndOversizedMessagesAreRefused)
{
    const QByteArray gut = einzelinstanz::Verpacke({Art::kommandozeile, {u"a"}, false});
    struct Fall
    {
        const char* name;
        QByteArray bytes;
    };
    // Kinds 1, 2 and 3 are the command line, the close request and the answer, and version 1 is
    // the known one; everything else in a head is refused. A lone "X" is refused although it is
    // short, because it already differs from the head's first byte, whereas a short prefix of a
    // good message is only incomplete.
    const Fall faelle[] = {
        {"wrong head", QByteArray("HTTP/1.1 200")},
        {"wrong head seen in its first byte", QByteArray("X")},
        {"unknown version", Kopf(2, 1, 0)},
        {"unknown kind", Kopf(1, 9, 0)},
        {"kind zero", Kopf(1, 0, 0)},
        {"payload above the limit", Kopf(1, 1, einzelinstanz::kMaxNutzlast + 1)},
        {"length field all ones", Kopf(1, 1, 0xFFFFFFFFu)},
        {"command line without its count", Kopf(1, 1, 2) + QByteArray(2, '\0')},
        {"more arguments counted than sent", Kopf(1, 1, 4) + QByteArray("\0\0\0\1", 4)},
        {"argument longer than the payload", Kopf(1, 1, 9) + QByteArray("\0\0\0\1\0\0\0\x7f"
                                                                        "a",
                                                                        9)},
        {"bytes after the last argument", Kopf(1, 1, 5) + QByteArray("\0\0\0\0"
                                                                     "z",
                                                                     5)},
        {"close request with a payload", Kopf(1, 2, 1) + QByteArray("x")},
        {"answer other than yes or no", Kopf(1, 3, 1) + QByteArray("\2")},
        {"answer without its byte", Kopf(1, 3, 0)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Nachricht gelesen;
        // Preset to -1: a refusal must leave the consumed count untouched.
        qsizetype verbraucht = -1;
        EXPECT_EQ(einzelinstanz::Entpacke(fall.bytes, gelesen, verbraucht), Lesen::fehlerhaft);
        EXPECT_EQ(verbraucht, -1);
    }
    Nachricht gelesen;
    qsizetype verbraucht = 0;
    // A message built by Verpacke and accepted here shows that the refusals above come from the
    // damage in each case.
    EXPECT_EQ(einzelinstanz::Entpacke(gut, gelesen, verbraucht), Lesen::fertig)
        << "the well-formed neighbour";
}

TEST(EinzelInstanz, TheFirstListensAndASecondStartHandsItsCommandLineOver)
{
    LaufzeitOrdner laufzeit;
    // With no base folder given, the runtime folder is taken from XDG_RUNTIME_DIR, which
    // LaufzeitOrdner set above.
    const auto ordner = CEinzelInstanz::LaufzeitOrdner();
    ASSERT_TRUE(ordner);
    EXPECT_EQ(*ordner, laufzeit.path());

    CEinzelInstanz erste(*ordner);
    std::vector<std::vector<std::u16string>> erhalten;
    erste.kommandozeileErhalten = [&](const std::vector<std::u16string>& argumente) {
        erhalten.push_back(argumente);
    };
    // The first program's own arguments do not reach kommandozeileErhalten: later only the second
    // start's one command line is counted.
    ASSERT_EQ(erste.Starte({u"conf"}), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
    EXPECT_TRUE(erste.IstServer());
    const mode_t modus = Modus(erste.SocketPfad());
    EXPECT_TRUE(S_ISSOCK(modus));
    EXPECT_EQ(modus & 0777, 0600u) << "readable and writable by the user only";

    const std::vector<std::u16string> argumente{u"-PL", u"21", u"Projekt \u0141\u00f3d\u017a"};
    // Both instances live in this process, so the second runs on another thread while this one
    // serves the first's socket.
    const auto rolle = ImHintergrund([&] {
        CEinzelInstanz zweite(*ordner);
        const auto ergebnis = zweite.Starte(argumente);
        return std::make_pair(ergebnis, zweite.IstServer());
    });
    EXPECT_EQ(rolle.first, CEinzelInstanz::Rolle::uebergeben);
    EXPECT_FALSE(rolle.second) << "the second start does not listen";
    // Exactly one delivery: the second start's arguments, in their order.
    ASSERT_EQ(erhalten.size(), 1u);
    EXPECT_EQ(erhalten[0], argumente);
    EXPECT_TRUE(S_ISSOCK(Modus(erste.SocketPfad()))) << "the first keeps its socket";
}

TEST(EinzelInstanz, TheSocketFileGoesWithTheFirstProgram)
{
    LaufzeitOrdner laufzeit;
    std::filesystem::path pfad;
    {
        CEinzelInstanz erste(laufzeit.path());
        ASSERT_EQ(erste.Starte({}), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
        pfad = erste.SocketPfad();
        ASSERT_TRUE(std::filesystem::exists(pfad));
    }
    // symlink_status also finds a dangling link, so nothing at all may remain on the path.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pfad)));
    // EXPECT_FALSE on an optional tests has_value: no program answers, as opposed to an answer of
    // false.
    EXPECT_FALSE(CEinzelInstanz::SendeSchliessen(laufzeit.path(), ::getuid(), 500));
}

TEST(EinzelInstanz, AStaleSocketOfACrashedProgramIsTakenOver)
{
    LaufzeitOrdner laufzeit;
    // Left under the name the program uses, so Starte finds it in the socket's place.
    LegeVerwaistenSocketAn(laufzeit.path() / CEinzelInstanz::kSocketName);
    ASSERT_TRUE(S_ISSOCK(Modus(laufzeit.path() / CEinzelInstanz::kSocketName)));

    CEinzelInstanz erste(laufzeit.path());
    ASSERT_EQ(erste.Starte({}, 500), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
    int aufrufe = 0;
    // Counts the calls and always agrees to close.
    erste.schliessenAnfrage = [&] { return ++aufrufe > 0; };
    const auto antwort = ImHintergrund([&] { return CEinzelInstanz::SendeSchliessen(laufzeit.path()); });
    // The close request reaches the new program and is answered yes, which shows the stale file
    // was replaced by a listening socket.
    EXPECT_EQ(antwort, std::optional<bool>(true)) << "the new program answers on the taken-over socket";
    EXPECT_EQ(aufrufe, 1);
}

TEST(EinzelInstanz, AFolderOrSocketFileNotPrivateToTheUserIsRefused)
{
    struct Fall
    {
        const char* name;
        std::function<void(const std::filesystem::path& ordner)> vorbereiten;
        // Set where preparing needs root: changing the owner to another user.
        bool nurAlsRoot;
    };
    const auto socketPfad = [](const std::filesystem::path& ordner) {
        return ordner / CEinzelInstanz::kSocketName;
    };
    const Fall faelle[] = {
        {"folder open to others", [](const auto& ordner) { ::chmod(ordner.c_str(), 0755); }, false},
        {"folder open to the group", [](const auto& ordner) { ::chmod(ordner.c_str(), 0770); }, false},
        {"a plain file in the socket's place",
         [&](const auto& ordner) { std::ofstream(socketPfad(ordner)) << "keep me"; }, false},
        {"a link in the socket's place",
         [&](const auto& ordner) {
             // The link points to a path that does not exist.
             std::filesystem::create_symlink(ordner / "anderswo", socketPfad(ordner));
         },
         false},
        {"another user's socket",
         [&](const auto& ordner) {
             LegeVerwaistenSocketAn(socketPfad(ordner));
             // Hands the socket to user and group 65534, which only root can do.
             ASSERT_EQ(::lchown(socketPfad(ordner).c_str(), 65534, 65534), 0);
         },
         true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.nurAlsRoot && ::geteuid() != 0)
            continue;
        LaufzeitOrdner laufzeit;
        fall.vorbereiten(laufzeit.path());
        // symlink_status counts the link case too, though its target is missing.
        const bool dateiDa =
            std::filesystem::exists(std::filesystem::symlink_status(socketPfad(laufzeit.path())));
        const auto vorher = dateiDa ? Modus(socketPfad(laufzeit.path())) : 0;

        CEinzelInstanz instanz(laufzeit.path());
        // Every case ends in Rolle::fehler with a message, no listening, and no answer to a close
        // request.
        EXPECT_EQ(instanz.Starte({}, 500), CEinzelInstanz::Rolle::fehler);
        EXPECT_FALSE(instanz.IstServer());
        EXPECT_FALSE(instanz.GetFehler().empty());
        if (dateiDa) {
            // The mode before and after must match, so the file in the socket's place is neither
            // removed nor replaced by a socket.
            EXPECT_EQ(Modus(socketPfad(laufzeit.path())), vorher) << "the file is left as it was";
        }
        EXPECT_FALSE(CEinzelInstanz::SendeSchliessen(laufzeit.path(), ::getuid(), 500));
    }
}

TEST(EinzelInstanz, TheRuntimeFolderFallsBackToAPrivateFolderUnderTmp)
{
    testing_support::TempDir tmp;
    // The value is copied into a string, since the pointer from getenv may not survive the
    // unsetenv and setenv calls that follow.
    const char* alt = std::getenv("XDG_RUNTIME_DIR");
    const std::string altWert = alt ? alt : "";
    unsetenv("XDG_RUNTIME_DIR");

    // With XDG_RUNTIME_DIR unset, the folder becomes base / "muldrex-" plus the numeric user id;
    // for user 1000 that is "muldrex-1000".
    const auto ordner = CEinzelInstanz::LaufzeitOrdner(tmp.path());
    ASSERT_TRUE(ordner);
    EXPECT_EQ(*ordner, tmp.path() / ("muldrex-" + std::to_string(::getuid())));
    // The fallback folder is made private to the user on creation.
    EXPECT_EQ(Modus(*ordner) & 0777, 0700u);
    EXPECT_EQ(CEinzelInstanz::LaufzeitOrdner(tmp.path()), ordner) << "the second start finds the same folder";

    ::chmod(ordner->c_str(), 0755);
    // The same folder, once opened to others with 0755, is no longer returned.
    EXPECT_FALSE(CEinzelInstanz::LaufzeitOrdner(tmp.path())) << "a folder others may enter is not used";

    setenv("XDG_RUNTIME_DIR", (tmp.path() / "fehlt").c_str(), 1);
    EXPECT_FALSE(CEinzelInstanz::LaufzeitOrdner(tmp.path())) << "a runtime folder that does not exist";
    // Restores the variable as it was, or removes it if it was unset.
    if (alt)
        setenv("XDG_RUNTIME_DIR", altWert.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

// The programs of one data folder meet in one folder of the runtime folder,
// however the data folder's path is written; another data folder (another
// home's) gets a folder of its own, and a program there is a first program
// while the other data folder's program runs.
TEST(EinzelInstanz, EachDataFolderHasItsOwnSocketFolder)
{
    LaufzeitOrdner laufzeit;
    testing_support::TempDir heime;
    const std::filesystem::path daten = heime.path() / "a" / "data" / "Muldrex";
    const std::filesystem::path andere = heime.path() / "b" / "data" / "Muldrex";
    std::filesystem::create_directories(daten);
    // The link leads to the "a" home, so a path through it names the same data folder by another
    // spelling.
    std::filesystem::create_directory_symlink(heime.path() / "a", heime.path() / "link");

    const auto ordner = CEinzelInstanz::InstanzOrdner(laufzeit.path(), daten);
    ASSERT_TRUE(ordner);
    EXPECT_EQ(ordner->parent_path(), laufzeit.path());
    // The name starts with "muldrex-" and has 16 more characters, 24 in all.
    EXPECT_EQ(ordner->filename().string().rfind("muldrex-", 0), 0u);
    EXPECT_EQ(ordner->filename().string().size(), std::string("muldrex-").size() + 16);
    EXPECT_EQ(Modus(*ordner) & 0777, 0700u);
    struct Row
    {
        const char* name;
        std::filesystem::path schreibweise;
    };
    const Row rows[] = {
        {"with a trailing separator", daten / ""},
        {"through \"..\"", heime.path() / "a" / "data" / ".." / "data" / "Muldrex"},
        {"through a link", heime.path() / "link" / "data" / "Muldrex"},
    };
    // Each spelling of the same data folder must give the very same instance folder.
    for (const Row& row : rows)
        EXPECT_EQ(CEinzelInstanz::InstanzOrdner(laufzeit.path(), row.schreibweise), ordner) << row.name;

    const auto anderer = CEinzelInstanz::InstanzOrdner(laufzeit.path(), andere);
    ASSERT_TRUE(anderer);
    EXPECT_NE(*anderer, *ordner);

    CEinzelInstanz erste(*ordner);
    ASSERT_EQ(erste.Starte({}), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
    CEinzelInstanz zweite(*anderer);
    // A second program in the other data folder's folder also becomes a first program, since
    // nothing of the first is there.
    EXPECT_EQ(zweite.Starte({}, 200), CEinzelInstanz::Rolle::erste) << zweite.GetFehler();

    // A runtime folder that does not exist gives no instance folder.
    EXPECT_FALSE(CEinzelInstanz::InstanzOrdner(laufzeit.path() / "fehlt", daten))
        << "a runtime folder that does not exist";
}

TEST(EinzelInstanz, AMalformedMessageIsDroppedAndTheProgramGoesOn)
{
    LaufzeitOrdner laufzeit;
    CEinzelInstanz erste(laufzeit.path());
    ASSERT_EQ(erste.Starte({}), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
    bool erhalten = false;
    bool gefragt = false;
    erste.kommandozeileErhalten = [&](const auto&) { erhalten = true; };
    // The assignment both records the call and returns true.
    erste.schliessenAnfrage = [&] { return gefragt = true; };

    struct Fall
    {
        const char* name;
        QByteArray bytes;
    };
    // Each is dropped without an answer: garbage, a length near 2^31, version 7, and an answer,
    // well-formed but of a kind only a program sends, not one it receives.
    const Fall faelle[] = {
        {"garbage", QByteArray("GET / HTTP/1.0\r\n\r\n")},
        {"oversized", Kopf(1, 1, 0x7FFFFFFFu) + QByteArray(1000, 'x')},
        {"unknown version", Kopf(7, 2, 0)},
        {"an answer sent to the program", einzelinstanz::Verpacke({Art::antwort, {}, true})},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // SendeRoh blocks, so it runs in the background while this thread lets the program read
        // and drop the message.
        EXPECT_FALSE(ImHintergrund([&] { return SendeRoh(erste.SocketPfad(), fall.bytes); }))
            << "dropped without an answer";
    }
    EXPECT_FALSE(erhalten);
    EXPECT_FALSE(gefragt);
    // After all the dropped messages, the program still reads a proper close request and answers
    // it.
    EXPECT_EQ(ImHintergrund([&] { return CEinzelInstanz::SendeSchliessen(laufzeit.path()); }),
              std::optional<bool>(true));
    EXPECT_TRUE(gefragt);
}

TEST(EinzelInstanz, ACloseRequestIsAnsweredAsTheSaveQuestionEnds)
{
    struct Fall
    {
        const char* name;
        bool mitRueckruf;
        bool schliesst;
        std::optional<bool> antwort;
    };
    // mitRueckruf says whether schliessenAnfrage is set, schliesst what it returns, antwort what
    // the client must get back. Without a callback, the request is answered false, not left
    // unanswered.
    const Fall faelle[] = {
        {"saved, the program closes", true, true, true},
        {"cancelled, the program stays", true, false, false},
        {"no main frame to ask: refused", false, false, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // A fresh runtime folder and program for each case, so no case sees another's socket.
        LaufzeitOrdner laufzeit;
        CEinzelInstanz erste(laufzeit.path());
        ASSERT_EQ(erste.Starte({}), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
        int aufrufe = 0;
        if (fall.mitRueckruf)
            erste.schliessenAnfrage = [&] {
                ++aufrufe;
                return fall.schliesst;
            };
        EXPECT_EQ(ImHintergrund([&] { return CEinzelInstanz::SendeSchliessen(laufzeit.path()); }),
                  fall.antwort);
        // The callback runs once per request when set.
        EXPECT_EQ(aufrufe, fall.mitRueckruf ? 1 : 0);
    }
}

TEST(EinzelInstanz, ACloseRequestWhileTheUserIsAskedIsRefused)
{
    LaufzeitOrdner laufzeit;
    CEinzelInstanz erste(laufzeit.path());
    ASSERT_EQ(erste.Starte({}), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
    int aufrufe = 0;
    std::optional<bool> innereAntwort;
    // The save question runs the event loop, as a modal question does; a
    // second client asks meanwhile.
    erste.schliessenAnfrage = [&] {
        ++aufrufe;
        innereAntwort =
            ImHintergrund([&] { return CEinzelInstanz::SendeSchliessen(laufzeit.path(), ::getuid(), 5000); });
        return true;
    };
    // Outer request: the callback agrees, so the answer is true.
    EXPECT_EQ(
        ImHintergrund([&] { return CEinzelInstanz::SendeSchliessen(laufzeit.path(), ::getuid(), 10000); }),
        std::optional<bool>(true));
    // The request that arrived while the question was open is answered false rather than ignored,
    // and it did not call the callback again.
    EXPECT_EQ(innereAntwort, std::optional<bool>(false));
    EXPECT_EQ(aufrufe, 1);
}

// Only root can be another user for a moment: a child process takes user
// 65534 and sends a well-formed command line.
TEST(EinzelInstanz, AnotherUsersRequestIsDroppedEvenWhenTheSocketLetsHimIn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    LaufzeitOrdner laufzeit;
    CEinzelInstanz erste(laufzeit.path());
    ASSERT_EQ(erste.Starte({}), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
    bool erhalten = false;
    erste.kommandozeileErhalten = [&](const auto&) { erhalten = true; };
    // Opened on purpose, so that only the check of the peer stands between.
    ::chmod(laufzeit.path().c_str(), 0711);
    ::chmod(erste.SocketPfad().c_str(), 0666);

    // Packed and addressed before fork, so the child needs only system calls and no Qt state.
    const QByteArray nachricht = einzelinstanz::Verpacke({Art::kommandozeile, {u"fremd"}, false});
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::strncpy(adresse.sun_path, erste.SocketPfad().c_str(), sizeof(adresse.sun_path) - 1);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // Only system calls here: the child shares no Qt state.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)) != 0)
            ::_exit(2);
        // The program may drop the connection before the message is all
        // sent: a refused send is the outcome wanted, not a failure.
        if (::send(fd, nachricht.constData(), static_cast<std::size_t>(nachricht.size()), MSG_NOSIGNAL) !=
            nachricht.size())
            ::_exit(0);
        // Waits up to 5 seconds for any byte. Exit code 1 means an answer came, 0 means none did.
        pollfd warte{fd, POLLIN, 0};
        char byte = 0;
        const bool antwort = ::poll(&warte, 1, 5000) > 0 && ::read(fd, &byte, 1) == 1;
        ::_exit(antwort ? 1 : 0);
    }
    // Waits for the child without blocking, running events so the program on this thread accepts,
    // checks and drops the connection; the wait is bounded at 20 seconds.
    int status = 0;
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::waitpid(kind, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < ende)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered, 2: could not connect, 3: could not change user";
    // The foreign command line never reaches the callback.
    EXPECT_FALSE(erhalten);
}

// The client that sent the close request goes away while the save question
// runs its own event loop: the answer is dropped, and the program goes on
// and answers the next request.
TEST(EinzelInstanz, AClientGoneDuringTheSaveQuestionGetsNoAnswerAndTheProgramGoesOn)
{
    LaufzeitOrdner laufzeit;
    CEinzelInstanz erste(laufzeit.path());
    ASSERT_EQ(erste.Starte({}), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
    int aufrufe = 0;
    // Takes 400 ms in a nested event loop and then declines to close.
    erste.schliessenAnfrage = [&] {
        ++aufrufe;
        // As a modal question does: an event loop of its own, long enough
        // for the connection's end to be noticed and handled in it.
        QEventLoop schleife;
        QTimer::singleShot(400, &schleife, &QEventLoop::quit);
        schleife.exec();
        return false;
    };
    {
        // The client lives only in this block; closing it right after sending ends the connection
        // while the callback's loop is still running.
        RohClient client;
        ASSERT_TRUE(client.Verbinde(erste.SocketPfad()));
        ASSERT_TRUE(client.Sende(einzelinstanz::Verpacke({Art::schliessen, {}, false})));
        client.Schliesse();
    }
    // The first request reached the callback.
    ASSERT_TRUE(WarteBis([&] { return aufrufe == 1; }, 5000));
    // The callback's loop has ended and the answer step has run.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The next request gets the callback's refusal: the program neither hung nor crashed on
    // answering a client that had gone.
    EXPECT_EQ(ImHintergrund([&] { return CEinzelInstanz::SendeSchliessen(laufzeit.path()); }),
              std::optional<bool>(false));
    // Two calls, one for each request.
    EXPECT_EQ(aufrufe, 2);
}

// Connections that never finish their message are dropped after a few
// seconds, whatever part of the message they sent.
TEST(EinzelInstanz, AHalfSentMessageIsDroppedAfterAFewSeconds)
{
    LaufzeitOrdner laufzeit;
    CEinzelInstanz erste(laufzeit.path());
    ASSERT_EQ(erste.Starte({}), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
    bool erhalten = false;
    erste.kommandozeileErhalten = [&](const auto&) { erhalten = true; };

    const QByteArray ganz = einzelinstanz::Verpacke({Art::kommandozeile, {u"-PL"}, false});
    struct Fall
    {
        const char* name;
        QByteArray bytes;
    };
    // Cut at four points: nothing at all, three bytes of the head, the complete head with no
    // payload, and all but the last byte.
    const Fall faelle[] = {
        {"nothing sent", QByteArray()},
        {"part of the head", ganz.left(3)},
        {"the head without its payload", ganz.left(static_cast<qsizetype>(einzelinstanz::kKopfLaenge))},
        {"all but the last byte", ganz.left(ganz.size() - 1)},
    };
    // Held through unique_ptr because RohClient can be neither copied nor moved.
    std::vector<std::unique_ptr<RohClient>> clients;
    for (const auto& fall : faelle) {
        clients.push_back(std::make_unique<RohClient>());
        ASSERT_TRUE(clients.back()->Verbinde(erste.SocketPfad())) << fall.name;
        // An empty case only connects and sends nothing.
        ASSERT_TRUE(fall.bytes.isEmpty() || clients.back()->Sende(fall.bytes)) << fall.name;
    }
    QElapsedTimer uhr;
    uhr.start();
    // Up to 15 seconds for the program to close every connection.
    const bool alleGeschlossen = WarteBis(
        [&] {
            for (const auto& client : clients)
                if (!client->VomServerGeschlossen())
                    return false;
            return true;
        },
        15000);
    for (std::size_t i = 0; i < clients.size(); ++i)
        EXPECT_TRUE(clients[i]->VomServerGeschlossen()) << faelle[i].name;
    EXPECT_TRUE(alleGeschlossen);
    // None is closed in under one second: a slow sender gets a moment to finish.
    EXPECT_GE(uhr.elapsed(), 1000) << "a slow client gets a moment to finish";
    EXPECT_FALSE(erhalten);
    // No schliessenAnfrage is set here, so a proper request is answered false, as in the case
    // without a callback.
    EXPECT_EQ(ImHintergrund([&] { return CEinzelInstanz::SendeSchliessen(laufzeit.path()); }),
              std::optional<bool>(false))
        << "a proper client is still answered";
}

// Many idle clients, and for a moment no descriptor left to accept with:
// the program keeps its socket file and goes on listening, holds no more
// than a few connections at once, and a proper client gets its answer while
// the idle ones are still there.
TEST(EinzelInstanz, IdleClientsAndNoFreeDescriptorsLeaveTheSocketListening)
{
    LaufzeitOrdner laufzeit;
    CEinzelInstanz erste(laufzeit.path());
    ASSERT_EQ(erste.Starte({}), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
    int aufrufe = 0;
    erste.schliessenAnfrage = [&] { return ++aufrufe > 0; };

    // Clients the program accepts as they come, then more in its queue.
    std::vector<std::unique_ptr<RohClient>> leerlauf;
    // Adds one idle client and reports whether its connect succeeded.
    const auto neuerClient = [&] {
        leerlauf.push_back(std::make_unique<RohClient>());
        return leerlauf.back()->Verbinde(erste.SocketPfad());
    };
    // Runs events after each connect, so the program accepts these forty as they come.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(neuerClient()) << i;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Connected with no events run, these ten wait in the listen queue.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(neuerClient()) << "queued " << i;

    // No descriptor free: every accept fails while the limit holds.
    rlimit alt{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &alt), 0);
    // open returns the lowest free descriptor number. Making that number the soft limit leaves no
    // descriptor to open. Example: with 0 to 52 in use, open returns 53, and a limit of 53 allows
    // only 0 to 52.
    const int frei = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(frei, 0);
    ::close(frei);
    rlimit eng = alt;
    eng.rlim_cur = static_cast<rlim_t>(frei);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &eng), 0);
    QElapsedTimer uhr;
    uhr.start();
    // For 300 ms every accept fails while events run, and the program must survive that.
    while (uhr.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Restored before any check, so the assertions and later tests have descriptors again.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &alt), 0);

    EXPECT_TRUE(S_ISSOCK(Modus(erste.SocketPfad()))) << "the socket file stays";
    EXPECT_TRUE(erste.IstServer());
    // The queued clients are taken once descriptors are free again, each
    // replacing an older idle one, well before any of them times out.
    std::size_t geschlossen = 0;
    // With n idle clients and room for kMaxVerbindungen, at least n − kMaxVerbindungen must be
    // closed. The wait is a third of the read deadline, so the closings come from replacement
    // rather than from timeouts.
    WarteBis(
        [&] {
            geschlossen = 0;
            for (const auto& client : leerlauf)
                geschlossen += client->VomServerGeschlossen() ? 1 : 0;
            return geschlossen >= leerlauf.size() - CEinzelInstanz::kMaxVerbindungen;
        },
        CEinzelInstanz::kLeseFristMs / 3);
    EXPECT_GE(geschlossen, leerlauf.size() - CEinzelInstanz::kMaxVerbindungen)
        << "at most " << CEinzelInstanz::kMaxVerbindungen << " connections are held at once";

    uhr.restart();
    EXPECT_EQ(
        ImHintergrund([&] { return CEinzelInstanz::SendeSchliessen(laufzeit.path(), ::getuid(), 10000); }),
        std::optional<bool>(true));
    // The answer comes within two seconds, although many idle connections are still open.
    EXPECT_LT(uhr.elapsed(), 2000) << "answered without waiting for the idle ones to time out";
    EXPECT_EQ(aufrufe, 1);
}

// A running first program holds the lock beside the socket but does not
// answer: a second start says so and neither removes nor takes the socket.
TEST(EinzelInstanz, ASecondStartLeavesTheSocketOfABusyFirstProgramAlone)
{
    struct Fall
    {
        const char* name;
        // Makes what the first program has on the socket's path; what must
        // stay open while the second starts.
        std::function<std::vector<int>(const std::filesystem::path& pfad)> vorbereiten;
    };
    // Binds and listens with backlog 0. With queueVoll, it then connects non-blocking clients
    // until the queue refuses one; the refused descriptor is kept too so that it is closed later.
    const auto lauschend = [](const std::filesystem::path& pfad, bool queueVoll) {
        std::vector<int> offen;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::strncpy(adresse.sun_path, pfad.c_str(), sizeof(adresse.sun_path) - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)), 0);
        EXPECT_EQ(::listen(fd, 0), 0);
        offen.push_back(fd);
        // A program too busy to accept: its queue fills up and further
        // connects are refused for the moment.
        for (int i = 0; queueVoll && i < 16; ++i) {
            const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            offen.push_back(client);
            if (::connect(client, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)) != 0)
                break;
        }
        return offen;
    };
    const Fall faelle[] = {
        {"busy, its queue full", [&](const auto& pfad) { return lauschend(pfad, true); }},
        {"busy, connected but not answering", [&](const auto& pfad) { return lauschend(pfad, false); }},
        {"its socket file bound but not listening",
         [](const auto& pfad) {
             LegeVerwaistenSocketAn(pfad);
             return std::vector<int>{};
         }},
        {"no socket file at all", [](const auto&) { return std::vector<int>{}; }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        LaufzeitOrdner laufzeit;
        // The test holds the lock as a running first program would.
        FremdeSperre sperre(laufzeit.path());
        ASSERT_TRUE(sperre.Gehalten());
        const auto pfad = laufzeit.path() / CEinzelInstanz::kSocketName;
        const std::vector<int> offen = fall.vorbereiten(pfad);
        // 0 in the case with no socket file; the inode must match afterwards either way.
        const ino_t vorher = Inode(pfad);

        const auto [rolle, server] = ImHintergrund([&] {
            CEinzelInstanz zweite(laufzeit.path());
            const auto ergebnis = zweite.Starte({u"-PL"}, 500);
            return std::make_pair(ergebnis, zweite.IstServer());
        });
        // Every case gives keineAntwort, even with no socket file at all: the held lock alone
        // marks a running first program, so the second start neither listens nor takes the path.
        EXPECT_EQ(rolle, CEinzelInstanz::Rolle::keineAntwort);
        EXPECT_FALSE(server);
        EXPECT_EQ(Inode(pfad), vorher) << "the first program's socket file is left as it was";
        // Closes the listening socket and the queued clients of this case.
        for (const int fd : offen)
            ::close(fd);
    }
}

// The lock is held for the program's life, by a descriptor that a started
// child does not inherit, and goes with the program.
TEST(EinzelInstanz, TheFirstProgramHoldsTheLockForItsLife)
{
    LaufzeitOrdner laufzeit;
    {
        CEinzelInstanz erste(laufzeit.path());
        ASSERT_EQ(erste.Starte({}), CEinzelInstanz::Rolle::erste) << erste.GetFehler();
        // A temporary with its own open file description: its flock fails while the program holds
        // the lock, and it releases it at once.
        EXPECT_FALSE(FremdeSperre(laufzeit.path()).Gehalten());

        // Every descriptor of this process on the lock file is closed on exec.
        const auto sperrDatei = laufzeit.path() / CEinzelInstanz::kSperrName;
        int gefunden = 0;
        // Each entry in /proc/self/fd is a link from a descriptor number to the opened file.
        for (const auto& eintrag : std::filesystem::directory_iterator("/proc/self/fd")) {
            // The error_code overload keeps an entry that vanishes or cannot be read from
            // throwing; it then simply does not match.
            std::error_code fehler;
            if (std::filesystem::read_symlink(eintrag.path(), fehler) != sperrDatei)
                continue;
            const int fd = std::stoi(eintrag.path().filename().string());
            ++gefunden;
            // FD_CLOEXEC keeps an exec'd child from inheriting the descriptor and with it the
            // lock.
            EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
        }
        EXPECT_GE(gefunden, 1);
    }
    // The program's destructor has released the lock.
    EXPECT_TRUE(FremdeSperre(laufzeit.path()).Gehalten()) << "released with the program";
}

} // namespace

} // namespace EinzelInstanz_test

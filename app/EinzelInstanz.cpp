// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EinzelInstanz.h"

#include "ui/qt_text.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace einzelinstanz {

namespace {

constexpr char kMagie[4] = {'M', 'D', 'X', 'S'};

void HaengeAn(QByteArray& bytes, std::uint32_t wert)
{
    bytes.append(static_cast<char>((wert >> 24) & 0xFF));
    bytes.append(static_cast<char>((wert >> 16) & 0xFF));
    bytes.append(static_cast<char>((wert >> 8) & 0xFF));
    bytes.append(static_cast<char>(wert & 0xFF));
}

std::uint32_t LiesZahl(const QByteArray& bytes, qsizetype pos)
{
    const auto b = [&](qsizetype i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[pos + i]));
    };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

} // namespace

QByteArray Verpacke(const Nachricht& nachricht)
{
    QByteArray nutzlast;
    switch (nachricht.art) {
    case Art::kommandozeile:
        HaengeAn(nutzlast, static_cast<std::uint32_t>(nachricht.argumente.size()));
        for (const auto& argument : nachricht.argumente) {
            const QByteArray utf8 = ui::qtext(argument).toUtf8();
            HaengeAn(nutzlast, static_cast<std::uint32_t>(utf8.size()));
            nutzlast.append(utf8);
        }
        break;
    case Art::schliessen:
        break;
    case Art::antwort:
        nutzlast.append(nachricht.ja ? '\1' : '\0');
        break;
    }
    QByteArray bytes(kMagie, 4);
    bytes.append(static_cast<char>(kVersion));
    bytes.append(static_cast<char>(nachricht.art));
    HaengeAn(bytes, static_cast<std::uint32_t>(nutzlast.size()));
    bytes.append(nutzlast);
    return bytes;
}

Lesen Entpacke(const QByteArray& puffer, Nachricht& nachricht, qsizetype& verbraucht)
{
    // A wrong head is refused as soon as its bytes are there, so that a
    // stranger's bytes never make the reader wait for a long payload.
    const qsizetype kopf = std::min<qsizetype>(puffer.size(), 4);
    if (std::memcmp(puffer.constData(), kMagie, static_cast<std::size_t>(kopf)) != 0)
        return Lesen::fehlerhaft;
    if (puffer.size() > 4 && static_cast<std::uint8_t>(puffer[4]) != kVersion)
        return Lesen::fehlerhaft;
    if (puffer.size() < static_cast<qsizetype>(kKopfLaenge))
        return Lesen::unvollstaendig;
    const auto art = static_cast<std::uint8_t>(puffer[5]);
    const std::uint32_t laenge = LiesZahl(puffer, 6);
    if (laenge > kMaxNutzlast)
        return Lesen::fehlerhaft;
    if (art < 1 || art > 3)
        return Lesen::fehlerhaft;
    if (puffer.size() < static_cast<qsizetype>(kKopfLaenge + laenge))
        return Lesen::unvollstaendig;

    const QByteArray nutzlast =
        puffer.mid(static_cast<qsizetype>(kKopfLaenge), static_cast<qsizetype>(laenge));
    Nachricht ergebnis;
    ergebnis.art = static_cast<Art>(art);
    switch (ergebnis.art) {
    case Art::kommandozeile: {
        if (nutzlast.size() < 4)
            return Lesen::fehlerhaft;
        const std::uint32_t anzahl = LiesZahl(nutzlast, 0);
        qsizetype pos = 4;
        for (std::uint32_t i = 0; i < anzahl; ++i) {
            if (nutzlast.size() - pos < 4)
                return Lesen::fehlerhaft;
            const std::uint32_t n = LiesZahl(nutzlast, pos);
            pos += 4;
            if (static_cast<std::uint64_t>(nutzlast.size() - pos) < n)
                return Lesen::fehlerhaft;
            const QString text = QString::fromUtf8(nutzlast.constData() + pos, static_cast<qsizetype>(n));
            ergebnis.argumente.emplace_back(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<std::size_t>(text.size()));
            pos += static_cast<qsizetype>(n);
        }
        if (pos != nutzlast.size())
            return Lesen::fehlerhaft;
        break;
    }
    case Art::schliessen:
        if (!nutzlast.isEmpty())
            return Lesen::fehlerhaft;
        break;
    case Art::antwort:
        if (nutzlast.size() != 1 || static_cast<std::uint8_t>(nutzlast[0]) > 1)
            return Lesen::fehlerhaft;
        ergebnis.ja = nutzlast[0] == '\1';
        break;
    }
    nachricht = std::move(ergebnis);
    verbraucht = static_cast<qsizetype>(kKopfLaenge + laenge);
    return Lesen::fertig;
}

} // namespace einzelinstanz

namespace {

using einzelinstanz::Art;
using einzelinstanz::Lesen;
using einzelinstanz::Nachricht;

// The pause after an accept that failed for want of descriptors or memory.
constexpr int kAnnahmePauseMs = 100;

// The user at the other end of a connected local socket; nothing when the
// system does not tell.
std::optional<uid_t> PeerBenutzer(int fd)
{
    struct ucred cred
    {};
    socklen_t laenge = sizeof(cred);
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &laenge) != 0)
        return std::nullopt;
    return cred.uid;
}

// A folder that only its user may enter: the user's own, no rights for others.
bool IstPrivaterOrdner(const std::filesystem::path& ordner, uid_t benutzer)
{
    struct stat st
    {};
    return ::lstat(ordner.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == benutzer &&
           (st.st_mode & 077) == 0;
}

// Sends one message on a connected socket and waits for the answer.
std::optional<Nachricht> Frage(QLocalSocket& socket, const Nachricht& nachricht, int wartezeitMs)
{
    socket.write(einzelinstanz::Verpacke(nachricht));
    if (!socket.waitForBytesWritten(wartezeitMs))
        return std::nullopt;
    QByteArray puffer;
    for (;;) {
        Nachricht antwort;
        qsizetype verbraucht = 0;
        switch (einzelinstanz::Entpacke(puffer, antwort, verbraucht)) {
        case Lesen::fertig:
            if (antwort.art != Art::antwort)
                return std::nullopt;
            return antwort;
        case Lesen::fehlerhaft:
            return std::nullopt;
        case Lesen::unvollstaendig:
            break;
        }
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(wartezeitMs))
            return std::nullopt;
        puffer.append(socket.readAll());
    }
}

enum class Verbindung
{
    verbunden,
    keinServer,
    fremd
};

// Connects to the socket in the folder when it is a socket of the user with
// a program of the user listening on it.
Verbindung Verbinde(QLocalSocket& socket, const std::filesystem::path& pfad, uid_t benutzer, int wartezeitMs,
                    std::string& fehler)
{
    struct stat st
    {};
    if (::lstat(pfad.c_str(), &st) != 0)
        return Verbindung::keinServer;
    if (!S_ISSOCK(st.st_mode) || st.st_uid != benutzer) {
        fehler = "not a socket of this user: " + pfad.string();
        return Verbindung::fremd;
    }
    socket.connectToServer(QString::fromStdString(pfad.string()));
    if (!socket.waitForConnected(wartezeitMs))
        return Verbindung::keinServer;
    if (PeerBenutzer(static_cast<int>(socket.socketDescriptor())) != benutzer) {
        fehler = "the program on " + pfad.string() + " belongs to another user";
        socket.abort();
        return Verbindung::fremd;
    }
    return Verbindung::verbunden;
}

} // namespace

CEinzelInstanz::CEinzelInstanz(std::filesystem::path ordner, uid_t benutzer)
    : m_ordner(std::move(ordner)), m_benutzer(benutzer)
{}

CEinzelInstanz::~CEinzelInstanz()
{
    HoerAuf();
    // Last: until the socket file is gone no other start may take it over.
    if (m_sperre >= 0)
        ::close(m_sperre);
}

std::optional<std::filesystem::path> CEinzelInstanz::LaufzeitOrdner(const std::filesystem::path& tmpBasis)
{
    const uid_t benutzer = ::getuid();
    std::filesystem::path ordner;
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
        ordner = xdg;
    } else {
        ordner = tmpBasis / ("muldrex-" + std::to_string(benutzer));
        // mkdir does not follow a link planted in its place; an existing
        // folder is checked below like the runtime folder.
        if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST)
            return std::nullopt;
    }
    if (!IstPrivaterOrdner(ordner, benutzer))
        return std::nullopt;
    return ordner;
}

std::optional<std::filesystem::path>
CEinzelInstanz::InstanzOrdner(const std::filesystem::path& laufzeitOrdner,
                              const std::filesystem::path& datenOrdner)
{
    // One spelling per folder: links resolved, no "." or "..", no trailing
    // separator.
    std::filesystem::path ordner = datenOrdner.lexically_normal();
    if (!ordner.has_filename() && ordner.has_parent_path())
        ordner = ordner.parent_path();
    std::error_code fehler;
    const std::filesystem::path aufgeloest = std::filesystem::weakly_canonical(ordner, fehler);
    if (!fehler)
        ordner = aufgeloest;
    // FNV-1a over the path's bytes: the same digits in every build, so that
    // programs of different versions meet too.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : ordner.string()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char ziffern[17];
    std::snprintf(ziffern, sizeof ziffern, "%016llx", static_cast<unsigned long long>(hash));
    const std::filesystem::path instanz = laufzeitOrdner / ("muldrex-" + std::string(ziffern));
    // mkdir does not follow a link planted in its place; Starte checks that
    // the folder is the user's own and private.
    if (::mkdir(instanz.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    return instanz;
}

CEinzelInstanz::Rolle CEinzelInstanz::Starte(const std::vector<std::u16string>& argumente, int wartezeitMs)
{
    if (!IstPrivaterOrdner(m_ordner, m_benutzer)) {
        m_fehler = "the folder is not private to this user: " + m_ordner.string();
        return Rolle::fehler;
    }
    switch (NimmSperre()) {
    case Sperre::fehler:
        return Rolle::fehler;
    case Sperre::gehalten: {
        // The lock holder owns the socket: a socket file there was left by a
        // crashed program. Anything else in its place is left alone.
        struct stat st
        {};
        if (::lstat(SocketPfad().c_str(), &st) == 0) {
            if (!S_ISSOCK(st.st_mode) || st.st_uid != m_benutzer) {
                m_fehler = "not a socket of this user: " + SocketPfad().string();
                return Rolle::fehler;
            }
            ::unlink(SocketPfad().c_str());
        }
        return Lausche() ? Rolle::erste : Rolle::fehler;
    }
    case Sperre::belegt:
        break;
    }
    // A program of the user runs. It may not listen yet (it has just taken
    // the lock) or be too busy to accept: it is asked again until the time
    // is up, and its socket is never touched.
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        const int rest = std::max(1, wartezeitMs - static_cast<int>(uhr.elapsed()));
        QLocalSocket socket;
        switch (Verbinde(socket, SocketPfad(), m_benutzer, rest, m_fehler)) {
        case Verbindung::fremd:
            return Rolle::fehler;
        case Verbindung::verbunden: {
            const int frist = std::max(1, wartezeitMs - static_cast<int>(uhr.elapsed()));
            if (Frage(socket, {Art::kommandozeile, argumente, false}, frist))
                return Rolle::uebergeben;
            m_fehler = "the running program did not answer";
            return Rolle::keineAntwort;
        }
        case Verbindung::keinServer:
            break;
        }
        if (uhr.elapsed() >= wartezeitMs) {
            m_fehler = "the running program did not answer";
            return Rolle::keineAntwort;
        }
        QThread::msleep(50);
    }
}

CEinzelInstanz::Sperre CEinzelInstanz::NimmSperre()
{
    // Not followed through a link, not inherited by a started program.
    const int fd = ::open(SperrPfad().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        m_fehler = "cannot open the lock file " + SperrPfad().string() + ": " + std::strerror(errno);
        return Sperre::fehler;
    }
    struct stat st
    {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != m_benutzer) {
        ::close(fd);
        m_fehler = "not a lock file of this user: " + SperrPfad().string();
        return Sperre::fehler;
    }
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_sperre = fd;
            return Sperre::gehalten;
        }
        if (errno != EINTR)
            break;
    }
    const int fehler = errno;
    ::close(fd);
    if (fehler == EWOULDBLOCK)
        return Sperre::belegt;
    m_fehler = "cannot lock " + SperrPfad().string() + ": " + std::strerror(fehler);
    return Sperre::fehler;
}

bool CEinzelInstanz::Lausche()
{
    // The socket is made by hand rather than by QLocalServer, which closes
    // itself and removes the socket file when an accept fails (as it does
    // for a moment when the program has no descriptor left).
    const std::string pfad = SocketPfad().string();
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (pfad.size() >= sizeof(adresse.sun_path)) {
        m_fehler = "the socket's path is too long: " + pfad;
        return false;
    }
    std::memcpy(adresse.sun_path, pfad.c_str(), pfad.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        m_fehler = std::string("cannot make a socket: ") + std::strerror(errno);
        return false;
    }
    // Binding to a taken name fails: nothing is replaced. Nobody else may
    // enter the folder, so the socket is private before its mode is narrowed.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) != 0) {
        m_fehler = "cannot listen on " + pfad + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    struct stat st
    {};
    if (::chmod(pfad.c_str(), 0600) != 0 || ::lstat(pfad.c_str(), &st) != 0 ||
        ::listen(fd, static_cast<int>(kMaxVerbindungen)) != 0) {
        m_fehler = "cannot make the socket private: " + pfad;
        ::unlink(pfad.c_str());
        ::close(fd);
        return false;
    }
    m_lauscher = fd;
    m_socketGeraet = st.st_dev;
    m_socketInode = st.st_ino;
    m_fehler.clear();
    m_melder = new QSocketNotifier(m_lauscher, QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, &CEinzelInstanz::NimmAn);
    return true;
}

void CEinzelInstanz::HoerAuf()
{
    if (m_lauscher < 0)
        return;
    delete m_melder;
    m_melder = nullptr;
    for (QLocalSocket* verbindung : std::vector<QLocalSocket*>(m_verbindungen))
        Verwirf(verbindung);
    // The socket file goes with the program, unless something else took
    // its name meanwhile.
    struct stat st
    {};
    if (::lstat(SocketPfad().c_str(), &st) == 0 && st.st_dev == m_socketGeraet && st.st_ino == m_socketInode)
        ::unlink(SocketPfad().c_str());
    ::close(m_lauscher);
    m_lauscher = -1;
}

void CEinzelInstanz::NimmAn()
{
    for (;;) {
        const int fd = ::accept4(m_lauscher, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            NeueVerbindung(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        // No descriptor or memory left for the moment: the client waits in
        // the queue, and the program tries again shortly rather than being
        // woken at once for the same connection.
        m_melder->setEnabled(false);
        QTimer::singleShot(kAnnahmePauseMs, this, [this] {
            if (m_melder)
                m_melder->setEnabled(true);
        });
        return;
    }
}

void CEinzelInstanz::NeueVerbindung(int fd)
{
    if (PeerBenutzer(fd) != m_benutzer) {
        ::close(fd);
        return;
    }
    if (m_verbindungen.size() >= kMaxVerbindungen) {
        // The oldest connection still sending gives way; one whose request
        // is being answered is kept.
        const auto wartend = std::find_if(m_verbindungen.begin(), m_verbindungen.end(), [](QLocalSocket* v) {
            return !v->property("beschaeftigt").toBool();
        });
        if (wartend == m_verbindungen.end()) {
            ::close(fd);
            return;
        }
        Verwirf(*wartend);
    }
    auto* verbindung = new QLocalSocket(this);
    if (!verbindung->setSocketDescriptor(fd)) {
        ::close(fd);
        delete verbindung;
        return;
    }
    m_verbindungen.push_back(verbindung);
    // While its request is answered the connection is kept, even when the
    // client goes away: the answer step drops it then.
    connect(verbindung, &QLocalSocket::disconnected, this, [this, verbindung] {
        if (!verbindung->property("beschaeftigt").toBool())
            Verwirf(verbindung);
    });
    connect(verbindung, &QLocalSocket::readyRead, this, [this, verbindung] { Lies(verbindung); });
    QTimer::singleShot(kLeseFristMs, verbindung, [this, verbindung] {
        if (!verbindung->property("beschaeftigt").toBool())
            Verwirf(verbindung);
    });
    if (verbindung->bytesAvailable() > 0)
        Lies(verbindung);
}

void CEinzelInstanz::Verwirf(QLocalSocket* verbindung)
{
    const auto it = std::find(m_verbindungen.begin(), m_verbindungen.end(), verbindung);
    if (it == m_verbindungen.end())
        return;
    m_verbindungen.erase(it);
    verbindung->disconnect(this);
    verbindung->abort();
    verbindung->deleteLater();
}

void CEinzelInstanz::Lies(QLocalSocket* verbindung)
{
    if (verbindung->property("beschaeftigt").toBool())
        return;
    QByteArray puffer = verbindung->property("puffer").toByteArray() + verbindung->readAll();
    Nachricht nachricht;
    qsizetype verbraucht = 0;
    switch (einzelinstanz::Entpacke(puffer, nachricht, verbraucht)) {
    case Lesen::unvollstaendig:
        verbindung->setProperty("puffer", puffer);
        return;
    case Lesen::fehlerhaft:
        Verwirf(verbindung);
        return;
    case Lesen::fertig:
        // Only a client's request is taken; an answer belongs to the other side.
        if (nachricht.art == Art::antwort) {
            Verwirf(verbindung);
            return;
        }
        break;
    }
    // One message per connection: the answer, then the connection ends.
    verbindung->setProperty("puffer", QByteArray());
    verbindung->setProperty("beschaeftigt", true);
    // Answered from the event loop, not inside the socket's own signal: the
    // callbacks may run event loops of their own.
    QTimer::singleShot(0, verbindung, [this, verbindung, nachricht] { Beantworte(verbindung, nachricht); });
}

void CEinzelInstanz::Beantworte(QLocalSocket* verbindung, const Nachricht& nachricht)
{
    const QPointer<QLocalSocket> bleibt(verbindung);
    Nachricht antwort{Art::antwort, {}, false};
    switch (nachricht.art) {
    case Art::kommandozeile:
        if (kommandozeileErhalten)
            kommandozeileErhalten(nachricht.argumente);
        antwort.ja = true;
        break;
    case Art::schliessen:
        // The question to save may run an event loop of its own, in which a
        // further request would arrive.
        if (schliessenAnfrage && !m_schliessenLaeuft) {
            m_schliessenLaeuft = true;
            antwort.ja = schliessenAnfrage();
            m_schliessenLaeuft = false;
        }
        break;
    case Art::antwort:
        break;
    }
    if (!bleibt)
        return;
    // A client that went away meanwhile gets no answer.
    if (verbindung->state() != QLocalSocket::ConnectedState) {
        Verwirf(verbindung);
        return;
    }
    verbindung->write(einzelinstanz::Verpacke(antwort));
    verbindung->flush();
    verbindung->setProperty("beschaeftigt", false);
    // The connection goes once the answer is out (disconnected), or at its deadline.
    verbindung->disconnectFromServer();
}

std::optional<bool> CEinzelInstanz::SendeSchliessen(const std::filesystem::path& ordner, uid_t benutzer,
                                                    int wartezeitMs)
{
    QLocalSocket socket;
    std::string fehler;
    if (Verbinde(socket, ordner / kSocketName, benutzer, wartezeitMs, fehler) != Verbindung::verbunden)
        return std::nullopt;
    const auto antwort = Frage(socket, {Art::schliessen, {}, false}, wartezeitMs);
    if (!antwort)
        return std::nullopt;
    return antwort->ja;
}

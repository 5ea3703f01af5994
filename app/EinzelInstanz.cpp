// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EinzelInstanz.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QString>
#include <QVariant>

#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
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
            const QByteArray utf8 =
                QString::fromUtf16(argument.data(), static_cast<qsizetype>(argument.size())).toUtf8();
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

// The user at the other end of a connected local socket; nothing when the
// system does not tell.
std::optional<uid_t> PeerBenutzer(const QLocalSocket& socket)
{
    struct ucred cred
    {};
    socklen_t laenge = sizeof(cred);
    const auto fd = static_cast<int>(socket.socketDescriptor());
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
    if (PeerBenutzer(socket) != benutzer) {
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
    // The server removes its socket file when it closes.
    if (m_server)
        m_server->close();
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

CEinzelInstanz::Rolle CEinzelInstanz::Starte(const std::vector<std::u16string>& argumente, int wartezeitMs)
{
    if (!IstPrivaterOrdner(m_ordner, m_benutzer)) {
        m_fehler = "the folder is not private to this user: " + m_ordner.string();
        return Rolle::fehler;
    }
    // Two tries: when two programs start at once, the one that loses the race
    // to listen hands its command line to the winner.
    for (int versuch = 0; versuch < 2; ++versuch) {
        QLocalSocket socket;
        switch (Verbinde(socket, SocketPfad(), m_benutzer, wartezeitMs, m_fehler)) {
        case Verbindung::fremd:
            return Rolle::fehler;
        case Verbindung::verbunden: {
            const auto antwort = Frage(socket, {Art::kommandozeile, argumente, false}, wartezeitMs);
            if (!antwort) {
                m_fehler = "the running program did not answer";
                return Rolle::fehler;
            }
            return Rolle::uebergeben;
        }
        case Verbindung::keinServer:
            // A socket file nobody listens on was left by a crashed program.
            ::unlink(SocketPfad().c_str());
            if (Lausche())
                return Rolle::erste;
            break;
        }
    }
    if (m_fehler.empty())
        m_fehler = "cannot listen on " + SocketPfad().string();
    return Rolle::fehler;
}

bool CEinzelInstanz::Lausche()
{
    auto server = std::make_unique<QLocalServer>(this);
    // No socket options: with them the socket is made elsewhere and renamed
    // into place, which would silently replace the socket of a program that
    // started at the same moment. Without them binding to a taken name fails.
    // Nobody else may enter the folder, so the socket is private before its
    // mode is narrowed.
    server->setSocketOptions(QLocalServer::NoOptions);
    if (!server->listen(QString::fromStdString(SocketPfad().string()))) {
        m_fehler = server->errorString().toStdString();
        return false;
    }
    if (::chmod(SocketPfad().c_str(), 0600) != 0) {
        m_fehler = "cannot make the socket private: " + SocketPfad().string();
        server->close();
        return false;
    }
    m_server = server.release();
    m_fehler.clear();
    connect(m_server, &QLocalServer::newConnection, this, &CEinzelInstanz::NeueVerbindung);
    return true;
}

void CEinzelInstanz::NeueVerbindung()
{
    while (QLocalSocket* verbindung = m_server->nextPendingConnection()) {
        connect(verbindung, &QLocalSocket::disconnected, verbindung, &QObject::deleteLater);
        if (PeerBenutzer(*verbindung) != m_benutzer) {
            verbindung->abort();
            verbindung->deleteLater();
            continue;
        }
        connect(verbindung, &QLocalSocket::readyRead, this, [this, verbindung] { Lies(verbindung); });
        if (verbindung->bytesAvailable() > 0)
            Lies(verbindung);
    }
}

void CEinzelInstanz::Lies(QLocalSocket* verbindung)
{
    QByteArray puffer = verbindung->property("puffer").toByteArray() + verbindung->readAll();
    Nachricht nachricht;
    qsizetype verbraucht = 0;
    switch (einzelinstanz::Entpacke(puffer, nachricht, verbraucht)) {
    case Lesen::unvollstaendig:
        verbindung->setProperty("puffer", puffer);
        return;
    case Lesen::fehlerhaft:
        verbindung->abort();
        verbindung->deleteLater();
        return;
    case Lesen::fertig:
        // Only a client's request is taken; an answer belongs to the other side.
        if (nachricht.art == Art::antwort) {
            verbindung->abort();
            verbindung->deleteLater();
            return;
        }
        break;
    }
    // One message per connection: the answer, then the connection ends.
    verbindung->setProperty("puffer", QByteArray());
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
    verbindung->write(einzelinstanz::Verpacke(antwort));
    verbindung->flush();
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

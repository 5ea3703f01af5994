// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLocalSocket;
class QSocketNotifier;

// The messages between two programs of the same user on the local socket.
// Every message is a head of ten bytes, then its payload:
//   bytes 0-3  "MDXS"
//   byte  4    format version (1)
//   byte  5    kind (Art)
//   bytes 6-9  payload length in bytes, big-endian, at most kMaxNutzlast
// The command line's payload is the number of arguments (4 bytes, big-endian),
// then each argument as its length (4 bytes) and its UTF-8 bytes; the close
// request has no payload; the answer is one byte, 1 for yes and 0 for no.
namespace einzelinstanz {

inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kKopfLaenge = 10;
inline constexpr std::uint32_t kMaxNutzlast = 64 * 1024;

enum class Art : std::uint8_t
{
    kommandozeile = 1,
    schliessen = 2,
    antwort = 3
};

struct Nachricht
{
    Art art = Art::antwort;
    std::vector<std::u16string> argumente;
    bool ja = false;
};

enum class Lesen
{
    unvollstaendig,
    fertig,
    fehlerhaft
};

QByteArray Verpacke(const Nachricht& nachricht);
// Reads one message from the front of the buffer. fertig: the message and the
// number of bytes it took; unvollstaendig: more bytes are needed; fehlerhaft:
// a wrong head, an unknown version or kind, an oversized or inconsistent
// payload (the connection is then dropped).
Lesen Entpacke(const QByteArray& puffer, Nachricht& nachricht, qsizetype& verbraucht);

} // namespace einzelinstanz

// One program per data folder. The programs that work with one data folder
// meet in a folder of their own in the user's runtime folder
// (InstanzOrdner). The first program holds a lock on a file beside the
// socket there for its whole life and listens on the socket; a start that
// cannot take the lock is a second program for that data folder: it hands
// its command line over and ends. Only the holder of the lock ever creates
// or removes the socket file. A client asks the running program to close
// through the same socket.
class CEinzelInstanz : public QObject
{
public:
    enum class Rolle
    {
        // This program listens: it goes on with its start-up.
        erste,
        // The running program took the command line: this one ends.
        uebergeben,
        // No socket could be used (folder, lock or socket file not private,
        // another user's file); GetFehler() says why.
        fehler,
        // Another program of the user holds the lock but did not answer in
        // time: it runs, busy or hung. This one ends after saying so.
        keineAntwort
    };

    // benutzer: the user whom folder, socket file and peer must belong to.
    explicit CEinzelInstanz(std::filesystem::path ordner, uid_t benutzer = ::getuid());
    ~CEinzelInstanz() override;
    CEinzelInstanz(const CEinzelInstanz&) = delete;
    CEinzelInstanz& operator=(const CEinzelInstanz&) = delete;

    // The user's runtime folder ($XDG_RUNTIME_DIR), else "muldrex-<uid>" under
    // tmpBasis, made with mode 0700 when missing. Empty when the folder is
    // not the user's own or others may enter it.
    static std::optional<std::filesystem::path>
    LaufzeitOrdner(const std::filesystem::path& tmpBasis = "/tmp");
    // The folder in the runtime folder of the programs that work with the
    // data folder: "muldrex-" and sixteen hexadecimal digits of a hash of the
    // data folder's path with its links resolved, so that every start for
    // one data folder, however its path is written, meets the same socket,
    // and a start for another data folder (another user's home, another
    // configuration) runs on its own. Made with mode 0700 when missing;
    // nothing when it cannot be made.
    static std::optional<std::filesystem::path> InstanzOrdner(const std::filesystem::path& laufzeitOrdner,
                                                              const std::filesystem::path& datenOrdner);
    static constexpr const char* kSocketName = "muldrex.sock";
    // The file whose lock decides which program owns the socket. It stays
    // behind when the program ends: removing it would let a start lock a
    // file that a later start no longer finds under the name.
    static constexpr const char* kSperrName = "muldrex.lock";
    // A connection has this long to send its whole message.
    static constexpr int kLeseFristMs = 3000;
    // Connections held at once; a further one replaces the oldest that has
    // not sent its message yet.
    static constexpr std::size_t kMaxVerbindungen = 16;

    // Takes the lock and listens when no program of the user runs (a stale
    // socket of a crashed program is removed and taken over); else hands the
    // arguments over, waiting at most wartezeitMs for the running program.
    Rolle Starte(const std::vector<std::u16string>& argumente, int wartezeitMs = 2000);

    // Asks the running program to close; its answer (true: it closes), or
    // nothing when no program of the user answers in time. The wait is long
    // because the program may first ask its user to save open changes.
    static std::optional<bool> SendeSchliessen(const std::filesystem::path& ordner,
                                               uid_t benutzer = ::getuid(), int wartezeitMs = 120000);

    // Called with the command line of a second start; the main frame then
    // restores its window when minimised and brings its last active dialog
    // to the front.
    std::function<void(const std::vector<std::u16string>& argumente)> kommandozeileErhalten;
    // Called for a close request: asks to save open changes as closing the
    // main window does; true when the program closes, false when the user
    // cancelled. Without a callback the request is refused, and so is a
    // request that comes while an earlier one still waits for the user.
    std::function<bool()> schliessenAnfrage;

    std::filesystem::path SocketPfad() const { return m_ordner / kSocketName; }
    std::filesystem::path SperrPfad() const { return m_ordner / kSperrName; }
    const std::string& GetFehler() const { return m_fehler; }
    bool IstServer() const { return m_lauscher >= 0; }

private:
    enum class Sperre
    {
        gehalten,
        belegt,
        fehler
    };
    Sperre NimmSperre();
    bool Lausche();
    void HoerAuf();
    void NimmAn();
    void NeueVerbindung(int fd);
    void Lies(QLocalSocket* verbindung);
    void Beantworte(QLocalSocket* verbindung, const einzelinstanz::Nachricht& nachricht);
    void Verwirf(QLocalSocket* verbindung);

    std::filesystem::path m_ordner;
    uid_t m_benutzer;
    std::string m_fehler;
    int m_sperre = -1;
    int m_lauscher = -1;
    // The socket file as bound: removed at the end only while it is still this one.
    dev_t m_socketGeraet = 0;
    ino_t m_socketInode = 0;
    QSocketNotifier* m_melder = nullptr;
    // The open connections, oldest first.
    std::vector<QLocalSocket*> m_verbindungen;
    bool m_schliessenLaeuft = false;
};

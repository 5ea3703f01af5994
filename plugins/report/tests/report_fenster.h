// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/window_messages.h"
#include "shared/values/KVXString.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>

// The program's side of a report as the plug-in's tests play it.
namespace report_fenster {

namespace fs = std::filesystem;

struct Nachricht
{
    unsigned int nachricht;
    platform::MessageWParam w;
    platform::MessageLParam l;
};

// The program's main window as the plug-in sees it: a handle whose messages
// are queued for the test's thread, which answers as the program does.
class Hauptfenster : public platform::MessageReceiver
{
public:
    Hauptfenster() : m_handle(platform::reserveWindowHandle())
    {
        platform::attachMessageReceiver(m_handle, this);
    }
    ~Hauptfenster() override { platform::releaseWindowHandle(m_handle); }

    void receive(unsigned int nachricht, platform::MessageWParam w, platform::MessageLParam l) override
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_queue.push_back({nachricht, w, l});
        m_neu.notify_all();
    }
    // The next message, or none after five seconds.
    std::optional<Nachricht> Naechste(std::chrono::milliseconds warten = std::chrono::seconds(5))
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (!m_neu.wait_for(lock, warten, [this] { return !m_queue.empty(); }))
            return std::nullopt;
        const Nachricht n = m_queue.front();
        m_queue.pop_front();
        return n;
    }
    platform::WindowHandle Handle() const { return m_handle; }

private:
    platform::WindowHandle m_handle;
    std::mutex m_lock;
    std::condition_variable m_neu;
    std::deque<Nachricht> m_queue;
};

class Ordner
{
public:
    Ordner()
    {
        char muster[] = "/tmp/muldrex-report-XXXXXX";
        m_pfad = mkdtemp(muster);
    }
    ~Ordner()
    {
        std::error_code fehler;
        fs::remove_all(m_pfad, fehler);
    }
    const fs::path& Pfad() const { return m_pfad; }

private:
    fs::path m_pfad;
};

inline void Schreibe(const fs::path& datei, const std::string& bytes)
{
    std::ofstream out(datei, std::ios::binary);
    out << bytes;
}

inline CKVXString Text(const fs::path& p)
{
    return CKVXString(std::u16string_view(p.u16string()));
}

} // namespace report_fenster

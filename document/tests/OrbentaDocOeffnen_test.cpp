// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a project never writes the user database behind the user's back:
// every line of a complete project's records, damaged or removed, is opened
// through the document, once with "No" and once with "Yes" to every question.
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "model/ModellHooks.h"
#include "platform/os/files.h"
#include "platform/os/hooks.h"
#include "platform/os/message_service.h"
#include "platform/os/text.h"
#include "shared/store/IGlobal.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OrbentaDocOeffnen_test {

namespace {

using namespace dokument_testing;

std::string utf8(std::u16string_view text)
{
    return platform::toUtf8(std::u16string(text));
}

std::u16string klein(std::u16string text)
{
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

// Records every message and answers each question with the same button:
// "No" (or "Cancel") or "Yes" (or "OK"); a message without a choice gets its
// only button.
class AntwortDienst : public platform::MessageService
{
public:
    explicit AntwortDienst(bool ja) : m_ja(ja) {}

    int show(const platform::Message& message) override
    {
        meldungen.push_back(message);
        switch (message.style & platform::msg::ButtonsMask) {
        case platform::msg::ButtonsYesNo:
        case platform::msg::ButtonsYesNoCancel:
            ++fragen;
            return m_ja ? platform::msg::AnswerYes : platform::msg::AnswerNo;
        case platform::msg::ButtonsOkCancel:
        case platform::msg::ButtonsRetryCancel:
            ++fragen;
            return m_ja ? platform::msg::AnswerOk : platform::msg::AnswerCancel;
        default:
            return platform::msg::defaultAnswer(message.style);
        }
    }

    std::vector<platform::Message> meldungen;
    int fragen = 0;

private:
    bool m_ja;
};

// One line of a data file: its section, its key and its value, as written.
struct Zeile
{
    std::u16string abschnitt;
    std::u16string schluessel;
    std::u16string wert;
    std::size_t beginn = 0;
    std::size_t ende = 0;
};

std::vector<Zeile> zeilenVon(const std::u16string& text)
{
    std::vector<Zeile> zeilen;
    std::u16string abschnitt;
    for (std::size_t beginn = 0; beginn < text.size();) {
        std::size_t ende = text.find(u'\n', beginn);
        ende = ende == std::u16string::npos ? text.size() : ende + 1;
        std::u16string zeile = text.substr(beginn, ende - beginn);
        while (!zeile.empty() && (zeile.back() == u'\n' || zeile.back() == u'\r'))
            zeile.pop_back();
        if (!zeile.empty() && zeile.front() == u'[' && zeile.back() == u']') {
            abschnitt = zeile.substr(1, zeile.size() - 2);
        } else if (const std::size_t gleich = zeile.find(u'='); gleich != std::u16string::npos) {
            zeilen.push_back({abschnitt, zeile.substr(0, gleich), zeile.substr(gleich + 1), beginn, ende});
        }
        beginn = ende;
    }
    return zeilen;
}

// Section and key (without regard to case, as the store reads them) to value.
std::map<std::pair<std::u16string, std::u16string>, std::u16string> werteVon(const std::u16string& text)
{
    std::map<std::pair<std::u16string, std::u16string>, std::u16string> werte;
    for (const Zeile& z : zeilenVon(text))
        werte[{klein(z.abschnitt), klein(z.schluessel)}] = z.wert;
    return werte;
}

// The lines of the second text that differ from the first, for a message.
std::string unterschied(const std::u16string& vorher, const std::u16string& nachher)
{
    const auto alt = werteVon(vorher);
    const auto neu = werteVon(nachher);
    std::string text;
    for (const auto& [schluessel, wert] : neu) {
        const auto it = alt.find(schluessel);
        if (it == alt.end())
            text +=
                "\n  added [" + utf8(schluessel.first) + "] " + utf8(schluessel.second) + "=" + utf8(wert);
        else if (it->second != wert)
            text += "\n  [" + utf8(schluessel.first) + "] " + utf8(schluessel.second) + ": " +
                    utf8(it->second) + " -> " + utf8(wert);
    }
    for (const auto& [schluessel, wert] : alt)
        if (!neu.count(schluessel))
            text += "\n  removed [" + utf8(schluessel.first) + "] " + utf8(schluessel.second);
    return text.empty() ? std::string("\n  (the same values, written anew)") : text;
}

class ProjektOeffnen : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // A project without a tariff would take this one.
        m_anwendung.optionen.SetStringWert(1294, S(u"Tarif A"));
        // New names go into their lists in the data file, as the program does
        // it, and a new house takes the default climate place.
        m_anwendung.listenFuehren = true;
        m_anwendung.optionen.AddStringOption(1261, S(u"DefKlimaort"), S(u"Teststadt"), 1);
    }

    // The projects of benutzerDaten(), with a first source of "Voll" whose
    // brine flow the user fixed (not computed) at 2.5 m³/h.
    static std::u16string vonHand()
    {
        std::u16string text = benutzerDaten();
        const std::u16string quelle = u"[Quelle A_(1)]\nQuellMediumIdx=0\n";
        const std::size_t pos = text.find(quelle);
        text.insert(pos + quelle.size(), u"BerechneVolStrom=0\nVolStrom=2.5\n");
        return text;
    }

    std::filesystem::path datei() const { return std::filesystem::path(m_files->userDatabasePath().m_str); }

    std::u16string text() const { return testing_support::textOnDisk(datei()); }

    std::string bytes() const
    {
        const auto inhalt = platform::readWholeFile(datei());
        return inhalt ? std::string(inhalt->begin(), inhalt->end()) : std::string("<missing>");
    }

    // "Voll" with every value of its records stored, as after the user saved
    // each of its pages.
    std::u16string vollstaendig()
    {
        oeffne(vonHand(), kBibliothek);
        messages().answerAllWithDefault();
        {
            COrbentaDoc doc(m_fenster, m_umgebung);
            EXPECT_TRUE(doc.OnOpenDocument(u"Voll"));
            doc.GetProjekt().SaveDaten();
            doc.GetHaus().SaveDaten();
            doc.GetWPumpe().SaveDaten();
            doc.GetKombiWQuelle().SaveDaten();
            doc.GetTarif().SaveDaten();
        }
        messages().reset();
        return text();
    }

    // Opens "Voll" over the given user database, answering every question
    // as told; the messages shown are kept in the service.
    void oeffneMit(const std::u16string& datenbank, AntwortDienst& dienst)
    {
        oeffne(datenbank, kBibliothek);
        m_anwendung.vergeben.clear();
        m_anwendung.hinzugefuegt.clear();
        m_fenster = FakeFenster();
        platform::ScopedMessageService installiert(&dienst);
        {
            COrbentaDoc doc(m_fenster, m_umgebung);
            doc.OnOpenDocument(u"Voll");
        }
    }

    // What the next save of anything writes: the store flushed to the data
    // file. A file not in the store's own form is written anew even without
    // a change, so the values are compared, not the bytes.
    std::u16string nachNaechstemSpeichern() const
    {
        CKVXdatenProvider::get().persist();
        return text();
    }
};

TEST_F(ProjektOeffnen, NoLineOfTheProjectIsWrittenWithoutTheUsersYes)
{
    // The project as the program stores it after every page was saved, and
    // as written by hand with only some of its values.
    const std::pair<const char*, std::u16string> datenbanken[] = {{"complete", vollstaendig()},
                                                                  {"by hand", vonHand()}};
    const std::set<std::u16string> satzNamen = {u"voll",     u"dom a",        u"pompa a",
                                                u"quelle a", u"quelle a_(1)", u"tarif a"};
    struct Fall
    {
        std::string name;
        std::u16string datenbank;
        std::pair<std::u16string, std::u16string> zeile;
    };
    std::vector<Fall> faelle;
    for (const auto& [art, basis] : datenbanken) {
        const std::string wie = std::string(art) + ": ";
        faelle.push_back({wie + "the project as stored", basis, {}});
        for (const Zeile& z : zeilenVon(basis)) {
            if (!satzNamen.count(klein(z.abschnitt)))
                continue;
            const std::string ort = wie + "[" + utf8(z.abschnitt) + "] " + utf8(z.schluessel);
            const std::pair<std::u16string, std::u16string> schluessel{klein(z.abschnitt),
                                                                       klein(z.schluessel)};
            for (const std::u16string schlecht : {u"abc", u"1e39"}) {
                std::u16string geaendert = basis;
                geaendert.replace(z.beginn + z.schluessel.size() + 1, z.wert.size(), schlecht);
                faelle.push_back({ort + " = " + utf8(schlecht), geaendert, schluessel});
            }
            std::u16string ohne = basis;
            ohne.erase(z.beginn, z.ende - z.beginn);
            faelle.push_back({ort + " removed", ohne, schluessel});
        }
    }

    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        AntwortDienst nein(false);
        oeffneMit(fall.datenbank, nein);
        const std::string vorher = testing_support::storedText(fall.datenbank);
        EXPECT_TRUE(bytes() == vorher)
            << "answered \"No\", the data file changed:" << unterschied(fall.datenbank, text());
        const std::u16string speicher = nachNaechstemSpeichern();
        EXPECT_TRUE(werteVon(speicher) == werteVon(fall.datenbank))
            << "answered \"No\", the store holds changes for the next save:"
            << unterschied(fall.datenbank, speicher);
        // Without a question the answers change nothing: "Yes" opens the same way.
        if (nein.fragen == 0)
            continue;
        {
            AntwortDienst ja(true);
            oeffneMit(fall.datenbank, ja);
            const std::u16string nachher = text();
            EXPECT_EQ(ja.fragen, nein.fragen);
            EXPECT_FALSE(bytes() == vorher) << "the user agreed: the new component is stored";
            // What the user agreed to is the damaged or missing line; every
            // other value stays as it was.
            const auto alt = werteVon(fall.datenbank);
            const auto neu = werteVon(nachher);
            for (const auto& [schluessel, wert] : alt) {
                if (schluessel == fall.zeile)
                    continue;
                const auto it = neu.find(schluessel);
                ASSERT_NE(it, neu.end())
                    << "[" << utf8(schluessel.first) << "] " << utf8(schluessel.second) << " was removed";
                EXPECT_EQ(utf8(it->second), utf8(wert))
                    << "[" << utf8(schluessel.first) << "] " << utf8(schluessel.second) << " changed";
            }
        }
    }
}

// The line "key=..." of the section given the value, or removed without one.
std::u16string mitZeile(std::u16string text, std::u16string_view abschnitt, std::u16string_view schluessel,
                        std::optional<std::u16string_view> wert)
{
    const std::size_t kopf = text.find(u"[" + std::u16string(abschnitt) + u"]\n");
    const std::size_t beginn = text.find(u"\n" + std::u16string(schluessel) + u"=", kopf) + 1;
    const std::size_t ende = text.find(u'\n', beginn) + 1;
    if (wert)
        text.replace(beginn, ende - beginn,
                     std::u16string(schluessel) + u"=" + std::u16string(*wert) + u"\n");
    else
        text.erase(beginn, ende - beginn);
    return text;
}

// A reference that names nothing, or none, is reported with the project and
// the value; the component is created only on "Yes"; a combined source that
// lost the name of its stored first source, or names one stored nowhere,
// opens with the stored one as it is.
TEST_F(ProjektOeffnen, AMissingOrUnknownComponentIsCreatedOnlyOnYes)
{
    struct Fall
    {
        const char* name;
        std::u16string datenbank;
        bool ja;
        std::vector<unsigned int> texte;
        // Words the question names (the project, the value or kind, the new name).
        std::vector<std::u16string> inFrage;
        bool geoeffnet;
        // The stored house and heat source of "Voll" afterwards.
        std::u16string haus;
        std::u16string quelle;
    };
    const std::u16string basis = vonHand();
    const Fall faelle[] = {
        // Without a house the project has no climate place for its soil place
        // (text 3380): it does not open, as a project without a house.
        {"a house no list holds, No",
         mitZeile(basis, u"Voll", u"Haus", u"Dom X"),
         false,
         {3382, 7611, 3380, 3122},
         {u"Voll", u"Dom X", u"Voll_HausX"},
         false,
         u"Dom X",
         u"Quelle A"},
        {"a house no list holds, Yes",
         mitZeile(basis, u"Voll", u"Haus", u"Dom X"),
         true,
         {3382, 7611},
         {u"Voll", u"Dom X", u"Voll_HausX"},
         true,
         u"Voll_HausX",
         u"Quelle A"},
        {"no house, No",
         mitZeile(basis, u"Voll", u"Haus", std::nullopt),
         false,
         {7610, 3380, 3122},
         {u"Voll", u"Budynek", u"Voll_HausX"},
         false,
         u"<missing>",
         u"Quelle A"},
        {"no house, Yes",
         mitZeile(basis, u"Voll", u"Haus", std::nullopt),
         true,
         {7610},
         {u"Voll", u"Budynek", u"Voll_HausX"},
         true,
         u"Voll_HausX",
         u"Quelle A"},
        // Without a heat source the project cannot open (text 3122).
        {"a heat source no list holds, No",
         mitZeile(basis, u"Voll", u"WQuelle", u"1e39"),
         false,
         {3382, 7611, 3122},
         {u"Voll", u"1e39", u"Voll_WQX"},
         false,
         u"Dom A",
         u"1e39"},
        {"a heat source no list holds, Yes",
         mitZeile(basis, u"Voll", u"WQuelle", u"1e39"),
         true,
         {3382, 7611},
         {u"Voll", u"1e39", u"Voll_WQX"},
         true,
         u"Dom A",
         u"Voll_WQX"},
        {"a combined source without the name of its first source",
         mitZeile(basis, u"Quelle A", u"KQuelle1", std::nullopt),
         false,
         {},
         {},
         true,
         u"Dom A",
         u"Quelle A"},
        // Reported with the project, the source and the name; the source
        // stored under the usual name is opened.
        {"a combined source naming a first source stored nowhere",
         mitZeile(basis, u"Quelle A", u"KQuelle1", u"abc"),
         false,
         {7612},
         {u"Voll", u"Quelle A", u"abc"},
         true,
         u"Dom A",
         u"Quelle A"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffne(fall.datenbank, kBibliothek);
        m_anwendung.vergeben.clear();
        m_fenster = FakeFenster();
        AntwortDienst dienst(fall.ja);
        bool geoeffnet = false;
        std::u16string ersteQuelle;
        {
            platform::ScopedMessageService installiert(&dienst);
            COrbentaDoc doc(m_fenster, m_umgebung);
            geoeffnet = doc.OnOpenDocument(u"Voll");
            if (geoeffnet)
                ersteQuelle = doc.GetWQuelle(true)->GetName().m_str;
        }
        EXPECT_EQ(geoeffnet, fall.geoeffnet);
        std::vector<unsigned int> texte;
        for (const platform::Message& m : dienst.meldungen)
            texte.push_back(m.textId);
        EXPECT_EQ(texte, fall.texte);
        for (const platform::Message& m : dienst.meldungen) {
            if (m.textId != 7610 && m.textId != 7611 && m.textId != 7612)
                continue;
            EXPECT_EQ(m.style & platform::msg::ButtonsMask,
                      m.textId == 7612 ? platform::msg::ButtonsOk : platform::msg::ButtonsYesNo);
            EXPECT_EQ(utf8(m.caption), "Voll");
            for (const std::u16string& wort : fall.inFrage)
                EXPECT_NE(m.text.find(wort), std::u16string::npos) << utf8(wort) << " in " << utf8(m.text);
        }
        EXPECT_EQ(utf8(m_files->readFromDisk(u"Voll", u"Haus")), utf8(fall.haus));
        EXPECT_EQ(utf8(m_files->readFromDisk(u"Voll", u"WQuelle")), utf8(fall.quelle));
        if (!fall.ja) {
            EXPECT_TRUE(bytes() == testing_support::storedText(fall.datenbank))
                << unterschied(fall.datenbank, text());
        }
        if (geoeffnet && fall.quelle == u"Quelle A") {
            // The stored first source is the one opened, and the user's
            // fixed brine flow stays in the file.
            EXPECT_EQ(utf8(ersteQuelle), "Quelle A_(1)");
            EXPECT_EQ(utf8(m_files->readFromDisk(u"Quelle A_(1)", u"BerechneVolStrom")), "0");
            EXPECT_EQ(utf8(m_files->readFromDisk(u"Quelle A_(1)", u"VolStrom")), "2.5");
        }
    }
}

} // namespace

} // namespace OrbentaDocOeffnen_test

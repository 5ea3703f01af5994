// SPDX-License-Identifier: GPL-3.0-or-later
// The report's answers, one value id at a time, by data group: the
// components' values, the system values and pictures, the monthly tables and
// the investment and running costs. The yearly results are in
// document/ReportAntwortenErgebnisse.cpp.
#include "document/ReportAntworten.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Kosten.h"
#include "core/Optionen.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentDimensionierung.h"
#include "document/DokumentKaelte.h"
#include "document/DokumentKosten.h"
#include "document/DokumentPv.h"
#include "document/DokumentQuellen.h"
#include "document/DokumentTarifAnteile.h"
#include "document/DokumentWQTest.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/IReportUmgebung.h"
#include "document/KostenVergleich.h"
#include "document/OrbentaDoc.h"
#include "document/PvErtragAnzeige.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "document/WQTestAnzeige.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/hooks.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/EnumTexte.h"
#include "shared/values/KVXKonstanten.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Option ids read through the application's options: the first answers report id 475, the second
// report id 694.
constexpr std::uint16_t kOptNameZET = 1300;
constexpr std::uint16_t kOptReportBKO = 1347;

// The project holds this many investment entries (0 to 13).
constexpr unsigned int kAnzahlKostenPosten = 14;

// Why a report picture could not be drawn.
constexpr unsigned int kBildOhnePvAnlage = 7795;
constexpr unsigned int kBildOhneModulDaten = 7796;
constexpr unsigned int kBildOhneDaten = 7797;
constexpr unsigned int kBildNichtGespeichert = 7798;
constexpr unsigned int kBildNichtGezeichnet = 7799;
constexpr unsigned int kBildOhneModul = 7800;

// Holds back the messages that drawing one report picture shows, for as long
// as it lives: a picture that fails is named, with why, in the report's one
// message at its end, where the failing steps' own messages would say the
// same again; a picture that is drawn lets them through after it, as they
// came. Questions and choices go to the user at once.
class CBildMeldungen : public platform::MessageService
{
public:
    CBildMeldungen() = default;
    CBildMeldungen(const CBildMeldungen&) = delete;
    CBildMeldungen& operator=(const CBildMeldungen&) = delete;

    // Only a message whose buttons are OK alone is held. It is answered with AnswerOk at once, as
    // though the user had confirmed it, so the drawing goes on as it would after a shown message.
    // Every other message reaches the previous service, which gives the answer.
    int show(const platform::Message& meldung) override
    {
        if ((meldung.style & platform::msg::ButtonsMask) != platform::msg::ButtonsOk)
            return m_vorher.show(meldung);
        // Shown later, when the window it named may be gone.
        platform::Message gehalten = meldung;
        gehalten.parent = nullptr;
        m_gehalten.push_back(std::move(gehalten));
        return platform::msg::AnswerOk;
    }
    // The prompts and file choosers below need the user's answer now, so each passes straight
    // through to the previous service.
    std::optional<std::u16string> askName(const platform::NamePrompt& frage) override
    {
        return m_vorher.askName(frage);
    }
    std::optional<std::u16string> chooseFolder(platform::Window* fenster, const std::u16string& start,
                                               const std::u16string& titel) override
    {
        return m_vorher.chooseFolder(fenster, start, titel);
    }
    std::optional<std::u16string> chooseFileToOpen(platform::Window* fenster, const std::u16string& start,
                                                   const std::u16string& titel,
                                                   const std::u16string& filter) override
    {
        return m_vorher.chooseFileToOpen(fenster, start, titel, filter);
    }
    std::optional<std::u16string> chooseFileToSave(platform::Window* fenster, const std::u16string& start,
                                                   const std::u16string& vorschlag,
                                                   const std::u16string& titel, const std::u16string& filter,
                                                   const std::u16string& endung) override
    {
        return m_vorher.chooseFileToSave(fenster, start, vorschlag, titel, filter, endung);
    }
    std::u16string compactPath(const std::u16string& pfad, platform::Window* fenster) override
    {
        return m_vorher.compactPath(pfad, fenster);
    }

    // Ends the holding back; zeigen shows what was held back.
    void Beende(bool zeigen)
    {
        // Resetting the scope first takes this object out of the message path, so nothing shown
        // below is held again; the previous service then shows each held message in the order it
        // came.
        m_installiert.reset();
        // Moving out and then clearing leaves m_gehalten empty, because a moved-from vector is
        // only valid, not guaranteed empty.
        std::vector<platform::Message> gehalten = std::move(m_gehalten);
        m_gehalten.clear();
        if (zeigen)
            for (const platform::Message& meldung : gehalten)
                m_vorher.show(meldung);
    }

private:
    // Members start in declared order, so the previous service is captured here before
    // m_installiert installs this object. Every forward therefore reaches the service that was
    // current before, not this one.
    platform::MessageService& m_vorher = platform::messageService();
    // Held OK-only messages, kept without a parent window; if Beende is never called, they are
    // dropped with the object.
    std::vector<platform::Message> m_gehalten;
    // Installed while the object is constructed; Beende or the object's destruction ends the
    // scope.
    std::optional<platform::ScopedMessageService> m_installiert{std::in_place, this};
};

// The image elements of the report's pictures (the report plug-in formats
// them), whose alternative texts name the pictures; a picture without an
// element of its own repeats the chart of another.
struct TBildElement
{
    // The report value id that asks for the picture.
    unsigned int id;
    // String id of the element's markup, from which GetReportBildName reads the alt text.
    unsigned int format;
};
// Searched linearly by IstReportBild and GetReportBildName; 683 shares its format with 669, and
// 685 with 672.
constexpr TBildElement kBildElemente[] = {
    {667, 3694}, {668, 3694}, {669, 3693}, {670, 3692}, {671, 3691}, {672, 3690}, {683, 3693},
    {685, 3690}, {695, 6023}, {696, 6133}, {697, 6141}, {699, 6545}, {700, 6546},
};

// A component's name as the report shows it: a component that a project
// made for itself is named after the project followed by one of the
// internal suffixes ("Dom_HausX"), and a copy's by a number after it when
// that name was taken ("Dom_HausX2"); the suffix and its number are cut off
// when a name stands before them. Every other name stays as it is.
CKVXString KomponentenName(const CKVXString& name)
{
    // Example: with a suffix S, the name "Meier" followed by S and "2" first loses its trailing
    // digit. ende then stops right after S, S matches there, and "Meier" is returned.
    const std::u16string& n = name.m_str;
    std::size_t ende = n.size();
    // Trailing digits are skipped on any name, but they only matter when a suffix sits right
    // before them; otherwise the whole name, digits included, is returned below.
    while (ende > 0 && n[ende - 1] >= u'0' && n[ende - 1] <= u'9')
        --ende;
    // The first suffix, in this order, that ends at ende wins.
    for (const CKVXString* suffix : {&kstrSuffixHaus, &kstrSuffixWQ, &kstrSuffixSolar, &kstrSuffixPVA,
                                     &kstrSuffixKuehl, &kstrSuffixAbluft}) {
        const std::u16string& s = suffix->m_str;
        // ende > s.size() demands at least one character before the suffix, so a name that is only
        // a suffix, with or without digits, stays whole.
        if (ende > s.size() && n.compare(ende - s.size(), s.size(), s) == 0)
            return CKVXString(std::u16string_view(n).substr(0, ende - s.size()));
    }
    return name;
}

// Both ends count: InBereich(711, 711, 722) is true.
bool InBereich(unsigned int id, unsigned int von, unsigned int bis)
{
    return id >= von && id <= bis;
}

// The heating system (0 to 5) whose cost data an id of 1021-1059 uses; -1 for none.
int InvestSystem(unsigned int id)
{
    // Three id blocks share one layout: offsets 0, 3, 5, 6, 7 and 8 from 1021, 1036 or 1051 pick
    // systems 0 to 5. Other offsets, such as 1022 or 1040, give -1. IstReportWertRelevant treats
    // -1 as not applicable, which limits GetInvestKostenReportDaten's table lookups to systems 0
    // to 5.
    switch (id) {
    case 1021:
    case 1036:
    case 1051:
        return 0;
    case 1024:
    case 1039:
    case 1054:
        return 1;
    case 1026:
    case 1041:
    case 1056:
        return 2;
    case 1027:
    case 1042:
    case 1057:
        return 3;
    case 1028:
    case 1043:
    case 1058:
        return 4;
    case 1029:
    case 1044:
    case 1059:
        return 5;
    default:
        return -1;
    }
}

// The heating system (0 to 5) a cost id belongs to; -1 for an id of none,
// -2 for 949 (gas, else oil, else the own system).
int HeizsystemVonId(unsigned int id)
{
    struct Bereich
    {
        unsigned int von;
        unsigned int bis;
        int system;
    };
    // Inclusive ranges, tried before the switch; 866 and 882 fall in gaps and give -1.
    static constexpr Bereich kBereiche[] = {
        {828, 835, 0}, {836, 843, 1}, {844, 851, 2}, {852, 859, 3},
        {860, 865, 4}, {867, 867, 4}, {876, 881, 5}, {883, 883, 5},
    };
    for (const Bereich& b : kBereiche)
        if (InBereich(id, b.von, b.bis))
            return b.system;
    // Single ids; those of 1021-1059 map as InvestSystem maps them. 1127 to 1135 follow the same
    // offsets, with 1128, 1129 and 1131 giving -1.
    switch (id) {
    case 959:
    case 976:
    case 1021:
    case 1036:
    case 1051:
    case 1127:
        return 0;
    case 624:
    case 627:
    case 940:
    case 950:
    case 967:
    case 984:
    case 1024:
    case 1039:
    case 1054:
    case 1130:
        return 1;
    case 625:
    case 628:
    case 942:
    case 952:
    case 969:
    case 986:
    case 1026:
    case 1041:
    case 1056:
    case 1132:
        return 2;
    case 945:
    case 955:
    case 972:
    case 989:
    case 1027:
    case 1042:
    case 1057:
    case 1133:
        return 3;
    case 946:
    case 956:
    case 973:
    case 990:
    case 1028:
    case 1043:
    case 1058:
    case 1134:
        return 4;
    case 626:
    case 629:
    case 947:
    case 957:
    case 974:
    case 991:
    case 1029:
    case 1044:
    case 1059:
    case 1135:
        return 5;
    case 949:
        return -2;
    default:
        return -1;
    }
}

} // namespace

CReportAntworten::CReportAntworten(COrbentaDoc& doc, IDokumentUmgebung& umgebung)
    : CDokumentTeil(doc), m_umgebung(umgebung)
{}

CReportAntworten::~CReportAntworten() = default;

IReportUmgebung* CReportAntworten::ReportUmgebung()
{
    // May be null, and most readers check it; ZeichneReportBild relies on GetReportDatenSystem
    // having checked it.
    return m_umgebung.Report();
}

void CReportAntworten::SetReportWert(unsigned int id, const CKVXwert& wert)
{
    // The map owns heap copies. The copy stored earlier under the same id is deleted before SetAt
    // replaces the pointer, so setting an id twice leaves one live copy. The key is the id cast to
    // 16 bits, as every lookup here casts it.
    CKVXwert* frueher = nullptr;
    if (m_mapReportWerte.Lookup(static_cast<std::uint16_t>(id), frueher))
        delete frueher;
    m_mapReportWerte.SetAt(static_cast<std::uint16_t>(id), new CKVXwert(wert));
}

void CReportAntworten::ResetReportWerte()
{
    // Empties the store that GetReportDatenVdi4650 reads; those ids then throw until they are set
    // again.
    m_mapReportWerte.free();
}

CKVXVariant CReportAntworten::GetReportWert(unsigned int id)
{
    // Starts as the empty value; a reader that assigns nothing leaves it so.
    CKVXVariant wert;
    try {
        // GetDatenGruppe picks the reader by the id's data group; an unknown group gets the empty
        // value.
        switch (GetDatenGruppe(static_cast<int>(id))) {
        case kReportGruppeHaus:
            GetReportDatenHaus(id, &wert);
            break;
        case kReportGruppeWPumpe:
            GetReportDatenWPumpe(id, &wert);
            break;
        case kReportGruppeWQuelle:
            // One reader serves both sources; false sends it to the second source.
            GetReportDatenWQuelle(id, &wert, true);
            break;
        case kReportGruppeZweiteWQuelle:
            GetReportDatenWQuelle(id, &wert, false);
            break;
        case kReportGruppeTarif:
            GetReportDatenTarif(id, &wert);
            break;
        case kReportGruppeProjekt:
            GetReportDatenProjekt(id, &wert);
            break;
        case kReportGruppeSolar:
            GetReportDatenSolar(id, &wert);
            break;
        case kReportGruppeErgebnisse:
            GetReportDatenErgebnisse(id, &wert);
            break;
        case kReportGruppeErdluft:
            GetReportDatenErdluft(id, &wert);
            break;
        case kReportGruppeSystem:
            GetReportDatenSystem(id, &wert);
            break;
        case kReportGruppeMonatlich:
            GetReportDatenMonatlich(id, &wert);
            break;
        case kReportGruppeVdi4650:
            GetReportDatenVdi4650(id, &wert);
            break;
        case kReportGruppeOptionen:
            GetReportDatenOptionen(id, &wert);
            break;
        case kReportGruppePv:
            GetReportDatenPv(id, &wert);
            break;
        default:
            GetReportDatenLeer(id, &wert);
            break;
        }
    } catch (const platform::UserException&) {
        // A UserException, such as GetReportDatenVdi4650 throws for a value never set, becomes the
        // empty value instead of ending the report.
        wert.Clear();
    }
    // A picture answered with the empty value was not drawn, whatever the
    // reason: the report must not be taken as finished.
    if (IstReportBild(id) && wert.IsEmptyVal())
        BildFehlt(id, kBildNichtGezeichnet);
    return wert;
}

// ------------------------------------------------------------ applicability

bool CReportAntworten::IstReportWertRelevant(unsigned int id, const CKVXString& komponente)
{
    // Evaluated only by the id groups that need it: true only with a house whose project has the
    // named solar plant.
    const auto solar = [&] { return m_doc.HatHaus() && m_Haus.IstSolarProjekt(komponente); };
    // The monthly gain blocks and their year ids follow the solar target: 711-722 target 2,
    // 723-734 target 1, and 735-746 (with the ground feed temperatures 783-794) target 3. These
    // match the targets GetReportDatenMonatlich passes for the same blocks.
    if (id == 25 || id == 26 || InBereich(id, 711, 722))
        return solar() && m_Haus.HatSolarWohin(2);
    if (id == 23 || id == 24 || InBereich(id, 723, 734))
        return solar() && m_Haus.HatSolarWohin(1);
    if (id == 28 || InBereich(id, 735, 746) || InBereich(id, 783, 794))
        return solar() && m_Haus.HatSolarWohin(3);
    if (InBereich(id, 20, 22) || id == 38 || InBereich(id, 41, 45) || id == 47 || id == 50 ||
        InBereich(id, 747, 782) || InBereich(id, 1006, 1017))
        return solar();
    // User source temperatures: 795-806 for the first source, and 807-818 for the second, which
    // also needs two sources.
    if (InBereich(id, 795, 806))
        return m_doc.HatWQuelle() && m_doc.HatUserQuellTemps(true);
    if (InBereich(id, 807, 818))
        return m_doc.HatWQuelle() && m_doc.HatZweiWQuellen() && m_doc.HatUserQuellTemps(false);
    if (id == 587 || id == 643 || id == 644 || id == 651)
        return m_doc.HatHaus() && m_Haus.ProjMitKuehl();
    // The report's own values exist only while a report environment is present and reports itself
    // available.
    if (id == 152 || id == 153) {
        IReportUmgebung* report = ReportUmgebung();
        return report && report->ReportVerfuegbar();
    }
    // Only for a heat pump whose medium type is 2.
    if (id == 1181)
        return m_doc.HatWPumpe() && IntWert(m_WPumpe.get(idMedienTyp)) == 2;
    // PV ids need a house whose project has the named PV plant.
    if (InBereich(id, 1402, 1406) || InBereich(id, 1410, 1416) || id == 1418 || id == 1419)
        return m_doc.HatHaus() && m_Haus.IstPvProjekt(komponente);
    if (InBereich(id, 1021, 1065))
        // The cost data of every system are usable (HeizsystemDatenOK).
        return InvestSystem(id) >= 0;
    // Every other id counts as relevant, including the cost tables outside 1021-1065.
    return true;
}

bool CReportAntworten::IstReportBild(unsigned int id)
{
    // A picture is any id listed in kBildElemente.
    return std::any_of(std::begin(kBildElemente), std::end(kBildElemente),
                       [id](const TBildElement& b) { return b.id == id; });
}

CKVXString CReportAntworten::GetReportBildName(unsigned int id)
{
    // Ids in kBildElemente are unique, so a break below leaves the search and falls back to the
    // numbered name.
    for (const TBildElement& b : kBildElemente) {
        if (b.id != id)
            continue;
        CKVXString element;
        // The element's markup is a string resource; its alt attribute holds the picture's name.
        element.LoadStringW(b.format);
        const std::u16string& text = element.m_str;
        static constexpr std::u16string_view kAlt = u"alt=\"";
        const std::size_t anfang = text.find(kAlt);
        if (anfang == std::u16string::npos)
            break;
        // Example: a text containing alt="Chart" puts von after the opening quote and bis at the
        // closing one, so "Chart" is returned. alt="" makes bis equal von and falls back.
        const std::size_t von = anfang + kAlt.size();
        const std::size_t bis = text.find(u'"', von);
        if (bis == std::u16string::npos || bis == von)
            break;
        return CKVXString(std::u16string_view(text).substr(von, bis - von));
    }
    // Ids not in the table, and markup without a usable alt text, are named by string 3359
    // formatted with the id.
    CKVXString nummer;
    nummer.Format(3359u, id);
    return nummer;
}

void CReportAntworten::BildFehlt(unsigned int id, unsigned int grundId, const CKVXString& argument)
{
    // Only the first reason per picture is kept. A reason recorded while drawing stays, and the
    // general kBildNichtGezeichnet that GetReportWert adds afterwards for the same id is dropped.
    for (const TBildFehler& f : m_bildFehler)
        if (f.id == id)
            return;
    CKVXString grund;
    // An empty argument loads the reason text as it is; otherwise the reason is a format string
    // filled with the argument, such as a module name.
    if (argument.m_str.empty())
        grund.LoadStringW(grundId);
    else
        grund.Format(grundId, argument);
    m_bildFehler.push_back({id, grund});
}

bool CReportAntworten::IstHeizsystemGewaehlt(unsigned int id) const
{
    // -1 means the id belongs to no system and is always shown. -2 (id 949) is shown when any of
    // systems 2, 1 or 5 is chosen.
    const int system = HeizsystemVonId(id);
    if (system == -1)
        return true;
    if (system == -2)
        return m_Projekt.GetHeizsystemJN(2) || m_Projekt.GetHeizsystemJN(1) || m_Projekt.GetHeizsystemJN(5);
    return m_Projekt.GetHeizsystemJN(system);
}

// ------------------------------------------------------- component groups

void CReportAntworten::GetReportDatenLeer(unsigned int, CKVXVariant* out)
{
    // Ids of no known group answer the empty value.
    out->Clear();
}

// Without a house, every id answers the not-applicable text.
void CReportAntworten::GetReportDatenHaus(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    if (!m_doc.HatHaus()) {
        *out = GetNichtZutreffendText();
        return;
    }
    // Id 193 is a comparison, applying only when idWWmitWP is 1. It is true when the
    // dimensioning's hot-water temperature, asked with -1, 0 and -1, is below the house's set
    // hot-water temperature.
    if (id == 193) {
        if (IntWert(m_Haus.get(idWWmitWP)) == 1)
            *out = static_cast<float>(CDokumentDimensionierung(m_doc).GetWawaNachheizTemp(-1, 0, -1)) <
                   FloatWert(m_Haus.get(idWWSollTemp));
        else
            *out = GetNichtZutreffendText();
        return;
    }
    // Every other id is read from the house by its own data id.
    m_Haus.GetHausReportDaten(static_cast<TOrbentaDatenID>(id), *out);
}

void CReportAntworten::GetReportDatenWPumpe(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    if (!m_doc.HatWPumpe()) {
        *out = GetNichtZutreffendText();
        return;
    }
    // Id 413 stays the empty value.
    if (id == 413)
        return;
    m_WPumpe.GetWPumpeReportDaten(static_cast<TOrbentaDatenID>(id), *out);
}

void CReportAntworten::GetReportDatenWQuelle(unsigned int id, CKVXVariant* out, bool erste)
{
    out->Clear();
    // The second source's ids need a project with two sources; the first source's ids need only a
    // source.
    if (!m_doc.HatWQuelle() || (!erste && !m_doc.HatZweiWQuellen())) {
        *out = GetNichtZutreffendText();
        return;
    }
    CWQuelle2& quelle = *m_doc.GetWQuelle(erste);
    // Several source values depend on whether the heat pump evaporates directly; without a heat
    // pump it counts as not direct.
    const bool direkt = m_doc.HatWPumpe() && m_WPumpe.IstDirektVerdampferWP();
    // The second source's ids lie 60 above the first's, so eigeneId turns them into the first
    // source's numbering, in which the source object is asked. For example, 346 - 60 = 286.
    const unsigned int eigeneId = erste ? id : id - 60;
    const bool erdreich = quelle.IstErdreichQuelle();
    switch (id) {
    case 284:
    case 344:
        // A bivalent or mono-energetic source answers its design point temperature; any other
        // source uses the house's standard outdoor temperature.
        if (quelle.IstBiValent() || quelle.IstMonoEnergetisch())
            quelle.GetWQuelleReportDaten(idDimPunktTemp, *out, direkt);
        else
            *out = FloatWert(m_Haus.GetNormAussenTemp());
        return;
    case 286:
    case 346:
        if (erdreich)
            *out = quelle.GetKonzentratMenge(direkt);
        else
            *out = GetNichtZutreffendText();
        return;
    // 295 and 355 come from the combined source under the id unchanged.
    case 295:
    case 355:
        *out = static_cast<const CKVXVariant&>(m_KombiWQuelle.get(static_cast<TOrbentaDatenID>(id)));
        return;
    // Exists only for the first source: a borehole's temperature from its field 271 and the
    // house's climate location.
    case 298:
        if (quelle.IstSonde()) {
            const CKVXString ort = m_Haus.get(idKlimaort).GetStringVal();
            *out = CWQuelle2::GetSondenTemp(UIntWert(quelle.get(static_cast<TOrbentaDatenID>(271))), ort);
        } else {
            *out = GetNichtZutreffendText();
        }
        return;
    case 308:
    case 368:
        if (erdreich)
            *out = quelle.GetSoleVolumen(direkt);
        else
            *out = GetNichtZutreffendText();
        return;
    // The answer encodes the source test. It is 2 when the source passes with the cooling estimate
    // taken with false, 3 when it passes only with the one taken with true, and 1 when it fails
    // both. A source that is not in the ground answers 0.
    case 309:
        if (erdreich) {
            const CKVXString ort = m_Haus.get(idKlimaort).GetStringVal();
            float leistungKW = 0.0f;
            float energieKWh = 0.0f;
            // The two output values are filled anew for each test. The false estimate is tested
            // first, so a source that passes both answers 2.
            CDokumentKaelte(m_doc).CirkaKaelteLeistungenWQ1(leistungKW, energieKWh, false);
            if (quelle.TesteWQuelle(-1, leistungKW, energieKWh, direkt, ort, 0, 0, -1.0f, -1, -1, -1)) {
                *out = 2u;
                return;
            }
            CDokumentKaelte(m_doc).CirkaKaelteLeistungenWQ1(leistungKW, energieKWh, true);
            *out = quelle.TesteWQuelle(-1, leistungKW, energieKWh, direkt, ort, 0, 0, -1.0f, -1, -1, -1) ? 3u
                                                                                                         : 1u;
        } else {
            *out = 0u;
        }
        return;
    case 313:
    case 314:
    case 315:
    case 316:
    case 317:
        if (!erdreich) {
            *out = GetNichtZutreffendText();
            return;
        }
        {
            TAuslegungsTestwerte werte;
            // Test values come from the first source, whichever source the group asked for; when
            // none can be got, the answer stays empty.
            if (!CDokumentWQTest(m_doc).getAuslegungsTestwerte(*m_doc.GetWQuelle(true), 1, werte))
                return;
            switch (id) {
            case 313:
                *out = werte.mse;
                break;
            case 314:
                *out = werte.eje;
                break;
            case 315:
                *out = werte.ejeKorr;
                break;
            case 316:
                *out = werte.mseGrenze;
                break;
            default:
                *out = werte.ejeGrenze;
                break;
            }
        }
        return;
    default:
        // Ids not listed are asked of the source by their first-source number.
        quelle.GetWQuelleReportDaten(static_cast<TOrbentaDatenID>(eigeneId), *out, direkt);
        return;
    }
}

void CReportAntworten::GetReportDatenTarif(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    // The currency texts come from the report environment and are answered with or without a
    // tariff; without an environment they stay empty.
    if (id == 435 || id == 436 || id == 438 || id == 439) {
        IReportUmgebung* report = ReportUmgebung();
        if (report)
            *out = CKVXString(report->GetWaehrungTextId(id), nullptr);
        return;
    }
    if (!m_doc.HatTarif()) {
        *out = GetNichtZutreffendText();
        return;
    }
    // True when idSZWoEnde is 0.
    if (id == 440) {
        *out = !(IntWert(m_Tarif.get(idSZWoEnde)) != 0);
        return;
    }
    if (id == 449) {
        *out = CDokumentAuslegungswerte(m_doc).GetSperrstunden();
        return;
    }
    // Every other id is read from the tariff by its own data id.
    m_Tarif.GetTarifReportDaten(static_cast<TOrbentaDatenID>(id), *out);
}

void CReportAntworten::GetReportDatenProjekt(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    // 465, 466 and 476 return the not-applicable text at once. Cases that only break and leave the
    // value empty, as 480 does without a heat source, fall through to the project's own report
    // data below.
    switch (id) {
    case 465:
    case 466:
    case 476:
        *out = GetNichtZutreffendText();
        return;
    case 475:
        *out = StringOptionOderLeer(kOptNameZET);
        break;
    case 480:
        if (m_doc.HatWQuelle())
            *out = KomponentenName(m_KombiWQuelle.GetName());
        break;
    case 481:
        *out = CKVXString(getGeraeteaufstellungIDS(IntWert(m_Projekt.get(idGerAufstellung))), nullptr);
        break;
    case 482:
        *out = CKVXString(getWaermeverteilungIDS(IntWert(m_Projekt.get(idWaeVerteilung))), nullptr);
        break;
    case idTAnteil1:
    case idTAnteil2: {
        // The split the running costs take, which a project that computes it
        // takes from its tariff.
        const STarifAnteile anteile = CDokumentTarifAnteile(m_doc).GetTarifAnteile();
        *out = id == idTAnteil1 ? anteile.tag : anteile.nacht;
        break;
    }
    // With hot water from the heat pump the text is string 3680; otherwise it is the text for the
    // project's hot-water preparation index.
    case 483:
        if (m_doc.HatHaus() && IntWert(m_Haus.get(idWWmitWP)) == 1)
            *out = CKVXString(3680, nullptr);
        else
            *out = CKVXString(getWawaBereitungAazIDS(IntWert(m_Projekt.get(idWawaBereitung))), nullptr);
        break;
    default:
        break;
    }
    // Any id still empty, listed above or not, is read from the project.
    if (out->GetKVXType() == dtEmpty)
        m_Projekt.GetProjektReportDaten(static_cast<TOrbentaDatenID>(id), *out);
    // The components that the project made for itself carry its name and an
    // internal suffix; the customer reads the name alone.
    if ((id == idHaus || id == idWQuelle || id == idSolar || id == idPhoto) && out->IsString())
        *out = KomponentenName(out->GetStringVal());
}

void CReportAntworten::GetReportDatenSolar(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    IReportUmgebung* report = ReportUmgebung();
    // Id 11 is a system value, answered even without the solar plug-in.
    if (id == 11) {
        if (report)
            *out = report->GetSystemWert(id);
        return;
    }
    // Without the plug-in, every other id gets the dash text before any relevance check.
    if (!m_doc.GetPlugins().SolarVerfuegbar()) {
        *out = GetStrichText();
        return;
    }
    CKVXString anlage;
    // The plant's name both decides relevance and addresses the plug-in.
    m_doc.GetProjektString(idSolar, anlage);
    if (!IstReportWertRelevant(id, anlage)) {
        *out = GetNichtZutreffendText();
        return;
    }
    if (id == 47) {
        *out = m_Haus.get(idSonnenort).GetStringVal();
        return;
    }
    // Once relevant, id 27 is always 0.
    if (id == 27) {
        *out = 0u;
        return;
    }
    // 43 to 45 belong to the collector: its name is read from the plant, then the collector is
    // asked with the flag false, where plant values use true.
    if (id == 43 || id == 44 || id == 45) {
        const CKVXString kollektor =
            m_doc.GetPlugins().GetSolarWert(anlage, idSolKollBez, true).GetStringVal();
        *out = m_doc.GetPlugins().GetSolarWert(kollektor, id, false);
        return;
    }
    *out = m_doc.GetPlugins().GetSolarWert(anlage, id, true);
}

void CReportAntworten::GetReportDatenPv(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    IReportUmgebung* report = ReportUmgebung();
    // Same order as the solar group: the system value first, then the plug-in, relevance and the
    // plant's value.
    if (id == 1396) {
        if (report)
            *out = report->GetSystemWert(id);
        return;
    }
    if (!m_doc.GetPlugins().PvVerfuegbar()) {
        *out = GetStrichText();
        return;
    }
    CKVXString anlage;
    m_doc.GetProjektString(idPhoto, anlage);
    if (!IstReportWertRelevant(id, anlage)) {
        *out = GetNichtZutreffendText();
        return;
    }
    *out = m_doc.GetPlugins().GetPvWert(anlage, id);
}

void CReportAntworten::GetReportDatenErdluft(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    IReportUmgebung* report = ReportUmgebung();
    if (id == 2) {
        if (report)
            *out = report->GetSystemWert(id);
        return;
    }
    if (!m_doc.GetPlugins().ErdluftVerfuegbar()) {
        *out = GetStrichText();
        return;
    }
    // The other ids need a first source that draws on air and has a nonzero idErdluftAbs.
    if (!m_doc.HatWQuelle() || !m_doc.GetWQuelle(true)->IstLuftQuelle() ||
        IntWert(m_doc.GetWQuelle(true)->get(idErdluftAbs)) == 0) {
        *out = GetNichtZutreffendText();
        return;
    }
    // The absorber length is worked out from the year's evaluation data, which GetJahresErgebnisse
    // fills when asked with 0 and 0.0f. Ids other than 3 to 6 stay empty.
    if (id == 3) {
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        m_doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        *out = m_doc.GetPlugins().GetErdluftAbsorberLaenge(daten);
    } else if (id >= 4 && id <= 6) {
        *out = m_doc.GetPlugins().GetErdluftWert(id);
    }
}

void CReportAntworten::GetReportDatenVdi4650(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    // Relevance is checked without a component name.
    if (!IstReportWertRelevant(id, CKVXString())) {
        *out = GetNichtZutreffendText();
        return;
    }
    // These values are only those stored by SetReportWert. A missing id or a null entry throws,
    // and GetReportWert turns the exception into the empty value.
    CKVXwert* wert = nullptr;
    if (!m_mapReportWerte.Lookup(static_cast<std::uint16_t>(id), wert) || wert == nullptr)
        platform::throwUserException();
    *out = static_cast<const CKVXVariant&>(*wert);
}

void CReportAntworten::GetReportDatenOptionen(unsigned int id, CKVXVariant* out)
{
    // The option's value is read by its 16-bit id.
    out->Clear();
    *out = CKVXVariant(RequireAnwendung(u"COrbentaDoc::GetReportDatenOptionen")
                           .GetOptionsManager()
                           .GetWert(static_cast<std::uint16_t>(id)));
}

// ----------------------------------------------- system values and pictures

void CReportAntworten::GetReportDatenSystem(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    IReportUmgebung* report = ReportUmgebung();
    // Without a report environment, every system value stays empty.
    if (!report)
        return;
    // 151 is answered before the relevance check.
    if (id == 151) {
        *out = report->GetSystemWert(id);
        return;
    }
    if (!IstReportWertRelevant(id, CKVXString())) {
        *out = GetNichtZutreffendText();
        return;
    }
    switch (id) {
    case 152:
    case 153:
    // The report's name, which the report command handed over as the
    // active project's name: the project as the user named it.
    case 156:
        *out = report->GetReportDaten(id);
        return;
    case 163: {
        // The folder of the program's logo; the report plug-in makes the
        // image element of it, with the path encoded inside its attribute.
        CKVXString ordner = GetProgrammPfad();
        std::replace(ordner.m_str.begin(), ordner.m_str.end(), u'\\', u'/');
        *out = ordner;
        return;
    }
    // These ids are drawn as pictures; the environment checked above is the one ZeichneReportBild
    // uses unchecked.
    case 667:
    case 668:
    case 669:
    case 670:
    case 671:
    case 672:
    case 683:
    case 685:
    case 695:
    case 696:
    case 697:
    case 700:
        GetReportBild(id, out);
        return;
    // 686 is answered with the same user date as 679.
    case 679:
    case 686:
        *out = report->GetBenutzerDatum(679);
        return;
    case 694:
        *out = static_cast<unsigned int>(IntOptionOderNull(kOptReportBKO));
        return;
    default:
        *out = report->GetSystemWert(id);
        return;
    }
}

void CReportAntworten::GetReportBild(unsigned int id, CKVXVariant* out)
{
    // The drawing's OK-only messages are held back from here until Beende. If drawing throws past
    // this frame, Beende is skipped and the held messages are dropped with the object.
    CBildMeldungen meldungen;
    ZeichneReportBild(id, out);
    // A picture that failed is answered with the empty value.
    meldungen.Beende(!out->IsEmptyVal());
}

void CReportAntworten::ZeichneReportBild(unsigned int id, CKVXVariant* out)
{
    IReportUmgebung* report = ReportUmgebung();
    // The report's data for 153 is handed to every writer; the cost charts need it to be
    // non-empty.
    const CKVXString reportDatei = report->GetReportDaten(153);
    CKVXString datei;
    bool geschrieben = false;
    // The figures of a chart that fail have shown their message; the
    // picture is then one the report lacks, and the user is told why.
    try {
        switch (id) {
        case 671:
        case 672:
        case 685:
            if (reportDatei.m_str.empty()) {
                BildFehlt(id, kBildNichtGespeichert);
                return;
            }
            // 671, 672 and 685 pick chart 1, 2 and 3; the call reports success only by filling
            // datei.
            CDokumentKosten(m_doc).ZeigeHeizkostenVergleich(reportDatei, datei,
                                                            id == 671   ? 1
                                                            : id == 672 ? 2
                                                                        : 3,
                                                            &m_bilder);
            geschrieben = !datei.m_str.empty();
            break;
        case 669:
        case 683: {
            // A project of one source has no second chart: the report leaves
            // it out (an empty text), where a picture that failed is one the
            // report lacks.
            if (id == 683 && !m_doc.HatZweiWQuellen()) {
                *out = CKVXString();
                return;
            }
            CQuellenErgebnisAnzeige anzeige;
            // 669 and 683 are written from the same gathered results and told apart only by id.
            CDokumentQuellen(m_doc).GetQuellenErgebnisse(anzeige);
            geschrieben = report->SchreibeBild(m_doc, id, reportDatei, anzeige, datei, m_bilder);
            break;
        }
        case 695: {
            CEnergiedeckungAnzeige anzeige{6017, {}};
            // When no coverage data can be got, the picture is recorded as lacking data and out
            // stays empty.
            if (!CDokumentKosten(m_doc).GetEnergiedeckung(anzeige.daten)) {
                BildFehlt(id, kBildOhneDaten);
                return;
            }
            geschrieben = report->SchreibeBild(m_doc, id, reportDatei, anzeige, datei, m_bilder);
            break;
        }
        case 696:
        case 697: {
            COrbentaErgebnisse ergebnisse;
            CAuswertDaten daten;
            float strom[12] = {};
            // The year's evaluation data feed the CO2 comparison; the picture id is passed to both
            // the display and the query.
            m_doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
            CCo2VergleichAnzeige anzeige{{}, id};
            if (!CDokumentKosten(m_doc).GetCo2VergleichDaten(daten, anzeige.daten, id)) {
                BildFehlt(id, kBildOhneDaten);
                return;
            }
            geschrieben = report->SchreibeBild(m_doc, id, reportDatei, anzeige, datei, m_bilder);
            break;
        }
        case 700: {
            // The PV plant's monthly yields as the calculation gives them.
            COrbentaErgebnisse ergebnisse;
            CAuswertDaten daten;
            float strom[12] = {};
            m_doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
            CPvErtragAnzeige anzeige;
            // Only Berechnet reaches the writer; every other outcome records its reason and
            // returns with out empty.
            switch (CDokumentPv(m_doc).GetPvErtragAnzeige(ergebnisse, daten, anzeige)) {
            case EPvErtrag::Berechnet:
                break;
            case EPvErtrag::OhneAnlage:
                BildFehlt(id, kBildOhnePvAnlage);
                return;
            case EPvErtrag::OhneModulDaten: {
                // "?" is what a project names before a module was chosen.
                CKVXString modul;
                m_doc.GetProjektString(idPVBez, modul);
                // An empty or "?" module name gives the reason without a name; any other name is
                // filled into the reason text.
                if (modul.m_str.empty() || modul.m_str == u"?")
                    BildFehlt(id, kBildOhneModul);
                else
                    BildFehlt(id, kBildOhneModulDaten, modul);
                return;
            }
            case EPvErtrag::NichtBerechenbar:
                BildFehlt(id, kBildOhneDaten);
                return;
            }
            geschrieben = report->SchreibeBild(m_doc, id, reportDatei, anzeige, datei, m_bilder);
            break;
        }
        default:
            // 667, 668 and 670 reach the default and are written without data of their own.
            geschrieben =
                report->SchreibeBild(m_doc, id, reportDatei, CReportBildOhneDaten{}, datei, m_bilder);
            break;
        }
    } catch (const std::exception&) {
        // A std::exception from any step clears the answer and records missing data. Because
        // BildFehlt keeps the first reason, a reason recorded before the throw wins.
        out->Clear();
        BildFehlt(id, kBildOhneDaten);
        return;
    }
    // A writer that reports success but leaves datei empty still counts as not saved. The early
    // returns that recorded a reason skip this line, so GetReportWert's later reason is ignored
    // for them.
    if (geschrieben && !datei.m_str.empty())
        *out = datei;
    else
        BildFehlt(id, kBildNichtGespeichert);
}

// ------------------------------------------------ monthly tables and costs

void CReportAntworten::GetReportDatenMonatlich(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    // Investment and running-cost ids are handed over before the solar relevance check below,
    // which their own reader repeats.
    if (InBereich(id, 1018, 1142)) {
        GetInvestKostenReportDaten(id, out);
        return;
    }
    // Running-cost tables: a system that is not chosen gets the dash text; otherwise the year's
    // evaluation data feed the cost reader.
    if (InBereich(id, 819, 993)) {
        if (!IstHeizsystemGewaehlt(id)) {
            *out = GetStrichText();
            return;
        }
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        m_doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        CDokumentKosten(m_doc).GetBKostenReportDaten(id, daten, out);
        return;
    }
    CKVXString anlage;
    m_doc.GetProjektString(idSolar, anlage);
    if (!IstReportWertRelevant(id, anlage)) {
        *out = GetNichtZutreffendText();
        return;
    }
    // Month index from a block's first id. For example, id 725 lies in 723-734, so ziel is 1 and
    // the month index is 2.
    const auto monat = [id](unsigned int erste) { return static_cast<int>(id - erste); };
    if (InBereich(id, 711, 746)) {
        // Without the solar plug-in, the gains stay empty.
        if (!m_doc.GetPlugins().SolarVerfuegbar())
            return;
        const int ziel = id <= 722 ? 2 : id <= 734 ? 1 : 3;
        const unsigned int erste = id <= 722 ? 711 : id <= 734 ? 723 : 735;
        CSolareGewinne gewinne;
        m_doc.GetPlugins().GetSolareGewinne(anlage, ziel, gewinne);
        *out = gewinne.GetGewinnWert(static_cast<std::uint16_t>(monat(erste)));
    } else if (InBereich(id, 747, 782)) {
        if (!m_doc.HatHaus())
            return;
        // Example: 760 lies in 759-770, giving stufe 2 and month index 1.
        const int stufe = id <= 758 ? 1 : id <= 770 ? 2 : 3;
        const unsigned int erste = id <= 758 ? 747 : id <= 770 ? 759 : 771;
        *out = static_cast<unsigned short>(m_Haus.GetSolarWohin(monat(erste), stufe));
    } else if (InBereich(id, 783, 794)) {
        if (m_doc.GetPlugins().SolarVerfuegbar())
            *out = m_doc.GetPlugins().GetErdEinspeiseTemp(anlage, monat(783));
    } else if (InBereich(id, 795, 818)) {
        float temps[12] = {};
        // Example: 810 lies past 806, so the second source's temperatures are read, and 810 - 807
        // = 3 picks the index.
        const bool erste = id <= 806;
        m_doc.GetUserQuellTemps(erste, temps);
        *out = temps[monat(erste ? 795 : 807)];
    } else if (InBereich(id, 994, 1005)) {
        float temps[12] = {};
        m_Haus.GetKlimaMonatsTemps(temps);
        *out = temps[monat(994)];
    } else if (InBereich(id, 1006, 1017)) {
        *out = m_Haus.GetSonnenMonatsStd(monat(1006));
    } else if (id == 1143) {
        // 1143 answers the project picture's path; other ids of this group that no branch covers
        // stay empty.
        CKVXString pfad;
        m_doc.GetProjektBildPfad(pfad);
        *out = pfad;
    }
}

void CReportAntworten::GetInvestKostenReportDaten(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    // The recursive calls from the 1051-1059 branch repeat these checks for their part ids.
    if (!IstHeizsystemGewaehlt(id)) {
        *out = GetStrichText();
        return;
    }
    CKVXString anlage;
    m_doc.GetProjektString(idSolar, anlage);
    if (!IstReportWertRelevant(id, anlage)) {
        *out = GetNichtZutreffendText();
        return;
    }
    TInvestKosten posten;
    // All entries are read once, whatever the id.
    m_Projekt.GetInvestKosten(posten);
    const int system = InvestSystem(id);
    if (id == 1019 || id == 1020) {
        m_Projekt.GetProjektReportDaten(id == 1019 ? idVergleichJahre : idZinssatz, *out);
    } else if (InBereich(id, 1021, 1029)) {
        // Only system 0 sets these, from the first source's operation mode and second-generator
        // index; other systems use 1 and 0.
        int a = 1;
        int b = 0;
        if (system == 0) {
            a = IntWert(m_doc.GetWQuelle(true)->get(idBetrWeiseIdx));
            b = IntWert(m_doc.GetWQuelle(true)->get(idZweiterETIdx));
        }
        *out = ::GetInvestKosten(posten, system, a, b);
    } else if (InBereich(id, 1036, 1044)) {
        const unsigned int jahre = UIntWert(m_Projekt.get(idVergleichJahre));
        const float zins = FloatWert(m_Projekt.get(idZinssatz));
        unsigned int kosten = ::GetInvestKosten(posten, jahre, zins, system, true, true);
        if (id == 1036) {
            const int betrWeise = IntWert(m_doc.GetWQuelle(true)->get(idBetrWeiseIdx));
            // For 1036 with operation mode 2, 4, 6 or 8, the second generator's annual cost is
            // added with both flags false. zweiterET 0 to 4 picks system 2, 1, 3, 4 or 5, so 1
            // adds system 1; an index outside 0 to 4 adds nothing.
            if (betrWeise == 2 || betrWeise == 4 || betrWeise == 6 || betrWeise == 8) {
                static constexpr std::array<int, 5> kZweiter = {2, 1, 3, 4, 5};
                const int zweiterET = IntWert(m_doc.GetWQuelle(true)->get(idZweiterETIdx));
                if (zweiterET >= 0 && zweiterET < 5)
                    kosten += ::GetInvestKosten(posten, jahre, zins,
                                                kZweiter[static_cast<std::size_t>(zweiterET)], false, false);
            }
        }
        *out = kosten;
    } else if (InBereich(id, 1051, 1059)) {
        // Each system pairs its annual-cost id with its running-cost id. system is 0 to 5 here
        // because IstReportWertRelevant turned away ids for which InvestSystem is -1. Example:
        // 1054 gives system 1, so 1039 and 1130 are summed.
        static constexpr std::array<std::pair<unsigned int, unsigned int>, 6> kTeile = {
            {{1036, 1127}, {1039, 1130}, {1041, 1132}, {1042, 1133}, {1043, 1134}, {1044, 1135}}};
        const auto& [jahresId, betriebId] = kTeile[static_cast<std::size_t>(system)];
        CKVXVariant jahr;
        CKVXVariant betrieb;
        GetInvestKostenReportDaten(jahresId, &jahr);
        GetInvestKostenReportDaten(betriebId, &betrieb);
        *out = static_cast<unsigned int>(jahr.GetUIntVal() + betrieb.GetUIntVal());
    } else if (InBereich(id, 1081, 1103)) {
        // The ids name entries 0 to 22, but the project holds only 14: the
        // others stay empty.
        if (id - 1081 < kAnzahlKostenPosten)
            *out = posten[id - 1081].Kosten;
    } else if (InBereich(id, 1104, 1126)) {
        // Entries past 13 stay empty here too; for example, 1118 - 1104 = 14 is left empty.
        if (id - 1104 < kAnzahlKostenPosten)
            *out = posten[id - 1104].LebensdauerJahre;
    } else if (InBereich(id, 1127, 1141)) {
        // As in the running-cost tables, the year's evaluation data feed the cost reader.
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        m_doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        CDokumentKosten(m_doc).GetBKostenReportDaten(id, daten, out);
    }
}

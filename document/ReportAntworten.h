// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "document/DokumentTeil.h"
#include "document/JahresWerte.h"
#include "document/OrbentaErgebnisse.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"
#include "shared/values/KVXwert.h"

#include <vector>

class COrbentaDoc;
class IDokumentUmgebung;
class IReportUmgebung;

// The answers of one project to the report plug-in's value requests, one
// value id at a time, from the document's components and figures. The value
// ids fall into data groups (GetDatenGruppe): each group has its filler; the
// yearly results' group answers from a table (GetErgebnisTabelle).
class CReportAntworten : private CDokumentTeil
{
public:
    CReportAntworten(COrbentaDoc& doc, IDokumentUmgebung& umgebung);
    ~CReportAntworten();
    CReportAntworten(const CReportAntworten&) = delete;
    CReportAntworten& operator=(const CReportAntworten&) = delete;

    // What the document answers for a value id (the empty value when the
    // answer fails); the fillers' dispatch, without the report's state.
    CKVXVariant GetReportWert(unsigned int id);
    // Values computed elsewhere for the report (1173 to 1209), stored as copies.
    void SetReportWert(unsigned int id, const CKVXwert& wert);
    void ResetReportWerte();
    // Whether the id applies to the project; komponente names the solar or
    // PV plant, or is empty.
    bool IstReportWertRelevant(unsigned int id, const CKVXString& komponente);
    // Whether the heating system a cost id belongs to is selected.
    bool IstHeizsystemGewaehlt(unsigned int id) const;

    // The report pictures: the ids the program draws a chart for beside the
    // report, and the solar collector's (699), which it cannot draw.
    static bool IstReportBild(unsigned int id);
    // A picture's name as the report's image element gives it (its
    // alternative text); a picture without an element of its own is named
    // as the chart it repeats.
    static CKVXString GetReportBildName(unsigned int id);
    // A picture the report asked for that could not be drawn: the answer is
    // the empty value, and grund says why (a text for the user).
    struct TBildFehler
    {
        unsigned int id = 0;
        CKVXString grund;
    };
    // The pictures that could not be drawn since the last reset, in the
    // order asked, each once.
    const std::vector<TBildFehler>& GetBildFehler() const { return m_bildFehler; }
    void ResetBildFehler() { m_bildFehler.clear(); }
    // The pictures of the running report, each written whole beside its file
    // and waiting there until the report itself is written: then they take
    // their files' names together, or all go and the earlier pictures stay.
    // A picture that could not be written is the group's failure.
    temporary_files::ReplacementGroup& Bilder() { return m_bilder; }
    // Records a picture that could not be drawn, unless it is recorded
    // already; grundId is the reason's text, formatted with the argument.
    void BildFehlt(unsigned int id, unsigned int grundId, const CKVXString& argument = CKVXString());

    // The year the yearly results' answers read: the monthly results and the
    // yearly result record of one evaluation (flag word 0).
    struct TJahresErgebnis
    {
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
    };
    using TErgebnisFunktion = void (CReportAntworten::*)(unsigned int id, const TJahresErgebnis& jahr,
                                                         CKVXVariant* out);
    // One named yearly value of a sum; abziehen subtracts it.
    struct TJahresTerm
    {
        EJahresWert wert;
        bool abziehen = false;
    };
    // What an answer is: a sum of named yearly values, a sum of other
    // answers, the first of two other answers as a percentage of the second
    // (at most 100), each a float; the unsigned 0; or what its function gives.
    enum class EAntwortArt
    {
        Summe,
        Teile,
        Anteil,
        Null,
        Funktion,
    };
    // One answer of the yearly results (ids 556 to 656). The year is
    // evaluated first (a failure raises its text) unless ohneAuswertung.
    struct TErgebnisAntwort
    {
        unsigned int id = 0;
        EAntwortArt art = EAntwortArt::Null;
        std::vector<TJahresTerm> summe;
        std::vector<unsigned int> teile;
        TErgebnisFunktion funktion = nullptr;
        bool ohneAuswertung = false;
    };
    // The answers by id, in the order of their ids.
    static const std::vector<TErgebnisAntwort>& GetErgebnisTabelle();

private:
    // The report's value fillers, by data group; each clears the variant first.
    IReportUmgebung* ReportUmgebung();
    void GetReportDatenHaus(unsigned int id, CKVXVariant* out);
    void GetReportDatenWPumpe(unsigned int id, CKVXVariant* out);
    void GetReportDatenWQuelle(unsigned int id, CKVXVariant* out, bool erste);
    void GetReportDatenTarif(unsigned int id, CKVXVariant* out);
    void GetReportDatenProjekt(unsigned int id, CKVXVariant* out);
    void GetReportDatenSolar(unsigned int id, CKVXVariant* out);
    void GetReportDatenErgebnisse(unsigned int id, CKVXVariant* out);
    void GetReportDatenErdluft(unsigned int id, CKVXVariant* out);
    void GetReportDatenSystem(unsigned int id, CKVXVariant* out);
    void GetReportDatenMonatlich(unsigned int id, CKVXVariant* out);
    void GetReportDatenVdi4650(unsigned int id, CKVXVariant* out);
    void GetReportDatenOptionen(unsigned int id, CKVXVariant* out);
    void GetReportDatenPv(unsigned int id, CKVXVariant* out);
    void GetReportDatenLeer(unsigned int id, CKVXVariant* out);
    void GetInvestKostenReportDaten(unsigned int id, CKVXVariant* out);
    // A picture's answer; the messages of a picture that fails are left to
    // the report's one message about it (ZeichneReportBild draws it).
    void GetReportBild(unsigned int id, CKVXVariant* out);
    void ZeichneReportBild(unsigned int id, CKVXVariant* out);

    // The yearly results' answers that are not a plain sum of yearly values
    // (document/ReportAntwortenErgebnisse.cpp).
    static const TErgebnisAntwort* FindeErgebnisAntwort(unsigned int id);
    static float Summe(const CAuswertDaten& daten, const std::vector<TJahresTerm>& terme);
    // The answer of another id of the yearly results, as a number.
    float Teil(unsigned int id);
    void ErgebnisLeer(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisKuehlung(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisKostenDifferenz(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisStromGesamt(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisAbluft(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisZweiterErzeuger(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisArbeitszahl(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisHilfsenergie(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisUmweltenergie(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisDimLeistung(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisSoleTemp(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisKlimaMittel(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisWWLeistung(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisAufwandszahl(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);
    void ErgebnisEnergiekosten(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out);

    IDokumentUmgebung& m_umgebung;
    std::vector<TBildFehler> m_bildFehler;
    temporary_files::ReplacementGroup m_bilder;

    struct CReportWerteMap : CKVXwerteListe
    {
        ~CReportWerteMap() override { free(); }
    };
    CReportWerteMap m_mapReportWerte;
};

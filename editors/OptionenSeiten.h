// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/numeric_edit.h"
#include "ui/property_sheet.h"

#include <array>
#include <memory>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class COptionsManager;

// What the pages of the options sheet ask of the program around them: the
// market variant (13 Polish), the update of every open document with a hint
// (49 colours, 50 general, 51 running costs, 52 investment costs) and the help
// at a topic. Empty hooks do nothing.
struct COptionenUmfeld
{
    int sprachCode = 13;
    std::function<void(int hinweis)> alleDokumente;
    std::function<void(std::u16string_view thema)> hilfe;
};

// The base of the option pages: the options manager and the program's hooks,
// the captions from the text table, and every edit, check box, radio button,
// drop list and list marking the page modified.
class COptsPageBasis : public ui::PropertyPage
{
    Q_OBJECT

public:
    COptsPageBasis(std::uint32_t vorlage, unsigned int titelText, COptionsManager& optionen,
                   const COptionenUmfeld& umfeld, std::u16string_view hilfeThema);

    void onHelp() override;

protected:
    struct Beschriftung
    {
        int control;
        unsigned int textId;
        // A group box: one blank before and after.
        bool rahmen = false;
    };
    void SetzeBeschriftungen(const std::vector<Beschriftung>& texte);
    // Every change of a field marks the page modified from now on.
    void MeldeAenderungen();

    COptionsManager& m_optionen;
    COptionenUmfeld m_umfeld;

private:
    std::u16string m_thema;
};

// "Ogólne": the program paths, warning switches and limits, factors, pipe
// diameters, the backup reminder and the CO2 factors.
class COptsPage1 : public COptsPageBasis
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = 179;
    COptsPage1(COptionsManager& optionen, const COptionenUmfeld& umfeld);

    bool onInitDialog() override;
    bool onApply() override;

    // The program paths: changed only by the choosers, never by typing.
    CKVXString m_strBerechnungsProgramm;
    CKVXString m_strSolarProgramm;
    int m_bWarnQTemp = 0;
    int m_bWarnVorlauf = 0;
    int m_bWarnSolar = 0;
    int m_bWarnDVundSP = 0;
    int m_bEuro = 0;
    int m_bAskDS = 0;
    unsigned int m_uGrenzBT = 0;
    unsigned int m_uGrenzErdT = 0;
    unsigned int m_uGrenzEinT = 0;
    unsigned int m_uLaufzeit = 0;
    float m_fPEFaktor = 0.0f;
    int m_iAQT = 0;
    CKVXString m_strRDF;
    CKVXString m_strRDV;
    float m_fCO2Strom = 0.0f;
    float m_fCO2Gas = 0.0f;
    float m_fCO2Oel = 0.0f;

protected:
    void doDataExchange(ui::DataExchange& dx) override;

private:
    void LadeWarnungen();
    void WaehleProgramm(CKVXString& pfad, unsigned int titel);
    // The defaults of the warnings and factors into the fields; stored at OK
    // like any other change.
    void OnWarnungenZuruecksetzen();
    void ZeigePfade();

    std::array<std::unique_ptr<ui::CFloatEdit>, 4> m_dezimal;
};

// "Miejscowości / klimat / taryfa": the defaults of a new project and the
// countries of the climate data. The stored place and tariff are selected only
// by their exact name; a stored name that the lists no longer hold is shown as
// missing and stays stored unless the user chooses another.
class COptsPage2 : public COptsPageBasis
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = 180;
    COptsPage2(COptionsManager& optionen, const COptionenUmfeld& umfeld);

    bool onInitDialog() override;
    bool onApply() override;

private:
    // Fills a drop list with the names and selects the stored one exactly; a
    // stored name that is not among them becomes a first entry marked missing
    // (text 7755), which stands for the stored name.
    void FuelleListe(int control, const CKVXStringArray& namen, const CKVXString& gespeichert);
    // The name the drop list stands for: the stored one for the missing entry.
    CKVXString GewaehlterName(int control, const CKVXString& gespeichert) const;

    CKVXString m_strKlimaort;
    CKVXString m_strTarif;
    std::vector<std::uint32_t> m_landIds;
    CKVXStringArray m_landCodes;
};

// "Raport": report folders, viewer, standard template, print and save flags,
// the top margin and the viewer kind. The paths are stored as the user entered
// them: a placeholder such as "{InstDir}" stays a placeholder.
class COptsPage3 : public COptsPageBasis
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = 181;
    COptsPage3(COptionsManager& optionen, const COptionenUmfeld& umfeld);

    bool onInitDialog() override;
    bool onApply() override;

    // The stored texts (placeholders unexpanded) of 1257 to 1260.
    CKVXString m_strVorlagen;
    CKVXString m_strReports;
    CKVXString m_strAnzeige;
    CKVXString m_strStandard;
    int m_bDrucken = 0;
    int m_bSpeichern = 0;
    unsigned int m_uRand = 0;
    int m_iProgramm = 0;

protected:
    void doDataExchange(ui::DataExchange& dx) override;

private:
    void ZeigePfade();
    void OnVorlagenOrdner();
    void OnReportOrdner();
    void OnAnzeigeProgramm();
    void OnStandardVorlage();

    // What the edits show: the paths with the placeholders expanded.
    QString m_anzeigeVorlagen;
    QString m_anzeigeReports;
    QString m_anzeigeProgramm;
    QString m_anzeigeStandard;
};

// The program options as a property sheet (caption 3463) with its pages; OK
// writes the options once into section "Optionen" of the user database (a
// failure keeps the sheet open); Cancel puts every option of the pages back as
// it was when the sheet opened, also after Apply.
class COptionenSheet : public ui::PropertySheet
{
    Q_OBJECT

public:
    COptionenSheet(COptionsManager& optionen, const COptionenUmfeld& umfeld, QWidget* parent, int startSeite);
    ~COptionenSheet() override;

    COptsPage1& Seite1() { return m_seite1; }
    COptsPage2& Seite2() { return m_seite2; }
    COptsPage3& Seite3() { return m_seite3; }

    // Runs the sheet modally; after any end but OK every option is back as
    // it was, and the documents hear of it when an Apply had changed it.
    int Zeige();

protected:
    bool onOkApplied() override;

private:
    void StelleWiederHer();

    COptionsManager& m_optionen;
    COptionenUmfeld m_umfeld;
    COptsPage1 m_seite1;
    COptsPage2 m_seite2;
    COptsPage3 m_seite3;
    struct Stand
    {
        std::uint16_t id;
        long zahl = 0;
        float gleitzahl = 0.0f;
        CKVXString text;
    };
    std::vector<Stand> m_stand;
};

// The sheet's start page index, 0 when out of range.
int OptionenStartSeite(int startSeite, int seiten);

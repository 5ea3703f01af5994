// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/numeric_edit.h"
#include "ui/property_sheet.h"
#include "ui_ids/vorlage_179.h"
#include "ui_ids/vorlage_180.h"
#include "ui_ids/vorlage_181.h"
#include "ui_ids/vorlage_182.h"
#include "ui_ids/vorlage_183.h"
#include "ui_ids/vorlage_217.h"

#include <array>
#include <memory>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class COptionsManager;
class QComboBox;
class QLabel;

// What the pages of the options sheet ask of the program around them: the
// market variant (13 Polish) and the update of every open document with a
// hint (49 colours, 50 general, 51 running costs, 52 investment costs). An
// empty hook does nothing.
struct COptionenUmfeld
{
    int sprachCode = 13;
    std::function<void(int hinweis)> alleDokumente;
};

// The base of the option pages: the options manager and the program's hooks,
// the captions from the text table, the page's help topic (the sheet's Help
// opens it), and every edit, check box, radio button, drop list and list
// marking the page modified.
class COptsPageBasis : public ui::PropertyPage
{
    Q_OBJECT

public:
    COptsPageBasis(std::uint32_t vorlage, unsigned int titelText, COptionsManager& optionen,
                   const COptionenUmfeld& umfeld, std::u16string_view hilfeThema);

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
};

// "Ogólne": the program paths, warning switches and limits, factors, pipe
// diameters, the backup reminder and the CO2 factors.
class COptsPage1 : public COptsPageBasis
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage179::kVorlage;
    static constexpr char16_t kHilfe[] = u"opts1";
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
    static constexpr std::uint32_t kVorlage = vorlage180::kVorlage;
    static constexpr char16_t kHilfe[] = u"opts2";
    COptsPage2(COptionsManager& optionen, const COptionenUmfeld& umfeld);

    bool onInitDialog() override;
    bool onApply() override;

private:
    // Fills a drop list with the names and selects the stored one exactly; a
    // stored name that is not among them becomes a first entry marked missing
    // (text 7755), which stands for the stored name.
    void FuelleListe(ui::ControlId<QComboBox> control, const CKVXStringArray& namen,
                     const CKVXString& gespeichert);
    // The name the drop list stands for: the stored one for the missing entry.
    CKVXString GewaehlterName(ui::ControlId<QComboBox> control, const CKVXString& gespeichert) const;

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
    static constexpr std::uint32_t kVorlage = vorlage181::kVorlage;
    static constexpr char16_t kHilfe[] = u"opts3";
    // The name after which the report folder's write test names its file; an
    // empty file of this very name, which a test of earlier versions left when
    // it was killed, is removed by the test.
    static constexpr const char* kReportTestDatei = "rep-191159.tmp";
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

// "Koszty eksploatacji": the defaults of the running-cost comparison: the
// conventional systems' prices and efficiencies, the circulation pumps'
// electricity price, each system's maintenance and additional costs as one
// yearly sum, the name of the user's own carrier and the bar direction of the
// cost charts. A detailed list of additional costs keeps its breakdown unless
// its sum was changed.
class COptsPage4 : public COptsPageBasis
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage182::kVorlage;
    static constexpr char16_t kHilfe[] = u"opts4";
    COptsPage4(COptionsManager& optionen, const COptionenUmfeld& umfeld);

    bool onInitDialog() override;
    bool onSetActive() override;
    bool onApply() override;

    // By entry of the option "BKostenDaten": 0 circulation pumps, 1 oil, 2
    // gas, 3 own carrier, 4 night storage, 5 direct electric.
    std::array<float, 6> m_Preise{};
    std::array<unsigned int, 6> m_Wirkungsgrade{};
    // By row of the page: heat pump, oil, gas, own carrier, night storage,
    // direct electric.
    std::array<unsigned int, 6> m_Wartung{};
    std::array<unsigned int, 6> m_Zusatz{};
    CKVXString m_NameZET;
    int m_iHorizontal = 0;

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loads the fields from the options manager (or, for the defaults, from
    // a manager with nothing but the built-in values).
    void LadeWerte(COptionsManager& quelle);
    void ZeigeRichtung();
    void ZeigeEinheiten();
    void OnNameVerlassen();
    void OnZuruecksetzen();

    // The additional-cost lists as loaded and their sums: a sum left as it
    // was stores its list unchanged.
    std::array<CKVXString, 6> m_ZusatzListen;
    std::array<unsigned int, 6> m_ZusatzGeladen{};
};

// "Koszty inwestycji": the default costs and service lives of the components
// of the economic comparison, taken by a project without its own. An entry
// with a cost and no service life is refused at Apply or OK.
class COptsPage7 : public COptsPageBasis
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage217::kVorlage;
    static constexpr char16_t kHilfe[] = u"opts7";
    COptsPage7(COptionsManager& optionen, const COptionenUmfeld& umfeld);

    bool onInitDialog() override;
    bool onSetActive() override;
    bool onApply() override;

    // Entries 0 to 12 as edited; entry 13 is written as cost and life 0.
    std::array<unsigned int, 14> m_Kosten{};
    std::array<unsigned int, 14> m_Dauer{};

protected:
    void doDataExchange(ui::DataExchange& dx) override;

private:
    void LadeWerte(COptionsManager& quelle);
    void ZeigeNameZET();
    void OnZuruecksetzen();

    float m_fIKF = 1.0f;
};

// "Kolory": the colours of the result charts and of the heat-pump data table
// as coloured fields; a click on a field opens the colour chooser. The two
// colours of the main window are kept without being offered.
class COptsPage5 : public COptsPageBasis
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage183::kVorlage;
    static constexpr char16_t kHilfe[] = u"opts5";
    COptsPage5(COptionsManager& optionen, const COptionenUmfeld& umfeld);

    bool onInitDialog() override;
    bool onApply() override;

    // A field and its option.
    struct Feld
    {
        ui::ControlId<QLabel> control;
        std::uint16_t option;
    };
    static const std::array<Feld, 18> kFelder;
    // The colours by field (0x00BBGGRR).
    std::array<std::uint32_t, 18> m_Farben{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WaehleFarbe(std::size_t feld);
    void ZeigeFarbe(std::size_t feld);
};

// The program options as a property sheet (caption 3463) with its pages; OK
// writes the options once into section "Optionen" of the user database (a
// failure keeps the sheet open); Cancel puts every option of the pages back as
// it was when the sheet opened, also after Apply. Help and F1 open the active
// page's help topic.
class COptionenSheet : public ui::PropertySheet
{
    Q_OBJECT

public:
    COptionenSheet(COptionsManager& optionen, const COptionenUmfeld& umfeld, QWidget* parent, int startSeite);
    ~COptionenSheet() override;

    COptsPage1& Seite1() { return m_seite1; }
    COptsPage2& Seite2() { return m_seite2; }
    COptsPage3& Seite3() { return m_seite3; }
    COptsPage4& Seite4() { return m_seite4; }
    COptsPage7& Seite7() { return m_seite7; }
    COptsPage5& Seite5() { return m_seite5; }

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
    COptsPage4 m_seite4;
    COptsPage7 m_seite7;
    COptsPage5 m_seite5;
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

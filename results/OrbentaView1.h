// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_152.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class COrbentaDoc;
class CProjektBild;
class QAbstractButton;
class QComboBox;
class QPlainTextEdit;

// The window of an open project (template 152): a button per part of the
// project beside a picture of its heat-pump system, and under them the
// labelled lists that choose its tariff, its heat pump and the number of
// heat-pump units, and the project's note. It follows the document through its
// update hints.
class COrbentaView1 : public QObject
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage152::kVorlage;
    static constexpr char16_t kHilfe[] = u"projektinfo";

    COrbentaView1(COrbentaDoc& doc, QWidget* parent = nullptr);
    ~COrbentaView1() override;
    COrbentaView1(const COrbentaView1&) = delete;
    COrbentaView1& operator=(const COrbentaView1&) = delete;

    // Builds the window and shows the project in it; false when the template
    // cannot be built.
    bool OnInitialUpdate();
    // A change of the document: hint 20 tariff, 22 heat pump, 35 unit count,
    // 39 a new tariff name (names[0]), 41 a new component name (names[0]).
    void OnUpdate(unsigned int hint, const CKVXStringArray* names = nullptr);
    void ZeigeProjektDaten();
    void AktualisiereSchalter();
    COrbentaDoc& GetDocument() { return m_doc; }
    QWidget* widget() const { return m_widget; }
    // The bitmap that the picture shows: the one of the project's heat-source
    // kind (see ProjektBildId), 0 while the window has none.
    unsigned int BildId() const { return m_bildId; }

    // The hooks of the layers above: the data buttons' commands (the
    // document's data-page commands), the tariff and heat-pump master data,
    // and the help topic ("projektinfo").
    std::function<void(int commandId)> commandHandler;
    std::function<void()> stammTarifHandler;
    std::function<void()> stammWPumpeHandler;
    // Whether what the button of the control id leads to is there at all;
    // a button is enabled only when it is (unset: everything is).
    std::function<bool(int controlId)> buttonAvailable;

    CKVXString m_strNotiz;
    CKVXString m_strTarif;
    CKVXString m_strWPumpe;
    // The number of heat-pump units minus one; -1 for none.
    int m_nAnzahlWP = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The members into the controls (false) or back (true).
    void UpdateData(bool speichern);
    // The entry of the tariff list that names the tariff; -1 for none.
    int findeTarif(const CKVXString& name) const;
    void SaveKomponente(TOrbentaDatenID id, const CKVXString& alt);
    void OnSelchangeWPumpe();
    void OnSelchangeTarif();
    void OnSelchangeAnzahl();
    void OnKillfocusNotiz();
    void ZeigeHilfe();
    // The lists' and the note's labels from the text table.
    void BeschrifteListen();
    // The picture of the project's heat source, with a solar collector on the
    // roof exactly when the project has a solar plant; redrawn when either
    // changed.
    void ZeigeBild();
    // The window's minimum size after a change of what its lists hold.
    void PasseMindestgroesseAn();

    COrbentaDoc& m_doc;
    QPointer<QWidget> m_parent;
    QPointer<QWidget> m_widget;
    QSize m_vorlagenGroesse;
    unsigned int m_bildId = 0;
    bool m_bSolarBild = false;
    CProjektBild* m_ctrlBild = nullptr;
    QComboBox* m_ctrlAnzahl = nullptr;
    QComboBox* m_ctrlTarif = nullptr;
    QComboBox* m_ctrlWPumpe = nullptr;
    QPlainTextEdit* m_ctrlNotiz = nullptr;
};

class CWQuelle2;

// The bitmap of the project view for a heat source (the project's first
// partial source): probes 2330, horizontal or area collector 2331, outdoor or
// exhaust air 2332, ground water 2333; without a heat source the general
// system picture 171.
unsigned int ProjektBildId(const CWQuelle2* quelle);

class QImage;

// Draws the solar collector onto the roof of a project view's picture.
void MaleKollektor(QImage& bild);

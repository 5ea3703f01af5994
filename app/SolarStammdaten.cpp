// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SolarStammdaten.h"

#include "pages/OBTDatenPage.h"
#include "pluginhost/ISolar.h"
#include "windows/DlgKollDaten.h"
#include "windows/DlgSolGewinne.h"

// Each member of CSolarStammdaten forwards to the ISolar call of the same name and adds nothing of
// its own; IstVerfuegbar tells whether those calls can be used.
bool CSolarStammdaten::IstVerfuegbar() const
{
    return ISolar::IstVerfuegbar();
}

// The third argument of ISolar::get is always 0 here.
CKVXwert CSolarStammdaten::Get(const CKVXString& name, TOrbentaDatenID id)
{
    return ISolar::get(name, id, 0);
}

void CSolarStammdaten::Set(const CKVXString& name, TOrbentaDatenID id, const CKVXVariant& wert,
                           bool schreiben)
{
    // The flag reaches the plug-in as 1 or 0.
    ISolar::set(name, id, wert, schreiben ? 1 : 0);
}

void CSolarStammdaten::SaveDaten(const CKVXString& name)
{
    ISolar::SaveDaten(name);
}

void CSolarStammdaten::InitKollektor(const CKVXString& name)
{
    ISolar::InitKollektor(name);
}

void CSolarStammdaten::GetSolareGewinne(const CKVXString& anlage, std::uint16_t art, CSolareGewinne& gewinne)
{
    ISolar::GetSolareGewinne(anlage, art, gewinne);
}

void CSolarStammdaten::SetSolareGewinne(const CKVXString& anlage, std::uint16_t art,
                                        const CSolareGewinne& gewinne)
{
    ISolar::SetSolareGewinne(anlage, art, gewinne);
}

void CSolarStammdaten::GetKollektorErtraege(const CKVXString& kollektor,
                                            std::vector<TKollektorErtrag>& zeilen)
{
    ISolar::GetKollektorErtraege(kollektor, zeilen);
}

void CSolarStammdaten::SetKollektorErtraege(const CKVXString& kollektor, const CKVXStringArray& zeilen)
{
    ISolar::SetKollektorErtraege(kollektor, zeilen);
}

int ZeigeSolareGewinne(const CKVXString& anlage, int medienTyp, QWidget* parent)
{
    // It is static, so one data object serves every call. The collector lambda can use it without
    // capturing it, and it lives until the program ends.
    static CSolarStammdaten daten;
    const auto hilfe = [](std::u16string_view thema) {
        // Help is dropped silently when there are no data-page surroundings.
        if (IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung())
            umgebung->ZeigeHilfe(thema);
    };
    CDlgSolGewinne dialog(daten, anlage, medienTyp, parent);
    dialog.helpHandler = hilfe;
    // The collector dialog opens modally over the widget the solar dialog passes. It works on the
    // same data object and has the same help.
    dialog.kollektorDialog = [hilfe](const CKVXString& kollektor, QWidget* ueber) {
        CDlgKollDaten koll(daten, kollektor, ueber);
        koll.helpHandler = hilfe;
        koll.exec();
    };
    return dialog.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui/picture_control.h"
#include "ui_ids/vorlage_5013.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// The installer's data (template 5013): company, person in charge, address,
// telephone, fax, e-mail, internet and the logo that reports print, kept in
// section "Allgemein" of the user database. A value that was never entered
// shows the text "not entered" (3719) greyed in its empty field and is never
// stored as that text; OK writes the values the user changed in one write of
// the data file, all of them or none (a write that fails keeps the dialog open
// with what was typed), Cancel nothing.
class CDlgBenutzer : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage5013::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenben";

    explicit CDlgBenutzer(QWidget* parent = nullptr);

    // The values in the order of the table below (company, person, street,
    // place, telephone, fax, e-mail, internet); then the logo's path.
    static constexpr std::size_t kFelder = 8;
    std::array<CKVXString, kFelder> m_strWerte;
    CKVXString m_strLogo;

    // The file chooser of the logo (title, start folder, filter): the chosen
    // file, nothing on Cancel. Qt's file dialog unless a test replaces it. It
    // starts in the folder of the logo shown, when that folder is there, else
    // in the home folder.
    std::function<std::optional<QString>(const QString& titel, const QString& start, const QString& filter)>
        waehleDatei;

    // The picture shown: the logo's file, or the default logo (true).
    bool ZeigtStandardLogo() const { return m_bStandardLogo; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOk() override;

private:
    void LadeWerte();
    void LadeLogo();
    void OnLogoDatei();

    std::array<CKVXString, kFelder> m_strGeladen;
    CKVXString m_strLogoGeladen;
    ui::CPicStatic m_logo;
    bool m_bStandardLogo = true;
};

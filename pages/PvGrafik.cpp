// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PvGrafik.h"

#include "windows/GrafikPV.h"

#include <QPointer>

namespace {

// The chart window belongs to the page once it took the placeholder's
// place; before that (or when that failed) to this object.
class PvGrafik : public IPvGrafik
{
public:
    PvGrafik() : m_grafik(new CGrafikPV) {}
    ~PvGrafik() override
    {
        if (m_grafik && !m_grafik->parent())
            delete m_grafik.data();
    }
    PvGrafik(const PvGrafik&) = delete;
    PvGrafik& operator=(const PvGrafik&) = delete;

    bool Init(int controlId, QWidget* parent) override
    {
        return m_grafik && m_grafik->Init(controlId, parent);
    }
    bool SetDaten(const Monate& haushalt, const Monate& waermepumpe, const Monate& es) override
    {
        return m_grafik && m_grafik->SetDaten(haushalt, waermepumpe, es);
    }
    void CopyToFile(const CKVXString& pfad) override
    {
        if (m_grafik)
            m_grafik->CopyToFile(pfad);
    }
    QWidget* Fenster() override { return m_grafik.data(); }

private:
    QPointer<CGrafikPV> m_grafik;
};

} // namespace

std::unique_ptr<IPvGrafik> ErzeugePvGrafik()
{
    return std::make_unique<PvGrafik>();
}

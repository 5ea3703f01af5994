// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CHaus2;
class CKombiWQuelle2;
class COrbentaDoc;
class CProjekt2;
class CTarif2;
class CWPumpe2;

// What the classes that compute one group of an open document's figures
// share: the document and its components, which live as long as it does and
// are refilled in place, never replaced. Such a class keeps no state of its
// own beyond what it says; one made for a single call computes the same as
// one kept beside the document.
class CDokumentTeil
{
protected:
    explicit CDokumentTeil(COrbentaDoc& doc);

    COrbentaDoc& m_doc;
    CHaus2& m_Haus;
    CWPumpe2& m_WPumpe;
    CKombiWQuelle2& m_KombiWQuelle;
    CTarif2& m_Tarif;
    CProjekt2& m_Projekt;
};

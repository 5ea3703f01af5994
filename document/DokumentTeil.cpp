// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DokumentTeil.h"

#include "document/OrbentaDoc.h"

// Binds each component reference once from the document, so every derived class reads the
// document's own objects.
CDokumentTeil::CDokumentTeil(COrbentaDoc& doc)
    : m_doc(doc), m_Haus(doc.GetHaus()), m_WPumpe(doc.GetWPumpe()), m_KombiWQuelle(doc.GetKombiWQuelle()),
      m_Tarif(doc.GetTarif()), m_Projekt(doc.GetProjekt())
{}

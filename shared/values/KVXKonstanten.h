// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/values/KVXString.h"

// The common string constants of every deliverable. Many are file-format
// vocabulary, written into and looked up in the data files letter for letter
// (case and umlauts included). Several share a literal but serve separate
// roles; a use names the constant of its role. One copy lives in the shared
// library; nothing changes them.

// Separators and number formats.
extern MULDREXGLOB_API const CKVXString kstrFeldTrenner;  // "§#§", follows every field, the last included
extern MULDREXGLOB_API const CKVXString kstrWerteTrenner; // "#", values of a multi-value entry
extern MULDREXGLOB_API const CKVXString kstrLeistDatenTrenner; // "/", second separator of performance rows
extern MULDREXGLOB_API const CKVXString kstrKollErtragTrenner; // "#", collector-yield rows
extern MULDREXGLOB_API const CKVXString kstrFormatULong;       // "%lu"
extern MULDREXGLOB_API const CKVXString kstrFormatInt;         // "%i"
extern MULDREXGLOB_API const CKVXString kstrFormat0f;          // "%.0f"
extern MULDREXGLOB_API const CKVXString kstrFormat1f;          // "%.1f"
extern MULDREXGLOB_API const CKVXString kstrFormat2f;          // "%.2f"
extern MULDREXGLOB_API const CKVXString kstrFormatText;        // "%s"
extern MULDREXGLOB_API const CKVXString kstrMonatsTrenner;     // "#", twelve monthly values of a place
extern MULDREXGLOB_API const CKVXString kstrWetterTrenner;     // "#", 63 weather-day values
extern MULDREXGLOB_API const CKVXString kstrListenTrenner;     // "#", option, investment and cost lists
extern MULDREXGLOB_API const CKVXString kstrSolarTrenner; // "#", solar destinations and gains of the house

// Master-data sections and the field keys of places.
extern MULDREXGLOB_API const CKVXString kstrBodendaten;
extern MULDREXGLOB_API const CKVXString kstrKlimadaten;
extern MULDREXGLOB_API const CKVXString kstrWetterdaten;
extern MULDREXGLOB_API const CKVXString kstrSonnendaten;
extern MULDREXGLOB_API const CKVXString kstrKuehldaten;
extern MULDREXGLOB_API const CKVXString kstrKuehlmonate;
extern MULDREXGLOB_API const CKVXString kstrNat;
extern MULDREXGLOB_API const CKVXString kstrWlf;
extern MULDREXGLOB_API const CKVXString kstrSnk;
extern MULDREXGLOB_API const CKVXString kstrWort;
extern MULDREXGLOB_API const CKVXString kstrBort;
extern MULDREXGLOB_API const CKVXString kstrSort;
extern MULDREXGLOB_API const CKVXString kstrAnz;
// The library's section that holds its version.
extern MULDREXGLOB_API const CKVXString kstrBiboInfo;

// List sections of master-data kinds.
extern MULDREXGLOB_API const CKVXString kstrSolarAnlagen;
extern MULDREXGLOB_API const CKVXString kstrSolarKollektoren;
extern MULDREXGLOB_API const CKVXString kstrKollektorenSolar;
extern MULDREXGLOB_API const CKVXString kstrHaeuser; // "Häuser"
extern MULDREXGLOB_API const CKVXString kstrWQuellen;
extern MULDREXGLOB_API const CKVXString kstrKuehlAnlagen;
extern MULDREXGLOB_API const CKVXString kstrAbluftAnlagen;
extern MULDREXGLOB_API const CKVXString kstrWPManager;
extern MULDREXGLOB_API const CKVXString kstrPvAnlagen;
extern MULDREXGLOB_API const CKVXString kstrKollektorenPv;

// Key prefixes of list entries (followed by a running number).
extern MULDREXGLOB_API const CKVXString kstrPrefixSolar;
extern MULDREXGLOB_API const CKVXString kstrPrefixKollektor;
extern MULDREXGLOB_API const CKVXString kstrPrefixKuehl;
extern MULDREXGLOB_API const CKVXString kstrPrefixAbluft;
extern MULDREXGLOB_API const CKVXString kstrPrefixKollSol;
extern MULDREXGLOB_API const CKVXString kstrPrefixPhotoV;
extern MULDREXGLOB_API const CKVXString kstrPrefixKollPv;

// Reference keys: the key under which one record names another.
extern MULDREXGLOB_API const CKVXString kstrRefHaus;
extern MULDREXGLOB_API const CKVXString kstrRefNotiz;
extern MULDREXGLOB_API const CKVXString kstrRefTarif;
extern MULDREXGLOB_API const CKVXString kstrRefWPumpe;
extern MULDREXGLOB_API const CKVXString kstrRefWQuelle;
extern MULDREXGLOB_API const CKVXString kstrRefSolar;
extern MULDREXGLOB_API const CKVXString kstrRefWQuelleOrt;
extern MULDREXGLOB_API const CKVXString kstrRefFSMittel;
extern MULDREXGLOB_API const CKVXString kstrRefKlimaort;
extern MULDREXGLOB_API const CKVXString kstrRefWetterort;
extern MULDREXGLOB_API const CKVXString kstrRefSonnenort;
extern MULDREXGLOB_API const CKVXString kstrRefAbsMaterial;
extern MULDREXGLOB_API const CKVXString kstrRefSolKollBez;
extern MULDREXGLOB_API const CKVXString kstrRefKollBezSol;
extern MULDREXGLOB_API const CKVXString kstrRefPvKollBez;
extern MULDREXGLOB_API const CKVXString kstrRefKollBezPv;

// Filter words of list queries.
extern MULDREXGLOB_API const CKVXString kstrAlle;
extern MULDREXGLOB_API const CKVXString kstrSonst;

// The two sub-records of a heat source; a name holding either counts as taken.
extern MULDREXGLOB_API const CKVXString kstrTeilQuelle1; // "_(1)"
extern MULDREXGLOB_API const CKVXString kstrTeilQuelle2; // "_(2)"

// Paths and the placeholders of the options.
extern MULDREXGLOB_API const CKVXString kstrPfadTrenner;    // "\"
extern MULDREXGLOB_API const CKVXString kstrSicherungsZiel; // "A:\", default target of the backup
extern MULDREXGLOB_API const CKVXString kstrStartOrdner;    // "c:\", start folder of file choosers
extern MULDREXGLOB_API const CKVXString kstrDataDir;        // "{DataDir}"
extern MULDREXGLOB_API const CKVXString kstrInstDir;        // "{InstDir}"
extern MULDREXGLOB_API const CKVXString kstrUserDir;        // "{UserDir}"
extern MULDREXGLOB_API const CKVXString kstrDocApp;         // "{DocApp}"

// Default extensions of file choosers.
extern MULDREXGLOB_API const CKVXString kstrExtExe;
extern MULDREXGLOB_API const CKVXString kstrExtHtml;
extern MULDREXGLOB_API const CKVXString kstrExtBmp;

// Name suffixes of a project's own components.
extern MULDREXGLOB_API const CKVXString kstrSuffixVDI4650;
extern MULDREXGLOB_API const CKVXString kstrSuffixSolar;
extern MULDREXGLOB_API const CKVXString kstrSuffixKuehl;
extern MULDREXGLOB_API const CKVXString kstrSuffixHaus;
extern MULDREXGLOB_API const CKVXString kstrSuffixWQ;
extern MULDREXGLOB_API const CKVXString kstrSuffixAbluft;
extern MULDREXGLOB_API const CKVXString kstrSuffixWPM;
extern MULDREXGLOB_API const CKVXString kstrSuffixPVA;

// Reserved; read by nothing.
extern MULDREXGLOB_API const CKVXString kstrIgnoreBiboValue;
extern MULDREXGLOB_API const CKVXString kstrKVX;

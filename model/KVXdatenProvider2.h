// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXwert.h"

#include <array>

class CWPDatenArray;

// The program's one access point to the master data of places and soils and to
// the stored performance rows of heat pumps. It keeps no data of its own: every
// call reads or writes the data files through the shared data provider, except
// while a CStandortPuffer lives (below).
//
// Failures follow the program's convention: the message is shown and the user
// exception thrown; most read operations end with text 3122 and most write
// operations with text 3103 after the first message.
class CKVXdatenProvider2
{
public:
    // The single instance, created on first use.
    static CKVXdatenProvider2& get();
    // Deletes the instance (at program end); nothing without one.
    static void remove();

    // Monthly mean air temperatures (°C) of a climate place, month 0 = January.
    void getKlimaMonatsTemps(const CKVXString& ort, std::array<float, 12>& tempsC) const;
    void getKlimaMonatsTemps(const CKVXString& ort, float (&tempsC)[12]) const;
    float getKlimaMonatsTemp(const CKVXString& ort, unsigned int monat) const;
    // Norm outdoor temperature (°C) as a float value.
    CKVXwert getNormAussenTemp(const CKVXString& ort) const;
    // Site values; a stored value above 999 (not set) answers 0.
    CKVXwert getStandortWLF(const CKVXString& ort) const;
    CKVXwert getStandortSNK(const CKVXString& ort) const;
    // Any value of the climate place that the data provider's getWert knows.
    CKVXwert getKlimaortDaten(const CKVXString& ort, TOrbentaDatenID id) const;
    // Monthly sunshine hours of a sunshine place.
    void getSonnenMonatsStd(const CKVXString& ort, std::array<float, 12>& stunden) const;
    float getSonnenMonatsStd(const CKVXString& ort, unsigned short monat) const;

    void saveKlimaMonatsTemps(const CKVXString& ort, const std::array<float, 12>& tempsC) const;
    void saveNormAussenTemp(const CKVXString& ort, float tempC) const;
    // A value below 0.1 is stored as 1000.0: not set.
    void saveStandortWLF(const CKVXString& ort, float wert) const;
    void saveStandortSNK(const CKVXString& ort, float wert) const;
    // A text value of the place: its weather (691), ground (692) or sunshine (693) place.
    void saveKlimaortDaten(const CKVXString& ort, TOrbentaDatenID id, const CKVXString& text) const;
    void saveSonnenMonatsStd(const CKVXString& ort, const std::array<float, 12>& stunden) const;

    // Days per outdoor-temperature class (63 classes of 1 K) of a weather place;
    // the standard weather place and label text 5218 compute them from the climate place.
    void getWetterTage(const CKVXString& wetterOrt, std::array<float, 63>& tage,
                       const CKVXString& klimaOrt) const;
    void saveWetterTage(const CKVXString& wetterOrt, const std::array<float, 63>& tage) const;
    // Monthly ground temperatures (°C) of a ground-temperature place; the standard
    // ground place and label text 5218 compute them from the climate place.
    void getBodenMonatsTemps(const CKVXString& bodenOrt, std::array<float, 12>& tempsC,
                             const CKVXString& klimaOrt) const;
    void saveBodenMonatsTemps(const CKVXString& bodenOrt, const std::array<float, 12>& tempsC) const;

    // A soil type's thermal conductivity (262), specific heat (264) or density (265).
    float GetBodenDaten(TOrbentaDatenID id, const CKVXString& bodenArt) const;
    void SaveBodenDaten(const CKVXString& bodenArt, float waermeleitzahl, float spezWaerme,
                        float dichte) const;

    // The places assigned to a climate place, or the defaults when none is.
    CKVXString GetWetterort(const CKVXString& klimaOrt) const;
    CKVXString GetBodenort(const CKVXString& klimaOrt) const;
    CKVXString GetSonnenort(const CKVXString& klimaOrt) const;

    // The performance rows of a heat pump, keys "LeistDaten0" to "LeistDaten11"
    // of its section. Saving deletes the keys of empty slots; flush 1 also
    // writes the file.
    void SaveWPLeistDaten(const CKVXString& wpName, const CWPDatenArray& zeilen, int flush) const;
    // Replaces the array's rows by the stored ones (slot n holds row n); a row
    // without a maximum flow temperature gets maxVorlaufTempC.
    void GetWPLeistDaten(const CKVXString& wpName, CWPDatenArray& zeilen, unsigned int maxVorlaufTempC) const;

    // The coding of the weather days and ground temperatures of library places,
    // position by position (see the .cpp); public for the tools that author the
    // shipped library.
    static float KodiereOrtWert(float wert, int position);
    static float DekodiereOrtWert(float wert, int position);

private:
    CKVXdatenProvider2() = default;
    ~CKVXdatenProvider2() = default;
    CKVXdatenProvider2(const CKVXdatenProvider2&) = delete;
    CKVXdatenProvider2& operator=(const CKVXdatenProvider2&) = delete;

    // getWetterTage from the data files, past what a CStandortPuffer keeps.
    void leseWetterTage(const CKVXString& wetterOrt, std::array<float, 63>& tage,
                        const CKVXString& klimaOrt) const;

    static CKVXdatenProvider2* s_instanz;
};

// While one lives, a place's monthly air temperatures and its weather days are
// read from the data files and parsed once, then answered from memory: one
// yearly evaluation asks for them hundreds of times and writes nothing
// meanwhile. A write of place data through CKVXdatenProvider2 forgets what was
// kept; a failed read keeps nothing (it fails again, with its message, on the
// next call). Scopes nest; the outermost one's end forgets everything.
class CStandortPuffer
{
public:
    CStandortPuffer();
    ~CStandortPuffer();
    CStandortPuffer(const CStandortPuffer&) = delete;
    CStandortPuffer& operator=(const CStandortPuffer&) = delete;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/values/KVXString.h"

#include <array>
#include <cstdint>
#include <memory>

// One collector yield row: the mean temperature (°C) to which it applies and
// the yields of months 0 to 11 (kWh/m²).
struct TKollektorErtrag
{
    unsigned long id = 0;
    std::array<float, 12> ertraege{};
};

// One month of solar gains: the gain and the temperature at which it was obtained.
struct TSolarerGewinn
{
    float fTemp = 0.0f;
    float fGewinn = 0.0f;
};

// The solar gains of the twelve months (0 to 11), either per square metre of
// collector area or absolute. A month without a record has no entry.
class MULDREXGLOB_API CSolareGewinne
{
public:
    // proQm is TRUE for gains per square metre, FALSE for absolute gains.
    explicit CSolareGewinne(int proQm = 1);
    CSolareGewinne(const CSolareGewinne&) = delete;
    CSolareGewinne& operator=(const CSolareGewinne&) = delete;
    virtual ~CSolareGewinne();

    // Creates the month's record when there is none; the int is not used.
    void SetGewinn(std::uint16_t month, float temp, float gewinn, int);
    // From the text form "temperature#gain#": without any "#" the month's record
    // is deleted; a number that no "#" follows is not read and stays 0.
    void SetGewinn(std::uint16_t month, const CKVXString& text, int flag);
    void DeleteGewinn(std::uint16_t month);

    // The text form "%.2f#%.2f#" of the month; empty without a record.
    void GetDatenString(std::uint16_t month, CKVXString& out) const;
    // 0 without a record.
    float GetGewinnTemp(std::uint16_t month) const;
    float GetGewinnWert(std::uint16_t month) const;
    // A record with a gain of at least 0.
    bool IstGewinnEingetragen(std::uint16_t month) const;
    // Any record: a negative gain still carries its temperature.
    bool IstTempEingetragen(std::uint16_t month) const;
    bool SindGewinneProQm() const { return m_bProQm != 0; }

    // Turns gains per square metre into absolute gains for the collector area
    // (square metres). Fails with error 3105 when the gains are absolute already.
    void CalcTotalGewinne(float flaeche);

private:
    TSolarerGewinn* GetGewinn(std::uint16_t month) const;
    // Error 3105 with the caller's name for a month of 12 or more.
    void CheckArgMonat(std::uint16_t month, const char16_t* where) const;
    // Error 3105 with the caller's name when the per-square-metre flag is not as expected.
    void CheckArgProQm(int expected, const char16_t* where) const;

    std::array<std::unique_ptr<TSolarerGewinn>, 12> m_arGewinne;
    int m_bProQm;
};

// One month of solar feed-in.
struct TSolareEinspeisung
{
    float fWert = 0.0f;
};

// One feed-in value for each of the twelve months (0 to 11); a month without
// a record has no entry.
class MULDREXGLOB_API CSolareEinspeisung
{
public:
    CSolareEinspeisung();
    CSolareEinspeisung(const CSolareEinspeisung&) = delete;
    CSolareEinspeisung& operator=(const CSolareEinspeisung&) = delete;
    virtual ~CSolareEinspeisung();

    // Deletes the records of all months.
    void init();

    void SetEinspeisung(std::uint16_t month, float wert);
    void DeleteEinspeisung(std::uint16_t month);
    // 0 without a record.
    float GetEinspeisung(std::uint16_t month) const;
    // A record with a value of at least 0.
    bool IstEinspeisungEingetragen(std::uint16_t month) const;

private:
    // Error 3105 with the caller's name for a month of 12 or more.
    void CheckArgMonat(std::uint16_t month, const char16_t* where) const;

    std::array<std::unique_ptr<TSolareEinspeisung>, 12> m_arEinspeisung;
};

// Shading kind of a room's windows, 0 to 3.
enum TSonnenschutz : int
{
};

// One room of a house, with a one-line text form
// "index#persons#window area#window direction#shading#ceiling area#".
class MULDREXGLOB_API CHausRaum
{
public:
    CHausRaum();
    CHausRaum(const CHausRaum&) = default;
    CHausRaum& operator=(const CHausRaum&) = default;
    virtual ~CHausRaum();

    // The name follows the name index; an index without a room-kind name gives an empty name.
    void setDaten(int nameIndex, unsigned int personen, float fensterFlaeche, int fensterRichtung,
                  TSonnenschutz beschattung, float deckenFlaeche);
    // From the text form: a field without its "#" takes its default and leaves
    // the text to the next field; an empty field takes its default, except the
    // window direction, which reads as 0.
    void setDaten(const CKVXString& text);
    void getDaten(CKVXString& out) const;

    // Name index and both areas not negative, direction 0 to 7, shading 0 to 3.
    bool isValid() const;

    const CKVXString& getName() const { return m_sName; }
    int getIndex() const { return m_iIndex; }
    unsigned int getPersonen() const { return m_uiPersonen; }
    float getFensterFlaeche() const { return m_fFensterFlaeche; }
    float getDeckenFlaeche() const { return m_fDeckenFlaeche; }
    int getFensterRichtung() const { return m_iFensterRichtung; }
    TSonnenschutz getBeschattung() const { return m_eBeschattung; }

    // The text ids of a room-kind name (index 0 names a new room), a window
    // direction and a shading kind. Error 3162 for a value without a label,
    // which in this edition is every value.
    static unsigned int getNameIDS(int index);
    static unsigned int getRichtungIDS(int richtung);
    static unsigned int getSonnenschutzIDS(TSonnenschutz beschattung);

private:
    void setNameIndex(int index);

    CKVXString m_sName;
    int m_iIndex;
    unsigned int m_uiPersonen;
    float m_fFensterFlaeche;
    float m_fDeckenFlaeche;
    int m_iFensterRichtung;
    TSonnenschutz m_eBeschattung;
};

// The value at x of the line through (x1, y1) and (x2, y2), extrapolated
// beyond them. A step |x2 - x1| below 0.00001 gives y1; when the two y differ
// by more than 0.0001 there, message 3296 tells the user that the
// interpolation is not possible.
MULDREXGLOB_API float InterpoliereLinear(float x1, float x2, float x, float y1, float y2);

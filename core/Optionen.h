// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/automation_variant.h"
#include "shared/values/KVXString.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

// The section of both data files that holds the options.
extern const CKVXString kstrOptionen;

// One program option: a value whose type is the option's type (Int32 for the
// "long" options, Float32 for "float", Text for "string"), its option ID, its
// key in section "Optionen" and whether SaveOptions writes it.
class COption
{
public:
    // An empty key raises 3105 with "COption::COption(s)", "(l)" or "(f)".
    COption(std::uint16_t id, const CKVXString& key, const CKVXString& defaultValue, int saveFlag);
    COption(std::uint16_t id, const CKVXString& key, long defaultValue, int saveFlag);
    COption(std::uint16_t id, const CKVXString& key, float defaultValue, int saveFlag);
    virtual ~COption();

    // Each requires the value to be of its own type: 3439 otherwise.
    CKVXString GetStringWert() const;
    long GetLongWert() const;
    float GetFloatWert() const;

    // A setter of another type changes the value's type with the value.
    void SetStringWert(const CKVXString& value);
    void SetLongWert(long value);
    void SetFloatWert(float value);

    // Reads the option from section "Optionen" (user database, then library),
    // keeping the current value when neither file holds the key. A stored value
    // that is not a number of the option's type, or lies outside its allowed
    // range or list form, is replaced by the library's value when that one is
    // valid, otherwise the current value stays.
    void load();
    // Reads the option from the library alone; the current value stays when
    // the library holds no valid value for the key.
    void loadLibrary();

    std::uint16_t GetOptionID() const { return m_id; }
    const CKVXString& GetKey() const { return m_key; }
    std::uint16_t GetVarType() const { return m_value.type; }
    int GetSaveFlag() const { return m_saveFlag; }
    const platform::AutomationVariant& GetVariant() const { return m_value; }

    // The "#"-list form a string option's text must have to be taken on
    // loading: none (any text), whole numbers only (the additional-cost lists
    // and the investment data), or the running-cost data as the options page
    // writes them: six pairs of a price (one decimal) and a whole efficiency,
    // each within the page's range.
    enum class ListForm
    {
        None,
        WholeNumbers,
        PriceAndEfficiency,
    };

    // What a stored value must satisfy to be taken on loading: a whole number
    // between the two limits (long options), or the list form (string options).
    void setAllowedRange(long minimum, long maximum);
    void setListForm(ListForm form) { m_listForm = form; }

private:
    bool acceptsText(const CKVXString& text) const;
    void takeText(const CKVXString& text);
    // The first valid text of the user database (with the library's fallback)
    // and of the library; false when neither file gives a valid one.
    bool readValidText(CKVXString& text) const;

    platform::AutomationVariant m_value;
    std::uint16_t m_id;
    CKVXString m_key;
    int m_saveFlag;
    long m_minimum;
    long m_maximum;
    ListForm m_listForm = ListForm::None;
};

// What the options ask of the application object: the folder of its
// configuration file (the "{UserDir}" placeholder) and the program registered
// for ".doc" files ("{DocApp}"). The program may install its own; without one the
// manager takes the desktop's answers.
class IOptionenUmgebung
{
public:
    virtual ~IOptionenUmgebung() = default;
    // The folder of the configuration file, without a trailing separator; empty
    // when there is none.
    virtual CKVXString GetBenutzerOrdner() const = 0;
    // The program that opens ".doc" files; empty when none is registered.
    virtual CKVXString GetDocProgramm() const = 0;
};

// The environment the program installed with CSetzeOptionenUmgebung
// (core/KernHooks.h); null when it installed none.
const IOptionenUmgebung* GetOptionenUmgebung();

// The desktop's answers: "Muldrex" in $XDG_CONFIG_HOME (default ~/.config) and
// the program that xdg-mime names for "application/msword".
class CDesktopUmgebung : public IOptionenUmgebung
{
public:
    CKVXString GetBenutzerOrdner() const override;
    CKVXString GetDocProgramm() const override;
};

// The program options for the whole run: created and loaded once at start-up,
// changed in memory by the setters and written by SaveOptions.
class COptionsManager
{
public:
    using Liste = std::array<int, 7>;

    COptionsManager();
    virtual ~COptionsManager();
    COptionsManager(const COptionsManager&) = delete;
    COptionsManager& operator=(const COptionsManager&) = delete;

    // Creates all options with their defaults and loads them; "Classic" is 1
    // afterwards. A failure shows 3438 (creation) and 3437 and throws the user
    // exception.
    void LoadOptions();
    // Creates the options of the table with their defaults, without file access;
    // an empty tariff list raises 4282.
    void ErzeugeOptionen();
    // Creates the options with the values a reset gives them: the library's
    // value where the library holds a valid one, the table's default
    // otherwise. The user database is not read.
    void ErzeugeStandardWerte();
    // Writes every option with a save flag into the user database and the file.
    // Never throws: a failure shows 3104 and answers false.
    bool SaveOptions();

    // The value by type. An ID that is not an option shows 3440 and throws; a
    // value of another type raises 3439. The string getter expands the
    // placeholders of the folders and programs (1257 to 1260); the long getter
    // sums the numbers of a list option and applies the warn-once flag to 1266.
    void GetStringWert(std::uint16_t id, CKVXString& value);
    std::uint32_t GetLongWert(std::uint16_t id, std::uint32_t& value);
    float GetFloatWert(std::uint16_t id, float& value);
    const platform::AutomationVariant& GetWert(std::uint16_t id);

    // Change the value in memory; an ID that is not an option changes nothing.
    // A long set on a list option stores it as the sixth of seven numbers.
    void SetStringWert(std::uint16_t id, const CKVXString& value);
    void SetLongWert(std::uint16_t id, long value);
    void SetFloatWert(std::uint16_t id, float value);

    // Deletes the option's key from the user database (written at once when
    // flush is 1) and loads the option again.
    void ResetOption(std::uint16_t id, int flush);

    // The seven numbers of a list option's text; all 0 for an empty text.
    static void SplitListe(const CKVXString& text, Liste& zahlen);

    // The warn-once flags: 0 means do not warn again in this run; an option
    // without a flag warns (1).
    void SetWarnung(std::uint16_t id, int flag);
    int GetWarnung(std::uint16_t id) const;
    void ResetWarnungen();

    COption* GetOption(std::uint16_t id) const;
    bool HasOption(std::uint16_t id) const;
    void RemoveAllOptions();

    void AddStringOption(std::uint16_t id, const CKVXString& key, const CKVXString& defaultValue,
                         int saveFlag);
    void AddLongOption(std::uint16_t id, const CKVXString& key, long defaultValue, int saveFlag);
    void AddFloatOption(std::uint16_t id, const CKVXString& key, float defaultValue, int saveFlag);

    unsigned int GetUIntOption(std::uint16_t id, unsigned int& value)
    {
        std::uint32_t v = 0;
        value = GetLongWert(id, v);
        return value;
    }
    int GetIntOption(std::uint16_t id, int& value)
    {
        std::uint32_t v = 0;
        value = static_cast<int>(GetLongWert(id, v));
        return value;
    }
    // A colour as 0x00BBGGRR.
    std::uint32_t GetColorOption(std::uint16_t id, std::uint32_t& colour) { return GetLongWert(id, colour); }
    void SetLongOption(std::uint16_t id, long value) { SetLongWert(id, value); }

private:
    COption& requireOption(std::uint16_t id) const;
    CKVXString expandPlaceholders(const CKVXString& value) const;
    const IOptionenUmgebung& umgebung() const;

    std::map<std::uint16_t, std::unique_ptr<COption>> m_optionen;
    std::map<std::uint16_t, int> m_warnungen;
    CDesktopUmgebung m_desktop;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GlobaleTexte.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "platform/os/file_version.h"
#include "platform/os/files.h"
#include "platform/os/message_service.h"
#include "platform/os/paths.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/HerstellerDaten.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fnmatch.h>
#include <optional>
#include <unistd.h>

namespace {

// "The name must not hold „%s”."
constexpr unsigned int kTextNameEnthaelt = 7815;

// The display texts that InitGlobaleTexte fills once; every getter below returns a reference into
// the one instance kept by texte(), so a reference taken before InitGlobaleTexte runs sees the
// texts once it has run.
struct GlobaleTexte
{
    CKVXString keinOrt;
    CKVXString stdBodenOrt;
    CKVXString stdWetterOrt;
    CKVXString stdKlimaOrt;
    CKVXString stdSonnenOrt;
    CKVXString kupfer;
    CKVXString pe;
    CKVXString biboKennung;
    CKVXString nichtZutreffend;
    CKVXString strich;
};

GlobaleTexte& texte()
{
    // Constructed on the first call, so getters used before InitGlobaleTexte return
    // default-constructed strings, and IstOrtGewaehlt would then compare against one of those.
    static GlobaleTexte t;
    return t;
}

struct KomponentenArt
{
    unsigned int art;
    unsigned int textId; // 0: no display text
    // The master-data list that AddNeuesObjekt adds a new name to.
    TOrbentaListID liste;
};

// The kinds that have a master-data list; 14 and 15 have none.
constexpr std::array<KomponentenArt, 15> kArten = {{
    {kaHaus, 3139, lidHaeuser},
    {kaWPumpe, 3140, lidWPumpen},
    {kaWQuelle, 3141, lidWQuellen},
    {kaTarif, 3142, lidTarife},
    {kaBodenort, 3143, lidBodenorte},
    {kaKlimaort, 3144, lidKlimaorte},
    {kaWetterort, 3145, lidWetterorte},
    {kaProjekt, 3334, lidProjekte},
    {kaBodenart, 3146, lidBodenArten},
    {kaSolarAnlage, 3469, lidSolarAnlagen},
    {kaSolarKollektor, 3597, lidSolarKollektoren},
    {kaSonnenort, 3712, lidSonnenorte},
    {kaKuehlAnlage, 0, lidKuehlAnlagen},
    {kaAbluftAnlage, 0, lidAbluftAnlagen},
    {kaPvAnlage, 6517, lidPvAnlagen},
}};

// Linear search over the fifteen entries; it returns nullptr for any kind the table lacks (14, 15
// and every unknown number), and both callers turn that into error 3162.
const KomponentenArt* findArt(unsigned int art)
{
    const auto it = std::find_if(kArten.begin(), kArten.end(), [art](const auto& k) { return k.art == art; });
    return it == kArten.end() ? nullptr : &*it;
}

// Loads one text into its slot, the library marker appended after the
// separator where one is given; an empty text stops the start-up.
void lade(CKVXString& ziel, unsigned int textId, const char16_t* trenner = nullptr)
{
    if (!ziel.LoadStringW(textId))
        ThrowFehler(3303, nullptr);
    if (trenner) {
        CKVXString kennung;
        if (!kennung.LoadStringW(3621))
            ThrowFehler(3303, nullptr);
        // The separator goes between the text and the marker, for example text 3622, then "_",
        // then text 3621; the marker is loaded afresh on each call.
        ziel.m_str += trenner;
        ziel.m_str += kennung.m_str;
    }
}

// Strips spaces and the control characters tab through carriage return from both ends only; "
// Haus 1\n" becomes "Haus 1", and an input of blanks alone becomes empty.
std::u16string trimmed(std::u16string s)
{
    const auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    // Trailing blanks go first, so the leading scan works on the shortened string, and substr
    // copies only once at the end.
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && blank(s[start]))
        ++start;
    return s.substr(start);
}

} // namespace

// Must run before the getters are relied on; the slots load in this order, and a failure stops at
// that slot with the earlier ones already filled. The ground and weather defaults share text 5218,
// the climate default takes the marker after a space, the sun location and both pipe materials
// take it after an underscore, and biboKennung holds the bare marker.
void InitGlobaleTexte()
{
    GlobaleTexte& t = texte();
    lade(t.keinOrt, 3310);
    lade(t.stdBodenOrt, 5218);
    lade(t.stdWetterOrt, 5218);
    lade(t.stdKlimaOrt, 3609, u" ");
    lade(t.stdSonnenOrt, 3622, u"_");
    lade(t.kupfer, 5703, u"_");
    lade(t.pe, 5704, u"_");
    lade(t.biboKennung, 3621);
    lade(t.nichtZutreffend, 3673);
    lade(t.strich, 3804);
}

const CKVXString& GetKeinOrtText()
{
    return texte().keinOrt;
}

const CKVXString& GetStdBodenOrt()
{
    return texte().stdBodenOrt;
}

const CKVXString& GetStdWetterOrt()
{
    return texte().stdWetterOrt;
}

const CKVXString& GetStdKlimaOrt()
{
    return texte().stdKlimaOrt;
}

const CKVXString& GetStdSonnenOrt()
{
    return texte().stdSonnenOrt;
}

const CKVXString& GetRohrMaterialKupfer()
{
    return texte().kupfer;
}

const CKVXString& GetRohrMaterialPE()
{
    return texte().pe;
}

const CKVXString& GetNichtZutreffendText()
{
    return texte().nichtZutreffend;
}

const CKVXString& GetStrichText()
{
    return texte().strich;
}

bool IstOrtGewaehlt(const CKVXString& ort)
{
    // The comparison is exact, so a copy of the "no location" text in other letter case or with
    // padding counts as chosen.
    return !ort.m_str.empty() && ort.m_str != GetKeinOrtText().m_str;
}

void SetKeinOrtText(CKVXString& text)
{
    // Assigns a copy of the "no location" text, which is the value IstOrtGewaehlt reads as not
    // chosen.
    text = GetKeinOrtText();
}

bool AddNeuesObjekt(unsigned int art, CKVXString& name)
{
    // An empty prompt makes the three-argument form build its own question.
    return AddNeuesObjekt(art, name, CKVXString());
}

bool AddNeuesObjekt(unsigned int art, CKVXString& name, const CKVXString& prompt)
{
    // Kind 15 has no list: the call succeeds at once without touching name or asking anything.
    if (art == 15)
        return true;
    try {
        const KomponentenArt* k = findArt(art);
        // Unknown kinds, and those with text id 0 (the cooling and exhaust-air plants), cannot be
        // created here.
        if (!k || k->textId == 0)
            ThrowFehler(3162, u"AddNeuesObjekt");
        const CKVXString artText(k->textId, nullptr);
        // A name given by the caller skips the dialog and goes straight to the list.
        if (name.m_str.empty()) {
            CKVXString frage = prompt;
            if (frage.m_str.empty())
                frage.Format(3468u, artText);
            const std::optional<std::u16string> eingabe =
                platform::messageService().askName({frage.m_str, art, 50});
            // Cancelling puts the kind's text into name and reports false.
            if (!eingabe) {
                name = artText;
                return false;
            }
            // Only the ends are trimmed; a name made of blanks alone becomes empty and raises
            // error 0.
            name.m_str = trimmed(*eingabe);
            if (name.m_str.empty())
                ThrowFehler(0, nullptr);
        }
        // When the list refuses the name, name falls back to the kind's text, just as on cancel.
        if (!RequireAnwendung(u"AddNeuesObjekt").AddUniqueString(k->liste, name)) {
            name = artText;
            return false;
        }
        return true;
    } catch (const platform::UserException&) {
        return false;
    }
}

std::optional<CKVXString> BiboKennungsFehler(const CKVXString& name)
{
    // Names without the marker need no message; library-edit mode allows the marker, and without
    // an application object the check still applies.
    if (!HatBiboKennung(name))
        return std::nullopt;
    if (const IAnwendung* anwendung = GetAnwendung(); anwendung && anwendung->IstBiboModus())
        return std::nullopt;
    // kennung starts as the marker as loaded, and keeps that text when the lowered search finds
    // nothing.
    CKVXString kennung(3621, nullptr);
    CKVXString kleinerName(name);
    CKVXString kleineKennung(kennung);
    MakeStringLower(kleinerName);
    MakeStringLower(kleineKennung);
    // Lower case keeps every character's place, so the marker is cut from
    // the name itself in the letters the user typed.
    if (const auto stelle = kleinerName.m_str.find(kleineKennung.m_str); stelle != std::u16string::npos)
        kennung = CKVXString(std::u16string_view(name.m_str).substr(stelle, kleineKennung.m_str.size()));
    CKVXString text;
    // The message is text 7815 with the marker filled in; showing it is left to the caller.
    text.Format(kTextNameEnthaelt, kennung);
    return text;
}

bool ChangeBiboKomponente(unsigned int art, const CKVXString& name)
{
    try {
        // Names outside the library, and any name in library-edit mode, may be changed freely.
        if (!IGlobal::IstBiboName(name))
            return true;
        IAnwendung& anwendung = RequireAnwendung(u"ChangeBiboKomponente");
        if (anwendung.IstBiboModus())
            return true;
        // Heat pumps and tariffs skip the project check; for every other kind, an unchangeable
        // project ends here with false.
        if (art != kaWPumpe && art != kaTarif &&
            !anwendung.GetAktuellesDokument(false).IstProjektAenderbar(true))
            return false;
        const KomponentenArt* k = findArt(art);
        // Only these six kinds have a message text; any other kind that reaches this point raises
        // 3162, which the catch turns into false.
        const bool hatText = k && (art == kaHaus || art == kaWPumpe || art == kaWQuelle || art == kaTarif ||
                                   art == kaSolarAnlage || art == kaPvAnlage);
        if (!hatText)
            ThrowFehler(3162, u"ChangeBiboKomponente");
        CKVXString text;
        text.Format(5368u, CKVXString(k->textId, nullptr));
        // Once past the checks above, the kind's message 5368 is shown as information and the
        // change is refused.
        MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
        return false;
    } catch (const platform::UserException&) {
        return false;
    }
}

bool DateiExistiert(const CKVXString& path)
{
    // An empty path gives false without calling access, and access with F_OK tests only that the
    // file exists.
    return !path.m_str.empty() && ::access(std::filesystem::path(path.m_str).c_str(), F_OK) == 0;
}

void GetDateiNameOhnePfad(CKVXString& path)
{
    // The separator of the system's own paths, "\", and that of this platform.
    const auto cut = path.m_str.find_last_of(kstrPfadTrenner.m_str + u"/");
    // In "C:\a/b\c.txt" the last separator of either kind comes just before "c.txt", which is
    // kept. A path without a separator is left whole, and one ending in a separator becomes empty.
    if (cut != std::u16string::npos)
        path.m_str.erase(0, cut + 1);
}

CKVXString WaehleOrdner(platform::Window* parent, const CKVXString& startFolder, const CKVXString& title)
{
    const auto folder = platform::messageService().chooseFolder(parent, startFolder.m_str, title.m_str);
    // A cancelled dialog gives an empty string, the same as an empty folder path.
    return folder ? CKVXString(std::u16string_view(*folder)) : CKVXString();
}

CKVXString CompactPathToWnd(const CKVXString& path, platform::Window* window)
{
    // The measuring works on at most 260 characters, as the system's paths do.
    const std::u16string kurz = path.m_str.substr(0, 260);
    return CKVXString(std::u16string_view(platform::messageService().compactPath(kurz, window)));
}

CKVXString GetDateiVersionString(const CKVXString& path)
{
    // The four parts as the file holds them, as a plug-in's version is shown:
    // the one number of GetDateiVersionsInfo, turned back into text, would show
    // 65535.5.88.5 as 72160.5.88.5. The number is asked first all the same: it
    // finds the file and reports a name it cannot take, as before.
    if (IGlobal::GetDateiVersionsInfo(path) == 0)
        return getVersionString(0);
    // A path the platform cannot turn into a file name, or a file without version data, also
    // yields the string for 0; the name is resolved with platform::inProgramFolder before it is
    // read.
    const std::optional<std::filesystem::path> named = platform::pathFromText(path.m_str);
    const auto version = named ? platform::readFileVersion(platform::inProgramFolder(*named)) : std::nullopt;
    if (!version)
        return getVersionString(0);
    return CKVXString(std::u16string_view(platform::fromUtf8(platform::versionText(version->file))));
}

std::uint16_t GetSprachIDAusDatei(const CKVXString& folder, const CKVXString& pattern)
{
    // The pattern may carry folder parts of its own: both are joined and split again, so
    // "sub/Texte*.dll" searches folder/sub for "Texte*.dll".
    const std::filesystem::path pfad =
        std::filesystem::path(folder.m_str) / std::filesystem::path(pattern.m_str);
    const std::filesystem::path ordner = pfad.parent_path();
    const std::string muster = pfad.filename().string();
    std::error_code ec;
    std::vector<std::string> treffer;
    // Errors go into ec instead of being thrown, so a missing or unreadable folder just yields no
    // matches and 0.
    for (const auto& entry : std::filesystem::directory_iterator(ordner, ec)) {
        const std::string name = entry.path().filename().string();
        // With no flags, fnmatch matches the wildcards case-sensitively against the bare file
        // name.
        if (::fnmatch(muster.c_str(), name.c_str(), 0) == 0)
            treffer.push_back(name);
    }
    if (treffer.empty())
        return 0;
    std::sort(treffer.begin(), treffer.end()); // the first in name order, whatever the folder's order
    std::string titel = std::filesystem::path(treffer.front()).stem().string();
    // A title shorter than three characters has no ending to look up.
    if (titel.size() < 3)
        return 0;
    // For example, "TexteENG.dll" has the title "TexteENG" and the ending "eng", which gives 1033;
    // the ending is lowered so that any letter case matches.
    std::string endung = titel.substr(titel.size() - 3);
    std::transform(endung.begin(), endung.end(), endung.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::pair<const char*, std::uint16_t> kSprachen[] = {
        {"deu", 1031}, {"res", 1031}, {"eng", 1033}, {"ita", 1040}, {"ukr", 1058}, {"rus", 1049},
        {"nor", 1044}, {"swe", 1053}, {"svk", 1051}, {"den", 1030}, {"pol", 1045}, {"fin", 1035},
        {"ung", 1038}, {"esp", 1034}, {"slv", 1060}, {"gre", 1032}, {"fra", 1036}, {"cze", 1029},
        {"ned", 1043}, {"tur", 1055}, {"lit", 1063}, {"bul", 1026}, {"por", 1046}, {"pen", 0},
    };
    // An unlisted ending gives 0, and so does "pen", which is listed with 0.
    for (const auto& [kennung, id] : kSprachen) {
        if (endung == kennung)
            return id;
    }
    return 0;
}

void GetKlimaLaender(CKVXStringArray& names, std::vector<std::uint32_t>& ids, CKVXStringArray& codes)
{
    // Forwards to the data provider's single instance, passing null as its last argument.
    CKVXdatenProvider::get().getKlimaLaender(names, ids, codes, nullptr);
}

unsigned int GetSpTyp(unsigned int speicherArt)
{
    return COstrevikDaten::getSpTyp(speicherArt);
}

bool IstHybridWP(const CKVXString& name)
{
    // The name is lowered before the data layer is asked, so the answer does not depend on the
    // letter case the caller used.
    CKVXString lower(name);
    MakeStringLower(lower);
    return COstrevikDaten::istHybridWP(lower);
}

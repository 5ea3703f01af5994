// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/GlobMeldung.h"

#include "platform/os/file_version.h"
#include "platform/os/files.h"
#include "platform/os/message_service.h"
#include "platform/os/paths.h"
#include "platform/os/user_exception.h"

#include <cstddef>
#include <optional>
#include <string>

namespace {

// Fallback id when neither a text id nor a context is given; UnerwarteterFehlerText loads it.
constexpr unsigned int kUnerwarteterFehler = 7567;
// Every error report is a single OK button with the exclamation icon, so showMessage treats it as
// a notice and not as a question.
constexpr unsigned int kErrorStyle = platform::msg::ButtonsOk | platform::msg::IconExclamation;

int showMessage(const CKVXString& text, const CKVXString& caption, unsigned int style,
                platform::Window* parent, unsigned int textId, const char16_t* location)
{
    // A reported failure has shown its one message: a notice shown while it is
    // handled (what the failed step was doing, that the action failed) would
    // be a second box for it. Questions are still asked.
    if ((style & platform::msg::ButtonsMask) == platform::msg::ButtonsOk &&
        platform::handlingReportedFailure())
        return platform::msg::AnswerOk;
    // The text id and location travel with the message, so the message service can see where a box
    // came from as well as what it says.
    platform::Message m;
    m.text = text.m_str;
    m.caption = caption.m_str;
    m.style = parent ? style : (style | platform::msg::SystemModal | platform::msg::Topmost);
    m.parent = parent;
    m.textId = textId;
    if (location)
        m.location = location;
    return platform::messageService().show(m);
}

// LoadStringW is false for an empty text, so an id with no text still shows something, e.g. id 42
// with "MsgTextID: %u" gives "MsgTextID: 42".
CKVXString textOrFallback(unsigned int id, const char16_t* fallbackFormat)
{
    CKVXString text;
    if (!text.LoadStringW(id))
        text.Format(fallbackFormat, id);
    return text;
}

// Three cases: id and context give the id's text with "\n(context)" below it, id 0 with a context
// gives the context alone, and id 0 without one gives UnerwarteterFehlerText. A null and an empty
// context both count as none.
void reportError(unsigned int textId, const char16_t* context)
{
    CKVXString message = UnerwarteterFehlerText();
    if (textId != 0)
        message = textOrFallback(textId, u"unbek. FehlerTextID: %u");
    if (context && *context) {
        if (textId != 0)
            message.m_str += std::u16string(u"\n(") + context + u")";
        else
            message = context;
    }
    // The caption is always the program name, and the id and context are handed on as the origin
    // of the message.
    showMessage(message, textOrFallback(kProgrammName, u"MsgCaptionID: %u"), kErrorStyle, nullptr, textId,
                context);
}

// Id 0 gives an empty text, which reportError then reads as no context, so the first id's text is
// shown without parentheses.
CKVXString secondContext(unsigned int secondTextId)
{
    if (secondTextId == 0)
        return CKVXString();
    return textOrFallback(secondTextId, u"unbek. FehlerText2ID: %u");
}

} // namespace

CKVXString UnerwarteterFehlerText()
{
    CKVXString text;
    if (!text.LoadStringW(kUnerwarteterFehler))
        text = CKVXString(u"Wystąpił nieoczekiwany błąd programu.");
    return text;
}

int ZeigeMeldung(const CKVXString& text, const CKVXString& caption, unsigned int style,
                 platform::Window* parent, unsigned int textId, const char16_t* location)
{
    return showMessage(text, caption, style, parent, textId, location);
}

// No origin is recorded: text id 0 and no location.
int ZeigeMeldung(const CKVXString& text, const CKVXString& caption, unsigned int style,
                 platform::Window* parent)
{
    return showMessage(text, caption, style, parent, 0, nullptr);
}

// The text is ready-made, so the recorded text id is 0 even though the caption came from an id.
int ZeigeMeldung(const CKVXString& text, unsigned int captionId, unsigned int style, platform::Window* parent)
{
    return showMessage(text, textOrFallback(captionId, u"MsgCaptionID: %u"), style, parent, 0, nullptr);
}

int ZeigeMeldung(unsigned int textId, unsigned int captionId, unsigned int style, platform::Window* parent)
{
    return showMessage(textOrFallback(textId, u"MsgTextID: %u"),
                       textOrFallback(captionId, u"MsgCaptionID: %u"), style, parent, textId, nullptr);
}

int ZeigeMeldung(unsigned int textId, const CKVXString& caption, unsigned int style, platform::Window* parent)
{
    return showMessage(textOrFallback(textId, u"unbek. MsgTextID: %u"), caption, style, parent, textId,
                       nullptr);
}

void FehlerMeldung(unsigned int textId, const char16_t* context)
{
    reportError(textId, context);
}

void FehlerMeldung2(unsigned int textId, unsigned int secondTextId)
{
    const CKVXString context = secondContext(secondTextId);
    // The c_str of a local string is only valid during the call; reportError uses it before it
    // returns.
    reportError(textId, context.m_str.c_str());
}

// The box is shown, and answered, before the exception unwinds the caller.
void ThrowFehlerMeldung(unsigned int textId, const char16_t* context)
{
    FehlerMeldung(textId, context);
    platform::throwUserException();
}

void ThrowFehlerMeldung2(unsigned int textId, unsigned int secondTextId)
{
    FehlerMeldung2(textId, secondTextId);
    platform::throwUserException();
}

void LeseDateiVersion(const CKVXString& fileName, std::uint16_t& major, std::uint16_t& minor,
                      std::uint16_t& build, std::uint16_t& revision)
{
    // All four outputs are zeroed first, so every early return leaves a defined result.
    major = minor = build = revision = 0;
    if (fileName.m_str.empty()) {
        // An empty name shows the unexpected-error report; an unreadable path or a file without a
        // version block returns the zeros silently.
        FehlerMeldung(0, nullptr);
        return;
    }
    const std::optional<std::filesystem::path> path = platform::pathFromText(fileName.m_str);
    const auto version = path ? platform::readFileVersion(*path) : std::nullopt;
    if (!version)
        return;
    major = version->file[0];
    minor = version->file[1];
    build = version->file[2];
    revision = version->file[3];
}

CKVXString getVersionString(unsigned long version)
{
    const auto n = static_cast<std::uint32_t>(version);
    std::uint32_t rest = n % 10000;
    const std::uint32_t a = n / 10000;
    const std::uint32_t b = rest / 1000;
    rest %= 1000;
    CKVXString text;
    text.Format(u"%i.%i.%i.%i", a, b, rest / 10, rest % 10);
    return text;
}

bool HatBiboKennung(const CKVXString& name)
{
    CKVXString lowerName(name);
    CKVXString marker(3621, nullptr);
    MakeStringLower(lowerName);
    MakeStringLower(marker);
    return lowerName.m_str.find(marker.m_str) != std::u16string::npos;
}

CKVXString BiboAnzeigeName(const CKVXString& name)
{
    CKVXString marker(3621, nullptr);
    MakeStringLower(marker);
    // An empty marker would match at every position and p + 0 would never advance, so the name is
    // returned unchanged instead.
    if (marker.m_str.empty())
        return name;
    CKVXString lowerName(name);
    MakeStringLower(lowerName);
    CKVXString shown(name);
    // MakeStringLower maps each code unit to one code unit, so positions found in lowerName are
    // valid in shown. Each search resumes after the marker's end, so overlapping matches are
    // skipped.
    for (std::size_t p = lowerName.m_str.find(marker.m_str); p != std::u16string::npos;
         p = lowerName.m_str.find(marker.m_str, p + marker.m_str.size())) {
        if (p > 0 && shown.m_str[p - 1] == u'_')
            shown.m_str[p - 1] = u' ';
    }
    return shown;
}

bool IstDateiVorhanden(const CKVXString& fileName)
{
    // A name holding an unpaired surrogate names no file of this system.
    const std::optional<std::filesystem::path> path = platform::pathFromText(fileName.m_str);
    // An empty name gives false without asking the file system.
    return !fileName.m_str.empty() && path && platform::fileExists(*path);
}

int ErsteZiffer(const CKVXString& text)
{
    for (const char16_t c : text.m_str) {
        // Only the ASCII digits count, e.g. "Typ A3-5" gives 3.
        if (c >= u'0' && c <= u'9')
            return c - u'0';
    }
    return -1;
}

bool TrennePLZ(const CKVXString& placeName, CKVXString& postcode)
{
    // Cleared first, so a false result leaves the postcode empty.
    postcode.m_str.clear();
    const auto digit = placeName.m_str.find_first_of(u"0123456789");
    if (digit == std::u16string::npos)
        return false;
    // Example: "Warszawa 00-950 Centrum" gives "00-950 Centrum", then the cut at the blank leaves
    // "00-950". Hyphens and letters before the cut are kept.
    postcode.m_str = placeName.m_str.substr(digit);
    const auto cut = postcode.m_str.find_first_of(u" _");
    if (cut != std::u16string::npos)
        postcode.m_str.erase(cut);
    return true;
}

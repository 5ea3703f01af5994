// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Fehler.h"

#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"

namespace {

// The text of the resource id, or, when it cannot be loaded, the fallback format filled with the
// id, so the message still names the missing id.
CKVXString loaded(unsigned int id, const char16_t* fallbackFormat)
{
    CKVXString text;
    if (!text.LoadStringW(id))
        text.Format(fallbackFormat, id);
    return text;
}

// Shows an error through the library's message box, with its origin recorded.
void showError(const CKVXString& message, const char16_t* context, unsigned int captionId,
               unsigned int textId)
{
    CKVXString text(message);
    // A non-empty context goes on a line of its own in parentheses: message "File missing" with
    // context "Load" shows "File missing\n(Load)".
    if (context && *context)
        text.m_str += std::u16string(u"\n(") + context + u")";
    // Caption id 0 means the program's name as the caption.
    const CKVXString caption = loaded(captionId != 0 ? captionId : kProgrammName, u"unbek. MsgCaptionID: %u");
    ZeigeMeldung(text, caption, platform::msg::IconExclamation, GetAppMainWnd(), textId, context);
}

CKVXString errorText(unsigned int textId)
{
    // Text id 0 stands for the general unexpected-error text instead of a resource lookup.
    if (textId == 0)
        return UnerwarteterFehlerText();
    return loaded(textId, u"unbek. FehlerTextID: %u");
}

CKVXString secondContext(unsigned int secondTextId)
{
    // No second text gives an empty context, which showError then leaves out.
    if (secondTextId == 0)
        return CKVXString();
    return loaded(secondTextId, u"unbek. FehlerText2ID: %u");
}

platform::Window* parentOrMain(platform::Window* parent)
{
    // A null parent puts the box over the main window.
    return parent ? parent : GetAppMainWnd();
}

} // namespace

void ZeigeFehler(unsigned int textId, const char16_t* context, unsigned int captionId)
{
    showError(errorText(textId), context, captionId, textId);
}

void ZeigeFehler2(unsigned int textId, unsigned int secondTextId, unsigned int captionId)
{
    const CKVXString context = secondContext(secondTextId);
    // The second text takes the place of the context, in parentheses under the first; context
    // lives until the call returns, so its buffer stays valid.
    showError(errorText(textId), context.m_str.c_str(), captionId, textId);
}

void ZeigeFehlerText(const CKVXString& text, const char16_t* context, unsigned int captionId)
{
    // A given text has no resource id, so 0 goes to the message box as its text id.
    showError(text, context, captionId, 0);
}

void ThrowFehler(unsigned int textId, const char16_t* context, unsigned int captionId)
{
    ZeigeFehler(textId, context, captionId);
    // The message is shown first; the user exception then leaves the caller, so nothing after this
    // call runs.
    platform::throwUserException();
}

void ThrowFehler2(unsigned int textId, unsigned int secondTextId, unsigned int captionId)
{
    ZeigeFehler2(textId, secondTextId, captionId);
    platform::throwUserException();
}

void ThrowFehlerText(const CKVXString& text, const char16_t* context, unsigned int captionId)
{
    ZeigeFehlerText(text, context, captionId);
    platform::throwUserException();
}

int MsgBoxTextID(unsigned int textId, unsigned int captionId, unsigned int style, platform::Window* parent)
{
    return IGlobal::OBTMessageBox(textId, captionId, style, parentOrMain(parent));
}

int MsgBoxCaptionID(const CKVXString& text, unsigned int captionId, unsigned int style,
                    platform::Window* parent)
{
    // Only the caption is loaded from the resources here, with the same fallback as showError; the
    // text goes as given.
    return IGlobal::OBTMessageBox(text, loaded(captionId, u"unbek. MsgCaptionID: %u"), style,
                                  parentOrMain(parent));
}

int MsgBoxText(const CKVXString& text, const CKVXString& caption, unsigned int style,
               platform::Window* parent)
{
    return IGlobal::OBTMessageBox(text, caption, style, parentOrMain(parent));
}

int MsgBoxTextIDCaption(unsigned int textId, const CKVXString& caption, unsigned int style,
                        platform::Window* parent)
{
    return IGlobal::OBTMessageBox(textId, caption, style, parentOrMain(parent));
}

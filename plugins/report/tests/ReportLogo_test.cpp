// SPDX-License-Identifier: GPL-3.0-or-later
// The program's logo at the head of a report: the host answers the program's
// folder and the plug-in writes the image element of the logo file in it.
#include "plugins/report/Report.h"

#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace ReportLogo_test {

namespace {

std::u16string Formatiert(const CKVXVariant& wert)
{
    CKVXString text;
    CReport::FormatiereWert(163, &wert, text);
    return text.m_str;
}

TEST(ReportLogo, TheProgramsFolderBecomesTheLogosImageElement)
{
    testing_support::ShippedTexts texte;
    struct Row
    {
        const char* name;
        std::u16string ordner;
        std::u16string element;
    };
    const Row rows[] = {
        {"the program's folder", u"/opt/muldrex/",
         u"<img src=\"file:///opt/muldrex/yeltlogo.png\" alt=\"logo Ostrevik\">"},
        {"blanks and Polish letters encoded", u"/home/jan/Pobrane/Muldrex ż/",
         u"<img src=\"file:///home/jan/Pobrane/Muldrex%20%C5%BC/yeltlogo.png\" alt=\"logo Ostrevik\">"},
        {"markup in a folder name stays inside the attribute", u"/tmp/a\"><b>x</b>/",
         u"<img src=\"file:///tmp/a%22%3E%3Cb%3Ex%3C/b%3E/yeltlogo.png\" alt=\"logo Ostrevik\">"},
        {"no folder, no element", u"", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Formatiert(CKVXVariant(CKVXString(row.ordner))), row.element);
    }
}

} // namespace

} // namespace ReportLogo_test

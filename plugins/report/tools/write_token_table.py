#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the report plug-in's token table (ReportTokenTabelle.cpp) from a
text that lists the table: a line that starts with "Placeholder ids" and
names the placeholder ids and id ranges, then "Empty entries:" with the empty
ids, and after it the tokens as pairs of id and quoted token
(12 "#KVX_SOLX#", ...) up to the next line that starts with "# ".

    write_token_table.py LIST.md plugins/report/ReportTokenTabelle.cpp

The written file is checked in; the build does not run this script."""

import re
import sys

PLATZHALTER = "#KVX_XXXX#"
ANZAHL = 1422


def ids_of(text):
    ids = []
    for teil in text.split(","):
        teil = teil.strip().rstrip(".")
        if not teil:
            continue
        if "-" in teil:
            von, bis = (int(x) for x in teil.split("-"))
            ids.extend(range(von, bis + 1))
        else:
            ids.append(int(teil))
    return ids


def lies(pfad):
    with open(pfad, encoding="utf-8") as f:
        zeilen = f.read().splitlines()
    start = next(i for i, z in enumerate(zeilen) if z.startswith("Placeholder ids"))
    kopf = zeilen[start]
    m = re.match(r"Placeholder ids \([^)]*\): (.*)\. Empty entries: (.*)\.$", kopf)
    if not m:
        sys.exit("unexpected placeholder line: " + kopf)
    platzhalter = ids_of(m.group(1))
    leer = ids_of(m.group(2))
    tokens = {}
    for z in zeilen[start + 1:]:
        if z.startswith("# "):
            break
        for id_text, token in re.findall(r'(\d+) "(#KVX_[A-Z0-9]{4}#)"', z):
            i = int(id_text)
            if i in tokens:
                sys.exit("id %d twice" % i)
            tokens[i] = token
    return platzhalter, leer, tokens


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    platzhalter, leer, tokens = lies(sys.argv[1])
    eintraege = {}
    for i in platzhalter:
        eintraege[i] = PLATZHALTER
    for i in leer:
        eintraege[i] = ""
    for i, t in tokens.items():
        if i in eintraege:
            sys.exit("id %d both a token and a placeholder or empty" % i)
        eintraege[i] = t
    fehlend = [i for i in range(1, ANZAHL + 1) if i not in eintraege]
    if fehlend or len(eintraege) != ANZAHL:
        sys.exit("ids missing: %s" % fehlend[:20])
    if len(set(tokens.values())) != len(tokens):
        sys.exit("a token occurs twice")

    out = []
    out.append("// SPDX-License-Identifier: GPL-3.0-or-later")
    out.append("// Written by plugins/report/tools/write_token_table.py; edit the list, not this file.")
    out.append("// clang-format off")
    out.append('#include "plugins/report/ReportTokenTabelle.h"')
    out.append("")
    out.append("const std::array<TReportToken, kReportTokenAnzahl> g_ReportTokenTabelle = {{")
    for i in range(1, ANZAHL + 1):
        t = eintraege[i]
        out.append('    {u"%s", %d},' % (t, i))
    out.append("}};")
    out.append("// clang-format on")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()

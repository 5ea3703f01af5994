// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/combo_lists.h"

#include "platform/os/resource_library.h"

#include <QComboBox>

namespace ui {

std::optional<std::vector<ComboList>> parseComboLists(const QByteArray& text, QString* error)
{
    std::vector<ComboList> lists;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // A trailing carriage return is dropped, so a file with CRLF line ends reads the same.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A bracketed line opens a new list: "[1001]" gives controlId 1001, while "[abc]", "[]",
        // "[0]" or "[-5]" stop the whole parse with the line number counted from 1.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            bool ok = false;
            const int id = line.mid(1, line.size() - 2).toInt(&ok);
            if (!ok || id <= 0) {
                if (error)
                    *error = QStringLiteral("line %1: \"%2\" is no control id").arg(n + 1).arg(line);
                return std::nullopt;
            }
            // A repeated id opens a second list for it, and both are later added to the same combo
            // box.
            lists.push_back({id, {}});
            continue;
        }
        if (lists.empty()) {
            if (error)
                *error = QStringLiteral("line %1: an entry before the first control id").arg(n + 1);
            return std::nullopt;
        }
        // Entries are taken as written, spaces included; a line such as "[x" without a closing
        // bracket is an entry.
        lists.back().entries.append(line);
    }
    return lists;
}

bool fillComboBoxes(QWidget* root, std::uint32_t templateId, TemplateError* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = {templateId, reason};
        return false;
    };
    const platform::ResourceLibrary* library = platform::currentResourceLibrary();
    // No resource library, or no resource for this template, counts as success and leaves the
    // boxes empty.
    if (!library)
        return true;
    const auto bytes = library->find(kComboListType, templateId);
    if (!bytes)
        return true;
    QString reason;
    const auto lists = parseComboLists(
        QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())),
        &reason);
    if (!lists)
        return fail(
            QStringLiteral("the combo lists of template %1 cannot be read: %2").arg(templateId).arg(reason));
    // Lists are filled in order, and a missing combo box stops at once, leaving the boxes before
    // it filled.
    for (const ComboList& list : *lists) {
        auto* combo = findControl<QComboBox>(root, list.controlId);
        if (!combo)
            return fail(
                QStringLiteral("template %1 has no combo box %2").arg(templateId).arg(list.controlId));
        combo->addItems(list.entries);
    }
    return true;
}

} // namespace ui
